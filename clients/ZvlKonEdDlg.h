/*
 * A CAttrEdDlg fixed to the AttrList::ZvlKon list; it adds nothing else.
 */
#pragma once
#include "clients/AttrEdDlg.h"

class CZvlKonEdDlg : public CAttrEdDlg
{
    Q_OBJECT
public:
    explicit CZvlKonEdDlg(CTessaroDoc& doc, QWidget* parent = nullptr)
        : CAttrEdDlg(doc, AttrList::ZvlKon, parent)
    {
    }
};
