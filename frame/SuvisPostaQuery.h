/*
 * Declares the record of a communication item joined with its client, and the query that fills it;
 * the links to client, contact and case are held as plain IDs.
 */
#pragma once
#include "core/DbQuery.h"
#include "platform/db/AccessorRecord.h"

// A communication item with its owner client: the link chooser's communication page.
class CSuvisPostaAccessor : public CAccessorRecord
{
public:
    long m_ID = 0;
    QString m_Nazov;
    long m_ID_Partner = 0;
    long m_ID_Kontakt = 0;
    long m_ID_Projekt = 0;
    QString m_PartnerNazov;
    QString m_FormaNazov;
    QString m_PartnerUlica;
    QString m_PartnerMesto;
    QString m_PartnerPSC;
    QString m_PartnerStat;

    // Column positions from 0, in the order DescribeColumns binds the fields; a column added in
    // the middle has to be added in both places and in the SELECT.
    enum Col
    {
        colID,
        colNazov,
        colID_Partner,
        colID_Kontakt,
        colID_Projekt,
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

class CSuvisPostaQuery : public CDbQuery<CSuvisPostaAccessor>
{
public:
    CSuvisPostaQuery();
};
