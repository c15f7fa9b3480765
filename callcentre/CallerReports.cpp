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

qsizetype LineEndFrom(QStringView text, qsizetype i)
{
    while (i < text.size() && !IsLineEnd(text.at(i)))
        ++i;
    return i;
}

enum class Extent
{
    Whole,      // `end` is the line end after the number's position
    Unfinished, // more text must come to tell
    None        // no report: `end` is the end of its prefix line
};

// How far the report whose prefix starts at `start` reaches. The number's
// position counts from the prefix, line ends included, so it may lie on a
// line right under the first (a report made of date, time and number lines).
// A line that ends before the position with a blank line or another report
// under it is too short to hold a number: no report.
Extent ReportExtent(QStringView text, qsizetype start, const QString& clip, int clip1, qsizetype* end)
{
    const qsizetype at = start + clip1;
    qsizetype line = start;
    for (;;) {
        *end = LineEndFrom(text, line);
        // At the line's end itself nothing is there: a withheld number.
        if (at <= *end)
            return *end < text.size() ? Extent::Whole : Extent::Unfinished;
        qsizetype next = *end;
        int crs = 0, lfs = 0;
        for (; next < text.size() && text.at(next).isSpace(); ++next) {
            crs += text.at(next) == u'\r';
            lfs += text.at(next) == u'\n';
        }
        // One line end is "\r", "\n", "\r\n" or "\n\r": any more is a blank line.
        if (crs > 1 || lfs > 1)
            return Extent::None;
        const QStringView rest = text.mid(next);
        if (QStringView(clip).startsWith(rest))
            return Extent::Unfinished;  // nothing yet, or maybe the next report's prefix
        if (rest.startsWith(clip))
            return Extent::None;
        line = next;
    }
}

} // namespace

void CCallerReports::Add(const QString& text, const ReadTime& at)
{
    if (text.isEmpty())
        return;
    m_text += text;
    m_reads.append({m_text.size(), at});
    if (m_text.size() > kMaxKept)
        Drop(m_text.size() - kMaxKept);
}

void CCallerReports::Clear()
{
    m_text.clear();
    m_reads.clear();
}

void CCallerReports::Drop(qsizetype count)
{
    m_text.remove(0, count);
    for (Read& read : m_reads)
        read.end -= count;
    while (!m_reads.isEmpty() && m_reads.first().end <= 0)
        m_reads.removeFirst();
}

ReadTime CCallerReports::ReadAt(qsizetype pos) const
{
    for (const Read& read : m_reads)
        if (read.end > pos)
            return read.at;
    return {};
}

bool CCallerReports::Take(const QString& clip, int clip1, QString* number, ReadTime* at)
{
    if (clip.isEmpty() || clip1 < 0)
        return false;
    const qsizetype size = m_text.size();
    qsizetype line = 0;
    for (;;) {
        // Blank lines and a line's leading blanks count for nothing.
        qsizetype start = line;
        while (start < size && m_text.at(start).isSpace())
            ++start;
        qsizetype end = LineEndFrom(m_text, start);
        if (QStringView(m_text).mid(start).startsWith(clip)) {
            switch (ReportExtent(m_text, start, clip, clip1, &end)) {
            case Extent::Unfinished:
                Drop(start);
                return false;
            case Extent::Whole:
                CallerNumber(m_text.mid(start, end + 1 - start), clip, clip1, number);
                if (at)
                    *at = ReadAt(end);
                Drop(end + 1);
                return true;
            case Extent::None:
                break;
            }
        }
        if (end >= size) {
            // The last line may yet become a report.
            Drop(start);
            return false;
        }
        line = end + 1;
    }
}
