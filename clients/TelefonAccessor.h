#pragma once
#include "platform/db/AccessorRecord.h"

// One row of Telefon, bound by position to "SELECT * FROM Telefon": the
// table's columns stand in this order. Accessor 0 holds every column,
// accessor 1 the five after ID (inserts and updates).
class CTelefonAccessor : public CAccessorRecord
{
public:
    long m_ID = 0;
    long m_ID_Typ = 0;
    long m_ID_Subjekt = 0;
    unsigned char m_Subjekt = 0;
    QString m_Cislo;  // at most 50 characters
    QString m_Klapka; // at most 50 characters

protected:
    void DescribeColumns(CColumnMap& map) override;
};
