#pragma once
#include "core/DbQuery.h"
#include "platform/db/AccessorRecord.h"

// A client's name and legal form; every column has a status word.
class CPartnerFormaAccessor : public CAccessorRecord
{
public:
    long m_ID = 0;
    QString m_Nazov;
    QString m_FormaNazov;

    enum Col
    {
        colID,
        colNazov,
        colFormaNazov
    };

protected:
    void DescribeColumns(CColumnMap& map) override;
};

class CPartnerFormaQuery : public CDbQuery<CPartnerFormaAccessor>
{
public:
    CPartnerFormaQuery();
};
