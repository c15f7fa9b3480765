/*
 * Pairs a plain struct with a compile-time array that ties each column name and database type to
 * the member holding its value, then wraps the array in a table definition. A new column needs a
 * member in the struct and an entry at the same place in the array. The name strings are what
 * reaches the database, so renaming a member alone changes no column.
 */
#pragma once
// The client table (Partner): its row buffers and the one description of its
// columns, in the table's order. Accessors over it pick the columns they bind.
#include "platform/db/TableDef.h"

// The numeric members start at 0, so a fresh buffer never carries stray values.
struct CPartnerRow
{
    long m_ID = 0;
    QString m_Nazov;
    long m_ID_Forma = 0;
    QString m_Nazov1;
    QString m_Interne_cislo;
    QString m_ICO;
    QString m_DIC;
    double m_Datum = 0;
    long m_ID_Autor = 0;
    QString m_Autor;
    short m_Privat = 0;
    QString m_Ulica;
    QString m_Mesto;
    QString m_PSC;
    QString m_Okres;
    QString m_Stat;
    QString m_www;
    QString m_ICDPH;
    QString m_Ine;
};

// The designated initializers must follow the declaration order of CColumnDef's fields, and a
// field left out takes its default. The text columns give 51 bytes, except www with 251 and Ine
// with 1024; the QString members do not enforce these sizes themselves. The two links, ID_Forma
// and ID_Autor, are marked NoRow.
inline constexpr CColumnDef<CPartnerRow> kPartnerColumns[] = {
    {.name = "ID", .type = DbType::I4, .member = &CPartnerRow::m_ID},
    {.name = "Nazov", .type = DbType::Text, .bytes = 51, .member = &CPartnerRow::m_Nazov},
    {.name = "ID_Forma", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CPartnerRow::m_ID_Forma},
    {.name = "Nazov1", .type = DbType::Text, .bytes = 51, .member = &CPartnerRow::m_Nazov1},
    {.name = "Interne_cislo", .type = DbType::Text, .bytes = 51, .member = &CPartnerRow::m_Interne_cislo},
    {.name = "ICO", .type = DbType::Text, .bytes = 51, .member = &CPartnerRow::m_ICO},
    {.name = "DIC", .type = DbType::Text, .bytes = 51, .member = &CPartnerRow::m_DIC},
    {.name = "Datum", .type = DbType::Date, .member = &CPartnerRow::m_Datum},
    {.name = "ID_Autor", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CPartnerRow::m_ID_Autor},
    {.name = "Autor", .type = DbType::Text, .bytes = 51, .member = &CPartnerRow::m_Autor},
    {.name = "Privat", .type = DbType::Bool, .member = &CPartnerRow::m_Privat},
    {.name = "Ulica", .type = DbType::Text, .bytes = 51, .member = &CPartnerRow::m_Ulica},
    {.name = "Mesto", .type = DbType::Text, .bytes = 51, .member = &CPartnerRow::m_Mesto},
    {.name = "PSC", .type = DbType::Text, .bytes = 51, .member = &CPartnerRow::m_PSC},
    {.name = "Okres", .type = DbType::Text, .bytes = 51, .member = &CPartnerRow::m_Okres},
    {.name = "Stat", .type = DbType::Text, .bytes = 51, .member = &CPartnerRow::m_Stat},
    {.name = "www", .type = DbType::Text, .bytes = 251, .member = &CPartnerRow::m_www},
    {.name = "ICDPH", .type = DbType::Text, .bytes = 51, .member = &CPartnerRow::m_ICDPH},
    {.name = "Ine", .type = DbType::Text, .bytes = 1024, .member = &CPartnerRow::m_Ine},
};

inline constexpr CTableDef<CPartnerRow> kPartnerTable{.name = "Partner", .columns = kPartnerColumns};
