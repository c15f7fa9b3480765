/*
 * Fills a week of planning items day by day and runs the commands on them. Refresh is the centre:
 * it empties the grid, builds m_strFilter from the bar, the week and the unsaved-row condition,
 * builds the columns the first time, then lets FillWeek fill the days through FillDay and updates
 * the count. Sorting, searching, editing and deleting change their state and then call Refresh
 * again. Column widths, sort flags and the stored search live in the document. CDiarTree passes
 * the frame's commands to the grid, and DiarTreeHandlers supplies the record commands.
 */
#include "planning/DiarGrid.h"

#include "controls/DiarGridItem.h"
#include "controls/SortHeaderCtrl.h"
#include "controls/TreeGridNode.h"
#include "core/CellFormat.h"
#include "core/ColumnLayouts.h"
#include "core/NewRows.h"
#include "core/ReportTemplate.h"
#include "core/SqlHelpers.h"
#include "core/SubsystemRegistry.h"
#include "core/TessaroDoc.h"
#include "core/ViewKind.h"
#include "frame/CascadeDeleter.h"
#include "frame/MainFrame.h"
#include "planning/DiarBar.h"
#include "planning/DiarItemTable.h"
#include "planning/DiarReports.h"
#include "planning/DiarView.h"
#include "planning/DiaryDlg.h"
#include "platform/sys/AppError.h"
#include "platform/sys/Format.h"
#include "platform/sys/TextUtil.h"
#include "platform/ui/MessageService.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace {

constexpr const char* kSource = "DiarGrid";

// Writes the date month first, as the # literal expects: 5 March 2024 with "0:0:0" becomes
// #3/5/2024 0:0:0#.
QString JetDay(const QDate& date, const char* time)
{
    return FormatC(QStringLiteral("#%d/%d/%d %s#"),
                   {date.month(), date.day(), date.year(), QString::fromLatin1(time)});
}

// "(from <= Diar.Zaciatok AND Diar.Zaciatok <= to)" over whole days.
QString DayRange(const QDate& first, const QDate& last)
{
    return QStringLiteral("(%1 <= Diar.Zaciatok AND Diar.Zaciatok <= %2)")
        .arg(JetDay(first, "0:0:0"), JetDay(last, "23:59:59"));
}

// A search may be "(old) OR (new)": in parentheses it cannot escape what it is joined to.
QString AndSearch(const QString& condition, const QString& search)
{
    // A search of nothing but blanks counts as none and leaves the condition unchanged.
    const QString s = TrimRight(search);
    if (s.isEmpty())
        return condition;
    const QString bracketed = QStringLiteral("(") + s + QStringLiteral(")");
    return condition.isEmpty() ? bracketed : condition + QStringLiteral(" AND ") + bracketed;
}

// Joins without adding brackets, unlike AndSearch, so a part with an OR at its top level has to
// bring its own.
QString AndPart(const QString& condition, const QString& part)
{
    const QString p = TrimRight(part);
    if (p.isEmpty())
        return condition;
    return condition.isEmpty() ? p : condition + QStringLiteral(" AND ") + p;
}

} // namespace

CDiarGrid::CDiarGrid(CTessaroDoc& doc, QWidget* parent)
    : CDiarWeekGrid(parent), m_date(QDate::currentDate()), m_doc(doc)
{
    QFont f = font();
    // A height of 0 keeps the widget's own size; a negative one is used by its absolute value.
    if (m_doc.m_nFontHeight != 0)
        f.setPixelSize(std::abs(m_doc.m_nFontHeight));
    if (!m_doc.m_strFontFace.isEmpty())
        f.setFamily(m_doc.m_strFontFace.left(31));
    setFont(f);
}

CDiarGrid::~CDiarGrid()
{
    // The week bar is seen only with its grid.
    if (m_doc.m_nUserID != 0 && m_doc.m_pFrame)
        m_doc.m_pFrame->ShowControlBar(FrameBar::DiarTreeBar, false);
}

std::span<ColumnEntry> CDiarGrid::Columns() const
{
    return m_doc.Layout(ListGroup::Diar).columns;
}

