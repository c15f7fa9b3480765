/*
 * Maps the columns of the Faktura table onto a plain row buffer, so that names, types, text sizes
 * and the reading of NULL stand in one place. The buffer holds the values of one invoice; the
 * column array refers to them with pointers to members, and the table definition joins that array
 * to the table's name. No query runs here and no value is converted: that is left to the code that
 * is handed the definition. A column is changed in two places together, its member and its entry,
 * and the two must agree in type.
 */
#pragma once
// The invoice table (Faktura): its row buffers and the one description of its
// columns, in the table's order. Dates are calendar dates.
#include "platform/db/TableDef.h"

// The C++ type of a member follows the DbType of its entry below: long for I4, short for I2 and
// Bool, double for R8, DBDATE for DBDate and QString for Text. A new type here needs the entry's
// type changed with it.
struct CFakturaRow
{
    long m_ID = 0;
    // Goes with m_Cislo2, which keeps the number as typed: for "0042/A" this member carries 42, so
    // leading zeros and the suffix can be had from the text alone.
    long m_Cislo = 0;
    DBDATE m_Dan_plnenie;
    DBDATE m_Datum1;
    DBDATE m_Datum2;
    long m_ID_Dodavatel = 0;
    QString m_Dodavatel;
    QString m_Dodavatel_banka;
    QString m_Dodavatel_DIC;
    QString m_Dodavatel_ICO;
    QString m_Dodavatel_mesto;
    QString m_Dodavatel_pobocka;
    QString m_Dodavatel_PSC;
    QString m_Dodavatel_ucet;
    QString m_Dodavatel_ulica;
    // The flags sit in a short, the width of OLE's VARIANT_BOOL, where true is -1. Test them
    // against 0; a comparison with 1 would miss such a value.
    short m_DPH = 0;
    long m_ID_Forma_uhrady = 0;
    long m_ID_Spis = 0;
    long m_ID_KS = 0;
    QString m_Odberatel;
    QString m_Odberatel_DIC;
    QString m_Odberatel_ICO;
    QString m_Postfix;
    QString m_Prefix;
    // FakturaRow keeps the year as an int, with 0 for none, so a value on its way here has to fit
    // 16 bits, at most 32767.
    short m_Rok = 0;
    DBDATE m_Splatnost;
    QString m_Vec;
    QString m_Vybavuje;
    DBDATE m_Vystavene;
    double m_Zmluvna_odmena = 0;
    long m_ID_Mena = 0;
    double m_Kurz = 0;
    // FakturaRow has no member for this flag, so an edit made through that struct brings no value
    // for it.
    short m_Storno = 0;
    long m_ID_Vybavuje = 0;
    short m_Ukony = 0;
    short m_Rezia = 0;
    short m_Vydavky = 0;
    double m_DPH_Sadzba = 0;
    // The value 3 marks a cost statement: CFakturyPage lists those rows on one page and the rows
    // of other kinds on the other.
    long m_ID_Druh = 0;
    QString m_Dodavatel_ICDPH;
    QString m_Odberatel_ICDPH;
    QString m_Cislo2;
    long m_ID_FaktMena = 0;
    double m_Kurz2 = 0;
    short m_Mnozstvo2 = 0;
};

