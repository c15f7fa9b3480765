#pragma once
#include "core/DbQuery.h"
#include "platform/db/AccessorRecord.h"
#include "platform/db/OleDate.h"

// One expense of the expense lists with the names of its currency, author,
// kind, client (with its legal form), contact (with title) and case file
// (with its agenda): 27 columns bound by position, each with a status word;
// a missing link leaves its names NULL. Every expense comes out once.
class CVydavkyListAccessor : public CAccessorRecord
{
public:
    static QString GetDefaultCommand();

    long m_ID = 0;
    DBDATE m_Zapisane;
    DBDATE m_Uhradene;
    QString m_Nazov;
    double m_Suma = 0;
    double m_DPH = 0;
    QString m_MenaNazov;
    double m_Kurz = 0;
    QString m_AutorPriezvisko;
    QString m_AutorMeno;
    QString m_DruhNazov;
    long m_ID_Partner = 0;
    QString m_PartnerNazov;
    QString m_FormaNazov;
    long m_ID_Kontakt = 0;
    QString m_KontaktPriezvisko;
    QString m_KontaktMeno;
    QString m_TitulNazov;
    long m_ID_Projekt = 0;
    QString m_SpisPrefix;
    long m_SpisCislo = 0;
    QString m_SpisPostfix;
    short m_SpisRok = 0;
    QString m_SpisDruhNazov;
    QString m_SpisZnacka;
    QString m_SpisVec;
    QString m_Poznamka;

    // Status indexes, in select order.
    enum Col
    {
        colID,
        colZapisane,
        colUhradene,
        colNazov,
        colSuma,
        colDPH,
        colMenaNazov,
        colKurz,
        colAutorPriezvisko,
        colAutorMeno,
        colDruhNazov,
        colID_Partner,
        colPartnerNazov,
        colFormaNazov,
        colID_Kontakt,
        colKontaktPriezvisko,
        colKontaktMeno,
        colTitulNazov,
        colID_Projekt,
        colSpisPrefix,
        colSpisCislo,
        colSpisPostfix,
        colSpisRok,
        colSpisDruhNazov,
        colSpisZnacka,
        colSpisVec,
        colPoznamka,
        colCount
    };

    bool Known(int col) const { return GetStatus(col) != DBSTATUS_S_ISNULL; }

protected:
    void DescribeColumns(CColumnMap& map) override;
};

// Callers set the WHERE and the order, open it and read rows by index.
class CVydavkyListQuery : public CDbQuery<CVydavkyListAccessor>
{
};