// Returns the bar's part of the filter, empty while the layout has the filter switched off. On the
// way it shows the week bar and puts the stored values into its controls, so each Refresh also
// brings the bar up to date.
QString CDiarGrid::BarCondition()
{
    if (m_doc.Layout(ListGroup::Diar).filterShown != 1)
        return QString();
    if (m_doc.m_pFrame)
        m_doc.m_pFrame->ShowControlBar(FrameBar::DiarTreeBar, true);
    if (CMainFrame* frame = CMainFrame::Get())
        if (auto* bar = dynamic_cast<CDiarBar*>(frame->FilterBarWidget(FrameBar::DiarTreeBar)))
            bar->ShowValues(m_doc.ListFilter(ViewKind::DiarTree).barValues);
    // The week is the grid's own: the filter's dates bound nothing here.
    std::array<int, PlanningFilter::Count> values{};
    // Works on a copy, because the same stored dates still bound the planning list.
    std::copy_n(m_doc.ListFilter(ViewKind::DiarTree).barValues.begin(), PlanningFilter::Count,
                values.begin());
    // A status other than 0 means no bound, so both dates drop out of the condition.
    values[PlanningFilter::FromStatus] = values[PlanningFilter::ToStatus] = 2;
    return PlanningFilter::Condition(values, true).trimmed();
}

// Sets the bare expression only; the callers append " ASC " or " DESC " afterwards.
void CDiarGrid::SetOrderBy(int kind)
{
    m_query.m_strOrderBy = CDiarView::SortExpressionOf(kind);
}

// Runs once, from the first Refresh, and needs the layout table ready. m_mapColumns takes the
// kinds with a positive order, sorted by it: orders 2, 0, 1 for kinds 0, 1, 2 give the map {2, 0},
// so kind 2 stands first and kind 1 is hidden.
void CDiarGrid::BuildColumns()
{
    const std::span<ColumnEntry> table = Columns();
    m_mapColumns.clear();
    for (int i = 0; i < static_cast<int>(table.size()); ++i)
        if (table[size_t(i)].order > 0)
            m_mapColumns.push_back(i);
    // By display position; a gap or a repeated position still gives one column each.
    std::stable_sort(m_mapColumns.begin(), m_mapColumns.end(),
                     [&table](int a, int b) { return table[size_t(a)].order < table[size_t(b)].order; });
    auto* header = new CSortHeaderCtrl(this);
    header->setSectionsClickable(true);
    header->setSectionsMovable(false);
    header->setStretchLastSection(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SetHeaderCtrl(header);
    // The day rows' captions stand in the first column: it is kept wide enough
    // to read them whole beside the tree's box and picture.
    const int dayWidth =
        fontMetrics().horizontalAdvance(QStringLiteral("Štvrtok 00.00.0000 (000 - záznamov)")) +
        3 * m_cxImage + 16;
    for (int p = 0; p < static_cast<int>(m_mapColumns.size()); ++p) {
        const ColumnEntry& e = table[size_t(m_mapColumns[size_t(p)])];
        // A width never chosen is the one the planning list shows for it.
        const int width = e.width > 0 ? e.width : header->HeadingWidth(e.caption, viewport()->width());
        InsertColumn(p, e.caption, Qt::AlignLeft, p == 0 ? std::max(width, dayWidth) : width);
    }
    // Restores the stored sort: flag 1 is ascending, any other non-zero flag descending. Should
    // several columns carry a flag, the last one in display order wins, since each overwrites the
    // one before.
    for (int p = 0; p < static_cast<int>(m_mapColumns.size()); ++p) {
        const int kind = m_mapColumns[size_t(p)];
        const int flag = table[size_t(kind)].flag;
        if (flag == 0 || CDiarView::SortExpressionOf(kind).isEmpty())
            continue;
        SetOrderBy(kind);
        m_query.m_strOrderBy += flag == 1 ? QStringLiteral(" ASC ") : QStringLiteral(" DESC ");
        m_nSortColumn = p;
        m_bAscending = flag == 1;
    }
    header->SetSortColumn(m_nSortColumn, m_bAscending);
    connect(header, &QHeaderView::sectionClicked, this, &CDiarGrid::OnColumnClick);
    // Connected after the columns are inserted, so the widths worked out above, including the
    // widened first column, are not stored as if the user had chosen them.
    connect(header, &QHeaderView::sectionResized, this,
            [this](int p, int, int width) { OnHeaderResized(p, width); });
    m_bColumnsBuilt = true;
    // Only notes that a stored search exists. It is not applied here; m_bSearchOn stays false
    // until ToggleFilter or Find turns it on.
    m_bHasSearch = !m_doc.ListFilter(ViewKind::DiarTree).search.isEmpty();
}

// The order matters: FillDay reads m_strFilter, m_mapColumns and the query's sort order, so all
// three must be ready before FillWeek. The rows are deleted first, so node pointers taken before
// this call are no longer valid after it.
void CDiarGrid::Refresh(long selectId)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DeleteAllItems();
    m_strFilter = BarCondition();
    const QDate monday = WeekMonday(m_date);
    // With Monday 4 March 2024 the range runs from 4 March 0:00:00 to 10 March 23:59:59. FillDay
    // narrows it to one day, while UpdateCount and the report use it as it stands.
    m_strFilter = AndPart(m_strFilter, DayRange(monday, monday.addDays(6)));
    // Items whose new dialogs were never saved are nobody's yet.
    m_strFilter = AndPart(m_strFilter, UnmarkedRowsCondition(QStringLiteral("Diar.ID")));
    if (!m_bColumnsBuilt)
        BuildColumns();
    FillWeek(monday, selectId, [](int day, const QDate& date, int count) {
        return FormatC(QStringLiteral("%s %s (%d - záznamov)"),
                       {DayName(day), CellFormat::DateFourDigitYear(date), count});
    });
    UpdateCount();
    QApplication::restoreOverrideCursor();
}

