#pragma once
#include "core/DbTable.h"
#include "platform/db/AccessorRecord.h"

// Flags of Udalost_Typ.System.
namespace UdalostTyp {
enum : unsigned char { Outlook = 0x01, System = 0x80 };
} // namespace UdalostTyp

// One event type: ID, Nazov and the flags, each with its status word.
class CUdalostTypAccessor : public CAccessorRecord
{
public:
    static QString GetDefaultCommand();

    long nID = 0;
    QString strNazov;
    unsigned char nSystem = 0;

protected:
    void DescribeColumns(CColumnMap& map) override;
};

// The event types as an updatable rowset; the dialog sorts it by name.
class CUdalostTypTable : public CDbTable<CUdalostTypAccessor>
{
};
