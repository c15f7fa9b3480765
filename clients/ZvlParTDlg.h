/*
 * A CAttrTDlg fixed to AttrList::ZvlPar, whose NewEdDlg override creates a parentless CZvlParEdDlg
 * on the document from Doc().
 */
#pragma once
#include "clients/AttrTDlg.h"
#include "clients/ZvlParEdDlg.h"

class CZvlParTDlg : public CAttrTDlg
{
    Q_OBJECT
public:
    explicit CZvlParTDlg(CTessaroDoc& doc, QWidget* parent = nullptr)
        : CAttrTDlg(doc, AttrList::ZvlPar, parent)
    {
    }

protected:
    CAttrEdDlg* NewEdDlg() override { return new CZvlParEdDlg(Doc()); }
};
