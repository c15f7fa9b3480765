#pragma once
// Header only: it needs frame/, which only the test folders from frame up link.
#include "frame/RecordListView.h"
#include "tests/platform/XlsxReadBack.h"
#include "tests/support/FakeShell.h"

#include <QFile>

#include <algorithm>
#include <vector>

// A list view whose export chooser answers OK: the export writes the real
// workbook the user gets.
template <class TView> class CChosenExport : public TView
{
public:
    using TView::TView;

protected:
    bool RunExportChooser() override { return true; }
};

// Runs the view's export and reads back the workbook it opened (removed
// afterwards); an invalid sheet when nothing or more than one was opened.
template <class TView> xlsx_read_back::Sheet ExportedWorkbook(TView& view)
{
    CFakeShell shell;
    view.Export();
    if (shell.files.size() != 1)
        return {};
    xlsx_read_back::Sheet sheet = xlsx_read_back::FirstSheet(shell.files.front());
    QFile::remove(shell.files.front());
    return sheet;
}

// The cells of one sheet column from row 5 to the last row written; a blank
// cell has neither type nor text.
inline std::vector<xlsx_read_back::Cell> ExportedColumn(const xlsx_read_back::Sheet& sheet,
                                                        const QString& letters)
{
    int last = 4;
    for (const auto& entry : sheet.cells) {
        const QString& address = entry.first;
        qsizetype digits = 0;
        while (digits < address.size() && !address.at(digits).isDigit())
            ++digits;
        last = std::max(last, address.mid(digits).toInt());
    }
    std::vector<xlsx_read_back::Cell> cells;
    for (int row = 5; row <= last; ++row) {
        const auto it = sheet.cells.find(letters + QString::number(row));
        cells.push_back(it != sheet.cells.end() ? it->second : xlsx_read_back::Cell{});
    }
    return cells;
}
