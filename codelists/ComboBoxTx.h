#pragma once
#include "codelists/DbComboBox.h"

// A combo box with the members and operations of CDbComboBox whose fixed
// choices its owner adds with AddItem (then preselects with SelectID).
class CComboBoxTx : public CDbComboBox
{
    Q_OBJECT
public:
    explicit CComboBoxTx(QWidget* parent = nullptr) : CDbComboBox(parent) {}

    void Fill() override {}
};
