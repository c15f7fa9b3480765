#pragma once
#include "core/DbQuery.h"
#include "core/PostaRow.h"

// A row of Posta: accessor 0 the ID, accessor 1 the other 21 columns, every
// column with a status word.
class CPostaAccessor : public CTableAccessor<CPostaRow, kPostaTable, kEveryColumnB>
{
public:
    // The status words by column.
    enum : int
    {
        colID = Col("ID"),
        colCislo = Col("Cislo"),
        colEntryID = Col("EntryID"),
        colNazov = Col("Nazov"),
        colDatum = Col("Datum"),
        colID_Partner = Col("ID_Partner"),
        colID_Kontakt = Col("ID_Kontakt"),
        colID_Projekt = Col("ID_Projekt"),
        colID_Rozl = Col("ID_Rozl"),
        colID_Druh = Col("ID_Druh"),
        colID_Autor = Col("ID_Autor"),
        colID_AdrPartner = Col("ID_AdrPartner"),
        colID_AdrKontakt = Col("ID_AdrKontakt"),
        colPrivat = Col("Privat"),
        colID_Doruc = Col("ID_Doruc"),
        colDorucene = Col("Dorucene"),
        colPostovne = Col("Postovne"),
        colSID = Col("SID"),
        colPoznamka = Col("Poznamka"),
        colNova = Col("Nova"),
        colID_Vybavuje = Col("ID_Vybavuje"),
        colAdresa = Col("Adresa")
    };
};

// Opened with "ID = %ld" (one item) or "ID = 0" (an empty rowset to insert into).
class CPostaQuery : public CDbQuery<CPostaAccessor>
{
public:
    CPostaQuery();

    // Reads / writes one accessor of the held row; a failure closes the rowset
    // and raises the database error.
    void GetDataAccessor(int accessor);
    void SetDataAccessor(int accessor);
    // Inserts the buffer through the accessor as a new row (re-read when asked);
    // a failure closes the rowset and raises the database error.
    void Insert(int accessor, bool reread);

private:
    [[noreturn]] void Fail(long hr);
};
