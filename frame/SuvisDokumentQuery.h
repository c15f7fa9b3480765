/*
 * Declares the row and the query for documents listed with binder and client. The query's
 * constructor supplies the select, and the inherited query code fills the record's fields through
 * DescribeColumns.
 */
#pragma once
#include "core/DbQuery.h"
#include "platform/db/AccessorRecord.h"

// A document with its binder and owner client: the link chooser's document page.
class CSuvisDokumentAccessor : public CAccessorRecord
{
public:
    long m_ID = 0;
    QString m_Cislo;
    long m_ID_Partner = 0;
    long m_ID_Kontakt = 0;
    long m_ID_Projekt = 0;
    QString m_Nazov;
    QString m_SanonNazov;
    QString m_PartnerNazov;
    QString m_FormaNazov;
    QString m_PartnerUlica;
    QString m_PartnerMesto;
    QString m_PartnerPSC;
    QString m_PartnerStat;

    // Zero-based positions in the order of the select and of DescribeColumns; colSanonNazov is 6,
    // the seventh column.
    enum Col
    {
        colID,
        colCislo,
        colID_Partner,
        colID_Kontakt,
        colID_Projekt,
        colNazov,
        colSanonNazov,
        colPartnerNazov,
        colFormaNazov,
        colPartnerUlica,
        colPartnerMesto,
        colPartnerPSC,
        colPartnerStat
    };

protected:
    void DescribeColumns(CColumnMap& map) override;
};

class CSuvisDokumentQuery : public CDbQuery<CSuvisDokumentAccessor>
{
public:
    CSuvisDokumentQuery();
};
