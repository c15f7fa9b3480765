#pragma once
#include "core/DbQuery.h"
#include "platform/db/TableDef.h"

struct CEmailRow
{
    long m_ID = 0;
    long m_ID_Subjekt = 0;
    unsigned char m_Subjekt = 0;
    QString m_email;
};

inline constexpr CColumnDef<CEmailRow> kEmailColumns[] = {
    {.name = "ID", .type = DbType::I4, .member = &CEmailRow::m_ID},
    {.name = "ID_Subjekt", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CEmailRow::m_ID_Subjekt},
    {.name = "Subjekt", .type = DbType::UI1, .member = &CEmailRow::m_Subjekt},
    {.name = "email", .type = DbType::Text, .bytes = 51, .member = &CEmailRow::m_email},
};
inline constexpr CTableDef<CEmailRow> kEmailTable{.name = "Email", .columns = kEmailColumns};

// The columns of one Email row: accessor 0 the ID (read at every move),
// accessor 1 ID_Subjekt, Subjekt and the address, each with its status word
// (read on request, inserted and written back).
class CEmailRecord : public CTableAccessor<CEmailRow, kEmailTable, kEveryColumnB>
{
public:
    enum Status : int
    {
        StatusID = Col("ID"),
        StatusIDSubjekt = Col("ID_Subjekt"),
        StatusSubjekt = Col("Subjekt"),
        StatusEmail = Col("email")
    };

    bool HasEmail() const { return GetStatus(StatusEmail) == DBSTATUS_S_OK; }
};

// The e-mail addresses of clients and contact persons. The caller sets the
// WHERE part (the filter) and its parameters, then opens it.
class CEmailTable : public CDbQuery<CEmailRecord>
{
public:
    CEmailTable();
};
