/*
 * Turns C++ values into literals of the system's SQL dialect. Dates, times and floating-point
 * numbers are checked first, and a value that cannot be stored throws CAppError before any text is
 * built. The text is then put together from plain digits, independent of the user's locale.
 */
#include "platform/db/SqlLiteral.h"

#include "platform/db/OleDate.h"
#include "platform/sys/AppError.h"

#include <cmath>

namespace {

void CheckDate(const QDate& date)
{
    // Validity is tested first, so the conversion to an OLE date never sees an invalid date.
    if (date.isValid() && IsValidOleDate(OleFromDate(date)))
        return;
    throw CAppError(CAppError::kInvalidArg,
                    date.isValid()
                        ? QStringLiteral("Dátum %1 je mimo rozsahu, ktorý súbor s údajmi pozná (1. 1. 100 až "
                                         "31. 12. 9999). Zadajte dátum v tomto rozsahu.")
                              .arg(date.toString(QStringLiteral("d. M. yyyy")))
                        : QStringLiteral("Dátum nie je platný. Zadajte dátum od 1. 1. 100 do 31. 12. 9999."),
                    QStringLiteral("SqlLiteral"));
}

void CheckTime(const QTime& time)
{
    if (!time.isValid())
        throw CAppError(CAppError::kInvalidArg,
                        QStringLiteral("Čas nie je platný. Zadajte čas od 0:00 do 23:59."),
                        QStringLiteral("SqlLiteral"));
}

// Refuses infinities and NaN, which have no digits to write.
void CheckNumber(double value)
{
    if (!std::isfinite(value))
        throw CAppError(CAppError::kInvalidArg,
                        QStringLiteral("Hodnota nie je číslo, ktoré sa dá uložiť. Zadajte platné číslo."),
                        QStringLiteral("SqlLiteral"));
}

} // namespace

QString SqlText(const QString& text)
{
    // Works on a copy; it's becomes 'it''s' and an empty text becomes ''.
    QString escaped = text;
    escaped.remove(QChar(0));
    escaped.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

QString SqlDate(const QDate& date)
{
    CheckDate(date);
    // Month comes first and only the year is padded: 5 March 2024 gives #3/5/2024#, and the year
    // 100 is written 0100.
    return QStringLiteral("#%1/%2/%3#")
        .arg(date.month())
        .arg(date.day())
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString SqlDateTime(const QDateTime& dateTime)
{
    // Date and time are taken as the value shows them, without converting the time zone.
    // Milliseconds are dropped.
    const QDate d = dateTime.date();
    const QTime t = dateTime.time();
    CheckDate(d);
    CheckTime(t);
    return QStringLiteral("#%1/%2/%3 %4:%5:%6#")
        .arg(d.month())
        .arg(d.day())
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(t.hour())
        .arg(t.minute())
        .arg(t.second());
}

QString SqlNumber(double value)
{
    CheckNumber(value);
    // 17 significant digits are enough to read back the same double, so 0.1 is written as
    // 0.10000000000000001.
    return QString::number(value, 'g', 17);
}

QString SqlNumber(double value, int decimals)
{
    CheckNumber(value);
    return QString::number(value, 'f', decimals);
}

// Seconds are cut off, not rounded: 14:05:59 gives 14:05.
QString SqlDateTimeMinutes(const QDate& date, const QTime& time)
{
    CheckDate(date);
    CheckTime(time);
    return QStringLiteral("#%1/%2/%3 %4:%5#")
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(time.hour(), 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'));
}

// Integers are written exactly, without passing through a double, which would lose digits above
// 2^53.
QString SqlNumber(long long value)
{
    return QString::number(value);
}

QString SqlBool(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}
