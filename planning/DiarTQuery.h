#pragma once
#include "core/DbTable.h"
#include "platform/db/AccessorRecord.h"

// The rows of the planning tab page, the printed planning list and the
// sub-item tree: a Diar row with its type, users, category, client, contact
// and project. Every column has a status word; dates are OLE day numbers.
class CDiarTAccessor : public CAccessorRecord
{
public:
    static QString GetDefaultCommand();

    long m_ID = 0;
    long m_ID_UdalostTyp = 0;
    long m_ID_Kategoria = 0;
    QString m_KategoriaNazov;
    double m_Zaciatok = 0, m_Koniec = 0, m_Vybavene = 0;
    QString m_Nazov, m_Popis;
    QString m_AutorKod, m_VybavujeKod;
    QString m_Miesto;
    double m_Upozornenie = 0;
    QString m_TypNazov;
    QString m_VybavujePriezvisko, m_VybavujeMeno, m_AutorPriezvisko, m_AutorMeno;
    QString m_PartnerNazov, m_FormaNazov, m_PartnerMesto;
    QString m_KontaktPriezvisko, m_KontaktMeno, m_TitulNazov;
    QString m_ProjektCislo, m_RozlNazov, m_ProjektNazov;
    double m_Hodiny = 0;
    double m_Odmena = 0;

    enum Col
    {
        colID,
        colID_UdalostTyp,
        colID_Kategoria,
        colKategoriaNazov,
        colZaciatok,
        colKoniec,
        colVybavene,
        colNazov,
        colPopis,
        colAutorKod,
        colVybavujeKod,
        colMiesto,
        colUpozornenie,
        colTypNazov,
        colVybavujePriezvisko,
        colVybavujeMeno,
        colAutorPriezvisko,
        colAutorMeno,
        colPartnerNazov,
        colFormaNazov,
        colPartnerMesto,
        colKontaktPriezvisko,
        colKontaktMeno,
        colTitulNazov,
        colProjektCislo,
        colRozlNazov,
        colProjektNazov,
        colHodiny,
        colOdmena,
        colCount
    };

protected:
    void DescribeColumns(CColumnMap& map) override;
};

// Filter and sort as the callers need ("Diar.ID_Rodic = %ld" ...).
class CDiarTQuery : public CDbTable<CDiarTAccessor>
{
};
