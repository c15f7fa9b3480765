/*
 * Pairs a row buffer with a compile-time list of columns, so that the database name and type of a
 * column and the place its value lands are described together. CDiarAccessor takes kDiarTable as a
 * template argument and finds its status words by column name. A new column needs both a member
 * and an entry; the entry points at its member explicitly, so the order of the struct does not
 * decide the binding.
 */
#pragma once
// The planning table (Diar): its row buffers and the one description of its
// columns, in the table's order. Dates and times are OLE day numbers; Kluc is
// the calendar date of Zaciatok.
#include "platform/db/TableDef.h"

// The defaults are zeros and empty strings, so a 0 in a member does not by itself tell a null
// column from a stored zero; the accessor's status words do.
struct CDiarRow
{
    long m_ID = 0;
    long m_ID_UdalostTyp = 0;
    long m_ID_Partner = 0;
    long m_ID_Projekt = 0;
    long m_ID_Kontakt = 0;
    long m_ID_Autor = 0;
    long m_ID_Vybavuje = 0;
    long m_ID_Rodic = 0;
    long m_ID_Kategoria = 0;
    QString m_ID_Outlook;
    // As an OLE day number the whole part counts days from 30 December 1899 and the fraction is
    // the time of day: 45292.75 is 1 January 2024, 18:00.
    double m_Zaciatok = 0;
    double m_Koniec = 0;
    double m_Upozornenie = 0;
    double m_Vybavene = 0;
    QString m_Popis;
    QString m_Nazov;
    QString m_Miesto;
    short m_Privatna = 0;
    short m_Neupozornovat = 0;
    double m_Reschedule = 0;
    long m_ID_Posta = 0;
    double m_Hodiny = 0;
    double m_Odmena = 0;
    QString m_Podla;
    double m_Rezia = 0;
    double m_DPH = 0;
    long m_ID_Mena = 0;
    short m_Fakturovat = 0;
    // Holds a calendar date without a time, unlike the day numbers above.
    DBDATE m_Kluc;
};

// Columns of type I4 other than ID are marked NoRow, and dates other than Hodiny are marked
// NotGiven; the rest keep the default meaning of null. The byte sizes apply to users of this table
// only: the case statement binds Popis, Nazov and Podla with sizes of its own.
inline constexpr CColumnDef<CDiarRow> kDiarColumns[] = {
    {.name = "ID", .type = DbType::I4, .member = &CDiarRow::m_ID},
    {.name = "ID_UdalostTyp", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CDiarRow::m_ID_UdalostTyp},
    {.name = "ID_Partner", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CDiarRow::m_ID_Partner},
    {.name = "ID_Projekt", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CDiarRow::m_ID_Projekt},
    {.name = "ID_Kontakt", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CDiarRow::m_ID_Kontakt},
    {.name = "ID_Autor", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CDiarRow::m_ID_Autor},
    {.name = "ID_Vybavuje", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CDiarRow::m_ID_Vybavuje},
    {.name = "ID_Rodic", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CDiarRow::m_ID_Rodic},
    {.name = "ID_Kategoria", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CDiarRow::m_ID_Kategoria},
    {.name = "ID_Outlook", .type = DbType::Text, .bytes = 256, .member = &CDiarRow::m_ID_Outlook},
    {.name = "Zaciatok", .type = DbType::Date, .null = NullMeans::NotGiven, .member = &CDiarRow::m_Zaciatok},
    {.name = "Koniec", .type = DbType::Date, .null = NullMeans::NotGiven, .member = &CDiarRow::m_Koniec},
    {.name = "Upozornenie", .type = DbType::Date, .null = NullMeans::NotGiven, .member = &CDiarRow::m_Upozornenie},
    {.name = "Vybavene", .type = DbType::Date, .null = NullMeans::NotGiven, .member = &CDiarRow::m_Vybavene},
    {.name = "Popis", .type = DbType::Text, .bytes = 1024, .member = &CDiarRow::m_Popis},
    {.name = "Nazov", .type = DbType::Text, .bytes = 101, .member = &CDiarRow::m_Nazov},
    {.name = "Miesto", .type = DbType::Text, .bytes = 101, .member = &CDiarRow::m_Miesto},
    {.name = "Privatna", .type = DbType::Bool, .member = &CDiarRow::m_Privatna},
    {.name = "Neupozornovat", .type = DbType::Bool, .member = &CDiarRow::m_Neupozornovat},
    {.name = "Reschedule", .type = DbType::Date, .null = NullMeans::NotGiven, .member = &CDiarRow::m_Reschedule},
    {.name = "ID_Posta", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CDiarRow::m_ID_Posta},
    {.name = "Hodiny", .type = DbType::Date, .member = &CDiarRow::m_Hodiny},
    {.name = "Odmena", .type = DbType::R8, .member = &CDiarRow::m_Odmena},
    {.name = "Podla", .type = DbType::Text, .bytes = 51, .member = &CDiarRow::m_Podla},
    {.name = "Rezia", .type = DbType::R8, .member = &CDiarRow::m_Rezia},
    {.name = "DPH", .type = DbType::R4, .member = &CDiarRow::m_DPH},
    {.name = "ID_Mena", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CDiarRow::m_ID_Mena},
    {.name = "Fakturovat", .type = DbType::Bool, .member = &CDiarRow::m_Fakturovat},
    {.name = "Kluc", .type = DbType::DBDate, .null = NullMeans::NotGiven, .member = &CDiarRow::m_Kluc},
};

// CDiarAccessor looks columns up by the names listed above, so renaming one means changing it
// there too.
inline constexpr CTableDef<CDiarRow> kDiarTable{.name = "Diar", .columns = kDiarColumns};
