/*
 * Shows a record list whose control holds only a row count: the cells of a row are read from the
 * rowset when OnGetDispInfo asks for them. List columns stand for entries of the document's column
 * table, and m_mapColumns turns one into the other. The initial update, a heading click and an
 * update hint all lead to Requery, which reopens the rowset with the current condition and sort,
 * after which the caller picks the row to select. BuildColumns has to run before the first Requery
 * because it finds the sort. Painting, searching and the record commands share the rowset's single
 * position, so a row must be made current before its values are read.
 */
#include "frame/ListViewEx.h"

#include "controls/SortHeaderCtrl.h"
#include "core/ListKinds.h"
#include "core/SqlHelpers.h"
#include "core/TessaroDoc.h"
#include "frame/ListPrintBase.h"
#include "frame/MainFrame.h"
#include "platform/db/Rowset.h"
#include "platform/sys/AppError.h"
#include "platform/sys/Format.h"
#include "platform/ui/MessageService.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>

#include <algorithm>

CListViewEx::CListViewEx(CTessaroDoc& doc, int nViewKind, QWidget* pParent)
    : COwnerDrawListCtrl(pParent), m_doc(doc), m_nViewKind(nViewKind)
{
    // Always an owner-data report list that keeps its selection shown; the
    // user may drag the headings to other places.
    SetOwnerData(this);
    SetShowSelAlways(true);
    m_bVertGrid = false;
    m_bHorzGrid = false;
    horizontalHeader()->setSectionsMovable(true);

    connect(this, &COwnerDrawListCtrl::ColumnClick, this, &CListViewEx::OnColumnClick);
    connect(this, &COwnerDrawListCtrl::ColumnWidthChanged, this, &CListViewEx::OnColumnWidthChanged);
    // A negative nItem means no row was hit, and nothing is opened.
    connect(this, &COwnerDrawListCtrl::DblClk, this, [this](int nItem) {
        if (nItem >= 0)
            OnOpenItem();
    });
    connect(this, &COwnerDrawListCtrl::KeyDown, this, [this](int nKey) {
        // Qt reports the main key as Key_Return and the keypad's as Key_Enter, so both are tested.
        if ((nKey == Qt::Key_Return || nKey == Qt::Key_Enter) && GetItemCount() > 0)
            OnOpenItem();
    });
    InstallListPrintCommands(*this);
}

CListViewEx::~CListViewEx()
{
    // The model must not ask a half-destroyed view for rows, nor the router a
    // destroyed target for its commands.
    SetOwnerData(nullptr);
    CCommandRouter& router = CCommandRouter::Instance();
    // The next view may already have taken the place; only this list's own entry is cleared.
    if (router.Target(CCommandRouter::View) == this)
        router.SetTarget(CCommandRouter::View, nullptr);
}

// For example "X=1 OR Y=2" and "Z=3" give "(X=1 OR Y=2) AND Z=3". Only a is wrapped, so a b with
// an OR of its own must bring its parentheses along. With both empty the result is empty.
QString CListViewEx::JoinConditions(const QString& a, const QString& b)
{
    // A merged search ends in "(old) OR (new)": without its own parentheses
    // the bar's condition would bind to the last term only.
    if (!a.isEmpty() && !b.isEmpty())
        return QStringLiteral("(") + a + QStringLiteral(") AND ") + b;
    return a.isEmpty() ? b : a;
}

// The order matters: BuildColumns sets the sort column that Requery turns into the ORDER BY, and
// the heading gets its sort mark last, from the same two members.
void CListViewEx::OnInitialUpdate()
{
    ApplyListFont();
    BuildColumns();
    Requery();
    if (GetItemCount() > 0)
        SelectListItem(*this, 0);
    // Until this is set ApplyUpdateHint ignores hints, which could otherwise requery a list that
    // has no columns yet.
    m_bInitialized = true;
    GetHeaderCtrl()->SetSortColumn(m_nSortColumn, m_bSortAsc);
}

void CListViewEx::ApplyListFont()
{
    QFont f = font();
    // Zero keeps the control's own size. The stored height may be negative, while setPixelSize
    // needs a positive number.
    if (m_doc.m_nFontHeight != 0)
        f.setPixelSize(std::abs(m_doc.m_nFontHeight));
    if (!m_doc.m_strFontFace.isEmpty())
        f.setFamily(m_doc.m_strFontFace.left(31));
    setFont(f);
}

