/*
 * Ties the attribute list dialog to Styky.
 */
#pragma once
#include "clients/AttrTDlg.h"
#include "clients/StykyEdDlg.h"

class CStykyTDlg : public CAttrTDlg
{
    Q_OBJECT
public:
    explicit CStykyTDlg(CTessaroDoc& doc, QWidget* parent = nullptr) : CAttrTDlg(doc, AttrList::Styky, parent)
    {
    }

protected:
    /* Created without a parent, so no widget will delete it. */
    CAttrEdDlg* NewEdDlg() override { return new CStykyEdDlg(Doc()); }
};
