#pragma once
#include "platform/db/AccessorRecord.h"
#include "platform/sys/TextUtil.h"

#include <QString>
#include <array>

// The record of a list or export query: the ID, then N texts with their
// status words. Column ordinals count from 1 as in the select text (the ID is
// 1, the first text 2); a NULL text reads as empty, every text without its
// trailing blanks.
template <int N> class CTextColumnsRecord : public CAccessorRecord
{
public:
    long m_ID = 0;
    std::array<QString, N> m_text;

    bool Known(int ordinal) const { return GetStatus(ordinal - 1) != DBSTATUS_S_ISNULL; }
    QString Text(int ordinal) const
    {
        return Known(ordinal) ? TrimRight(m_text[static_cast<size_t>(ordinal - 2)]) : QString();
    }
    // `text`, and when column `ordinal` is not NULL, a blank and its text.
    QString WithKnown(const QString& text, int ordinal, const QString& separator = QStringLiteral(" ")) const
    {
        return Known(ordinal) ? TrimRight(text) + separator + Text(ordinal) : text;
    }

protected:
    // The buffer of a text column (characters + 1); 51 unless the query says otherwise.
    virtual int TextBytes(int ordinal) const
    {
        (void)ordinal;
        return 51;
    }
    void DescribeColumns(CColumnMap& map) override
    {
        map.SetPattern(AccessorPattern::C, true);
        map.Column(m_ID);
        for (int i = 0; i < N; ++i)
            map.Column(m_text[static_cast<size_t>(i)], TextBytes(i + 2));
    }
};

// The text of column `ordinal` and, when column `second` is not NULL, a blank
// and its text (a name with its legal form, an author's surname with the
// first name), without trailing blanks: a list cell of a record above.
template <class TRecord, int ordinal, int second> QString TextWithSecond(const TRecord& r)
{
    return TrimRight(r.WithKnown(r.Text(ordinal), second));
}
