/*
 * Writes column layouts and integer lists as blank-separated numbers and reads them back into
 * tables the caller has already filled. The readers pull numbers from a CIntReader and store each
 * one as it comes, so a short or broken text leaves the remaining entries at their earlier values.
 */
#include "core/ColumnLayouts.h"

#include <limits>

namespace {

// Extracts signed integers the way a text stream does.
class CIntReader
{
public:
    explicit CIntReader(const QString& text) : m_text(text) {}

    bool Next(int& value)
    {
        // A failure is final: later calls do not retry the same text.
        if (m_bFailed)
            return false;
        while (m_pos < m_text.size() && m_text[m_pos].isSpace())
            ++m_pos;
        int p = m_pos;
        bool negative = false;
        if (p < m_text.size() && (m_text[p] == QLatin1Char('-') || m_text[p] == QLatin1Char('+')))
            negative = m_text[p++] == QLatin1Char('-');
        const int digitsStart = p;
        long long n = 0;
        while (p < m_text.size() && m_text[p] >= QLatin1Char('0') && m_text[p] <= QLatin1Char('9')) {
            n = n * 10 + (m_text[p].unicode() - '0');
            // Checked at each digit, so n cannot overflow however long the number is. One above
            // the maximum is let through because 2147483648 is valid after a minus sign.
            if (n > static_cast<long long>(std::numeric_limits<int>::max()) + 1)
                return Fail();
            ++p;
        }
        // Reached at the end of the text, at a lone sign or at a non-digit.
        if (p == digitsStart)
            return Fail();
        if (negative)
            n = -n;
        // Turns away 2147483648 without a minus sign, which the loop let through.
        if (n > std::numeric_limits<int>::max() || n < std::numeric_limits<int>::min())
            return Fail();
        // Position and value change only on success. "12abc" yields 12, and the next call fails at
        // "a".
        m_pos = p;
        value = static_cast<int>(n);
        return true;
    }

private:
    bool Fail()
    {
        m_bFailed = true;
        return false;
    }

    // Held by reference, so the text must outlive the reader.
    const QString& m_text;
    int m_pos = 0;
    bool m_bFailed = false;
};

void AppendNumber(QString& out, int n)
{
    out += QString::number(n);
    out += QLatin1Char(' ');
}

} // namespace

QString ListLayoutText(std::span<const ColumnEntry> table)
{
    QString out;
    for (const ColumnEntry& e : table) {
        AppendNumber(out, e.order);
        AppendNumber(out, e.width);
        AppendNumber(out, e.flag);
    }
    return out;
}

QString ExportLayoutText(std::span<const ColumnEntry> table)
{
    QString out;
    for (const ColumnEntry& e : table)
        AppendNumber(out, e.order);
    return out;
}

QString IntListText(std::span<const int> values)
{
    QString out;
    for (int v : values)
        AppendNumber(out, v);
    return out;
}

void ReadListLayoutText(const QString& text, std::span<ColumnEntry> table)
{
    CIntReader reader(text);
    for (ColumnEntry& e : table) {
        // The field order must match ListLayoutText. An entry can be left half read: "3 80" sets
        // order and width and keeps flag.
        for (int* field : {&e.order, &e.width, &e.flag}) {
            int v;
            if (!reader.Next(v))
                return;
            *field = v;
        }
    }
}

void ReadExportLayoutText(const QString& text, std::span<ColumnEntry> table)
{
    CIntReader reader(text);
    for (ColumnEntry& e : table) {
        int v;
        if (!reader.Next(v))
            return;
        e.order = v;
    }
}

void ReadIntListText(const QString& text, std::span<int> values)
{
    CIntReader reader(text);
    for (int& slot : values) {
        int v;
        if (!reader.Next(v))
            return;
        slot = v;
    }
}
