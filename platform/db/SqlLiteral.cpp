#include "platform/db/SqlLiteral.h"

#include <cmath>

QString SqlText(const QString& text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

QString SqlDate(const QDate& date)
{
    return QStringLiteral("#%1/%2/%3#").arg(date.month()).arg(date.day()).arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString SqlDateTime(const QDateTime& dateTime)
{
    const QDate d = dateTime.date();
    const QTime t = dateTime.time();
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
    return QString::number(value, 'g', 17);
}

QString SqlNumber(double value, int decimals)
{
    return QString::number(std::isfinite(value) ? value : 0.0, 'f', decimals);
}

QString SqlDateTimeMinutes(const QDate& date, const QTime& time)
{
    return QStringLiteral("#%1/%2/%3 %4:%5#")
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(time.hour(), 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'));
}

QString SqlNumber(long long value)
{
    return QString::number(value);
}

QString SqlBool(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}
