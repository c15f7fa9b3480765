/*
 * Holds the expense row's buffers and a compile-time table that ties each column's name, database
 * type and meaning of NULL to its member. CVydavkyAccessor is built on kVydavkyTable and finds its
 * status indexes by column name; as those indexes are enum values, the whole description has to
 * stay constexpr.
 */
#pragma once
// The expense table (Vydavky): its row buffers and the one description of its
// columns, in the table's order. The amount in the home currency is Suma × Kurz.
#include "platform/db/TableDef.h"

// The members alone cannot tell a stored 0 from NULL; the accessor's status word does. Readers
// test the status first, as LoadRecord of the expense dialog does.
struct CVydavkyRow
{
    long m_ID = 0;
    long m_ID_Partner = 0;
    long m_ID_Kontakt = 0;
    long m_ID_Projekt = 0;
    long m_ID_Dokument = 0;
    long m_ID_Diar = 0;
    long m_ID_Posta = 0;
    long m_ID_Autor = 0;
    DBDATE m_Zapisane;
    DBDATE m_Uhradene;
    QString m_Nazov;
    double m_Suma = 0;
    // A rate in percent, not an amount: Suma 100 with DPH 20 makes 120 gross.
    double m_DPH = 0;
    long m_ID_Mena = 0;
    // Written anew by each save of the expense dialog, which does not load the stored value.
    double m_Kurz = 0;
    long m_ID_Druh = 0;
    // Compare with 0, not with 1: an OLE DB boolean stores true as -1.
    short m_Fakturovat = 0;
    QString m_Poznamka;
};

// The order equals that of the SELECT and the Column calls in VydavkyQuery.cpp. NoRow marks links,
// where NULL counts as ID 0; NotGiven marks dates, amounts and rates that may be left open.
inline constexpr CColumnDef<CVydavkyRow> kVydavkyColumns[] = {
    {.name = "ID", .type = DbType::I4, .member = &CVydavkyRow::m_ID},
    // The owners: 0 = none.
    {.name = "ID_Partner", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CVydavkyRow::m_ID_Partner},
    {.name = "ID_Kontakt", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CVydavkyRow::m_ID_Kontakt},
    {.name = "ID_Projekt", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CVydavkyRow::m_ID_Projekt},
    {.name = "ID_Dokument", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CVydavkyRow::m_ID_Dokument},
    {.name = "ID_Diar", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CVydavkyRow::m_ID_Diar},
    {.name = "ID_Posta", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CVydavkyRow::m_ID_Posta},
    {.name = "ID_Autor", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CVydavkyRow::m_ID_Autor},
    {.name = "Zapisane", .type = DbType::DBDate, .null = NullMeans::NotGiven, .member = &CVydavkyRow::m_Zapisane},
    {.name = "Uhradene", .type = DbType::DBDate, .null = NullMeans::NotGiven, .member = &CVydavkyRow::m_Uhradene},
    {.name = "Nazov", .type = DbType::Text, .bytes = 1024, .member = &CVydavkyRow::m_Nazov},
    {.name = "Suma", .type = DbType::R8, .null = NullMeans::NotGiven, .member = &CVydavkyRow::m_Suma},
    {.name = "DPH", .type = DbType::R4, .null = NullMeans::NotGiven, .member = &CVydavkyRow::m_DPH},
    // NULL or 0: the home currency.
    {.name = "ID_Mena", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CVydavkyRow::m_ID_Mena},
    {.name = "Kurz", .type = DbType::R4, .null = NullMeans::NotGiven, .member = &CVydavkyRow::m_Kurz},
    {.name = "ID_Druh", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CVydavkyRow::m_ID_Druh},
    {.name = "Fakturovat", .type = DbType::Bool, .member = &CVydavkyRow::m_Fakturovat},
    {.name = "Poznamka", .type = DbType::Text, .bytes = 1024, .member = &CVydavkyRow::m_Poznamka},
};

// The name is the table the columns belong to; accessors take this one object instead of repeating
// either.
inline constexpr CTableDef<CVydavkyRow> kVydavkyTable{.name = "Vydavky", .columns = kVydavkyColumns};
