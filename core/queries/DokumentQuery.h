/*
 * Maps the Dokument table to a C++ row and a query over it. One column list pairs each database
 * column with its type and its row member, the table definition names that list, and the accessor
 * template takes the row type and the table as parameters. The accessor's status indexes are
 * looked up by column name, so they need no numbering by hand. The query class adds only its
 * starting SQL text.
 */
#pragma once
#include "core/DbQuery.h"
#include "platform/db/TableDef.h"

// A row of Dokument.
struct CDokumentRow
{
    long m_ID = 0;
    // Names the stored file apart from the row's own ID: FID 57 with Ext "pdf" stands for
    // dokumenty/57.pdf.
    long m_FID = 0;
    QString m_Cislo;
    long m_ID_Partner = 0;
    long m_ID_Kontakt = 0;
    long m_ID_Projekt = 0;
    long m_ID_Autor = 0;
    QString m_Nazov;
    long m_ID_Sanon = 0;
    long m_ID_Vzor = 0;
    long m_ID_Editor = 0;
    QString m_Poznamka;
    // The Date column is held as a double; its null is marked NotGiven, unlike the NoRow of the
    // ID_ links.
    double m_Datum = 0;
    unsigned char m_Druh = 0;
    short m_Dolezity = 0;
    short m_Tajny = 0;
    short m_JeSubor = 0;
    QString m_Ext;
};

// A new column needs an entry here, a member in CDokumentRow and a col constant in the accessor.
// The seven ID_ links mark a null as NoRow.
inline constexpr CColumnDef<CDokumentRow> kDokumentColumns[] = {
    {.name = "ID", .type = DbType::I4, .member = &CDokumentRow::m_ID},
    {.name = "FID", .type = DbType::I4, .member = &CDokumentRow::m_FID}, // the file is dokumenty/<FID>.<Ext>
    {.name = "Cislo", .type = DbType::Text, .bytes = 51, .member = &CDokumentRow::m_Cislo},
    {.name = "ID_Partner", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CDokumentRow::m_ID_Partner},
    {.name = "ID_Kontakt", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CDokumentRow::m_ID_Kontakt},
    {.name = "ID_Projekt", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CDokumentRow::m_ID_Projekt},
    {.name = "ID_Autor", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CDokumentRow::m_ID_Autor},
    {.name = "Nazov", .type = DbType::Text, .bytes = 151, .member = &CDokumentRow::m_Nazov},
    {.name = "ID_Sanon", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CDokumentRow::m_ID_Sanon},
    {.name = "ID_Vzor", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CDokumentRow::m_ID_Vzor},
    {.name = "ID_Editor", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CDokumentRow::m_ID_Editor},
    {.name = "Poznamka", .type = DbType::Text, .bytes = 1024, .member = &CDokumentRow::m_Poznamka},
    {.name = "Datum", .type = DbType::Date, .null = NullMeans::NotGiven, .member = &CDokumentRow::m_Datum},
    {.name = "Druh", .type = DbType::UI1, .member = &CDokumentRow::m_Druh}, // 0 sent, 1 received
    {.name = "Dolezity", .type = DbType::Bool, .member = &CDokumentRow::m_Dolezity},
    {.name = "Tajny", .type = DbType::Bool, .member = &CDokumentRow::m_Tajny},
    {.name = "JeSubor", .type = DbType::Bool, .member = &CDokumentRow::m_JeSubor},
    {.name = "Ext", .type = DbType::Text, .bytes = 21, .member = &CDokumentRow::m_Ext},
};
inline constexpr CTableDef<CDokumentRow> kDokumentTable{.name = "Dokument", .columns = kDokumentColumns};

// The key set (accessor 0, the ID) and the data set (accessor 1, the other 17
// columns), every column with a status word.
class CDokumentAccessor : public CTableAccessor<CDokumentRow, kDokumentTable, kEveryColumnB>
{
public:
    // The status words by column.
    enum : int
    {
        // Enumerator values must be constant expressions, so each name is looked up during
        // compilation and the index follows the column list when entries move.
        colID = Col("ID"),
        colFID = Col("FID"),
        colCislo = Col("Cislo"),
        colID_Partner = Col("ID_Partner"),
        colID_Kontakt = Col("ID_Kontakt"),
        colID_Projekt = Col("ID_Projekt"),
        colID_Autor = Col("ID_Autor"),
        colNazov = Col("Nazov"),
        colID_Sanon = Col("ID_Sanon"),
        colID_Vzor = Col("ID_Vzor"),
        colID_Editor = Col("ID_Editor"),
        colPoznamka = Col("Poznamka"),
        colDatum = Col("Datum"),
        colDruh = Col("Druh"),
        colDolezity = Col("Dolezity"),
        colTajny = Col("Tajny"),
        colJeSubor = Col("JeSubor"),
        colExt = Col("Ext")
    };
};

class CDokumentQuery : public CDbQuery<CDokumentAccessor>
{
public:
    // Sets the select text, so a caller need not supply it.
    CDokumentQuery();
};
