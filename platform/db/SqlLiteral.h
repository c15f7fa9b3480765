#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

// The one place that writes a value into the text of a statement in the
// system's dialect. Anything typed by a user enters SQL only through these or
// as a bound parameter, never pasted as it is.
//
// A value the data file cannot hold is refused with CAppError(kInvalidArg)
// and a description the user can act on: a date before 1 January 100 or after
// 31 December 9999 (or no date at all), a number that is not finite.

// 'text' with every apostrophe doubled; NUL characters are dropped (SQLite
// would end the statement there).
QString SqlText(const QString& text);
// #m/d/yyyy# and #m/d/yyyy h:m:s#.
QString SqlDate(const QDate& date);
QString SqlDateTime(const QDateTime& dateTime);
// A number in the C locale ("12.5", never "12,5").
QString SqlNumber(double value);
QString SqlNumber(long long value);
// A number with a fixed count of decimals ("12.500000").
QString SqlNumber(double value, int decimals);
// #MM/dd/yyyy HH:mm#: a day and a time of day to the minute, zero-padded.
QString SqlDateTimeMinutes(const QDate& date, const QTime& time);
// True or False.
QString SqlBool(bool value);
