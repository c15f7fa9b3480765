#pragma once
#include "controls/OwnerDrawListCtrl.h"
#include "core/ColumnLayouts.h"
#include "core/FrameHost.h"
#include "core/TessaroDoc.h"
#include "platform/ui/CommandRouter.h"

#include <algorithm>
#include <span>
#include <vector>

class CAppError;
class CRowset;

// The base of the record lists of the main window's right-hand pane: an
// owner-data report list over a rowset read in windows, with full-row
// selection and headers the user can drag. It builds its columns from the
// document's column table of the list (entries with an order, in that order,
// with their captions and widths), sorts by the entry whose flag is set
// (" ASC " for 1, " DESC " for 2), keeps the flags and widths current when the
// user clicks a heading or drags a border, and after every requery puts
// "Počet položiek : %lu/%ld" into the main window's count pane. It answers
// the document's update hints 1 to 4 and positions its rowset for the
// document's record commands (MoveToItem, MoveToNextSelected).
//
// It is the router's view target while it fills the right-hand pane, so its
// own commands (the found-set commands of CRecordListView) reach it first.
//
// A derived view gives its query and its fields through the protected hooks;
// CRecordListView adds the found set, the filter bar and the export, and
// CQueryListView holds the query object (frame/RecordListView.h).
class CListViewEx : public COwnerDrawListCtrl,
                    public CCmdTarget,
                    public IRecordListView,
                    protected IListDispInfo
{
    Q_OBJECT
public:
    CListViewEx(CTessaroDoc& doc, int nViewKind, QWidget* pParent = nullptr);
    ~CListViewEx() override;

    COwnerDrawListCtrl& GetListCtrl() { return *this; }
    CTessaroDoc& GetDocument() const { return m_doc; }
    // The kind the list was built for; a list that serves several kinds may
    // follow the document's current kind instead.
    virtual int GetViewKind() const { return m_nViewKind; }

    // Builds the columns and the sort from the column table, requeries and
    // selects row 0; takes the user's list font.
    void OnInitialUpdate() override;
    // Record hints 1 to 4 (ApplyUpdateHint); every other kind of hint is not this list's.
    void OnUpdate(const CUpdateHint& hint) override;

    // Row nItem (-1: the first selected row, starting the selection walk)
    // becomes the rowset's current record; returns the row, negative when there is none.
    int MoveToItem(int nItem) override;
    // The next selected row of the walk becomes the current record; negative when none is left.
    int MoveToNextSelected() override;
    long CurrentRecordId() const override;
    int GetSelectedCount() const override { return COwnerDrawListCtrl::GetSelectedCount(); }
    // Selects the first row whose text in the sort column starts with strText
    // (ignoring case); with none, the row selected before stays selected.
    void FindByPrefix(const QString& strText) override;

    // Closes the rowset, empties the list and opens it again with the view's
    // condition and the current sort; a database error is shown and leaves the list empty.
    void Requery();
    // 1: requery and select the row of the record made (nAddedId); 2: requery and
    // select the row selected before; 3: the row before it; 4: row 0. Other values: nothing.
    void ApplyUpdateHint(int nHint, long nAddedId = 0);

    // The list column the rows are sorted by (-1 none) and its direction.
    int GetSortColumn() const { return m_nSortColumn; }
    bool IsSortAscending() const { return m_bSortAsc; }
    // The column table entry a list column shows; -1 for none.
    int FieldOfColumn(int nCol) const;
    // The ORDER BY the next requery uses.
    QString CurrentOrderBy() const;
    // The count text of the last requery ("Počet položiek : %lu/%ld").
    const QString& CountText() const { return m_strCountText; }
    bool IsInitialized() const { return m_bInitialized; }
    // The WHERE the list's requery uses (a printout of the list prints these rows).
    QString PrintCondition() { return ListCondition(); }

protected:
    // The list's column table in the document (list tables: order, width,
    // flag): the layout of the kind's list group.
    virtual std::span<ColumnEntry> ColumnTable();
    virtual CRowset& ListRowset() = 0;
    const CRowset& ListRowset() const { return const_cast<CListViewEx*>(this)->ListRowset(); }
    // Opens the list's query with these clauses on the document's session; raises CAppError.
    virtual void OpenListQuery(const QString& strWhere, const QString& strOrderBy) = 0;
    // The ORDER BY expression of a column table entry.
    virtual QString SortExpression(int nField) const = 0;
    // The cell text of an entry for the rowset's current record.
    virtual QString FieldText(int nField) = 0;
    // How the rowset's current record is drawn (grey for done items, bold for
    // new ones, the row's image).
    virtual void GetRowStyle(CListRowStyle&) {}
    // The alignment of a field's column (LVCFMT_LEFT, LVCFMT_RIGHT for amounts).
    virtual int ColumnFormat(int /*nField*/) const { return LVCFMT_LEFT; }
    // The ORDER BY when no shown entry carries a sort flag.
    virtual QString DefaultOrderBy() const { return QString(); }
    // Whether a click on the field's heading sorts the list (a field without
    // a sort expression of its own does not).
    virtual bool IsSortable(int /*nField*/) const { return true; }
    // The ORDER BY of a sorted entry: its expression and the direction.
    virtual QString OrderByText(int nField, bool bAscending) const;
    // The WHERE of the list: search condition and filter bar joined (see JoinConditions).
    virtual QString ListCondition() { return QString(); }
    // All records of the list's table, by the kind's count statement; negative: no count text.
    virtual long CountAllRecords();
    // The row hint 1 selects: the row of the record `nId` made; negative for none.
    virtual int AddedRecordRow(long nId);
    // A database error of the requery's open: the common box.
    virtual void ReportQueryError(const CAppError& e, int nLine);
    // Whether a field's cell text always starts with the text of its sort
    // expression (a column shown as it is stored): the quick search may then
    // narrow its pass by the sort column's index.
    virtual bool CellTextStartsWithSortKey(int /*nField*/) const { return false; }
    // The record's columns (indexes of its bindings) a field's cell text is
    // made of, none where not known: a quick search may then read those
    // columns alone.
    virtual std::vector<int> FieldColumns(int /*nField*/) const { return {}; }
    // Whether a field's cell is the text of its one column of FieldColumns as
    // stored, at most trimmed at the right: a quick search's pass may then
    // test the typed prefix in its statement.
    virtual bool CellIsColumnText(int /*nField*/) const { return false; }
    // The column a quick search compares: the sort column, the first without one.
    virtual int QuickSearchColumn() const { return std::max(0, m_nSortColumn); }
    // The query column (1-based) that holds the record's ID.
    virtual int IdOrdinal() const { return 1; }
    // Enter and double click on a row: the document's Show command.
    virtual void OnOpenItem();
    // For the common error box.
    virtual const char* SourceName() const { return "ListViewEx"; }

    // The search condition `a` and the bar's condition `b`: "(a) AND b" when
    // both are set, else the one that is.
    static QString JoinConditions(const QString& a, const QString& b);

    void OnGetDispInfo(int nItem, CListDispInfo& info) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void BuildColumns();
    void ApplyListFont();
    void OnColumnClick(int nCol);
    void OnColumnWidthChanged(int nCol, int cx);
    void ShowCount(long nRows);

    CTessaroDoc& m_doc;
    int m_nViewKind;
    std::vector<int> m_mapColumns; // list column -> column table entry
    int m_nSortColumn = -1;
    bool m_bSortAsc = true;
    bool m_bInitialized = false;
    QString m_strCountText;
};
