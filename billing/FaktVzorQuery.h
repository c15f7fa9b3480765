#pragma once
#include "core/DbQuery.h"
#include "platform/db/TableDef.h"

struct CFaktVzorRow
{
    long m_ID = 0;
    QString m_Nazov;
    QString m_Subor;  // the file name inside Sablony/
    short m_Druh = 0; // FaktVzorDruh: 1 to 3 as the invoice kinds, 4 cash receipt
};

inline constexpr CColumnDef<CFaktVzorRow> kFaktVzorColumns[] = {
    {.name = "ID", .type = DbType::I4, .member = &CFaktVzorRow::m_ID},
    {.name = "Nazov", .type = DbType::Text, .bytes = 51, .member = &CFaktVzorRow::m_Nazov},
    {.name = "Subor", .type = DbType::Text, .bytes = 251, .member = &CFaktVzorRow::m_Subor},
    {.name = "Druh", .type = DbType::I2, .member = &CFaktVzorRow::m_Druh},
};
inline constexpr CTableDef<CFaktVzorRow> kFaktVzorTable{.name = "Faktura_vzor", .columns = kFaktVzorColumns};

// An invoice or receipt template (Faktura_vzor): accessor 0 the ID,
// accessor 1 Nazov, Subor and Druh, each with a status word.
class CFaktVzorRecord : public CTableAccessor<CFaktVzorRow, kFaktVzorTable, kEveryColumnB>
{
public:
    enum : int
    {
        colID = Col("ID"),
        colNazov = Col("Nazov"),
        colSubor = Col("Subor"),
        colDruh = Col("Druh")
    };
};

// Callers add a filter and no sort: rows come in the table's order.
class CFaktVzorQuery : public CDbQuery<CFaktVzorRecord>
{
};

// The kinds as the template editor offers them (kind = position + 1).
inline constexpr const char* kFaktVzorDruhy[] = {"Faktúra", "Zálohová faktúra", "Trovy právneho konania",
                                                 "Príjmový pokladničný doklad"};
