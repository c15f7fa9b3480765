#pragma once
#include "core/DbQuery.h"
#include "platform/db/AccessorRecord.h"

// A row of Posta: accessor 0 the ID, accessor 1 the other 21 columns, every
// column with a status word. Obsah is not read here.
class CPostaAccessor : public CAccessorRecord
{
public:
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

    enum Col
    {
        colID,
        colCislo,
        colEntryID,
        colNazov,
        colDatum,
        colID_Partner,
        colID_Kontakt,
        colID_Projekt,
        colID_Rozl,
        colID_Druh,
        colID_Autor,
        colID_AdrPartner,
        colID_AdrKontakt,
        colPrivat,
        colID_Doruc,
        colDorucene,
        colPostovne,
        colSID,
        colPoznamka,
        colNova,
        colID_Vybavuje,
        colAdresa
    };

protected:
    void DescribeColumns(CColumnMap& map) override;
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
