/*
 * A CAttrTDlg fixed to AttrList::Zameranie, whose NewEdDlg override creates a parentless CZamEdDlg
 * on the document from Doc().
 */
#pragma once
#include "clients/AttrTDlg.h"
#include "clients/ZamEdDlg.h"

class CZameranieTDlg : public CAttrTDlg
{
    Q_OBJECT
public:
    explicit CZameranieTDlg(CTessaroDoc& doc, QWidget* parent = nullptr)
        : CAttrTDlg(doc, AttrList::Zameranie, parent)
    {
    }

protected:
    CAttrEdDlg* NewEdDlg() override { return new CZamEdDlg(Doc()); }
};
