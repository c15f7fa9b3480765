#pragma once
#include "core/ColumnLayouts.h"
#include "core/FrameHost.h"
#include "core/ViewKind.h"

#include <QString>
#include <span>

class CTessaroDoc;

// How a list kind departs from the common rules of the record commands (New
// needs the area's Add right, Show a row and the View right, and so on).
namespace ListKindFlag {
enum : unsigned
{
    NoNew = 1u << 0,              // New stays disabled
    NewWithoutRight = 1u << 1,    // New needs no right
    ShowAlways = 1u << 2,         // Show needs neither a row nor a right
    ShowWithoutRight = 1u << 3,   // Show needs a row only
    DeleteItem = 1u << 4,         // Delete removes the selected item of a tree (week view)
    DeleteWithoutRight = 1u << 5, // Delete needs a row only
    PrintWithoutRight = 1u << 6,  // Print needs a row only
    NoExport = 1u << 7,
    // The count of all records is taken only while the list's query is open
    // (after a failed requery the count pane keeps what it showed), and its
    // failure is reported as the list's query error.
    CountWhileOpen = 1u << 9,
    ExportInListOrder = 1u << 10, // the export writes the rows in the list's order (else unordered)
};
} // namespace ListKindFlag

// The hints the views get after a New or a Delete of the kind.
enum class ListUpdates
{
    Record,   // the record hints 1 to 4
    Planning, // the planning list's refresh
    WeekItem  // the week grid selects the new item
};

// Everything the document, the navigation tree and the main window know about
// one view kind. Adding a list kind is one row here plus its registrations.
struct ListKindDef
{
    // The navigation tree's item.
    const char* treeText;
    int treeImage = 0;
    int treeParent;            // view kind of the parent item; -1 for the root
    bool forcedSwitch = false; // the view is built again even when its class is shown
    int rightsArea = -1;       // RightsArea of the list; -1 none (start page, communication)
    int group = -1;            // ListGroup; -1 none
    // New: the case agenda 1 to 4, kChooseAgenda to ask for it, 0 for none.
    int agenda = 0;
    unsigned flags = 0;      // ListKindFlag
    ListUpdates updates = ListUpdates::Record;
    FrameBar filterBar = FrameBar::Count; // FrameBar::Count: none
    FrameBar statusBar = FrameBar::Count; // FrameBar::Count: none
    // The list's filter record (ListFilterState): the number of its bar's
    // values, and the kind whose record it uses (itself, or the kind it
    // shares the bar's values with); -1: none, no bar and no stored search.
    int barValueCount = 0;
    int stateKind = -1;
    // The list view: the title of its export, and its count of all records,
    // "SELECT COUNT(*) FROM countTable" narrowed by the kind's condition and,
    // with countIdColumn, to the rows that are not unsaved new records.
    const char* exportTitle = nullptr;
    const char* countTable = nullptr; // null: no count text
    const char* countIdColumn = nullptr;
    // What narrows the list's table to the kind (a case agenda, an invoice kind); null: nothing.
    const char* kindCondition = nullptr;
    // The list's register in the report catalogue (Zostavy.Register), whose
    // print-job dialog its print command runs; 0: the list does not print.
    int reportRegister = 0;
    // The user's settings of a kind that keeps its own filter record: the
    // name that starts its settings columns (<name>SQL the bar's values,
    // <name>Lievik the stored search); null: none kept. And the bar values
    // that start as 2 (a date bound's null flag: no bound), bit i for value i.
    const char* settings = nullptr;
    unsigned barNulls = 0;

    static constexpr int kChooseAgenda = -1;
    bool Has(unsigned flag) const { return (flags & flag) != 0; }
};

// A column's place in a list's default layout: its entry (from 1), its order
// among the shown columns and whether the list starts sorted by it.
struct ColumnDefault
{
    int entry;
    int order;
    bool sorted = false;
};

// One column layout of the document (ListLayoutState) with its command of
// "&Položky zoznamu" and the toggle of its filter bar in "Nás&troje"; its
// title in the choosers is the text of its first list in the tree.
struct ListGroupDef
{
    unsigned columnCommand;
    unsigned barCommand;
    // Their menu lines (and the toggle's status-bar prompt, when it has one).
    const char* columnMenu;
    const char* barMenu;
    const char* barTip = nullptr;
    // The name that starts its settings columns: <name>Column, <name>Export, <name>Filter.
    const char* settings;
    std::span<const char* const> columns;
    std::span<const ColumnDefault> defaults;
    std::span<const char* const> exportColumns = {}; // empty: the list's captions
    // The export chooser, too, makes the first shown column the sort column.
    bool exportSortsByFirst = false;
    // Code-list rows added while the bar was hidden appear in its lists.
    bool refillBarOnShow = false;

    std::span<const char* const> ExportCaptions() const
    {
        return exportColumns.empty() ? columns : exportColumns;
    }
};

// A filter-bar slot of the main window's bottom band: its bar, the command id
// of its toggle and the name of its slot. One row per FrameBar from
// FrameBar::PartnerBar on, in that order.
struct FilterBarDef
{
    FrameBar bar;
    unsigned command;
    const char* name;
};

// The row of a view kind; the start page's row (no list) for any other number.
const ListKindDef& ListKind(int viewKind);
// The statement that counts all records of a kind's list; empty without a count.
QString CountAllStatement(const ListKindDef& def);
// The layout of a ListGroup; null for any other number.
const ListGroupDef* ListGroupOf(int group);
// The text of a ListGroup: its first list's in the tree.
QString ListGroupTitle(int group);
// The filter-bar slots, in the order of FrameBar.
std::span<const FilterBarDef> FilterBars();
