#pragma once
#include "core/DbQuery.h"
#include "platform/db/AccessorRecord.h"

// One row per case file and party: the case with its party (a Partner or a
// Kontakt row by Spisy2Klient.Typ, both joined on ID_Klient), the agenda, the
// handler and its first further party (Spis2Klient2). Spisy_trestne and
// Spisy_sporova give no columns; they are joined for the search conditions.
// Read only; every column has a status word.
class CSpisyListAccessor : public CAccessorRecord
{
public:
    long m_ID = 0;
    long m_Cislo = 0;
    QString m_FormaNazov;
    QString m_PartnerICO;
    long m_ID_Vztah = 0;
    short m_Klient = 0;
    QString m_VztahNazov;
    QString m_KontaktMesto;
    QString m_KontaktPSC;
    QString m_KontaktStat;
    QString m_KontaktUlica;
    QString m_KontaktMeno;
    QString m_PartnerMesto;
    QString m_PartnerNazov;
    QString m_PartnerPSC;
    QString m_PartnerStat;
    QString m_PartnerUlica;
    QString m_Postfix;
    QString m_Prefix;
    double m_Prevzate = 0;
    QString m_KontaktPriezvisko;
    short m_Rok = 0;
    QString m_DruhNazov;
    QString m_TitulNazov;
    double m_Ukoncene = 0;
    QString m_Vec;
    QString m_Znacka;
    unsigned char m_Typ = 0;
    long m_Spisy2KlientID = 0;
    long m_ID_Klient = 0;
    QString m_UzivatelPriezvisko;
    QString m_UzivatelMeno;
    unsigned char m_FirstOfTyp = 0;
    QString m_Partner2Nazov;
    QString m_Forma2Nazov;
    QString m_Partner2Ulica;
    QString m_Partner2Mesto;
    QString m_Partner2PSC;
    QString m_Partner2Stat;
    QString m_Kontakt2Priezvisko;
    QString m_Kontakt2Meno;
    QString m_Titul2Nazov;
    QString m_Kontakt2Ulica;
    QString m_Kontakt2Mesto;
    QString m_Kontakt2PSC;
    QString m_Kontakt2Stat;

    // Status indexes, in select order.
    enum Col
    {
        colID,
        colCislo,
        colFormaNazov,
        colPartnerICO,
        colID_Vztah,
        colKlient,
        colVztahNazov,
        colKontaktMesto,
        colKontaktPSC,
        colKontaktStat,
        colKontaktUlica,
        colKontaktMeno,
        colPartnerMesto,
        colPartnerNazov,
        colPartnerPSC,
        colPartnerStat,
        colPartnerUlica,
        colPostfix,
        colPrefix,
        colPrevzate,
        colKontaktPriezvisko,
        colRok,
        colDruhNazov,
        colTitulNazov,
        colUkoncene,
        colVec,
        colZnacka,
        colTyp,
        colSpisy2KlientID,
        colID_Klient,
        colUzivatelPriezvisko,
        colUzivatelMeno,
        colFirstOfTyp,
        colPartner2Nazov,
        colForma2Nazov,
        colPartner2Ulica,
        colPartner2Mesto,
        colPartner2PSC,
        colPartner2Stat,
        colKontakt2Priezvisko,
        colKontakt2Meno,
        colTitul2Nazov,
        colKontakt2Ulica,
        colKontakt2Mesto,
        colKontakt2PSC,
        colKontakt2Stat,
    };

protected:
    void DescribeColumns(CColumnMap& map) override;
};

// Callers set the WHERE and ORDER BY parts before opening.
class CSpisyListQuery : public CDbQuery<CSpisyListAccessor>
{
public:
    CSpisyListQuery();
    // The FROM clause (also what the case-file search conditions may name).
    static const QString& FromClause();
};
