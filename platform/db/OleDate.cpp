/*
 * Converts between calendar dates and OLE day numbers. The encoders all end in OleDateFromParts
 * and the decoders in DateTimeFromOleDate, so the sign rule for days before the epoch sits in
 * those two alone.
 */
#include "platform/db/OleDate.h"

#include <cmath>

namespace {

const QDate kEpoch(1899, 12, 30);

} // namespace

double OleDateFromParts(int year, int month, int day, int hour, int minute, int second)
{
    const double days = static_cast<double>(kEpoch.daysTo(QDate(year, month, day)));
    const double fraction = (hour * 3600 + minute * 60 + second) / 86400.0;
    // Before the epoch the fraction counts away from zero: -1.25 = day -1, 6:00.
    return days < 0 ? days - fraction : days + fraction;
}

double OleDateFromDateTime(const QDateTime& dt)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    return OleDateFromParts(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}

double OleDateFromDate(const QDate& d)
{
    return OleDateFromParts(d.year(), d.month(), d.day());
}

QDateTime DateTimeFromOleDate(double value)
{
    // NaN would slip through both comparisons, hence the finite test; the cast to qint64 below
    // needs a bounded value.
    if (!std::isfinite(value) || value < -657434.0 || value >= 2958466.0)
        return QDateTime();
    // Truncated, not floored: -1.25 must split into day -1 and 0.25 (21600 seconds, 6:00), where
    // floor would give day -2.
    double days = std::trunc(value);
    double fraction = std::fabs(value - days);
    long long seconds = std::llround(fraction * 86400.0);
    if (seconds >= 86400) {
        seconds -= 86400;
        days += 1; // the time rounds up to the next midnight
    }
    const QDate date = kEpoch.addDays(static_cast<qint64>(days));
    return QDateTime(date, QTime(0, 0).addSecs(static_cast<int>(seconds)));
}

QDate DateFromOleDate(double value)
{
    return DateTimeFromOleDate(value).date();
}

DBDATE DbDateFromOleDate(double value)
{
    const QDate d = DateFromOleDate(value);
    // A number out of range becomes the all-zero DBDATE.
    if (!d.isValid())
        return {};
    return {static_cast<short>(d.year()), static_cast<unsigned short>(d.month()),
            static_cast<unsigned short>(d.day())};
}

// An all-zero DBDATE makes an invalid QDate, for which daysTo returns 0, so it encodes as 0.0.
double OleDateFromDbDate(const DBDATE& d)
{
    return OleDateFromParts(d.year, d.month, d.day);
}