// Runs one query for the day, adds a row per record under the day's node and returns how many were
// added. `found` is set only when a record matches selectId and is otherwise left alone. After a
// failed read the rows already added stay, and the count covers them.
int CDiarGrid::FillDay(CTreeGridNode* day, const QDate& date, long selectId, CTreeGridNode*& found)
{
    m_query.Close();
    m_query.m_strWhere = AndPart(AndSearch(DayRange(date, date), m_strSearch), m_strFilter);
    int count = 0;
    // Tracks the source line of the running database call for the error box. The offsets count
    // lines, so one inserted between this line and Open, or between the next assignment and the
    // loop, needs its offset changed.
    int line = __LINE__ + 2;
    try {
        m_query.Open(m_doc.m_session, &m_doc.m_propsRowset);
        line = __LINE__ + 1;
        for (long hr = m_query.MoveNext(); hr == S_OK; hr = m_query.MoveNext()) {
            QStringList texts;
            // The texts follow the display order, while FieldTextOf takes the column kind.
            for (int kind : m_mapColumns)
                texts << CDiarView::FieldTextOf(m_query, kind);
            // A null type is passed on as 0 rather than as whatever the accessor's field holds.
            const long typ =
                m_query.IsNull(CDiarListAccessor::colID_UdalostTyp) ? 0 : m_query.m_ID_UdalostTyp;
            CTreeGridNode* node = AddItemRow(day, m_query.m_ID, typ, texts);
            if (selectId != 0 && m_query.m_ID == selectId)
                found = node;
            ++count;
        }
    } catch (const CAppError& e) {
        ShowErrorBox(this, e.Description(), kSource, line);
    }
    // Stands after the catch, so the query is closed for the next day on both paths.
    m_query.Close();
    return count;
}

// Counts by SQL and not by rows: first all saved items, then those that pass the search, the bar
// and the week. With 12 of 340 the text ends in "12/340". After an error the old text and the
// has-items flag stay.
void CDiarGrid::UpdateCount()
{
    const QString condition = AndPart(AndSearch(QString(), m_strSearch), m_strFilter);
    long all = 0;
    long shown = 0;
    try {
        QueryScalar(DbType::I4, &all, m_doc.m_session,
                    QStringLiteral("SELECT COUNT(*) FROM Diar WHERE ") +
                        UnmarkedRowsCondition(QStringLiteral("Diar.ID")));
        shown = all;
        if (!condition.isEmpty())
            QueryScalar(DbType::I4, &shown, m_doc.m_session,
                        QStringLiteral("SELECT COUNT(*) FROM Diar WHERE ") + condition);
    } catch (const CAppError& e) {
        ShowErrorBox(this, e.Description(), kSource, __LINE__);
        return;
    }
    m_strCountText = FormatC(QStringLiteral("Počet položiek : %ld/%ld"), {qint64(shown), qint64(all)});
    // The pane belongs to the frame's current right view, so the grid writes to it only while it
    // sits inside that view.
    if (CMainFrame* frame = CMainFrame::Get();
        frame && frame->RightView() && frame->RightView()->isAncestorOf(this))
        frame->SetPaneText(1, m_strCountText);
    m_doc.m_bListHasItems[size_t(CTessaroDoc::ListFlagIndex(ViewKind::DiarTree))] = shown > 0 ? 1 : 0;
}

