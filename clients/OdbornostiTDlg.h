/*
 * Ties the shared attribute page to the Odbornost list and its edit dialog.
 */
#pragma once
#include "clients/AttrTDlg.h"
#include "clients/OdborEdDlg.h"

class COdbornostiTDlg : public CAttrTDlg
{
    Q_OBJECT
public:
    explicit COdbornostiTDlg(CTessaroDoc& doc, QWidget* parent = nullptr)
        : CAttrTDlg(doc, AttrList::Odbornost, parent)
    {
    }

protected:
    /* The dialog gets no Qt parent that would delete it. */
    CAttrEdDlg* NewEdDlg() override { return new COdborEdDlg(Doc()); }
};
