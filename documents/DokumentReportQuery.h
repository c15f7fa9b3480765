#pragma once
#include "core/DbQuery.h"
#include "platform/db/AccessorRecord.h"

// One row of the document list's export and report: the list's tables with
// the document's flags and note, the client's town and the case file's
// number parts and subject (the case file by Dokument.ID_Projekt).
class CDokumentReportRecord : public CAccessorRecord
{
public:
    long m_ID = 0;
    QString m_Cislo;
    QString m_Nazov;
    QString m_SanonNazov;
    QString m_AutorPriezvisko;
    QString m_AutorMeno;
    double m_Datum = 0;
    unsigned char m_Druh = 0;
    short m_JeSubor = 0;
    short m_Dolezity = 0;
    short m_Tajny = 0;
    QString m_Poznamka;
    QString m_PartnerNazov;
    QString m_FormaNazov;
    QString m_PartnerMesto;
    QString m_KontaktPriezvisko;
    QString m_KontaktMeno;
    QString m_TitulNazov;
    QString m_SpisPrefix;
    long m_SpisCislo = 0;
    QString m_SpisPostfix;
    long m_SpisRok = 0;
    QString m_SpisVec;

    enum Col
    {
        colID,
        colCislo,
        colNazov,
        colSanon,
        colAutorPriezvisko,
        colAutorMeno,
        colDatum,
        colDruh,
        colJeSubor,
        colDolezity,
        colTajny,
        colPoznamka,
        colPartner,
        colForma,
        colPartnerMesto,
        colKontaktPriezvisko,
        colKontaktMeno,
        colTitul,
        colSpisPrefix,
        colSpisCislo,
        colSpisPostfix,
        colSpisRok,
        colSpisVec
    };
    // The case file as "number subject" ("%s%ld%s/%d", a blank, Vec); empty without one.
    QString SpisText() const;

protected:
    void DescribeColumns(CColumnMap& map) override;
};

// No order of its own: the rows come as the data source gives them.
class CDokumentReportQuery : public CDbQuery<CDokumentReportRecord>
{
public:
    CDokumentReportQuery();
};
