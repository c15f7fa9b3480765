/*
 * A CAttrEdDlg fixed to the AttrList::Zameranie list; it adds nothing else.
 */
#pragma once
#include "clients/AttrEdDlg.h"

class CZamEdDlg : public CAttrEdDlg
{
    Q_OBJECT
public:
    explicit CZamEdDlg(CTessaroDoc& doc, QWidget* parent = nullptr)
        : CAttrEdDlg(doc, AttrList::Zameranie, parent)
    {
    }
};
