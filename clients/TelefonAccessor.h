#pragma once
#include "platform/db/TableDef.h"

struct CTelefonRow
{
    long m_ID = 0;
    long m_ID_Typ = 0;
    long m_ID_Subjekt = 0;
    unsigned char m_Subjekt = 0;
    QString m_Cislo;
    QString m_Klapka;
};

inline constexpr CColumnDef<CTelefonRow> kTelefonColumns[] = {
    {.name = "ID", .type = DbType::I4, .member = &CTelefonRow::m_ID},
    {.name = "ID_Typ", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CTelefonRow::m_ID_Typ},
    {.name = "ID_Subjekt", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CTelefonRow::m_ID_Subjekt},
    {.name = "Subjekt", .type = DbType::UI1, .member = &CTelefonRow::m_Subjekt},
    {.name = "Cislo", .type = DbType::Text, .bytes = 51, .member = &CTelefonRow::m_Cislo},
    {.name = "Klapka", .type = DbType::Text, .bytes = 51, .member = &CTelefonRow::m_Klapka},
};
inline constexpr CTableDef<CTelefonRow> kTelefonTable{.name = "Telefon", .columns = kTelefonColumns};

// One row of Telefon, in the table's column order ("SELECT * FROM Telefon"
// reads it too). Accessor 0 holds every column, accessor 1 the five after ID
// (inserts and updates).
using CTelefonAccessor = CTableAccessor<CTelefonRow, kTelefonTable>;
