/*
 * Describes one table twice in step: as a struct that holds a row's values and as a compile-time
 * array that maps each column to its member. The table definition at the end hands the array on
 * under the table's name. Code that binds columns goes through the array, so a member without an
 * entry there is neither read nor written by it.
 */
#pragma once
// The communication item table (Posta): its row buffers and the one
// description of its columns, in the table's order. Obsah (the mail body) is
// read and written by its own statements, never through a row buffer.
#include "platform/db/TableDef.h"

// Flags are kept as short although their columns are declared Bool, and m_Postovne is a double
// although its column is declared R4. SID is text and no link, unlike the members whose names
// start with ID_.
struct CPostaRow
{
    long m_ID = 0;
    QString m_Cislo;
    QString m_EntryID;
    QString m_Nazov;
    double m_Datum = 0;
    long m_ID_Partner = 0;
    long m_ID_Kontakt = 0;
    long m_ID_Projekt = 0;
    long m_ID_Rozl = 0;
    long m_ID_Druh = 0;
    long m_ID_Autor = 0;
    long m_ID_AdrPartner = 0;
    long m_ID_AdrKontakt = 0;
    short m_Privat = 0;
    long m_ID_Doruc = 0;
    double m_Dorucene = 0;
    double m_Postovne = 0;
    QString m_SID;
    QString m_Poznamka;
    short m_Nova = 0;
    long m_ID_Vybavuje = 0;
    QString m_Adresa;
};

// Two null rules are set here. The ID_ columns use NoRow, so a missing link and the value 0 stand
// for the same thing; Datum, Dorucene and Postovne use NotGiven, as for them a missing value is
// one not entered. The other columns keep the default rule. Text sizes differ by column, from 51
// bytes for Cislo and SID to 1024 for Poznamka and Adresa.
inline constexpr CColumnDef<CPostaRow> kPostaColumns[] = {
    {.name = "ID", .type = DbType::I4, .member = &CPostaRow::m_ID},
    {.name = "Cislo", .type = DbType::Text, .bytes = 51, .member = &CPostaRow::m_Cislo},
    {.name = "EntryID", .type = DbType::Text, .bytes = 256, .member = &CPostaRow::m_EntryID},
    {.name = "Nazov", .type = DbType::Text, .bytes = 151, .member = &CPostaRow::m_Nazov},
    {.name = "Datum", .type = DbType::Date, .null = NullMeans::NotGiven, .member = &CPostaRow::m_Datum},
    // The owners and the addressee: 0 = none.
    {.name = "ID_Partner", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CPostaRow::m_ID_Partner},
    {.name = "ID_Kontakt", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CPostaRow::m_ID_Kontakt},
    {.name = "ID_Projekt", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CPostaRow::m_ID_Projekt},
    {.name = "ID_Rozl", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CPostaRow::m_ID_Rozl},
    {.name = "ID_Druh", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CPostaRow::m_ID_Druh},
    {.name = "ID_Autor", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CPostaRow::m_ID_Autor},
    {.name = "ID_AdrPartner", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CPostaRow::m_ID_AdrPartner},
    {.name = "ID_AdrKontakt", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CPostaRow::m_ID_AdrKontakt},
    {.name = "Privat", .type = DbType::Bool, .member = &CPostaRow::m_Privat},
    {.name = "ID_Doruc", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CPostaRow::m_ID_Doruc},
    {.name = "Dorucene", .type = DbType::Date, .null = NullMeans::NotGiven, .member = &CPostaRow::m_Dorucene},
    {.name = "Postovne", .type = DbType::R4, .null = NullMeans::NotGiven, .member = &CPostaRow::m_Postovne},
    {.name = "SID", .type = DbType::Text, .bytes = 51, .member = &CPostaRow::m_SID},
    {.name = "Poznamka", .type = DbType::Text, .bytes = 1024, .member = &CPostaRow::m_Poznamka},
    {.name = "Nova", .type = DbType::Bool, .member = &CPostaRow::m_Nova},
    {.name = "ID_Vybavuje", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CPostaRow::m_ID_Vybavuje},
    {.name = "Adresa", .type = DbType::Text, .bytes = 1024, .member = &CPostaRow::m_Adresa},
};

// The row type given here must be the one the array was declared for.
inline constexpr CTableDef<CPostaRow> kPostaTable{.name = "Posta", .columns = kPostaColumns};
