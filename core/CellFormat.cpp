/*
 * Turns stored dates, texts, numbers and amounts into display text; a value flagged null gives an
 * empty string. The OLE date forms differ only in the year fill and time form they pass to one
 * Written overload, which converts the double to Qt values for the other. That one turns away an
 * invalid date and joins the day from DayText with the time. DBDATE and COleDate values go to
 * DayText directly.
 */
#include "core/CellFormat.h"

#include "core/Utilities.h"
#include "platform/db/OleDate.h"
#include "platform/sys/Format.h"
#include "platform/sys/OleDate.h"

namespace CellFormat {

namespace {

// How a year before 1000 is filled: " 999", "0999" or "999".
enum class Year
{
    // The values index kDay in DayText, so their order must match the patterns there.
    Blanks,
    Zeros,
    Plain
};
// What follows the day: nothing, " HH:mm", "  HH:mm" or "  HH:mm:ss".
enum class Time
{
    // The values index kTime in Written, so both must change together.
    None,
    Minutes,
    WideMinutes,
    WideSeconds
};

QString DayText(int day, int month, int year, Year fill = Year::Blanks)
{
    // Year 999 on 5 March gives "05.03. 999", "05.03.0999" or "05.03.999", in the order of Year.
    static const char* const kDay[] = {"%02d.%02d.%4d", "%02d.%02d.%04d", "%02d.%02d.%d"};
    return FormatC(QString::fromLatin1(kDay[int(fill)]), {day, month, year});
}

QString Written(const QDate& d, const QTime& t, Year fill, Time time)
{
    if (!d.isValid())
        return QString();
    static const char* const kTime[] = {"", " %02d:%02d", "  %02d:%02d", "  %02d:%02d:%02d"};
    // Under Time::None the pattern is empty, so the -1 that an invalid QTime returns for its parts
    // is not written; the minute forms likewise leave the seconds out.
    return DayText(d.day(), d.month(), d.year(), fill) +
           FormatC(QString::fromLatin1(kTime[int(time)]), {t.hour(), t.minute(), t.second()});
}

// A day alone is read without a time of day; with one, as the lists have
// always read it, through the date-time.
QString Written(double oleDate, bool isNull, Year fill, Time time = Time::None)
{
    if (isNull)
        return QString();
    // The empty QTime is harmless here because None writes no time.
    if (time == Time::None)
        return Written(DateFromOle(oleDate), QTime(), fill, time);
    const QDateTime dt = DateTimeFromOle(oleDate);
    return Written(dt.date(), dt.time(), fill, time);
}

} // namespace

QString Date(double oleDate, bool isNull)
{
    return Written(oleDate, isNull, Year::Blanks);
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
    return Written(oleDate, isNull, Year::Zeros);
}

QString DateFourDigitYear(const QDate& date)
{
    return Written(date, QTime(), Year::Zeros, Time::None);
}

QString DatePlainYear(double oleDate, bool isNull)
{
    return Written(oleDate, isNull, Year::Plain);
}

QString DatePlainYear(const DBDATE& date, bool isNull)
{
    return isNull ? QString() : DayText(date.day, date.month, date.year, Year::Plain);
}

QString DateTime(double oleDate, bool isNull)
{
    return Written(oleDate, isNull, Year::Zeros, Time::Minutes);
}

QString DateTimeWide(double oleDate, bool isNull)
{
    return Written(oleDate, isNull, Year::Zeros, Time::WideMinutes);
}

QString DateTimeBlankYear(double oleDate, bool isNull)
{
    return Written(oleDate, isNull, Year::Blanks, Time::Minutes);
}

QString DateTimeSeconds(double oleDate, bool isNull)
{
    return Written(oleDate, isNull, Year::Zeros, Time::WideSeconds);
}

QString DateTimeSecondsBlankYear(double oleDate, bool isNull)
{
    return Written(oleDate, isNull, Year::Blanks, Time::WideSeconds);
}

QString Text(const QString& value, bool isNull)
{
    return isNull ? QString() : value;
}

QString CaseNumber(const QString& prefix, qint64 number, const QString& postfix, qint64 year)
{
    return prefix + QString::number(number) + postfix + QLatin1Char('/') + QString::number(year);
}

QString OneLine(const QString& value, bool isNull)
{
    // The copy is needed because remove and replace change the string in place: "a\r\nb" gives "a
    // b", and a lone carriage return vanishes without a blank.
    return isNull ? QString()
                  : QString(value).remove(QLatin1Char('\r')).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QString KeptLines(const QString& value, bool isNull)
{
    // Here "a\r\nb" gives "a \nb", the line feed staying for the cell to wrap.
    return isNull ? QString() : QString(value).replace(QLatin1Char('\r'), QLatin1Char(' '));
}

QString Amount(double value, bool isNull)
{
    return isNull ? QString() : AmountText(value);
}

} // namespace CellFormat
