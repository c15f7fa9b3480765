#include "callcentre/CallerReports.h"

#include "callcentre/CallRecord.h"

namespace {

// Text nobody takes (no caller prefix set, a modem that never ends its line)
// is not kept without end: a report is far shorter.
constexpr qsizetype kMaxKept = 8 * 1024;

bool IsLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

} // namespace

void CCallerReports::Add(const QString& text)
{
    m_text += text;
    if (m_text.size() > kMaxKept)
        m_text.remove(0, m_text.size() - kMaxKept);
}

bool CCallerReports::Take(const QString& clip, int clip1, QString* number)
{
    if (clip.isEmpty() || clip1 < 0)
        return false;
    const qsizetype size = m_text.size();
    const auto lineEndFrom = [this, size](qsizetype i) {
        while (i < size && !IsLineEnd(m_text.at(i)))
            ++i;
        return i;
    };
    qsizetype line = 0;
    for (;;) {
        // Blank lines and a line's leading blanks count for nothing.
        qsizetype start = line;
        while (start < size && m_text.at(start).isSpace())
            ++start;
        if (QStringView(m_text).mid(start).startsWith(clip)) {
            // Whole once the line holding the number's position has ended: its
            // digits are all there.
            const qsizetype end = lineEndFrom(start + clip1);
            if (end >= size) {
                m_text.remove(0, start);
                return false;
            }
            CallerNumber(m_text.mid(start, end + 1 - start), clip, clip1, number);
            m_text.remove(0, end + 1);
            return true;
        }
        const qsizetype end = lineEndFrom(start);
        if (end >= size) {
            // The last line may yet become a report.
            m_text.remove(0, start);
            return false;
        }
        line = end + 1;
    }
}