void CListViewEx::BuildColumns()
{
    // The columns behind a deleted one move up, so column 0 is deleted until none is left.
    while (GetColumnCount() > 0)
        DeleteColumn(0);
    const std::span<ColumnEntry> table = ColumnTable();
    m_mapColumns.clear();
    // Orders 3, 0, 1, 3 give m_mapColumns {2, 0, 3}: entry 1 is hidden, and the two equal orders
    // keep their table order because the sort is stable.
    for (int i = 0; i < static_cast<int>(table.size()); ++i)
        if (table[static_cast<size_t>(i)].order > 0)
            m_mapColumns.push_back(i);
    // Display positions from the orders; a gap or a repeated order (a damaged
    // settings row) still gives one column per shown entry.
    std::stable_sort(m_mapColumns.begin(), m_mapColumns.end(), [&table](int a, int b) {
        return table[static_cast<size_t>(a)].order < table[static_cast<size_t>(b)].order;
    });
    // The sort is found afresh from the flags. With none on a shown entry it stays -1, and
    // CurrentOrderBy falls back to DefaultOrderBy.
    m_nSortColumn = -1;
    m_bSortAsc = true;
    for (int c = 0; c < static_cast<int>(m_mapColumns.size()); ++c) {
        const ColumnEntry& e = table[static_cast<size_t>(m_mapColumns[static_cast<size_t>(c)])];
        // No stored width: wide enough for the heading, but no single column
        // takes more than a third of the list (a stored width stays as it is).
        const int width =
            e.width > 0 ? e.width : GetHeaderCtrl()->HeadingWidth(e.caption, viewport()->width());
        InsertColumn(c, e.caption, ColumnFormat(m_mapColumns[static_cast<size_t>(c)]), width);
        // If several shown entries carry a flag, the last one in display order wins. A flag on a
        // hidden entry has no effect here.
        if (e.flag == 1 || e.flag == 2) {
            m_nSortColumn = c;
            m_bSortAsc = e.flag == 1;
        }
    }
}

// The range check lets callers pass an m_nSortColumn of -1 or a column number that no longer
// exists.
int CListViewEx::FieldOfColumn(int nCol) const
{
    return nCol >= 0 && nCol < static_cast<int>(m_mapColumns.size()) ? m_mapColumns[static_cast<size_t>(nCol)]
                                                                     : -1;
}

QString CListViewEx::CurrentOrderBy() const
{
    const int nField = FieldOfColumn(m_nSortColumn);
    if (nField < 0)
        return DefaultOrderBy();
    return OrderByText(nField, m_bSortAsc);
}

// An expression "X" gives "X ASC ". In SQL a direction belongs to one term, so an expression of
// several columns gets it on the last one only.
QString CListViewEx::OrderByText(int nField, bool bAscending) const
{
    return SortExpression(nField) + (bAscending ? QStringLiteral(" ASC ") : QStringLiteral(" DESC "));
}

void CListViewEx::Requery()
{
    // The old rows go first, so the list is already empty if the query below fails.
    ListRowset().Close();
    DeleteAllItems();
    // Row numbers of the old result mean nothing in the new one, so the walk over the selected
    // rows is reset.
    m_nNextSel = 0;
    long nRows = 0;
    // A jump reads the screen it lands on, and a few rows above it, at once.
    ListRowset().SetWindowRows(GetCountPerPage() + GetCountPerPage() / 4 + 2);
    // nRows is set only when both the open and the count succeed; after a failure it is still 0
    // and the list stays empty.
    try {
        OpenListQuery(ListCondition(), CurrentOrderBy());
        nRows = ListRowset().GetRowCount();
    } catch (const CAppError& e) {
        ListRowset().Close();
        ReportQueryError(e, __LINE__);
    }
    SetItemCount(static_cast<int>(nRows));
    // A negative index means this kind keeps no flag in the document.
    const int nFlag = CTessaroDoc::ListFlagIndex(m_nViewKind);
    if (nFlag >= 0)
        m_doc.m_bListHasItems[static_cast<size_t>(nFlag)] = nRows > 0 ? 1 : 0;
    ShowCount(nRows);
}

// The span looks into the document's own layout, so a flag or width written through it changes the
// document. A kind without a list group gives an empty span and a list without columns. The
// entries in m_mapColumns are indexes into this table and fit no other.
std::span<ColumnEntry> CListViewEx::ColumnTable()
{
    const int group = ListKind(GetViewKind()).group;
    return ListGroupOf(group) ? std::span<ColumnEntry>(m_doc.Layout(group).columns)
                              : std::span<ColumnEntry>();
}

