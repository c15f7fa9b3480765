#pragma once
// The stored values of the lists' filter bars: a date takes four integers
// {status, day, month, year}, a chosen code-list entry its ID. One set of
// helpers for every bar that keeps such a record.
#include <QDate>
#include <QString>
#include <QStringList>

#include <span>

class CDateCtrl;
class QComboBox;

// A date bound of a bar's condition: the record's first integer and the text
// with "%d/%d/%d" for month, day and year.
struct BarDateBound
{
    int first;
    const char* text;
};

// A chosen entry of a bar's condition: the record's integer and the text with
// "%ld" for the ID; nothing while the ID is 0.
struct BarIdPart
{
    int value;
    const char* text;
};

// The date stored at `first`: status valid and a day that exists, else null.
QDate BarDate(std::span<const int> v, int first);
void PutBarDate(CDateCtrl& ctrl, std::span<const int> v, int first);
// Stores the control's date; a date not set stores `unset` in day, month and year.
void TakeBarDate(const CDateCtrl& ctrl, std::span<int> v, int first, int unset = -1);
// The ID of the chosen item; 0 for none and for the empty first item (-1).
int SelectedBarId(const QComboBox& box);

// The date bounds and chosen entries of a record, in the tables' order. A
// date the record cannot hold (a damaged settings row) bounds nothing, as the
// bar shows it: it would make every requery fail.
void AppendBarDates(QStringList& parts, std::span<const int> v, std::span<const BarDateBound> bounds);
void AppendBarIds(QStringList& parts, std::span<const int> v, std::span<const BarIdPart> ids);
// " (a AND b) ", or empty without parts.
QString JoinBarParts(const QStringList& parts);
