/*
 * A CAttrTDlg fixed to AttrList::Vztah, whose NewEdDlg override creates a parentless CVztahEdDlg
 * on the document from Doc().
 */
#pragma once
#include "clients/AttrTDlg.h"
#include "clients/VztahEdDlg.h"

class CVztahTDlg : public CAttrTDlg
{
    Q_OBJECT
public:
    explicit CVztahTDlg(CTessaroDoc& doc, QWidget* parent = nullptr) : CAttrTDlg(doc, AttrList::Vztah, parent)
    {
    }

protected:
    CAttrEdDlg* NewEdDlg() override { return new CVztahEdDlg(Doc()); }
};
