/*
 * Drives a record list whose rows are narrowed by a stored search and a filter bar, and which can
 * be exported to a workbook or printed. What differs between lists comes from the ListKind entry
 * of the view kind and from the virtuals that derived lists override. The applied search lives in
 * m_strSearch and the bar's part in m_strFilter; Find, ToggleFilter and the two found-set commands
 * change the search and its copy in the document. ListCondition composes both into the WHERE, and
 * Export composes the same two strings again. The search members must therefore be set before a
 * requery.
 */
#include "frame/RecordListView.h"

#include "controls/WaitCursor.h"
#include "core/ListKinds.h"
#include "core/NewRows.h"
#include "core/ReportTemplate.h"
#include "core/SubsystemRegistry.h"
#include "frame/ColumnChooserDlg.h"
#include "frame/ExcelExport.h"
#include "frame/MainFrame.h"
#include "frame/MenuTable.h"
#include "platform/db/DbError.h"
#include "platform/db/Rowset.h"
#include "platform/sys/AppError.h"
#include "platform/sys/Format.h"
#include "platform/sys/TextUtil.h"
#include "platform/ui/MessageService.h"
#include "resources/CommandIds.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>

#include <algorithm>

namespace {

// The constructor registers each of these two ids twice, once for its handler and once for its
// enabled state, so both registrations have to use the same number.
constexpr unsigned kAddToFound = 32819;
constexpr unsigned kExcludeFromFound = 32820;
constexpr unsigned kRowMenu = 215;

// Forwards each call to the CExcelExport it owns. Export sees only IExportSheet, so an override of
// StartExport can supply another target without any change to the export code.
class CExcelSheet : public IExportSheet
{
public:
    void SetTitle(const QString& text) override { m_excel.SetTitle(text); }
    void SetHeader(const QString& text, bool first) override { m_excel.SetHeader(text, first); }
    void SetCell(const QString& text, long row, bool first, SheetValue value) override
    {
        m_excel.SetCell(text, row, first, value);
    }
    void AutoFit() override { m_excel.AutoFit(); }
    void Show() override { m_excel.Show(); }

private:
    CExcelExport m_excel;
};

} // namespace

CRecordListView::CRecordListView(CTessaroDoc& doc, int nViewKind, QWidget* pParent)
    : CListViewEx(doc, nViewKind, pParent)
{
    connect(this, &COwnerDrawListCtrl::RClick, this, &CRecordListView::OnRClick);
    OnCommand(kAddToFound, [this] { OnAddToFound(); });
    OnCommand(kExcludeFromFound, [this] { OnExcludeFromFound(); });
    // Adding belongs to a search that is off, excluding to one that is on.
    CCmdTarget::OnUpdate(kAddToFound, [this](CCmdUI& ui) { ui.Enable(!m_bSearchOn && GetItemCount() > 0); });
    CCmdTarget::OnUpdate(kExcludeFromFound,
                         [this](CCmdUI& ui) { ui.Enable(m_bSearchOn && GetItemCount() > 0); });
}

CRecordListView::~CRecordListView()
{
    // The bars are seen only with their list; a search that was on comes back
    // stored but off with the next view.
    CTessaroDoc& doc = GetDocument();
    const ListKindDef& def = ListKind(GetViewKind());
    if (def.statusBar != FrameBar::Count && doc.m_pFrame)
        doc.m_pFrame->ShowControlBar(def.statusBar, false);
    // With a user ID of 0 the destructor stops here: the filter bar is left as it is and the
    // search is not written back.
    if (doc.m_nUserID == 0)
        return;
    if (def.filterBar != FrameBar::Count && doc.m_pFrame)
        doc.m_pFrame->ShowControlBar(def.filterBar, false);
    // Only a search that is on is written back. While it is off m_strSearch is empty, and storing
    // it would wipe the condition kept in the document.
    if (QString* stored = StoredSearch(); stored && m_bSearchOn)
        *stored = m_strSearch;
}

// The pointer leads into the document's own filter state, so writing through it changes what the
// next view of this kind finds. A negative stateKind means the kind keeps no search; callers must
// test for null.
QString* CRecordListView::StoredSearch() const
{
    const ListKindDef& def = ListKind(GetViewKind());
    return def.stateKind >= 0 ? &GetDocument().ListFilter(def.stateKind).search : nullptr;
}

