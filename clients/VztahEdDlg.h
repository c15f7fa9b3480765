/*
 * A CAttrEdDlg fixed to the AttrList::Vztah list; it adds nothing else.
 */
#pragma once
#include "clients/AttrEdDlg.h"

class CVztahEdDlg : public CAttrEdDlg
{
    Q_OBJECT
public:
    explicit CVztahEdDlg(CTessaroDoc& doc, QWidget* parent = nullptr)
        : CAttrEdDlg(doc, AttrList::Vztah, parent)
    {
    }
};