void CDiarGrid::OnColumnClick(int p)
{
    if (p < 0 || p >= static_cast<int>(m_mapColumns.size()))
        return;
    const std::span<ColumnEntry> table = Columns();
    // p is a display position, whereas the table and the sort expressions go by kind, so every
    // access passes through m_mapColumns.
    const int kind = m_mapColumns[size_t(p)];
    // The case file has no sort expression: its heading does not sort.
    if (CDiarView::SortExpressionOf(kind).isEmpty())
        return;
    if (p == m_nSortColumn) {
        m_bAscending = !m_bAscending;
    } else {
        // The old column loses its flag, so that BuildColumns does not find two sorted columns
        // when a later grid reads the table.
        if (m_nSortColumn >= 0 && m_nSortColumn < static_cast<int>(m_mapColumns.size()))
            table[size_t(m_mapColumns[size_t(m_nSortColumn)])].flag = 0;
        m_nSortColumn = p;
        m_bAscending = true;
    }
    // Written into the document's table, so the choice outlives this grid. A second click on an
    // ascending column turns flag 1 into 2.
    table[size_t(kind)].flag = m_bAscending ? 1 : 2;
    SetOrderBy(kind);
    m_query.m_strOrderBy += m_bAscending ? QStringLiteral(" ASC ") : QStringLiteral(" DESC ");
    if (auto* header = dynamic_cast<CSortHeaderCtrl*>(GetHeaderCtrl()))
        header->SetSortColumn(m_nSortColumn, m_bAscending);
    Refresh(0);
}

void CDiarGrid::OnHeaderResized(int p, int width)
{
    // Columns() is a span over the document's layout, so the width is stored there directly.
    if (p >= 0 && p < static_cast<int>(m_mapColumns.size()))
        Columns()[size_t(m_mapColumns[size_t(p)])].width = width;
}

void CDiarGrid::ToggleFilter()
{
    if (!m_bHasSearch)
        return;
    // Switching off puts the applied text back into the document before clearing it here;
    // switching on reads it from there again. m_bHasSearch stays true both ways.
    if (m_bSearchOn) {
        m_doc.ListFilter(ViewKind::DiarTree).search = m_strSearch;
        m_strSearch.clear();
    } else {
        m_strSearch = m_doc.ListFilter(ViewKind::DiarTree).search;
    }
    m_bSearchOn = !m_bSearchOn;
    Refresh(0);
}

void CDiarGrid::Find()
{
    const CSubsystemRegistry::SearchDialogFn* run =
        CSubsystemRegistry::Instance().SearchDialog(ViewKind::DiarTree);
    if (!run)
        return;
    // The dialog works on a copy: Cancel leaves the applied search as it was.
    QString condition = m_doc.ListFilter(ViewKind::DiarTree).search;
    // Goes in as whether a search exists and comes back as whether the dialog's condition holds
    // anything. A result other than 1 leaves before any member is changed.
    int notEmpty = m_bHasSearch ? 1 : 0;
    if ((*run)(m_doc, this, condition, notEmpty) != 1)
        return;
    m_bHasSearch = notEmpty != 0;
    m_strSearch = m_bHasSearch ? condition : QString();
    m_bSearchOn = m_bHasSearch;
    m_doc.ListFilter(ViewKind::DiarTree).search = m_strSearch;
    // Also when the search came out empty: the grid must drop the old one.
    Refresh(0);
}

void CDiarGrid::FindByPrefix(const QString& text)
{
    const int before = GetSelectedRow();
    if (before >= 0)
        SetItemState(before, 0, kSelected | kFocused);
    const int column = m_nSortColumn >= 0 ? m_nSortColumn : 0;
    // Day rows are scanned as well. While the first column is the one searched, "štv" can stop at
    // the day caption "Štvrtok ...", as case is ignored.
    for (int row = 0; row < GetItemCount(); ++row)
        if (GetItemText(row, column).startsWith(text, Qt::CaseInsensitive)) {
            SelectRow(row);
            return;
        }
    if (before >= 0)
        SelectRow(before);
}

void CDiarGrid::OnChange()
{
    CTreeGridNode* node = SelectedItemNode();
    if (!node)
        return;
    // Copied before the dialog runs, because Refresh deletes the rows and the node with them.
    const long id = node->m_pItem->m_nID;
    CDiaryDlg dlg(m_doc, this);
    if (dlg.RunById(id))
        Refresh(id);
    if (!hasFocus())
        setFocus(Qt::OtherFocusReason);
}

