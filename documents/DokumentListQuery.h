#pragma once
#include "core/DbQuery.h"
#include "platform/db/AccessorRecord.h"

// One row of the document lists: the document with its binder, author,
// client, legal form, contact person, title and case file, sixteen columns
// by position, each with its status (a NULL column shows nothing).
class CDokumentListRecord : public CAccessorRecord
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
    QString m_PartnerNazov;
    QString m_FormaNazov;
    QString m_KontaktPriezvisko;
    QString m_KontaktMeno;
    QString m_TitulNazov;
    QString m_SpisyZnacka;
    long m_ID_Autor = 0;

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
        colPartner,
        colForma,
        colKontaktPriezvisko,
        colKontaktMeno,
        colTitul,
        colZnacka,
        colID_Autor
    };

protected:
    void DescribeColumns(CColumnMap& map) override;
};

class CDokumentListQuery : public CDbQuery<CDokumentListRecord>
{
public:
    CDokumentListQuery();
};
