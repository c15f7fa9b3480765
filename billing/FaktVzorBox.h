#pragma once
#include "codelists/DbComboBox.h"

#include <vector>

// The templates of one kind (FaktVzorDruh) in table order. The item data is
// the index of the template's entry, so m_nID is 0 both for the first
// template and for none: take the file through ChosenFile.
class CFaktVzorBox : public CDbComboBox
{
    Q_OBJECT
public:
    struct Entry
    {
        long nID = 0;
        QString strNazov;
        QString strSubor;
    };

    explicit CFaktVzorBox(int nDruh, QWidget* parent = nullptr);

    void Fill() override;
    // The chosen template's file; empty when none is chosen or its stored name
    // is not a plain file name inside Sablony/.
    QString ChosenFile() const;

    int m_nDruh;
    std::vector<Entry> m_entries;
};
