#pragma once
#include "core/DbQuery.h"
#include "platform/db/AccessorRecord.h"

// A contact person with his title and employer: the contact pickers and the
// link chooser. Every column has a status word.
class CKontaktPickAccessor : public CAccessorRecord
{
public:
    long m_ID = 0;
    QString m_Priezvisko;
    QString m_Meno;
    QString m_TitulNazov;
    QString m_Ulica;
    QString m_Mesto;
    QString m_PSC;
    QString m_Okres;
    QString m_Stat;
    long m_ID_Partner = 0;
    QString m_PartnerNazov;
    QString m_FormaNazov;
    QString m_PartnerUlica;
    QString m_PartnerMesto;

    enum Col
    {
        colID,
        colPriezvisko,
        colMeno,
        colTitulNazov,
        colUlica,
        colMesto,
        colPSC,
        colOkres,
        colStat,
        colID_Partner,
        colPartnerNazov,
        colFormaNazov,
        colPartnerUlica,
        colPartnerMesto
    };

protected:
    void DescribeColumns(CColumnMap& map) override;
};

class CKontaktPickQuery : public CDbQuery<CKontaktPickAccessor>
{
public:
    CKontaktPickQuery();
};
