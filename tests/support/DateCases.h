#pragma once
// Stored date values with the text each written form gives them: one table
// for the cell formatter's own test and for every place that shows a date.
#include "platform/sys/OleDate.h"

#include <QVariant>

#include <vector>

struct StoredDateCase
{
    const char* name;
    QVariant stored;      // the day number as the data file keeps it, or NULL
    const char* date;     // "dd.mm.yyyy", a short year padded with blanks
    const char* fourYear; // the year always in four digits
    const char* dateTime; // "dd.MM.yyyy HH:mm"
    const char* wide;     // the time two blanks apart
};

inline const std::vector<StoredDateCase>& StoredDateCases()
{
    static const std::vector<StoredDateCase> cases = {
        {"NULL", QVariant(), "", "", "", ""},
        {"day and month of one digit at midnight", OleFromDateTime(QDate(2024, 1, 5), QTime(0, 0)),
         "05.01.2024", "05.01.2024", "05.01.2024 00:00", "05.01.2024  00:00"},
        {"the seconds are dropped, not rounded", OleFromDateTime(QDate(2024, 3, 9), QTime(7, 4, 59)),
         "09.03.2024", "09.03.2024", "09.03.2024 07:04", "09.03.2024  07:04"},
        {"a fraction rounding up to midnight is the next day",
         OleFromDate(QDate(2024, 12, 31)) + 0.9999999999, "01.01.2025", "01.01.2025", "01.01.2025 00:00",
         "01.01.2025  00:00"},
        {"before 1899 the fraction still adds time", -1.25, "29.12.1899", "29.12.1899", "29.12.1899 06:00",
         "29.12.1899  06:00"},
        {"a year of three digits", OleFromDateTime(QDate(999, 7, 8), QTime(12, 30)), "08.07. 999",
         "08.07.0999", "08.07.0999 12:30", "08.07.0999  12:30"},
        {"outside the range of day numbers", 3.0e6, "", "", "", ""},
    };
    return cases;
}
