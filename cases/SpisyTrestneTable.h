#pragma once
#include "core/DbTable.h"
#include "platform/db/AccessorRecord.h"

#include <array>

// The detail row of a criminal case (Spisy_trestne, at most one per case
// file, found by ID_Spis): accessor 0 the ID, accessor 1 the other 24
// columns, every column with a status word.
class CSpisyTrestneAccessor : public CAccessorRecord
{
public:
    static QString GetDefaultCommand();

    long m_ID = 0;
    std::array<QString, 4> m_CK; // CK1 .. CK4
    QString m_E;
    long m_ID_Spis = 0;
    QString m_Policia;
    std::array<double, 3> m_Pravoplat{};
    QString m_Prokuratura;
    std::array<double, 3> m_Rozhod{};
    std::array<QString, 3> m_Sud;
    QString m_Text;
    unsigned char m_UstPm = 0;
    std::array<double, 2> m_Vazba{};
    std::array<double, 3> m_Vykon{};

    // Status indexes, in select order.
    enum Col
    {
        colID,
        colCK1,
        colE = colCK1 + 4,
        colID_Spis,
        colPolicia,
        colPravoplat1,
        colProkuratura = colPravoplat1 + 3,
        colRozhod1,
        colSud1 = colRozhod1 + 3,
        colText = colSud1 + 3,
        colUstPm,
        colVazba1,
        colVykon1 = colVazba1 + 2,
        colCount = colVykon1 + 3
    };

protected:
    void DescribeColumns(CColumnMap& map) override;
};

// Opened with "ID = %ld" to change the row, "ID = 0" to insert one, or
// "ID_Spis = %ld" to find a case's row. A new object has every status NULL,
// so a column its writer does not set is stored as NULL.
class CSpisyTrestneTable : public CDbTable<CSpisyTrestneAccessor>
{
public:
    CSpisyTrestneTable();
};
