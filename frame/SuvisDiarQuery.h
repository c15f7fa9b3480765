#pragma once
#include "core/DbQuery.h"
#include "platform/db/AccessorRecord.h"

// A planning item with its owner client: the link chooser's planning page and
// the planning item's link text.
class CSuvisDiarAccessor : public CAccessorRecord
{
public:
    long m_ID = 0;
    long m_ID_Partner = 0;
    long m_ID_Kontakt = 0;
    long m_ID_Projekt = 0;
    QString m_Nazov;
    QString m_PartnerNazov;
    QString m_FormaNazov;
    QString m_PartnerUlica;
    QString m_PartnerMesto;
    QString m_PartnerPSC;
    QString m_PartnerStat;

    enum Col
    {
        colID,
        colID_Partner,
        colID_Kontakt,
        colID_Projekt,
        colNazov,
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

class CSuvisDiarQuery : public CDbQuery<CSuvisDiarAccessor>
{
public:
    CSuvisDiarQuery();
};
