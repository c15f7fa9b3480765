#pragma once
#include <QDateTime>
#include <QList>
#include <QString>

// When a read came from the modem: by the steady clock, which a ring cycle is
// measured by, and by the local clock, at whose minute the call is recorded.
struct ReadTime
{
    qint64 steadyMs = 0;
    QDateTime local;
};

// The modem's text on its way from the serial-port worker to the incoming-call
// window. Reads do not follow the modem's lines: one read may hold a RING and
// the caller report, another half a report, and more may come while the window
// is busy. Every read is added in order; the window takes the caller reports
// one by one, each once and only when whole, with the time of the read that
// ended it. Not thread-safe: its owner guards it.
class CCallerReports
{
public:
    // A read of the port made at `at`, kept after what is not taken yet.
    void Add(const QString& text, const ReadTime& at);
    // The next whole caller report: a line that starts (after white space)
    // with `clip`, case-sensitive, once a line end follows position `clip1`
    // counted from that start (line ends included, so the position may lie on
    // a line right under it). A prefix line that ends before the position with
    // a blank line or another report under it is none. Gives the number as
    // CallerNumber reads it, and in `at` the time of the read that ended
    // that line; drops the text up to the end of that line. False when no
    // whole report is there yet; the text before an unfinished line, which
    // holds no report, is dropped.
    bool Take(const QString& clip, int clip1, QString* number, ReadTime* at = nullptr);
    void Clear();

private:
    void Drop(qsizetype count);
    // The time of the read that brought the character at `pos`.
    ReadTime ReadAt(qsizetype pos) const;

    struct Read
    {
        qsizetype end; // where its text ends in m_text
        ReadTime at;
    };
    QString m_text;
    QList<Read> m_reads; // the reads m_text is made of, in order
};
