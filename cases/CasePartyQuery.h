#pragma once
#include "core/DbQuery.h"
#include "platform/db/AccessorRecord.h"

// The parties of case files with their client's or contact person's name and
// address: Partner and Kontakt are both joined on Spisy2Klient.ID_Klient, and
// the reader takes the group Typ names (1 client, 2 contact person). Read
// only; every column has a status word.
class CCasePartyAccessor : public CAccessorRecord
{
public:
    unsigned char m_Typ = 0;
    QString m_PartnerNazov;
    QString m_FormaNazov;
    QString m_Nazov1;
    QString m_ICO;
    QString m_DIC;
    QString m_ICDPH;
    QString m_PartnerUlica;
    QString m_PartnerMesto;
    QString m_PartnerPSC;
    QString m_PartnerStat;
    QString m_KontaktPriezvisko;
    QString m_KontaktMeno;
    QString m_TitulNazov;
    QString m_KontaktUlica;
    QString m_KontaktMesto;
    QString m_KontaktPSC;
    QString m_KontaktStat;

    // Status indexes, in select order.
    enum Col
    {
        colTyp,
        colPartnerNazov,
        colFormaNazov,
        colNazov1,
        colICO,
        colDIC,
        colICDPH,
        colPartnerUlica,
        colPartnerMesto,
        colPartnerPSC,
        colPartnerStat,
        colKontaktPriezvisko,
        colKontaktMeno,
        colTitulNazov,
        colKontaktUlica,
        colKontaktMesto,
        colKontaktPSC,
        colKontaktStat,
        colCount
    };

protected:
    void DescribeColumns(CColumnMap& map) override;
};

// Callers give the condition on Spisy2Klient ("Spisy2Klient.ID_Spis = %ld AND
// Spisy2Klient.Klient = True" for a case's client) before opening.
class CCasePartyQuery : public CDbQuery<CCasePartyAccessor>
{
public:
    CCasePartyQuery();
};
