#include "core/CellFormat.h"

#include "core/Utilities.h"
#include "platform/db/OleDate.h"
#include "platform/sys/Format.h"
#include "platform/sys/OleDate.h"

namespace CellFormat {

namespace {

QString DayText(int day, int month, int year)
{
    return FormatC(QStringLiteral("%02d.%02d.%4d"), {day, month, year});
}

QString DateTimeAs(double oleDate, bool isNull, const QString& pattern)
{
    if (isNull)
        return QString();
    const QDateTime dt = DateTimeFromOle(oleDate);
    return dt.isValid() ? dt.toString(pattern) : QString();
}

} // namespace

QString Date(double oleDate, bool isNull)
{
    if (isNull)
        return QString();
    const QDate d = DateFromOle(oleDate);
    return d.isValid() ? DayText(d.day(), d.month(), d.year()) : QString();
}

QString Date(const DBDATE& date, bool isNull)
{
    return isNull ? QString() : DayText(date.day, date.month, date.year);
}

QString Date(const COleDate& date)
{
    return date.IsValid() ? DayText(date.GetDay(), date.GetMonth(), date.GetYear()) : QString();
}

QString DateFourDigitYear(double oleDate, bool isNull)
{
    return isNull ? QString() : DateFourDigitYear(DateFromOle(oleDate));
}

QString DateFourDigitYear(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString DateTime(double oleDate, bool isNull)
{
    return DateTimeAs(oleDate, isNull, QStringLiteral("dd.MM.yyyy HH:mm"));
}

QString DateTimeWide(double oleDate, bool isNull)
{
    return DateTimeAs(oleDate, isNull, QStringLiteral("dd.MM.yyyy  HH:mm"));
}

QString Text(const QString& value, bool isNull)
{
    return isNull ? QString() : value;
}

QString OneLine(const QString& value, bool isNull)
{
    return isNull ? QString()
                  : QString(value).remove(QLatin1Char('\r')).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QString KeptLines(const QString& value, bool isNull)
{
    return isNull ? QString() : QString(value).replace(QLatin1Char('\r'), QLatin1Char(' '));
}

QString Amount(double value, bool isNull)
{
    return isNull ? QString() : AmountText(value);
}

} // namespace CellFormat
