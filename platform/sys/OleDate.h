#pragma once
#include <QDate>
#include <QDateTime>
#include <QTime>

// Dates as the data file keeps them: a day number counted from 1899-12-30, the
// time of day as its fraction (0.25 = 6:00). Before that day the whole part
// counts backwards while the fraction still adds time: -1.25 is 1899-12-29 6:00.
// The value is wall-clock time; no time zone is applied in either direction.

// The range the day numbers cover: 1 January 100 to 31 December 9999.
constexpr double kOleDateMin = -657434.0;
constexpr double kOleDateMax = 2958465.99999;

bool IsValidOleDate(double dt);
// NaN for an invalid date.
double OleFromDate(const QDate& date);
// NaN for an invalid date-time; the time is kept to the millisecond.
double OleFromDateTime(const QDateTime& dateTime);
double OleFromDateTime(const QDate& date, const QTime& time);
// Invalid results for a value outside the range (or NaN).
QDate DateFromOle(double dt);
QTime TimeFromOle(double dt);
QDateTime DateTimeFromOle(double dt);

// A date-time value with a status, for fields that may hold no date: the
// value of the date pickers and of nullable date columns.
class COleDate
{
public:
    enum DateTimeStatus
    {
        valid = 0,
        invalid = 1,
        null = 2
    };

    // Empty: value 0 with status null.
    COleDate() = default;
    // Valid when the value lies in the range, else invalid.
    explicit COleDate(double dt);
    COleDate(double dt, DateTimeStatus status) : m_dt(dt), m_status(status) {}

    static COleDate FromDate(const QDate& date);
    static COleDate FromDateTime(const QDateTime& dateTime);
    // Today at 0:00.
    static COleDate Today();

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }
    bool IsValid() const { return m_status == valid; }

    // That day at 0:00 and status valid; an impossible date sets status invalid.
    // 0 on success, non-zero otherwise.
    int SetDate(int year, int month, int day);

    // -1 when the value is not valid.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    // Invalid when the value is not valid.
    QDate GetDate() const;
    QDateTime GetDateTime() const;

    bool operator==(const COleDate& other) const;

    double m_dt = 0.0;
    DateTimeStatus m_status = null;
};