// Errors take two ways. Without CountWhileOpen they rise to ShowCount, which shows their
// description; with it they are reported here and become -1.
long CListViewEx::CountAllRecords()
{
    const ListKindDef& def = ListKind(GetViewKind());
    const QString sql = CountAllStatement(def);
    if (sql.isEmpty())
        return -1;
    long n = 0;
    if (!def.Has(ListKindFlag::CountWhileOpen)) {
        QueryScalar(DbType::I4, &n, m_doc.m_session, sql);
        return n;
    }
    // After a failed open the rowset is closed, so no second error box follows for the same
    // requery.
    if (!ListRowset().IsOpen())
        return -1;
    try {
        QueryScalar(DbType::I4, &n, m_doc.m_session, sql);
    } catch (const CAppError& e) {
        ReportQueryError(e, __LINE__);
        return -1;
    }
    return n;
}

// Shows a fixed text; the description in e is not passed on.
void CListViewEx::ReportQueryError(const CAppError& e, int nLine)
{
    (void)e;
    ShowErrorBox(this, QStringLiteral("Problém s dotazom."), SourceName(), nLine);
}

void CListViewEx::ShowCount(long nRows)
{
    long nAll = -1;
    try {
        nAll = CountAllRecords();
    } catch (const CAppError& e) {
        ShowErrorBox(this, e.m_strDescription, SourceName(), __LINE__);
    }
    // Without a total the old count text stays, both in the member and in the pane.
    if (nAll < 0)
        return;
    m_strCountText = FormatC(QStringLiteral("Počet položiek : %lu/%ld"), {qint64(nRows), qint64(nAll)});
    // A list that is not in the right-hand pane only remembers its text.
    if (CMainFrame* pFrame = CMainFrame::Get(); pFrame && pFrame->RightView() == this)
        pFrame->SetPaneText(1, m_strCountText);
}

void CListViewEx::resizeEvent(QResizeEvent* e)
{
    COwnerDrawListCtrl::resizeEvent(e);
    // The same window as in Requery: 40 rows to a page give 40 + 10 + 2 = 52 rows.
    ListRowset().SetWindowRows(GetCountPerPage() + GetCountPerPage() / 4 + 2);
}

// Moves the shared rowset to the row, since FieldText and GetRowStyle read its current record.
// When the rowset is closed or the row cannot be reached, info is left as it came.
void CListViewEx::OnGetDispInfo(int nItem, CListDispInfo& info)
{
    CRowset& rowset = ListRowset();
    if (!rowset.IsOpen() || rowset.MoveToRow(nItem) != S_OK)
        return;
    info.texts.reserve(static_cast<qsizetype>(m_mapColumns.size()));
    // Texts are appended in display order, so the text at index c belongs to list column c.
    for (int nField : m_mapColumns)
        info.texts.append(FieldText(nField));
    CListRowStyle style;
    GetRowStyle(style);
    info.nImage = style.nImage;
    info.clrText = style.clrText;
    info.bBold = style.bBold;
}

// Sorted ascending by column 2, a click on column 2 turns its flag from 1 to 2; a click on column
// 0 then clears that flag and sets the one of column 0 to 1. The flags live in the document's
// table, where the next BuildColumns finds them.
void CListViewEx::OnColumnClick(int nCol)
{
    const std::span<ColumnEntry> table = ColumnTable();
    const int nField = FieldOfColumn(nCol);
    if (nField < 0 || !IsSortable(nField))
        return;
    if (nCol == m_nSortColumn) {
        m_bSortAsc = !m_bSortAsc;
    } else {
        // Must come before m_nSortColumn changes, as that is what leads to the old entry.
        if (const int nOld = FieldOfColumn(m_nSortColumn); nOld >= 0)
            table[static_cast<size_t>(nOld)].flag = 0;
        m_nSortColumn = nCol;
        m_bSortAsc = true;
    }
    table[static_cast<size_t>(nField)].flag = m_bSortAsc ? 1 : 2;
    GetHeaderCtrl()->SetSortColumn(m_nSortColumn, m_bSortAsc);
    Requery();
    if (GetItemCount() > 0)
        SelectListItem(*this, 0);
}

// The width is kept with the entry and not with the position. BuildColumns measures the heading
// again for a stored width of 0.
void CListViewEx::OnColumnWidthChanged(int nCol, int cx)
{
    const int nField = FieldOfColumn(nCol);
    if (nField >= 0)
        ColumnTable()[static_cast<size_t>(nField)].width = cx;
}

void CListViewEx::OnUpdate(const CUpdateHint& hint)
{
    if (hint.m_kind == CUpdateHint::Record)
        ApplyUpdateHint(hint.m_nCode, hint.m_nID);
}

