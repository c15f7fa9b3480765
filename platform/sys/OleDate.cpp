/*
 * Converts between Qt dates and day numbers with the time of day as a fraction. The OleFrom
 * functions encode, and Split does the decoding for the three FromOle functions. A date that
 * cannot be encoded becomes NaN in the free functions, which COleDate turns into the status
 * invalid with value 0. The getters of COleDate look at that status before they decode the value.
 */
#include "platform/sys/OleDate.h"

#include <cmath>
#include <limits>

namespace {

constexpr qint64 kMsPerDay = 86400000;

const QDate& Epoch()
{
    // Built at the first call, so it is ready even for code that runs while other static objects
    // are being set up.
    static const QDate epoch(1899, 12, 30);
    return epoch;
}

// Day offset and milliseconds of the day; false outside the range.
bool Split(double dt, qint64& days, qint64& ms)
{
    // Must come before the cast below: converting NaN or a huge double to an integer is undefined.
    if (!IsValidOleDate(dt))
        return false;
    // trunc cuts toward zero, so -1.25 gives day -1 and a fraction of 0.25, that is 21600000 ms or
    // 6:00.
    const double whole = std::trunc(dt);
    days = static_cast<qint64>(whole);
    ms = std::llround(std::fabs(dt - whole) * static_cast<double>(kMsPerDay));
    if (ms >= kMsPerDay) {
        // A fraction that rounds up to midnight belongs to the next day.
        ms = 0;
        days += dt < 0 ? -1 : 1;
    }
    return true;
}

} // namespace

bool IsValidOleDate(double dt)
{
    return std::isfinite(dt) && dt >= kOleDateMin && dt <= kOleDateMax;
}

double OleFromDate(const QDate& date)
{
    return OleFromDateTime(date, QTime(0, 0));
}

double OleFromDateTime(const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        return std::numeric_limits<double>::quiet_NaN();
    return OleFromDateTime(dateTime.date(), dateTime.time());
}

double OleFromDateTime(const QDate& date, const QTime& time)
{
    if (!date.isValid() || !time.isValid())
        return std::numeric_limits<double>::quiet_NaN();
    const qint64 days = Epoch().daysTo(date);
    const double fraction = static_cast<double>(time.msecsSinceStartOfDay()) / kMsPerDay;
    // Before the epoch the fraction is subtracted: 1899-12-29 6:00 is -1 - 0.25 = -1.25. Adding it
    // would give -0.75, which reads back as 18:00 on 1899-12-30.
    const double dt = days >= 0 ? days + fraction : days - fraction;
    // QDate knows years outside the range, such as 10000; they end as NaN here.
    return IsValidOleDate(dt) ? dt : std::numeric_limits<double>::quiet_NaN();
}

QDate DateFromOle(double dt)
{
    qint64 days = 0;
    qint64 ms = 0;
    if (!Split(dt, days, ms))
        return QDate();
    return Epoch().addDays(days);
}

QTime TimeFromOle(double dt)
{
    qint64 days = 0;
    qint64 ms = 0;
    if (!Split(dt, days, ms))
        return QTime();
    // The cast to int loses nothing, as Split leaves ms below 86400000.
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms));
}

QDateTime DateTimeFromOle(double dt)
{
    qint64 days = 0;
    qint64 ms = 0;
    if (!Split(dt, days, ms))
        return QDateTime();
    return QDateTime(Epoch().addDays(days), QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

// The value is kept even when it is out of range; only the status tells.
COleDate::COleDate(double dt) : m_dt(dt), m_status(IsValidOleDate(dt) ? valid : invalid)
{
}

COleDate COleDate::FromDate(const QDate& date)
{
    const double dt = OleFromDate(date);
    return std::isnan(dt) ? COleDate(0.0, invalid) : COleDate(dt, valid);
}

COleDate COleDate::FromDateTime(const QDateTime& dateTime)
{
    const double dt = OleFromDateTime(dateTime);
    return std::isnan(dt) ? COleDate(0.0, invalid) : COleDate(dt, valid);
}

COleDate COleDate::Today()
{
    return FromDate(QDate::currentDate());
}

// For 31 February the old value is lost as well: the object becomes 0 with status invalid, and 1
// is returned.
int COleDate::SetDate(int year, int month, int day)
{
    *this = FromDate(QDate(year, month, day));
    return m_status == valid ? 0 : 1;
}

int COleDate::GetYear() const
{
    return IsValid() ? DateFromOle(m_dt).year() : -1;
}

int COleDate::GetMonth() const
{
    return IsValid() ? DateFromOle(m_dt).month() : -1;
}

int COleDate::GetDay() const
{
    return IsValid() ? DateFromOle(m_dt).day() : -1;
}

QDate COleDate::GetDate() const
{
    return IsValid() ? DateFromOle(m_dt) : QDate();
}

QDateTime COleDate::GetDateTime() const
{
    return IsValid() ? DateTimeFromOle(m_dt) : QDateTime();
}

bool COleDate::operator==(const COleDate& other) const
{
    if (m_status != other.m_status)
        return false;
    // Valid values must match exactly, with no tolerance; two null or two invalid ones are equal
    // whatever number they hold.
    return m_status != valid || m_dt == other.m_dt;
}
