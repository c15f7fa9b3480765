#pragma once
// The stored values of the lists' filter bars: a date takes four integers
// {status, day, month, year}, a chosen code-list entry its ID. One set of
// helpers for every bar that keeps such a record.
#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <span>

class CDateCtrl;
class QComboBox;
class QGridLayout;
class QWidget;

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
// A date control of the bar, named `name`, that calls `onChange` when its
// date is changed or its calendar closes.
CDateCtrl* NewBarDate(QWidget* bar, const char* name, const std::function<void()>& onChange);
// The bar's grid of labels and controls, with the bars' tight margins.
QGridLayout* NewBarGrid(QWidget* bar);
// A label at (row, col) naming `control`, which goes at (row, col + 1).
void AddBarField(QGridLayout& grid, const char* label, QWidget* control, int row, int col);
// A choice box of the bar: as wide as `chars` characters, narrowing with the
// window, calling `onChange` when an item is chosen.
void SetUpBarBox(QWidget* bar, QComboBox* box, int chars, const std::function<void()>& onChange);
// The ID of the chosen item; 0 for none and for the empty first item (-1).
int SelectedBarId(const QComboBox& box);

// The date bounds and chosen entries of a record, in the tables' order. A
// date the record cannot hold (a damaged settings row) bounds nothing, as the
// bar shows it: it would make every requery fail.
void AppendBarDates(QStringList& parts, std::span<const int> v, std::span<const BarDateBound> bounds);
void AppendBarIds(QStringList& parts, std::span<const int> v, std::span<const BarIdPart> ids);
// " (a AND b) ", or empty without parts.
QString JoinBarParts(const QStringList& parts);
// The condition of a record of at least `count` integers with these date
// bounds and chosen entries, joined; empty for a shorter record.
QString BarCondition(std::span<const int> v, size_t count, std::span<const BarDateBound> bounds,
                     std::span<const BarIdPart> ids);
