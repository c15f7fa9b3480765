/*
 * Maps the criminal-law details of a case file to the Spisy_trestne table. The row struct holds
 * the values in memory, the column list ties each database column to a member or to one array
 * element, and the table definition joins that list to the table name. The accessor is built from
 * this definition and finds its status words by column name, and the table class adds the initial
 * NULL state. A new column therefore needs a member and a list entry, plus a constant if code has
 * to reach its status word.
 */
#pragma once
#include "core/DbTable.h"
#include "platform/db/TableDef.h"

#include <array>

// The values of one row. Numbered columns are gathered into arrays that count from 0, so Rozhod1
// is m_Rozhod[0] and Vykon3 is m_Vykon[2].
struct CSpisyTrestneRow
{
    long m_ID = 0;
    std::array<QString, 4> m_CK; // CK1 .. CK4
    QString m_E;
    // The case file this row belongs to, and the key by which a case's row is found; m_ID is the
    // row's own key.
    long m_ID_Spis = 0;
    QString m_Policia;
    // The empty braces set the dates to 0. Without them a new row would hold indeterminate
    // doubles, while the QString arrays start empty by themselves.
    std::array<double, 3> m_Pravoplat{};
    QString m_Prokuratura;
    std::array<double, 3> m_Rozhod{};
    std::array<QString, 3> m_Sud;
    QString m_Text;
    unsigned char m_UstPm = 0;
    std::array<double, 2> m_Vazba{};
    std::array<double, 3> m_Vykon{};
};

// Keep the entries of a numbered group next to each other and in ascending order. Code reaches the
// later ones by counting on from the first, so colSud1 + 2 is the status word of Sud3, and an
// entry put between them would shift that to another column. The date columns are marked NotGiven
// and ID_Spis NoRow; the others keep the default meaning of NULL.
inline constexpr CColumnDef<CSpisyTrestneRow> kSpisyTrestneColumns[] = {
    {.name = "ID", .type = DbType::I4, .member = &CSpisyTrestneRow::m_ID},
    {.name = "CK1", .type = DbType::Text, .bytes = 51, .member = kElement<&CSpisyTrestneRow::m_CK, 0>},
    {.name = "CK2", .type = DbType::Text, .bytes = 51, .member = kElement<&CSpisyTrestneRow::m_CK, 1>},
    {.name = "CK3", .type = DbType::Text, .bytes = 51, .member = kElement<&CSpisyTrestneRow::m_CK, 2>},
    {.name = "CK4", .type = DbType::Text, .bytes = 51, .member = kElement<&CSpisyTrestneRow::m_CK, 3>},
    {.name = "E", .type = DbType::Text, .bytes = 51, .member = &CSpisyTrestneRow::m_E},
    {.name = "ID_Spis", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CSpisyTrestneRow::m_ID_Spis},
    {.name = "Policia", .type = DbType::Text, .bytes = 51, .member = &CSpisyTrestneRow::m_Policia},
    {.name = "Pravoplat1", .type = DbType::Date, .null = NullMeans::NotGiven, .member = kElement<&CSpisyTrestneRow::m_Pravoplat, 0>},
    {.name = "Pravoplat2", .type = DbType::Date, .null = NullMeans::NotGiven, .member = kElement<&CSpisyTrestneRow::m_Pravoplat, 1>},
    {.name = "Pravoplat3", .type = DbType::Date, .null = NullMeans::NotGiven, .member = kElement<&CSpisyTrestneRow::m_Pravoplat, 2>},
    {.name = "Prokuratura", .type = DbType::Text, .bytes = 51, .member = &CSpisyTrestneRow::m_Prokuratura},
    {.name = "Rozhod1", .type = DbType::Date, .null = NullMeans::NotGiven, .member = kElement<&CSpisyTrestneRow::m_Rozhod, 0>},
    {.name = "Rozhod2", .type = DbType::Date, .null = NullMeans::NotGiven, .member = kElement<&CSpisyTrestneRow::m_Rozhod, 1>},
    {.name = "Rozhod3", .type = DbType::Date, .null = NullMeans::NotGiven, .member = kElement<&CSpisyTrestneRow::m_Rozhod, 2>},
    {.name = "Sud1", .type = DbType::Text, .bytes = 51, .member = kElement<&CSpisyTrestneRow::m_Sud, 0>},
    {.name = "Sud2", .type = DbType::Text, .bytes = 51, .member = kElement<&CSpisyTrestneRow::m_Sud, 1>},
    {.name = "Sud3", .type = DbType::Text, .bytes = 51, .member = kElement<&CSpisyTrestneRow::m_Sud, 2>},
    {.name = "Text", .type = DbType::Text, .bytes = 101, .member = &CSpisyTrestneRow::m_Text},
    {.name = "UstPm", .type = DbType::UI1, .member = &CSpisyTrestneRow::m_UstPm},
    {.name = "Vazba1", .type = DbType::Date, .null = NullMeans::NotGiven, .member = kElement<&CSpisyTrestneRow::m_Vazba, 0>},
    {.name = "Vazba2", .type = DbType::Date, .null = NullMeans::NotGiven, .member = kElement<&CSpisyTrestneRow::m_Vazba, 1>},
    {.name = "Vykon1", .type = DbType::Date, .null = NullMeans::NotGiven, .member = kElement<&CSpisyTrestneRow::m_Vykon, 0>},
    {.name = "Vykon2", .type = DbType::Date, .null = NullMeans::NotGiven, .member = kElement<&CSpisyTrestneRow::m_Vykon, 1>},
    {.name = "Vykon3", .type = DbType::Date, .null = NullMeans::NotGiven, .member = kElement<&CSpisyTrestneRow::m_Vykon, 2>},
};
inline constexpr CTableDef<CSpisyTrestneRow> kSpisyTrestneTable{.name = "Spisy_trestne",
                                                                .columns = kSpisyTrestneColumns};

// The detail row of a criminal case (Spisy_trestne, at most one per case
// file, found by ID_Spis): accessor 0 the ID, accessor 1 the other 24
// columns, every column with a status word.
class CSpisyTrestneAccessor : public CTableAccessor<CSpisyTrestneRow, kSpisyTrestneTable, kEveryColumnB>
{
public:
    // Status words; the numbered columns follow their first.
    static constexpr int colCK1 = Col("CK1"), colE = Col("E"), colID_Spis = Col("ID_Spis"),
                         colPolicia = Col("Policia"), colPravoplat1 = Col("Pravoplat1"),
                         colProkuratura = Col("Prokuratura"), colRozhod1 = Col("Rozhod1"), colSud1 = Col("Sud1"),
                         colText = Col("Text"), colUstPm = Col("UstPm"), colVazba1 = Col("Vazba1"),
                         colVykon1 = Col("Vykon1");
};

// Opened with "ID = %ld" to change the row, "ID = 0" to insert one, or
// "ID_Spis = %ld" to find a case's row. A new object has every status NULL,
// so a column its writer does not set is stored as NULL.
class CSpisyTrestneTable : public CDbTable<CSpisyTrestneAccessor>
{
public:
    // Assigning a member does not touch its status word, so a writer has to set both for the value
    // to be stored.
    CSpisyTrestneTable();
};
