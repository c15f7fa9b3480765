/*
 * A CAttrEdDlg fixed to the AttrList::ZvlPar list; it adds nothing else.
 */
#pragma once
#include "clients/AttrEdDlg.h"

class CZvlParEdDlg : public CAttrEdDlg
{
    Q_OBJECT
public:
    explicit CZvlParEdDlg(CTessaroDoc& doc, QWidget* parent = nullptr)
        : CAttrEdDlg(doc, AttrList::ZvlPar, parent)
    {
    }
};
