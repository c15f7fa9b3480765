#pragma once
// A text column's member as a record field that loads the text as the
// column's row buffer holds it, so a dialog loaded by its host shows what
// the row buffers showed.
#include "core/RecordFields.h"
#include "platform/db/AccessorRecord.h"
#include "platform/db/TableDef.h"

#include <cstring>

// `member` as a field loaded cut to a row buffer of `bytes` (0: whole).
inline CFieldRef BufferText(QString& member, int bytes)
{
    return CFieldRef([&member] { return QVariant(member); },
                     [&member, bytes](const QVariant& v) {
                         member = bytes > 0 ? CAccessorRecord::CutText(v.toString(), bytes - 1) : v.toString();
                     });
}

// `member` as the field of text column `column` of `table`: loaded cut to the
// column's buffer (a column without one whole).
template <class Row> CFieldRef BufferTextRef(QString& member, const CTableDef<Row>& table, const char* column)
{
    int bytes = 0;
    for (const CColumnDef<Row>& c : table.columns)
        if (std::strcmp(c.name, column) == 0)
            bytes = c.bytes;
    return BufferText(member, bytes);
}