void CListViewEx::ApplyUpdateHint(int nHint, long nAddedId)
{
    if (!m_bInitialized || nHint < UpdateHint::Added || nHint > UpdateHint::DeletedMany)
        return;
    // Read before Requery, which empties the list and with it the selection.
    const int nSelected = GetNextItem(-1, LVNI_SELECTED);
    Requery();
    const int nCount = GetItemCount();
    if (nCount == 0)
        return;
    switch (nHint) {
    case UpdateHint::Added:
        // A negative row means the new record was not found in this result; then no row is
        // selected here.
        if (const int nRow = AddedRecordRow(nAddedId); nRow >= 0 && nRow < nCount)
            SelectListItem(*this, nRow);
        break;
    case UpdateHint::Changed:
        // A row removed meanwhile by another workstation leaves the last row selected.
        if (nSelected >= 0)
            SelectListItem(*this, std::min(nSelected, nCount - 1));
        break;
    case UpdateHint::Deleted:
        // With row 5 of 10 deleted, 9 rows remain and row 4 is selected; with row 0 deleted, the
        // new row 0 is.
        if (nSelected >= 0)
            SelectListItem(*this, std::min(std::max(nSelected - 1, 0), nCount - 1));
        break;
    case UpdateHint::DeletedMany:
        SelectListItem(*this, 0);
        break;
    }
}

// An id of 0 stands for no known record and is not searched for.
int CListViewEx::AddedRecordRow(long nId)
{
    if (nId == 0)
        return -1;
    const long nRow = ListRowset().FindValue(IdOrdinal(), QVariant::fromValue<qint64>(nId));
    return static_cast<int>(nRow);
}

// Only -1 asks for the selection; other negative numbers and rows past the end are refused. To
// visit all selected rows, start with -1 and call MoveToNextSelected until it is negative. A
// Requery in between resets the walk.
int CListViewEx::MoveToItem(int nItem)
{
    if (nItem == -1)
        nItem = GetFirstSelectedItem();
    if (nItem < 0 || nItem >= GetItemCount())
        return -1;
    return ListRowset().MoveToRow(nItem) == S_OK ? nItem : -1;
}

int CListViewEx::MoveToNextSelected()
{
    const int nItem = GetNextSelectedItem();
    if (nItem < 0 || nItem >= GetItemCount())
        return -1;
    return ListRowset().MoveToRow(nItem) == S_OK ? nItem : -1;
}

// Reads whichever row the rowset stands on. Painting moves it too, so call MoveToItem or
// MoveToNextSelected directly before.
long CListViewEx::CurrentRecordId() const
{
    return static_cast<long>(ListRowset().GetValue(IdOrdinal()).toLongLong());
}

void CListViewEx::FindByPrefix(const QString& strText)
{
    // The old selection is removed before the search so that two rows do not end up selected; the
    // row is remembered in case nothing matches.
    const int nPrev = GetNextItem(-1, LVNI_SELECTED);
    if (nPrev >= 0)
        SetItemState(nPrev, 0, LVIS_SELECTED | LVIS_FOCUSED);
    const int nCol = QuickSearchColumn();
    const int nField = FieldOfColumn(nCol);
    int nFound = -1;
    // One pass over the query rather than a window read per screen of rows:
    // a grouped list evaluates its whole join at every read.
    if (nField >= 0 && ListRowset().IsOpen()) {
        // Tests the rowset's current record by its displayed text, so the search agrees with what
        // the user sees in the column.
        const auto match = [&] { return FieldText(nField).startsWith(strText, Qt::CaseInsensitive); };
        // A list sorted by a column whose cell text starts with its sort key
        // lets the rowset count on that column's index instead of a pass;
        // else the pass reads the columns the cell is made of, where known.
        const std::vector<int> columns = FieldColumns(nField);
        const long pos =
            nCol == m_nSortColumn && CellTextStartsWithSortKey(nField) && ListRowset().SearchesBySortKey()
                ? ListRowset().FindFirst(match, strText)
                : ListRowset().FindFirst(match, columns,
                                         columns.size() == 1 && CellIsColumnText(nField) ? columns.front() : -1,
                                         strText);
        // A position beyond the item count has no row in the list to select and counts as not
        // found.
        nFound = pos >= 0 && pos < GetItemCount() ? static_cast<int>(pos) : -1;
    }
    const int nSelect = nFound >= 0 ? nFound : nPrev;
    if (nSelect >= 0)
        SelectListItem(*this, nSelect);
}

void CListViewEx::OnOpenItem()
{
    m_doc.OnShow();
}
