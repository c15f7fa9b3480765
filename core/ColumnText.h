#pragma once
// A text member of a dialog's row table loaded as the table's accessor reads
// the column: cut to the characters the column's buffer holds, so a longer
// stored text shows cut and stays as stored until the user edits it.
#include "core/RecordFields.h"
#include "platform/db/AccessorRecord.h"
#include "platform/db/TableDef.h"

#include <string_view>

template <class Row> CFieldRef CutRef(QString& member, const CTableDef<Row>& table, std::string_view column)
{
    int bytes = 0;
    for (const CColumnDef<Row>& c : table.columns)
        if (column == c.name)
            bytes = c.bytes;
    return CFieldRef([&member] { return QVariant(member); },
                     [&member, bytes](const QVariant& v) {
                         member =
                             bytes > 0 ? CAccessorRecord::CutText(v.toString(), bytes - 1) : v.toString();
                     });
}