QWidget* CRecordListView::FilterBarWidget() const
{
    const ListKindDef& def = ListKind(GetViewKind());
    CMainFrame* frame = CMainFrame::Get();
    return frame && def.filterBar != FrameBar::Count ? frame->FilterBarWidget(def.filterBar) : nullptr;
}

QStringList CRecordListView::ConditionParts(const QString& strSearch, const QString& strBar) const
{
    // Unset parts are left out, so a caller that joins the list with AND gets no empty operand.
    QStringList parts;
    for (const QString& part :
         {strSearch, strBar, QString::fromLatin1(ListKind(GetViewKind()).kindCondition)})
        if (!part.isEmpty())
            parts << part;
    return parts;
}

void CRecordListView::ShowStatusTexts(std::span<const int> labelIds, std::span<const QString> texts)
{
    CMainFrame* frame = CMainFrame::Get();
    // The labels belong to the main window and are shared; a view that is not its current list
    // must not overwrite them.
    if (!frame || frame->RightView() != this)
        return;
    // Stops at the shorter of the two spans, and an id without a label is skipped.
    for (size_t i = 0; i < labelIds.size() && i < texts.size(); ++i)
        if (QLabel* label = frame->StatusValue(labelIds[i]))
            label->setText(texts[i]);
}

// The span refers to the document's layout rather than to a copy, and is empty when the kind has
// no list group.
std::span<ColumnEntry> CRecordListView::ExportTable() const
{
    const ListGroupDef* group = ListGroupOf(ListKind(GetViewKind()).group);
    return group ? std::span<ColumnEntry>(GetDocument().Layout(ListKind(GetViewKind()).group).exportColumns)
                 : std::span<ColumnEntry>();
}

void CRecordListView::OnInitialUpdate()
{
    CTessaroDoc& doc = GetDocument();
    const ListKindDef& def = ListKind(GetViewKind());
    // Shown by their flags; a clear flag leaves the bar as it is.
    if (const int* flag = doc.BarFlag(def.statusBar); flag && *flag == 1 && doc.m_pFrame)
        doc.m_pFrame->ShowControlBar(def.statusBar, true);
    if (def.filterBar != FrameBar::Count && doc.Layout(def.group).filterShown == 1 && doc.m_pFrame)
        doc.m_pFrame->ShowControlBar(def.filterBar, true);
    CListViewEx::OnInitialUpdate();
    const QString* stored = StoredSearch();
    // Only the existence of a stored search is noted. Its text reaches m_strSearch when
    // ToggleFilter switches it on.
    m_bHasSearch = stored && !stored->isEmpty();
    m_bSearchOn = false;
    m_strSearch.clear();
}

QString CRecordListView::ListCondition()
{
    const ListKindDef& def = ListKind(GetViewKind());
    // Cleared first, so a bar that is hidden contributes nothing, even if it filtered the previous
    // requery.
    m_strFilter.clear();
    if (def.filterBar != FrameBar::Count && GetDocument().Layout(def.group).filterShown == 1)
        m_strFilter = BuildBarCondition();
    return WithoutNewRows(ComposeCondition(m_strSearch, m_strFilter));
}

QString CRecordListView::WithoutNewRows(const QString& condition) const
{
    // The rows of new-record dialogs that were never saved are nobody's records yet.
    const QString id = IdColumn();
    // A list that names no ID column cannot tell unsaved rows apart, so its condition passes
    // through unchanged.
    return id.isEmpty() ? condition : JoinConditions(condition, UnmarkedRowsCondition(id));
}

// A changed condition gives a different set of rows, so the selection restarts at row 0; an empty
// result selects nothing.
void CRecordListView::RequeryFromTop()
{
    Requery();
    if (GetItemCount() > 0)
        SelectListItem(*this, 0);
}

bool CRecordListView::CanPrint() const
{
    return ListKind(GetViewKind()).reportRegister != 0 && FindPrintJobDialog() != nullptr;
}

void CRecordListView::Print()
{
    const int nRegister = ListKind(GetViewKind()).reportRegister;
    if (nRegister == 0)
        return;
    // Kind 0 prints the whole list and kind 1 the selected row; any other value prints nothing.
    RunPrintCommand(GetDocument(), nRegister, [this](const ReportChoice& choice) {
        if (choice.nDruh == 0)
            PrintReport(choice.strSubor, choice.dtOd, choice.dtDo);
        else if (choice.nDruh == 1)
            PrintSelectedReport(choice.strSubor, choice.dtOd, choice.dtDo);
    });
}

