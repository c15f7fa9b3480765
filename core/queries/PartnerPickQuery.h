#pragma once
#include "core/DbQuery.h"
#include "platform/db/AccessorRecord.h"

// One row per client with its first contact person (grouped by Partner.ID):
// the client pickers and the link chooser. Every column has a status word.
class CPartnerPickAccessor : public CAccessorRecord
{
public:
    long m_ID = 0;
    QString m_Nazov;     // First(Partner.Nazov)
    long m_ID_Forma = 0; // First(Partner.ID_Forma)
    QString m_ICO;
    QString m_DIC;
    QString m_FormaNazov;
    QString m_Ulica;
    QString m_Mesto;
    QString m_Priezvisko; // of the first contact person
    QString m_Meno;
    QString m_TitulNazov;

    // Status indexes of the columns, in select order.
    enum Col
    {
        colID,
        colNazov,
        colID_Forma,
        colICO,
        colDIC,
        colFormaNazov,
        colUlica,
        colMesto,
        colPriezvisko,
        colMeno,
        colTitulNazov
    };

protected:
    void DescribeColumns(CColumnMap& map) override;
};

// Callers set WHERE and ORDER BY; the grouping stays.
class CPartnerPickQuery : public CDbQuery<CPartnerPickAccessor>
{
public:
    CPartnerPickQuery();
};
