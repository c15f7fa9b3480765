/*
 * Ties the attribute editing dialog to the Styky list.
 */
#pragma once
#include "clients/AttrEdDlg.h"

class CStykyEdDlg : public CAttrEdDlg
{
    Q_OBJECT
public:
    explicit CStykyEdDlg(CTessaroDoc& doc, QWidget* parent = nullptr)
        : CAttrEdDlg(doc, AttrList::Styky, parent)
    {
    }
};
