/*
 * Ties each column of the table to the C++ member that holds its value. A column entry gives the
 * name and database type and points to a member of the row, so code working from the table
 * definition can reach the values without naming the fields. A new column needs both a member and
 * an entry.
 */
#pragma once
// The case-file table (Spisy): its row buffers and the one description of its
// columns, in the table's order.
#include "platform/db/TableDef.h"

// The initialisers give a new row zeros and empty texts. Member types pair with the column types
// below: long with I4, short with I2, unsigned char with UI1, double with R8 and Date, QString
// with Text.
struct CSpisyRow
{
    long m_ID = 0;
    long m_Cislo = 0;
    long m_ID_Druh = 0;
    long m_ID_Autor = 0;
    long m_ID_Vybavuje = 0;
    QString m_Postfix;
    QString m_Poznamka;
    QString m_Prefix;
    // A date held as a double, as is m_Ukoncene.
    double m_Prevzate = 0;
    short m_Rok = 0;
    double m_Ukoncene = 0;
    QString m_Vec;
    QString m_Znacka;
    unsigned char m_Odmena_druh = 0;
    double m_Odmena_tarifna = 0;
    double m_Odmena_zmluvna = 0;
    QString m_Text_tarif;
    QString m_Text_tarif2;
    long m_ID_Mena = 0;
    double m_Rezia = 0;
    short m_Delenie_hodiny = 0;
    QString m_Ine;
};

// Entries without .null or .bytes take the defaults of CColumnDef. Designated initialisers must
// follow the order in which its members are declared, so .null and .bytes stand before .member.
inline constexpr CColumnDef<CSpisyRow> kSpisyColumns[] = {
    {.name = "ID", .type = DbType::I4, .member = &CSpisyRow::m_ID},
    {.name = "Cislo", .type = DbType::I4, .member = &CSpisyRow::m_Cislo},
    // The agenda; NULL = none.
    {.name = "ID_Druh", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CSpisyRow::m_ID_Druh},
    {.name = "ID_Autor", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CSpisyRow::m_ID_Autor},
    {.name = "ID_Vybavuje", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CSpisyRow::m_ID_Vybavuje},
    {.name = "Postfix", .type = DbType::Text, .bytes = 31, .member = &CSpisyRow::m_Postfix},
    {.name = "Poznamka", .type = DbType::Text, .bytes = 251, .member = &CSpisyRow::m_Poznamka},
    {.name = "Prefix", .type = DbType::Text, .bytes = 31, .member = &CSpisyRow::m_Prefix},
    {.name = "Prevzate", .type = DbType::Date, .null = NullMeans::NotGiven, .member = &CSpisyRow::m_Prevzate},
    {.name = "Rok", .type = DbType::I2, .member = &CSpisyRow::m_Rok},
    {.name = "Ukoncene", .type = DbType::Date, .null = NullMeans::NotGiven, .member = &CSpisyRow::m_Ukoncene},
    {.name = "Vec", .type = DbType::Text, .bytes = 101, .member = &CSpisyRow::m_Vec},
    {.name = "Znacka", .type = DbType::Text, .bytes = 51, .member = &CSpisyRow::m_Znacka},
    {.name = "Odmena_druh", .type = DbType::UI1, .member = &CSpisyRow::m_Odmena_druh},
    {.name = "Odmena_tarifna", .type = DbType::R8, .null = NullMeans::NotGiven, .member = &CSpisyRow::m_Odmena_tarifna},
    {.name = "Odmena_zmluvna", .type = DbType::R8, .null = NullMeans::NotGiven, .member = &CSpisyRow::m_Odmena_zmluvna},
    {.name = "Text_tarif", .type = DbType::Text, .bytes = 51, .member = &CSpisyRow::m_Text_tarif},
    {.name = "Text_tarif2", .type = DbType::Text, .bytes = 51, .member = &CSpisyRow::m_Text_tarif2},
    // 0 = the home currency.
    {.name = "ID_Mena", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CSpisyRow::m_ID_Mena},
    {.name = "Rezia", .type = DbType::R8, .null = NullMeans::NotGiven, .member = &CSpisyRow::m_Rezia},
    {.name = "Delenie_hodiny", .type = DbType::I2, .member = &CSpisyRow::m_Delenie_hodiny},
    {.name = "Ine", .type = DbType::Text, .bytes = 1024, .member = &CSpisyRow::m_Ine},
};

// Refers to kSpisyColumns, so it has to come after it.
inline constexpr CTableDef<CSpisyRow> kSpisyTable{.name = "Spisy", .columns = kSpisyColumns};
