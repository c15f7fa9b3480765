/*
 * Describes the Spisy_sporova table once and derives the access to it from that description.
 * CSpisySporovaRow holds the values, kSpisySporovaColumns ties each column name to its member, and
 * the accessor looks up the status indexes from those names. The table class on top adds the NULL
 * start of a new object. Users reach a numbered column by adding to the index of its first, so the
 * order of the column list is part of the contract.
 */
#pragma once
#include "core/DbTable.h"
#include "platform/db/TableDef.h"

#include <array>

// Numbered columns live in arrays counted from 0: CK1 is m_CK[0] and Vykon5 is m_Vykon[4]. Whether
// a value counts is told by the column's status and not by the value, as 0 and an empty string are
// also what a new row starts with.
struct CSpisySporovaRow
{
    long m_ID = 0;
    std::array<QString, 4> m_CK; // CK1 .. CK4
    QString m_E;
    // The case file this row belongs to. CSpisSporovaPage::WriteRow sets neither this nor m_ID, so
    // the code that inserts a row has to fill it in.
    long m_ID_Spis = 0;
    // The braces matter for the arrays of double: without them the elements would start with
    // indeterminate values. The QString arrays need none, as QString starts empty.
    std::array<double, 5> m_Pravoplat{};
    std::array<double, 5> m_Rozhod{};
    std::array<QString, 5> m_Sud;
    std::array<double, 5> m_Vykon{};
};

// Columns of one numbered group must stay together and in rising order. The pages compute
// colRozhod1 + 2 and expect Rozhod3; a column put between them would shift the status onto another
// column without a compile error. A plain pointer to member cannot name one element of an array,
// hence kElement with the member and the index, which is one less than the number in the column
// name.
inline constexpr CColumnDef<CSpisySporovaRow> kSpisySporovaColumns[] = {
    {.name = "ID", .type = DbType::I4, .member = &CSpisySporovaRow::m_ID},
    {.name = "CK1", .type = DbType::Text, .bytes = 51, .member = kElement<&CSpisySporovaRow::m_CK, 0>},
    {.name = "CK2", .type = DbType::Text, .bytes = 51, .member = kElement<&CSpisySporovaRow::m_CK, 1>},
    {.name = "CK3", .type = DbType::Text, .bytes = 51, .member = kElement<&CSpisySporovaRow::m_CK, 2>},
    {.name = "CK4", .type = DbType::Text, .bytes = 51, .member = kElement<&CSpisySporovaRow::m_CK, 3>},
    {.name = "E", .type = DbType::Text, .bytes = 51, .member = &CSpisySporovaRow::m_E},
    {.name = "ID_Spis", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CSpisySporovaRow::m_ID_Spis},
    {.name = "Pravoplat1", .type = DbType::Date, .null = NullMeans::NotGiven, .member = kElement<&CSpisySporovaRow::m_Pravoplat, 0>},
    {.name = "Pravoplat2", .type = DbType::Date, .null = NullMeans::NotGiven, .member = kElement<&CSpisySporovaRow::m_Pravoplat, 1>},
    {.name = "Pravoplat3", .type = DbType::Date, .null = NullMeans::NotGiven, .member = kElement<&CSpisySporovaRow::m_Pravoplat, 2>},
    {.name = "Pravoplat4", .type = DbType::Date, .null = NullMeans::NotGiven, .member = kElement<&CSpisySporovaRow::m_Pravoplat, 3>},
    {.name = "Pravoplat5", .type = DbType::Date, .null = NullMeans::NotGiven, .member = kElement<&CSpisySporovaRow::m_Pravoplat, 4>},
    {.name = "Rozhod1", .type = DbType::Date, .null = NullMeans::NotGiven, .member = kElement<&CSpisySporovaRow::m_Rozhod, 0>},
    {.name = "Rozhod2", .type = DbType::Date, .null = NullMeans::NotGiven, .member = kElement<&CSpisySporovaRow::m_Rozhod, 1>},
    {.name = "Rozhod3", .type = DbType::Date, .null = NullMeans::NotGiven, .member = kElement<&CSpisySporovaRow::m_Rozhod, 2>},
    {.name = "Rozhod4", .type = DbType::Date, .null = NullMeans::NotGiven, .member = kElement<&CSpisySporovaRow::m_Rozhod, 3>},
    {.name = "Rozhod5", .type = DbType::Date, .null = NullMeans::NotGiven, .member = kElement<&CSpisySporovaRow::m_Rozhod, 4>},
    {.name = "Sud1", .type = DbType::Text, .bytes = 51, .member = kElement<&CSpisySporovaRow::m_Sud, 0>},
    {.name = "Sud2", .type = DbType::Text, .bytes = 51, .member = kElement<&CSpisySporovaRow::m_Sud, 1>},
    {.name = "Sud3", .type = DbType::Text, .bytes = 51, .member = kElement<&CSpisySporovaRow::m_Sud, 2>},
    {.name = "Sud4", .type = DbType::Text, .bytes = 51, .member = kElement<&CSpisySporovaRow::m_Sud, 3>},
    {.name = "Sud5", .type = DbType::Text, .bytes = 51, .member = kElement<&CSpisySporovaRow::m_Sud, 4>},
    {.name = "Vykon1", .type = DbType::Date, .null = NullMeans::NotGiven, .member = kElement<&CSpisySporovaRow::m_Vykon, 0>},
    {.name = "Vykon2", .type = DbType::Date, .null = NullMeans::NotGiven, .member = kElement<&CSpisySporovaRow::m_Vykon, 1>},
    {.name = "Vykon3", .type = DbType::Date, .null = NullMeans::NotGiven, .member = kElement<&CSpisySporovaRow::m_Vykon, 2>},
    {.name = "Vykon4", .type = DbType::Date, .null = NullMeans::NotGiven, .member = kElement<&CSpisySporovaRow::m_Vykon, 3>},
    {.name = "Vykon5", .type = DbType::Date, .null = NullMeans::NotGiven, .member = kElement<&CSpisySporovaRow::m_Vykon, 4>},
};
// CSpisSporovaPage::Row repeats this table name and the column names as text, so a renamed table
// or column has to be changed there too.
inline constexpr CTableDef<CSpisySporovaRow> kSpisySporovaTable{.name = "Spisy_sporova",
                                                                .columns = kSpisySporovaColumns};

// The detail row of a civil-litigation case (Spisy_sporova, at most one per
// case file, found by ID_Spis): accessor 0 the ID, accessor 1 the other 26
// columns, every column with a status word.
class CSpisySporovaAccessor : public CTableAccessor<CSpisySporovaRow, kSpisySporovaTable, kEveryColumnB>
{
public:
    // Status words; the numbered columns follow their first.
    static constexpr int colCK1 = Col("CK1"), colE = Col("E"), colID_Spis = Col("ID_Spis"),
                         colPravoplat1 = Col("Pravoplat1"), colRozhod1 = Col("Rozhod1"), colSud1 = Col("Sud1"),
                         colVykon1 = Col("Vykon1");
};

// Opened with "ID = %ld" to change the row, "ID = 0" to insert one, or
// "ID_Spis = %ld" to find a case's row. A new object has every status NULL,
// so a column its writer does not set is stored as NULL.
class CSpisySporovaTable : public CDbTable<CSpisySporovaAccessor>
{
public:
    // Touches the statuses and not the values, so a writer has to set the status along with each
    // value it wants stored.
    CSpisySporovaTable();
};
