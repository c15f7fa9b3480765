/*
 * Ties every field of a Kontakt row in memory to its table column through a member pointer, so
 * that code given the table definition can reach the fields without naming them.
 */
#pragma once
// The contact-person table (Kontakt): its row buffers and the one description
// of its columns, in the table's order.
#include "platform/db/TableDef.h"

// One row in memory. The numbers start at 0 and the texts empty, so a fresh object refers to no
// partner, title, salutation, author or function.
struct CKontaktRow
{
    long m_ID = 0;
    long m_ID_Partner = 0;
    QString m_Priezvisko;
    QString m_Meno;
    long m_ID_Titul = 0;
    long m_ID_Oslovenie = 0;
    // The date is held as a plain number, while its column is described as DbType::Date.
    double m_Datum = 0;
    long m_ID_Autor = 0;
    QString m_Autor;
    QString m_Ulica;
    QString m_Mesto;
    QString m_PSC;
    QString m_Okres;
    QString m_Stat;
    long m_ID_Funkcia = 0;
    QString m_Oddelenie;
    QString m_Popis;
    QString m_www;
    QString m_Ine;
};

// The entries follow the order of the table's columns. The five ID_ columns pointing to other
// records carry NullMeans::NoRow, and the row's own ID does not. Popis and Ine have 1024 bytes,
// www 251 and the other texts 51. A field added to CKontaktRow needs an entry here too, or this
// description does not cover it.
inline constexpr CColumnDef<CKontaktRow> kKontaktColumns[] = {
    {.name = "ID", .type = DbType::I4, .member = &CKontaktRow::m_ID},
    // The employer; 0 = none (a private client).
    {.name = "ID_Partner", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CKontaktRow::m_ID_Partner},
    {.name = "Priezvisko", .type = DbType::Text, .bytes = 51, .member = &CKontaktRow::m_Priezvisko},
    {.name = "Meno", .type = DbType::Text, .bytes = 51, .member = &CKontaktRow::m_Meno},
    {.name = "ID_Titul", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CKontaktRow::m_ID_Titul},
    {.name = "ID_Oslovenie", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CKontaktRow::m_ID_Oslovenie},
    {.name = "Datum", .type = DbType::Date, .member = &CKontaktRow::m_Datum},
    {.name = "ID_Autor", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CKontaktRow::m_ID_Autor},
    {.name = "Autor", .type = DbType::Text, .bytes = 51, .member = &CKontaktRow::m_Autor},
    {.name = "Ulica", .type = DbType::Text, .bytes = 51, .member = &CKontaktRow::m_Ulica},
    {.name = "Mesto", .type = DbType::Text, .bytes = 51, .member = &CKontaktRow::m_Mesto},
    {.name = "PSC", .type = DbType::Text, .bytes = 51, .member = &CKontaktRow::m_PSC},
    {.name = "Okres", .type = DbType::Text, .bytes = 51, .member = &CKontaktRow::m_Okres},
    {.name = "Stat", .type = DbType::Text, .bytes = 51, .member = &CKontaktRow::m_Stat},
    {.name = "ID_Funkcia", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CKontaktRow::m_ID_Funkcia},
    {.name = "Oddelenie", .type = DbType::Text, .bytes = 51, .member = &CKontaktRow::m_Oddelenie},
    {.name = "Popis", .type = DbType::Text, .bytes = 1024, .member = &CKontaktRow::m_Popis},
    {.name = "www", .type = DbType::Text, .bytes = 251, .member = &CKontaktRow::m_www},
    {.name = "Ine", .type = DbType::Text, .bytes = 1024, .member = &CKontaktRow::m_Ine},
};

inline constexpr CTableDef<CKontaktRow> kKontaktTable{.name = "Kontakt", .columns = kKontaktColumns};
