#pragma once
#include "core/DbTable.h"
#include "platform/db/TableDef.h"

// Flags of Udalost_Typ.System.
namespace UdalostTyp {
enum : unsigned char
{
    Outlook = 0x01,
    System = 0x80
};
} // namespace UdalostTyp

struct CUdalostTypRow
{
    long nID = 0;
    QString strNazov;
    unsigned char nSystem = 0;
};

inline constexpr CColumnDef<CUdalostTypRow> kUdalostTypColumns[] = {
    {.name = "ID", .type = DbType::I4, .member = &CUdalostTypRow::nID},
    {.name = "Nazov", .type = DbType::Text, .bytes = 51, .member = &CUdalostTypRow::strNazov},
    {.name = "System", .type = DbType::UI1, .member = &CUdalostTypRow::nSystem}, // UdalostTyp flags
};
inline constexpr CTableDef<CUdalostTypRow> kUdalostTypTable{.name = "Udalost_Typ", .columns = kUdalostTypColumns};

// One event type: ID, Nazov and the flags, each with its status word.
using CUdalostTypAccessor = CTableAccessor<CUdalostTypRow, kUdalostTypTable, kEveryColumnCWithStatus>;

// The event types as an updatable rowset; the dialog sorts it by name.
class CUdalostTypTable : public CDbTable<CUdalostTypAccessor>
{
};
