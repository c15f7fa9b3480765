#pragma once
#include "core/FrameHost.h"
#include "planning/DiarListQuery.h"
#include "planning/DiarWeekGrid.h"
#include "platform/sys/OleDate.h"

#include <QDate>
#include <QWidget>

#include <functional>
#include <span>
#include <vector>

class CTessaroDoc;
struct ColumnEntry;
struct RecordHandlers;

// The week grid of view kind 9: seven day rows of the week of m_date, each
// followed by that day's planning items, with the planning list's columns.
// The planning filter (without its dates) and the search narrow the items; a
// header click sorts the items within their days.
class CDiarGrid : public CDiarWeekGrid
{
    Q_OBJECT
public:
    CDiarGrid(CTessaroDoc& doc, QWidget* parent = nullptr);
    ~CDiarGrid() override;

    // Rebuilds the whole grid; selects the item `selectId` when a day holds it,
    // else today's row when the week holds today; then the count pane.
    void Refresh(long selectId = 0);
    int FillDay(CTreeGridNode* day, const QDate& date, long selectId, CTreeGridNode*& found) override;
    // The day query's order: the sort expression of a column kind.
    void SetOrderBy(int kind);

    // Opens the selected item; a day row opens nothing.
    void OnChange();
    // Deletes the selected item with its sub-items after `ask` (the document's
    // questions) said yes; a day row deletes nothing. The sub-items filed
    // under it while the user was asked are named and asked about again.
    void OnDelete(const std::function<bool()>& ask);
    // The search dialog on the stored condition; OK applies and stores it,
    // Cancel leaves everything as it was.
    void Find();
    // Switches a stored search on or off; nothing without one.
    void ToggleFilter();
    // Selects the first row whose text in the sorted column (the first column
    // while none is sorted) starts with the text; else the row selected before.
    void FindByPrefix(const QString& text);
    // A header click at display position p: sorts by it, or turns its direction.
    void OnColumnClick(int p);
    // The week report of the print task dialog.
    void Print();
    // The report over the grid's filter, narrowed by the dates (null: no bound).
    void PrintReport(const QString& file, const COleDate& from, const COleDate& to);

    QDate m_date;
    QString m_strSearch;
    bool m_bHasSearch = false;
    bool m_bSearchOn = false;
    QString m_strFilter;
    bool m_bColumnsBuilt = false;
    // Display position -> column kind of the planning list's column table.
    std::vector<int> m_mapColumns;
    int m_nSortColumn = -1;
    bool m_bAscending = true;
    // The count pane's text of the last refresh.
    QString m_strCountText;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void BuildColumns();
    void UpdateCount();
    void OnHeaderResized(int p, int width);
    std::span<ColumnEntry> Columns() const;
    // The filter bar's part of m_strFilter; shows the week bar with the filter.
    QString BarCondition();

    CTessaroDoc& m_doc;
    CDiarListQuery m_query;
};

// View kind 9: the week grid over the whole view. The record commands act on
// the grid.
class CDiarTree : public QWidget, public IRecordListView
{
    Q_OBJECT
public:
    CDiarTree(CTessaroDoc& doc, QWidget* parent = nullptr);

    CDiarGrid& Grid() { return *m_grid; }

    void OnInitialUpdate() override { m_grid->Refresh(0); }
    // Every hint refills the grid; a new item's hint selects it.
    void OnUpdate(const CUpdateHint& hint) override;

    int MoveToItem(int index) override;
    int MoveToNextSelected() override { return -1; }
    long CurrentRecordId() const override;
    int GetSelectedCount() const override;
    void Find() override { m_grid->Find(); }
    void ToggleFilter() override { m_grid->ToggleFilter(); }
    void Print() override { m_grid->Print(); }
    void Export() override {}
    void FindByPrefix(const QString& text) override { m_grid->FindByPrefix(text); }
    bool IsSearchDefined() const override { return m_grid->m_bHasSearch; }
    bool IsSearchApplied() const override { return m_grid->m_bSearchOn; }
    bool CanPrint() const override;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    CDiarGrid* m_grid;
};

// New, Show and Delete of the week grid.
RecordHandlers DiarTreeHandlers();
