#pragma once
#include <QDate>
#include <QDateTime>
#include <QMetaType>

// Dates of the data file are OLE day numbers stored as REAL: days since
// 30 December 1899, the time of day as the fraction (-1.25 is 29 December
// 1899, 6:00), so date arithmetic in SQL keeps its meaning. Date literals of
// the SQL dialect and date columns convert through the same functions, so a
// literal compares equal to a stored value of the same second.

// Calendar date of a record (type code 133).
struct DBDATE
{
    short year = 0;
    unsigned short month = 0;
    unsigned short day = 0;
};

double OleDateFromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
double OleDateFromDateTime(const QDateTime& dt);  // wall-clock time, seconds kept
double OleDateFromDate(const QDate& d);
// Nearest second; an invalid QDateTime for a value outside year 100..9999.
QDateTime DateTimeFromOleDate(double value);
QDate DateFromOleDate(double value);
DBDATE DbDateFromOleDate(double value);
double OleDateFromDbDate(const DBDATE& d);
Q_DECLARE_METATYPE(DBDATE)
