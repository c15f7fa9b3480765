#pragma once
// A text member of a dialog's row table loaded as the table's accessor reads
// the column: cut to the characters the column's buffer holds, so a longer
// stored text shows cut and stays as stored until the user edits it.
#include "core/RecordFields.h"
#include "platform/db/AccessorRecord.h"
#include "platform/db/TableDef.h"

#include <string_view>

// The characters a text column's buffer holds; -1: the whole text.
template <class Row> int ColumnChars(const CTableDef<Row>& table, std::string_view column)
{
    for (const CColumnDef<Row>& c : table.columns)
        if (column == c.name)
            return c.bytes - 1;
    return -1;
}

template <class Row> CFieldRef CutRef(QString& member, const CTableDef<Row>& table, std::string_view column)
{
    const int chars = ColumnChars(table, column);
    return CFieldRef(
        [&member] { return QVariant(member); },
        [&member, chars](const QVariant& v) { member = CAccessorRecord::CutText(v.toString(), chars); });
}
