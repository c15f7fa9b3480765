#pragma once
#include "core/DbTable.h"
#include "platform/db/AccessorRecord.h"

// The row the planning item dialog inserts, reads and writes: the columns of
// Diar less Neupozornovat, Reschedule and Hodiny, so saving an item never
// touches its reminder state or the hours of the timesheet. Accessor 0 the ID,
// accessor 1 the rest (an insert leaves the ID to the database); every column
// has a status word.
class CDiarItemAccessor : public CAccessorRecord
{
public:
    static QString GetDefaultCommand();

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
    double m_Zaciatok = 0;
    double m_Koniec = 0;
    double m_Upozornenie = 0;
    double m_Vybavene = 0;
    QString m_Popis;
    QString m_Nazov;
    QString m_Miesto;
    short m_Privatna = 0;
    long m_ID_Posta = 0;
    double m_Odmena = 0;
    QString m_Podla;
    double m_Rezia = 0;
    double m_DPH = 0;
    long m_ID_Mena = 0;
    short m_Fakturovat = 0;
    DBDATE m_Kluc;

    enum Col
    {
        colID,
        colID_UdalostTyp,
        colID_Partner,
        colID_Projekt,
        colID_Kontakt,
        colID_Autor,
        colID_Vybavuje,
        colID_Rodic,
        colID_Kategoria,
        colID_Outlook,
        colZaciatok,
        colKoniec,
        colUpozornenie,
        colVybavene,
        colPopis,
        colNazov,
        colMiesto,
        colPrivatna,
        colID_Posta,
        colOdmena,
        colPodla,
        colRezia,
        colDPH,
        colID_Mena,
        colFakturovat,
        colKluc,
        colCount
    };

    // A NULL column reads as 0 or the empty string.
    bool IsNull(int col) const { return GetStatus(col) == DBSTATUS_S_ISNULL; }
    // Sets an ID column: 0 writes NULL.
    void SetId(int col, long& member, long id);
    // Sets a date-and-time column: an invalid value (NaN) writes NULL.
    void SetDateTime(int col, double& member, double value);

protected:
    void DescribeColumns(CColumnMap& map) override;
};

class CDiarItemTable : public CDbTable<CDiarItemAccessor>
{
};
