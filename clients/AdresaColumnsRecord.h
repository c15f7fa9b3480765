#pragma once
#include "platform/db/AccessorRecord.h"

#include <QString>
#include <array>

// The record of an address query: N texts of at most 50 characters, each with
// its status word (a longer stored value arrives cut). Columns count from 1
// as in the select text.
template <int N> class CAdresaColumnsRecord : public CAccessorRecord
{
public:
    std::array<QString, N> m_text;

    bool Known(int column) const { return GetStatus(column - 1) != DBSTATUS_S_ISNULL; }
    const QString& Text(int column) const { return m_text[static_cast<size_t>(column - 1)]; }

protected:
    void DescribeColumns(CColumnMap& map) override
    {
        map.SetPattern(AccessorPattern::C, true);
        for (auto& text : m_text)
            map.Column(text, 51);
    }
};
