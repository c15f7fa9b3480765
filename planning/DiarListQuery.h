#pragma once
#include "core/DbQuery.h"
#include "platform/db/AccessorRecord.h"

// The planning-list row: a Diar row with its type, users, category, client,
// contact and case file (every join a left join, so a row without owners or
// code lists is still listed). One accessor with status words; dates are OLE
// day numbers. The query has no order of its own: each user adds where and
// order-by.
class CDiarListAccessor : public CAccessorRecord
{
public:
    static QString GetDefaultCommand();

    long m_ID = 0;
    QString m_AutorMeno, m_AutorPriezvisko;
    QString m_Nazov;
    QString m_FormaNazov;
    double m_Hodiny = 0;
    long m_ID_Kategoria = 0;
    long m_ID_UdalostTyp = 0;
    QString m_KategoriaNazov;
    double m_Kluc = 0;
    double m_Koniec = 0;
    QString m_KontaktMeno, m_KontaktPriezvisko;
    QString m_PartnerMesto;
    QString m_Miesto;
    QString m_PartnerNazov;
    QString m_Popis;
    QString m_TitulNazov;
    QString m_TypNazov;
    double m_Upozornenie = 0;
    double m_Vybavene = 0;
    QString m_VybavujeMeno, m_VybavujePriezvisko;
    double m_Zaciatok = 0;
    QString m_SpisPrefix;
    long m_SpisCislo = 0;
    short m_SpisRok = 0;
    QString m_SpisPostfix;
    QString m_SpisZnacka;
    QString m_SpisVec;
    QString m_DruhNazov;
    long m_ID_Partner = 0;
    long m_ID_Kontakt = 0;
    long m_ID_Projekt = 0;

    // Status indexes, in select order.
    enum Col
    {
        colID,
        colAutorMeno,
        colAutorPriezvisko,
        colNazov,
        colFormaNazov,
        colHodiny,
        colID_Kategoria,
        colID_UdalostTyp,
        colKategoriaNazov,
        colKluc,
        colKoniec,
        colKontaktMeno,
        colKontaktPriezvisko,
        colPartnerMesto,
        colMiesto,
        colPartnerNazov,
        colPopis,
        colTitulNazov,
        colTypNazov,
        colUpozornenie,
        colVybavene,
        colVybavujeMeno,
        colVybavujePriezvisko,
        colZaciatok,
        colSpisPrefix,
        colSpisCislo,
        colSpisRok,
        colSpisPostfix,
        colSpisZnacka,
        colSpisVec,
        colDruhNazov,
        colID_Partner,
        colID_Kontakt,
        colID_Projekt,
        colCount
    };

protected:
    void DescribeColumns(CColumnMap& map) override;
};

class CDiarListQuery : public CDbQuery<CDiarListAccessor>
{
};
