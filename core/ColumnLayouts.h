#pragma once
#include <QString>
#include <array>
#include <span>

// One column of a list or export layout kept in the document.
struct ColumnEntry
{
    QString caption;
    int order = 0; // display or export position from 1; 0 = not shown
    int width = 0; // pixels (list tables only)
    int flag = 0;  // sort marker: 0 none, 1 ascending, 2 descending
};

// Text forms of the user's settings row: numbers each followed by one blank.
// List layouts store order, width and flag per entry; export layouts the order.
QString ListLayoutText(std::span<const ColumnEntry> table);
QString ExportLayoutText(std::span<const ColumnEntry> table);
QString IntListText(std::span<const int> values);

// Reading stops at the end or at the first item that is not a signed 32-bit
// integer; what follows keeps its value, and surplus numbers are ignored.
void ReadListLayoutText(const QString& text, std::span<ColumnEntry> table);
void ReadExportLayoutText(const QString& text, std::span<ColumnEntry> table);
void ReadIntListText(const QString& text, std::span<int> values);
