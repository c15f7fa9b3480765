#pragma once
#include "codelists/DbComboBox.h"

// The registers of the report catalogue (Zostavy_register by ID), with an
// optional empty first item of ID 0 ("every register").
class CZostavyRegisterBox : public CDbComboBox
{
    Q_OBJECT
public:
    explicit CZostavyRegisterBox(bool bEmptyItem, QWidget* parent = nullptr);

    void Fill() override;

private:
    bool m_bEmptyItem;
};
