#pragma once
#include "codelists/IdComboBox.h"

#include <QString>

// Lists a table whose first column is the ID and whose second is the name,
// ordered by the name (the planning search uses Udalost_Typ and Kategoria).
class CTableComboBox : public CIdComboBox
{
    Q_OBJECT
public:
    explicit CTableComboBox(const QString& table, QWidget* parent = nullptr);
    ~CTableComboBox() override;

    // -1 before binding or without a document; a failure code when the table
    // cannot be read (no message); otherwise the end-of-rows status.
    long Fill() override;
};
