#pragma once
#include "core/DbQuery.h"
#include "platform/db/AccessorRecord.h"
#include "platform/db/OleDate.h"

#include <QString>

// One communication item with its distinction, kind, author, delivery
// method, client, contact person, case file and handler, each through a
// left join (an item without them is still a row). Ordinals count from 1 as
// in the select text; every column has its own NULL status.
class CPostaTRecord : public CAccessorRecord
{
public:
    long m_ID = 0;
    QString m_Cislo;
    QString m_RozlNazov;
    QString m_Nazov;
    DBDATE m_Datum{};
    QString m_PartnerNazov;
    QString m_FormaNazov;
    QString m_PartnerMesto;
    QString m_KontaktPriezvisko;
    QString m_KontaktMeno;
    QString m_TitulNazov;
    QString m_SpisZnacka;
    QString m_DruhNazov;
    QString m_AutorPriezvisko;
    QString m_AutorMeno;
    QString m_DorucNazov;
    DBDATE m_Dorucene{};
    double m_Postovne = 0;
    short m_Nova = 0;
    QString m_VybavujePriezvisko;
    QString m_VybavujeMeno;
    long m_ID_AdrPartner = 0;
    long m_ID_AdrKontakt = 0;
    short m_Privat = 0;
    QString m_Adresa;

    enum Ordinal : int
    {
        colID = 1,
        colCislo,
        colRozl,
        colNazov,
        colDatum,
        colPartner,
        colForma,
        colMesto,
        colKontaktPriezvisko,
        colKontaktMeno,
        colTitul,
        colZnacka,
        colDruh,
        colAutorPriezvisko,
        colAutorMeno,
        colDoruc,
        colDorucene,
        colPostovne,
        colNova,
        colVybavujePriezvisko,
        colVybavujeMeno,
        colAdrPartner,
        colAdrKontakt,
        colPrivat,
        colAdresa
    };
    bool Known(int ordinal) const { return GetStatus(ordinal - 1) != DBSTATUS_S_ISNULL; }

protected:
    void DescribeColumns(CColumnMap& map) override;
};

// The communication list's query; callers set WHERE and ORDER BY.
class CPostaTQuery : public CDbQuery<CPostaTRecord>
{
public:
    CPostaTQuery();
};