void CDiarGrid::OnDelete(const std::function<bool()>& ask)
{
    const CTreeGridNode* node = SelectedItemNode();
    const long id = node ? node->m_pItem->m_nID : 0;
    // The item takes only the sub-items that hung on it when the user was asked.
    CCascadeDeleter deleter(m_doc, PlanningItemCascade());
    if (id != 0)
        deleter.NoteAsked({id});
    // The question is put even when a day row is selected; the test on id then ends the command
    // without deleting.
    if (!ask() || id == 0)
        return;
    if (deleter.DeleteRecord(id))
        Refresh(0);
}

void CDiarGrid::Print()
{
    RunPrintCommand(m_doc, kDiarReportRegister, [this](const ReportChoice& choice) {
        // A report of the selected item prints nothing for the week.
        if (choice.nDruh == 0)
            PrintReport(choice.strSubor, choice.dtOd, choice.dtDo);
    });
}

void CDiarGrid::PrintReport(const QString& file, const COleDate& from, const COleDate& to)
{
    // The shown week under the planning filter; the search is not the report's.
    const ListReportScope week{
        .owner = this, .doc = &m_doc, .where = m_strFilter, .orderBy = m_query.m_strOrderBy, .source = kSource};
    RunDiarListReport(week.Within(QStringLiteral("Diar.Zaciatok"), from, to), file);
}

void CDiarGrid::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        OnChange();
        e->accept();
        return;
    }
    CDiarWeekGrid::keyPressEvent(e);
}

void CDiarGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The base class handles the event first, since OnChange works on the selected row. The hit
    // test keeps a double click below the last row from opening an item.
    CDiarWeekGrid::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton && HitTest(e->position().toPoint()).nItem >= 0)
        OnChange();
}

// ---- the view ----

CDiarTree::CDiarTree(CTessaroDoc& doc, QWidget* parent) : QWidget(parent), m_grid(new CDiarGrid(doc, this))
{
    setObjectName(QStringLiteral("CDiarTree"));
    m_grid->setObjectName(QStringLiteral("256"));
    m_grid->show();
}

void CDiarTree::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The grid's border lies outside the view.
    m_grid->setGeometry(-1, -1, width() + 2, height() + 2);
}

void CDiarTree::OnUpdate(const CUpdateHint& hint)
{
    m_grid->Refresh(hint.m_kind == CUpdateHint::SelectDiarItem ? hint.m_nID : 0);
}

int CDiarTree::MoveToItem(int index)
{
    // A negative index stands for the selected row. The method only checks the row and returns it,
    // or -1 when it is out of range; the selection does not move.
    const int row = index < 0 ? m_grid->GetSelectedRow() : index;
    return row >= 0 && row < m_grid->GetItemCount() ? row : -1;
}

long CDiarTree::CurrentRecordId() const
{
    const CTreeGridNode* node = m_grid->GetRowNode(m_grid->GetSelectedRow());
    // A day row has no item, so it reports 0, the same as no selection.
    return node && node->m_pItem ? node->m_pItem->m_nID : 0;
}

bool CDiarTree::CanPrint() const
{
    return FindPrintJobDialog() != nullptr;
}

int CDiarTree::GetSelectedCount() const
{
    return m_grid->GetSelectedRow() >= 0 ? 1 : 0;
}

namespace {

long NewWeekItem(CTessaroDoc& doc, int)
{
    // The new item's ID: the week grid selects it after its refill.
    CDiaryDlg dlg(doc);
    // A saved item returns at least 1, which leaves 0 to mean that the dialog was not saved.
    return dlg.RunNew() ? std::max(dlg.m_nId, 1L) : 0;
}

} // namespace

RecordHandlers DiarTreeHandlers()
{
    RecordHandlers h;
    h.newRecord = &NewWeekItem;
    h.showRecord = [](CTessaroDoc&, IRecordListView& view) -> std::optional<CUpdateHint> {
        if (auto* tree = dynamic_cast<CDiarTree*>(&view))
            tree->Grid().OnChange();
        // No hint is returned, as OnChange has already refreshed the grid if the dialog reported a
        // change.
        return std::nullopt;
    };
    h.deleteSelectedItem = [](CTessaroDoc&, IRecordListView& view, const std::function<bool()>& ask) {
        if (auto* tree = dynamic_cast<CDiarTree*>(&view))
            tree->Grid().OnDelete(ask);
    };
    return h;
}
