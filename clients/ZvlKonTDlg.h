/*
 * A CAttrTDlg fixed to AttrList::ZvlKon, whose NewEdDlg override creates a parentless CZvlKonEdDlg
 * on the document from Doc().
 */
#pragma once
#include "clients/AttrTDlg.h"
#include "clients/ZvlKonEdDlg.h"

class CZvlKonTDlg : public CAttrTDlg
{
    Q_OBJECT
public:
    explicit CZvlKonTDlg(CTessaroDoc& doc, QWidget* parent = nullptr)
        : CAttrTDlg(doc, AttrList::ZvlKon, parent)
    {
    }

protected:
    CAttrEdDlg* NewEdDlg() override { return new CZvlKonEdDlg(Doc()); }
};
