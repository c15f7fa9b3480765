#pragma once
// A text column's member as a record field that loads the text as the
// column's row buffer holds it: a longer stored text shows cut and stays as
// stored until the user edits it, as the row buffers showed it.
#include "core/RecordFields.h"
#include "platform/db/AccessorRecord.h"
#include "platform/db/TableDef.h"

#include <string_view>

// `member` as a field loaded cut to a row buffer of `bytes` (0: whole).
inline CFieldRef BufferText(QString& member, int bytes)
{
    return CFieldRef([&member] { return QVariant(member); },
                     [&member, bytes](const QVariant& v) {
                         member = bytes > 0 ? CAccessorRecord::CutText(v.toString(), bytes - 1) : v.toString();
                     });
}

// The characters a text column's buffer holds; -1: the whole text.
template <class Row> int ColumnChars(const CTableDef<Row>& table, std::string_view column)
{
    for (const CColumnDef<Row>& c : table.columns)
        if (column == c.name)
            return c.bytes - 1;
    return -1;
}

// `member` as the field of text column `column` of `table`: loaded cut to the
// column's buffer (a column without one whole).
template <class Row> CFieldRef BufferTextRef(QString& member, const CTableDef<Row>& table, std::string_view column)
{
    return BufferText(member, ColumnChars(table, column) + 1);
}