// NULL is described by the sort of column: the five dates carry NotGiven, the ID_ columns carry
// NoRow, and entries without .null take the default of CColumnDef. A Text entry also gives .bytes,
// which is one more than the longest text where the two can be compared: the payment voucher
// column has 51 and WriteRow cuts its text at 50.
inline constexpr CColumnDef<CFakturaRow> kFakturaColumns[] = {
    {.name = "ID", .type = DbType::I4, .member = &CFakturaRow::m_ID},
    {.name = "Cislo", .type = DbType::I4, .member = &CFakturaRow::m_Cislo},
    {.name = "Dan_plnenie", .type = DbType::DBDate, .null = NullMeans::NotGiven, .member = &CFakturaRow::m_Dan_plnenie},
    {.name = "Datum1", .type = DbType::DBDate, .null = NullMeans::NotGiven, .member = &CFakturaRow::m_Datum1},
    {.name = "Datum2", .type = DbType::DBDate, .null = NullMeans::NotGiven, .member = &CFakturaRow::m_Datum2},
    {.name = "ID_Dodavatel", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CFakturaRow::m_ID_Dodavatel},
    {.name = "Dodavatel", .type = DbType::Text, .bytes = 251, .member = &CFakturaRow::m_Dodavatel},
    {.name = "Dodavatel_banka", .type = DbType::Text, .bytes = 51, .member = &CFakturaRow::m_Dodavatel_banka},
    {.name = "Dodavatel_DIC", .type = DbType::Text, .bytes = 21, .member = &CFakturaRow::m_Dodavatel_DIC},
    {.name = "Dodavatel_ICO", .type = DbType::Text, .bytes = 21, .member = &CFakturaRow::m_Dodavatel_ICO},
    {.name = "Dodavatel_mesto", .type = DbType::Text, .bytes = 51, .member = &CFakturaRow::m_Dodavatel_mesto},
    {.name = "Dodavatel_pobocka", .type = DbType::Text, .bytes = 51, .member = &CFakturaRow::m_Dodavatel_pobocka},
    {.name = "Dodavatel_PSC", .type = DbType::Text, .bytes = 11, .member = &CFakturaRow::m_Dodavatel_PSC},
    {.name = "Dodavatel_ucet", .type = DbType::Text, .bytes = 51, .member = &CFakturaRow::m_Dodavatel_ucet},
    {.name = "Dodavatel_ulica", .type = DbType::Text, .bytes = 51, .member = &CFakturaRow::m_Dodavatel_ulica},
    {.name = "DPH", .type = DbType::Bool, .member = &CFakturaRow::m_DPH},
    {.name = "ID_Forma_uhrady", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CFakturaRow::m_ID_Forma_uhrady},
    {.name = "ID_Spis", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CFakturaRow::m_ID_Spis},
    {.name = "ID_KS", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CFakturaRow::m_ID_KS},
    {.name = "Odberatel", .type = DbType::Text, .bytes = 1024, .member = &CFakturaRow::m_Odberatel},
    {.name = "Odberatel_DIC", .type = DbType::Text, .bytes = 21, .member = &CFakturaRow::m_Odberatel_DIC},
    {.name = "Odberatel_ICO", .type = DbType::Text, .bytes = 21, .member = &CFakturaRow::m_Odberatel_ICO},
    {.name = "Postfix", .type = DbType::Text, .bytes = 31, .member = &CFakturaRow::m_Postfix},
    {.name = "Prefix", .type = DbType::Text, .bytes = 31, .member = &CFakturaRow::m_Prefix},
    {.name = "Rok", .type = DbType::I2, .member = &CFakturaRow::m_Rok},
    {.name = "Splatnost", .type = DbType::DBDate, .null = NullMeans::NotGiven, .member = &CFakturaRow::m_Splatnost},
    {.name = "Vec", .type = DbType::Text, .bytes = 1024, .member = &CFakturaRow::m_Vec},
    {.name = "Vybavuje", .type = DbType::Text, .bytes = 101, .member = &CFakturaRow::m_Vybavuje},
    {.name = "Vystavene", .type = DbType::DBDate, .null = NullMeans::NotGiven, .member = &CFakturaRow::m_Vystavene},
    {.name = "Zmluvna_odmena", .type = DbType::R8, .member = &CFakturaRow::m_Zmluvna_odmena},
    {.name = "ID_Mena", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CFakturaRow::m_ID_Mena},
    {.name = "Kurz", .type = DbType::R8, .member = &CFakturaRow::m_Kurz},
    {.name = "Storno", .type = DbType::Bool, .member = &CFakturaRow::m_Storno},
    {.name = "ID_Vybavuje", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CFakturaRow::m_ID_Vybavuje},
    {.name = "Ukony", .type = DbType::Bool, .member = &CFakturaRow::m_Ukony},
    {.name = "Rezia", .type = DbType::Bool, .member = &CFakturaRow::m_Rezia},
    {.name = "Vydavky", .type = DbType::Bool, .member = &CFakturaRow::m_Vydavky},
    {.name = "DPH_Sadzba", .type = DbType::R8, .member = &CFakturaRow::m_DPH_Sadzba},
    {.name = "ID_Druh", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CFakturaRow::m_ID_Druh},
    {.name = "Dodavatel_ICDPH", .type = DbType::Text, .bytes = 21, .member = &CFakturaRow::m_Dodavatel_ICDPH},
    {.name = "Odberatel_ICDPH", .type = DbType::Text, .bytes = 21, .member = &CFakturaRow::m_Odberatel_ICDPH},
    {.name = "Cislo2", .type = DbType::Text, .bytes = 31, .member = &CFakturaRow::m_Cislo2},
    {.name = "ID_FaktMena", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CFakturaRow::m_ID_FaktMena},
    {.name = "Kurz2", .type = DbType::R8, .member = &CFakturaRow::m_Kurz2},
    {.name = "Mnozstvo2", .type = DbType::I2, .member = &CFakturaRow::m_Mnozstvo2},
};

// Has to follow the array it takes in. Being constexpr, it can serve as a template argument, the
// way CFakturaUhradaRecord takes kFakturaUhradaTable, and inline gives the files that include it
// one shared object.
inline constexpr CTableDef<CFakturaRow> kFakturaTable{.name = "Faktura", .columns = kFakturaColumns};
