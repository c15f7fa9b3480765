/*
 * Declares a record of one contact person and the query that fills it; the SQL and the column
 * binding are in the constructor and DescribeColumns.
 */
#pragma once
#include "core/DbQuery.h"
#include "platform/db/AccessorRecord.h"

// A contact person with his title and salutation; every column has a status word.
class CKontaktTitulAccessor : public CAccessorRecord
{
public:
    long m_ID = 0;
    QString m_Priezvisko;
    QString m_Meno;
    QString m_TitulNazov;
    QString m_OslovenieNazov;
    QString m_Ulica;
    QString m_Mesto;
    QString m_PSC;
    QString m_Okres;
    QString m_Stat;

    // Counts from 0 in select order, so colOslovenieNazov is 4, the fifth column.
    enum Col
    {
        colID,
        colPriezvisko,
        colMeno,
        colTitulNazov,
        colOslovenieNazov,
        colUlica,
        colMesto,
        colPSC,
        colOkres,
        colStat
    };

protected:
    void DescribeColumns(CColumnMap& map) override;
};

class CKontaktTitulQuery : public CDbQuery<CKontaktTitulAccessor>
{
public:
    CKontaktTitulQuery();
};
