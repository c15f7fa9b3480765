#pragma once
// Stored date values with the text each written form gives them: one table
// for the cell formatter's own test and for every place that shows a date.
#include "platform/sys/OleDate.h"

#include <QVariant>

#include <vector>

struct StoredDateCase
{
    const char* name;
    QVariant stored;              // the day number as the data file keeps it, or NULL
    const char* date;             // "dd.mm.yyyy", a short year padded with blanks
    const char* fourYear;         // the year always in four digits
    const char* plainYear;        // the year's digits only
    const char* dateTime;         // "dd.MM.yyyy HH:mm"
    const char* wide;             // the time two blanks apart
    const char* blankYearTime;    // "dd.mm.yyyy HH:mm", the year as in date
    const char* seconds;          // "dd.MM.yyyy  HH:mm:ss"
    const char* blankYearSeconds; // the same, the year as in date
};

inline const std::vector<StoredDateCase>& StoredDateCases()
{
    static const std::vector<StoredDateCase> cases = {
        {.name = "NULL",
         .stored = QVariant(),
         .date = "",
         .fourYear = "",
         .plainYear = "",
         .dateTime = "",
         .wide = "",
         .blankYearTime = "",
         .seconds = "",
         .blankYearSeconds = ""},
        {.name = "day and month of one digit at midnight",
         .stored = OleFromDateTime(QDate(2024, 1, 5), QTime(0, 0)),
         .date = "05.01.2024",
         .fourYear = "05.01.2024",
         .plainYear = "05.01.2024",
         .dateTime = "05.01.2024 00:00",
         .wide = "05.01.2024  00:00",
         .blankYearTime = "05.01.2024 00:00",
         .seconds = "05.01.2024  00:00:00",
         .blankYearSeconds = "05.01.2024  00:00:00"},
        {.name = "the seconds are dropped, not rounded",
         .stored = OleFromDateTime(QDate(2024, 3, 9), QTime(7, 4, 59)),
         .date = "09.03.2024",
         .fourYear = "09.03.2024",
         .plainYear = "09.03.2024",
         .dateTime = "09.03.2024 07:04",
         .wide = "09.03.2024  07:04",
         .blankYearTime = "09.03.2024 07:04",
         .seconds = "09.03.2024  07:04:59",
         .blankYearSeconds = "09.03.2024  07:04:59"},
        {.name = "a fraction rounding up to midnight is the next day",
         .stored = OleFromDate(QDate(2024, 12, 31)) + 0.9999999999,
         .date = "01.01.2025",
         .fourYear = "01.01.2025",
         .plainYear = "01.01.2025",
         .dateTime = "01.01.2025 00:00",
         .wide = "01.01.2025  00:00",
         .blankYearTime = "01.01.2025 00:00",
         .seconds = "01.01.2025  00:00:00",
         .blankYearSeconds = "01.01.2025  00:00:00"},
        {.name = "before 1899 the fraction still adds time",
         .stored = -1.25,
         .date = "29.12.1899",
         .fourYear = "29.12.1899",
         .plainYear = "29.12.1899",
         .dateTime = "29.12.1899 06:00",
         .wide = "29.12.1899  06:00",
         .blankYearTime = "29.12.1899 06:00",
         .seconds = "29.12.1899  06:00:00",
         .blankYearSeconds = "29.12.1899  06:00:00"},
        {.name = "a year of three digits",
         .stored = OleFromDateTime(QDate(999, 7, 8), QTime(12, 30)),
         .date = "08.07. 999",
         .fourYear = "08.07.0999",
         .plainYear = "08.07.999",
         .dateTime = "08.07.0999 12:30",
         .wide = "08.07.0999  12:30",
         .blankYearTime = "08.07. 999 12:30",
         .seconds = "08.07.0999  12:30:00",
         .blankYearSeconds = "08.07. 999  12:30:00"},
        {.name = "outside the range of day numbers",
         .stored = 3.0e6,
         .date = "",
         .fourYear = "",
         .plainYear = "",
         .dateTime = "",
         .wide = "",
         .blankYearTime = "",
         .seconds = "",
         .blankYearSeconds = ""},
    };
    return cases;
}