QString CRecordListView::ExportTitle() const
{
    const char* title = ListKind(GetViewKind()).exportTitle;
    return title ? QString::fromUtf8(title) : QString();
}

void CRecordListView::Find()
{
    const CSubsystemRegistry::SearchDialogFn* run =
        CSubsystemRegistry::Instance().SearchDialog(GetViewKind());
    QString* stored = StoredSearch();
    if (!run || !stored)
        return;
    // The dialog works on a copy: a cancelled search leaves the applied
    // condition as it was (empty while the search is off).
    QString condition = *stored;
    // Goes in as whether a search exists and comes back as whether one remains. If the dialog
    // returns 1 with this at 0, the list is requeried unfiltered and the stored text is emptied.
    int notEmpty = m_bHasSearch ? 1 : 0;
    if ((*run)(GetDocument(), this, condition, notEmpty) != 1)
        return;
    m_bHasSearch = notEmpty != 0;
    m_strSearch = m_bHasSearch ? condition : QString();
    // The requery builds its WHERE from m_strSearch, so the new condition has to be in place by
    // now.
    RequeryFromTop();
    m_bSearchOn = m_bHasSearch;
    *stored = m_strSearch;
}

void CRecordListView::ToggleFilter()
{
    QString* stored = StoredSearch();
    if (!m_bHasSearch || !stored)
        return;
    // Switching off saves the text before clearing it, since the document then holds the only
    // copy; switching on takes it back from there.
    if (m_bSearchOn) {
        *stored = m_strSearch;
        m_strSearch.clear();
    } else {
        m_strSearch = *stored;
    }
    m_bSearchOn = !m_bSearchOn;
    RequeryFromTop();
}

// The column name is already in both patterns, which leaves %ld for the ID. With rows 5, 8 and 9
// selected, " (Partner.ID IN (%ld" grows to " (Partner.ID IN (5, 8, 9)) "; with only row 5 the
// other pattern gives " (Partner.ID = 5) ". An empty selection gives an empty string, on which
// both callers stop.
QString CRecordListView::SelectedIdsCondition(const QString& one, const QString& many)
{
    std::vector<long> ids;
    // CurrentRecordId reads the row last moved to, so each ID is taken before the next move.
    for (int row = MoveToItem(-1); row >= 0; row = MoveToNextSelected())
        ids.push_back(CurrentRecordId());
    if (ids.empty())
        return QString();
    if (ids.size() == 1)
        return FormatC(one, {qint64(ids.front())});
    QString text = FormatC(many, {qint64(ids.front())});
    for (size_t i = 1; i < ids.size(); ++i)
        text += FormatC(QStringLiteral(", %ld"), {qint64(ids[i])});
    return text + QStringLiteral(")) ");
}

void CRecordListView::OnAddToFound()
{
    QString* stored = StoredSearch();
    const QString id = IdColumn();
    if (m_bSearchOn || !stored || id.isEmpty())
        return;
    const QString cond =
        SelectedIdsCondition(QStringLiteral(" (%1 = %ld) ").arg(id), QStringLiteral(" (%1 IN (%ld").arg(id));
    if (cond.isEmpty())
        return;
    *stored = m_bHasSearch ? QStringLiteral("(") + *stored + QStringLiteral(") OR ") + cond : cond;
    // From now on ToggleFilter accepts the condition, even if these rows are all it holds.
    m_bHasSearch = true;
}

void CRecordListView::OnExcludeFromFound()
{
    QString* stored = StoredSearch();
    const QString id = IdColumn();
    if (!m_bSearchOn || !stored || id.isEmpty())
        return;
    const QString cond = SelectedIdsCondition(QStringLiteral(" (%1 <> %ld) ").arg(id),
                                              QStringLiteral(" (%1 NOT IN (%ld").arg(id));
    if (cond.isEmpty())
        return;
    // The parentheses keep an OR inside the old search from binding wrongly: "A OR B" without row
    // 5 becomes "(A OR B) AND  (Partner.ID <> 5) ".
    m_strSearch = QStringLiteral("(") + m_strSearch + QStringLiteral(") AND ") + cond;
    *stored = m_strSearch;
    ApplyUpdateHint(UpdateHint::Deleted);
}

