#pragma once
#include "core/DbQuery.h"
#include "platform/db/AccessorRecord.h"

// An invoice or receipt template (Faktura_vzor): accessor 0 the ID,
// accessor 1 Nazov, Subor and Druh, each with a status word.
class CFaktVzorRecord : public CAccessorRecord
{
public:
    static QString GetDefaultCommand();

    long m_ID = 0;
    QString m_Nazov;
    QString m_Subor;  // the file name inside Sablony/
    short m_Druh = 0; // FaktVzorDruh: 1 to 3 as the invoice kinds, 4 cash receipt

    enum Col
    {
        colID,
        colNazov,
        colSubor,
        colDruh
    };

protected:
    void DescribeColumns(CColumnMap& map) override;
};

// Callers add a filter and no sort: rows come in the table's order.
class CFaktVzorQuery : public CDbQuery<CFaktVzorRecord>
{
};

// The kinds as the template editor offers them (kind = position + 1).
inline constexpr const char* kFaktVzorDruhy[] = {"Faktúra", "Zálohová faktúra", "Trovy právneho konania",
                                                 "Príjmový pokladničný doklad"};
