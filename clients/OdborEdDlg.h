/*
 * Edits entries of the Odbornost attribute list through the shared CAttrEdDlg.
 */
#pragma once
#include "clients/AttrEdDlg.h"

class COdborEdDlg : public CAttrEdDlg
{
    Q_OBJECT
public:
    explicit COdborEdDlg(CTessaroDoc& doc, QWidget* parent = nullptr)
        : CAttrEdDlg(doc, AttrList::Odbornost, parent)
    {
    }
};
