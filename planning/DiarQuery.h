#pragma once
#include "core/DbQuery.h"
#include "platform/db/AccessorRecord.h"

// The full row of Diar, 29 columns in table order: accessor 0 the ID alone,
// read at every move; accessor 1 the other 28, read when asked for
// (GetDataAccessor), so a walk over IDs never reads the long columns. Every
// column has a status word. Dates and times are OLE day numbers; Kluc is a
// calendar date.
class CDiarAccessor : public CAccessorRecord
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
    DBDATE m_Kluc;

    // Status indexes, in select order.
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
        colNeupozornovat,
        colReschedule,
        colID_Posta,
        colHodiny,
        colOdmena,
        colPodla,
        colRezia,
        colDPH,
        colID_Mena,
        colFakturovat,
        colKluc,
        colCount
    };

protected:
    void DescribeColumns(CColumnMap& map) override;
};

// Callers set the WHERE and ORDER BY ("ID_Projekt = %ld", "ID_Rodic = %ld" ...).
class CDiarQuery : public CDbQuery<CDiarAccessor>
{
public:
    // Reads accessor n of the current row; on failure closes the rowset and
    // raises the database error.
    void GetDataAccessor(int n);
};