void CRecordListView::OnRClick(int nItem, const QPoint& ptGlobal)
{
    if (nItem < 0 || GetItemCount() == 0)
        return;
    if (m_pContextMenu)
        m_pContextMenu->deleteLater();
    m_pContextMenu = BuildPopupMenu(kRowMenu, this, CCommandRouter::Instance());
    if (!m_pContextMenu)
        return;
    QMenu* menu = m_pContextMenu;
    // popup() returns at once, so the menu has to outlive this function and is released when it
    // hides. The captured pointer is compared first because a second right click may already have
    // put a newer menu into the member. Deletion is deferred because the menu is still emitting
    // this signal.
    connect(menu, &QMenu::aboutToHide, this, [this, menu] {
        if (m_pContextMenu == menu)
            m_pContextMenu = nullptr;
        menu->deleteLater();
    });
    menu->popup(ptGlobal);
}

std::unique_ptr<IExportSheet> CRecordListView::StartExport()
{
    return std::make_unique<CExcelSheet>();
}

bool CRecordListView::RunExportChooser()
{
    return CLayoutChooserDlg::Run(GetDocument(), ListKind(GetViewKind()).group, CLayoutChooserDlg::Export,
                                  this);
}

void CRecordListView::Export()
{
    if (!RunExportChooser())
        return;
    CWaitCursor wait;
    std::unique_ptr<IExportSheet> sheet = StartExport();
    // Taken after the chooser has closed, so the choices just made there are in effect.
    const std::span<ColumnEntry> table = ExportTable();
    std::vector<int> fields;
    // An order of 0 or less leaves the column out. Orders 2, 0, 1 collect the indexes 0 and 2,
    // which the sort below turns into 2, 0.
    for (int i = 0; i < static_cast<int>(table.size()); ++i)
        if (table[static_cast<size_t>(i)].order > 0)
            fields.push_back(i);
    if (fields.empty())
        return;
    // A stable sort keeps columns with equal orders in table order.
    std::stable_sort(fields.begin(), fields.end(), [&table](int a, int b) {
        return table[static_cast<size_t>(a)].order < table[static_cast<size_t>(b)].order;
    });
    try {
        // The list's rows: its search and its bar as the last requery applied them.
        CRowset* rowset = OpenExportQuery(WithoutNewRows(ComposeCondition(m_strSearch, m_strFilter)));
        if (!rowset)
            return;
        sheet->SetTitle(ExportTitle());
        for (size_t i = 0; i < fields.size(); ++i)
            sheet->SetHeader(table[static_cast<size_t>(fields[i])].caption, i == 0);
        WriteExport(*sheet, *rowset, fields);
        rowset->Close();
    } catch (const CAppError& e) {
        // A failure while opening or reading ends here, before Show is called, so a partly filled
        // workbook is not presented as a finished export.
        ShowErrorBox(this, e.m_strDescription, SourceName(), __LINE__);
        return;
    }
    sheet->AutoFit();
    sheet->Show();
}

void CRecordListView::WriteExport(IExportSheet& sheet, CRowset& rowset, const std::vector<int>& fields)
{
    // Data starts at row 5, and the counter moves on only after a row is written, so skipped rows
    // leave no gaps.
    long row = 5;
    QStringList last;
    QStringList texts;
    std::vector<SheetValue> values;
    // One kind per exported column, in the same order as the texts, so index i below serves both.
    for (int field : fields)
        values.push_back(ExportFieldValue(field));
    long hr = rowset.MoveNext();
    for (; hr == S_OK; hr = rowset.MoveNext()) {
        texts.clear();
        bool empty = true;
        for (int field : fields) {
            texts << TrimRight(ExportFieldText(field));
            empty = empty && texts.back().isEmpty();
        }
        // An empty row, or one that repeats the row written before, is left out.
        // Rows compare cell by cell: "ab" + "c" is not "a" + "bc".
        if (empty || texts == last)
            continue;
        for (qsizetype i = 0; i < texts.size(); ++i)
            sheet.SetCell(texts[i], row, i == 0, values[static_cast<size_t>(i)]);
        ++row;
        // Only written rows are remembered. For the rows "a", "a", empty, "a" just the first is
        // written, because the empty one does not reset the comparison.
        last = texts;
    }
    // The loop ends on any code but S_OK. An ordinary end of rows passes here, while a failure is
    // thrown for Export to report.
    if (Failed(hr))
        throw CAppError(hr, rowset.LastError(), QStringLiteral("SQLite"));
}
