#pragma once
#include "core/DbTable.h"
#include "platform/db/AccessorRecord.h"

#include <array>

// The detail row of a civil-litigation case (Spisy_sporova, at most one per
// case file, found by ID_Spis): accessor 0 the ID, accessor 1 the other 26
// columns, every column with a status word.
class CSpisySporovaAccessor : public CAccessorRecord
{
public:
    static QString GetDefaultCommand();

    long m_ID = 0;
    std::array<QString, 4> m_CK; // CK1 .. CK4
    QString m_E;
    long m_ID_Spis = 0;
    std::array<double, 5> m_Pravoplat{};
    std::array<double, 5> m_Rozhod{};
    std::array<QString, 5> m_Sud;
    std::array<double, 5> m_Vykon{};

    // Status indexes, in select order.
    enum Col
    {
        colID,
        colCK1,
        colE = colCK1 + 4,
        colID_Spis,
        colPravoplat1,
        colRozhod1 = colPravoplat1 + 5,
        colSud1 = colRozhod1 + 5,
        colVykon1 = colSud1 + 5,
        colCount = colVykon1 + 5
    };

protected:
    void DescribeColumns(CColumnMap& map) override;
};

// Opened with "ID = %ld" to change the row, "ID = 0" to insert one, or
// "ID_Spis = %ld" to find a case's row. A new object has every status NULL,
// so a column its writer does not set is stored as NULL.
class CSpisySporovaTable : public CDbTable<CSpisySporovaAccessor>
{
public:
    CSpisySporovaTable();
};
