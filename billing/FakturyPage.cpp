/*
 * Lists the invoices of the current case file and hands creating, editing and deleting to the
 * invoice dialog. The query member feeds everything: opening it sets the filter for this page's
 * kinds, cells are formatted from its current row, and an action moves it to the selected row to
 * learn the invoice's ID. After a dialog reports success the list is read again, the selection is
 * set anew and the page's buttons are refreshed; a cancelled action leaves the list alone.
 */
#include "billing/FakturyPage.h"

#include "billing/FaktDruhDlg.h"
#include "billing/FakturaDlg.h"
#include "billing/FakturyView.h"
#include "controls/OwnerDrawListCtrl.h"
#include "core/NewRows.h"
#include "core/SqlHelpers.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "frame/RecordDlg.h"
#include "platform/ui/MessageService.h"

namespace {

constexpr const char* kSource = "FakturyPage";

struct Column
{
    ListPageColumn column;
    // List position and field number part from the fourth column on: position 3 shows field 4 and
    // position 4 shows field 7.
    int field; // the invoice list's column shown
    bool right;
};
// Room for a whole period ("01.01.2005-31.01.2005") and a whole date.
const Column kColumns[] = {
    {{"Číslo", 0.18}, 0, false},     {{"Obdobie", 0.29}, 1, false},  {{"K úhrade[Sk]", 0.17}, 2, true},
    {{"Splatnosť", 0.16}, 4, false}, {{"Uhradené[Sk]", 0}, 7, true},
};
// Columns() returns a run of bare ListPageColumn, which the wider Column entries cannot form. A
// column added to kColumns has to be added here too.
const ListPageColumn kListColumns[] = {kColumns[0].column, kColumns[1].column, kColumns[2].column,
                                       kColumns[3].column, kColumns[4].column};

// No is the default button, so Enter alone declines, and an answer other than Yes counts as No.
bool Confirm(QWidget* owner, const char* question)
{
    return AppMessageBox(owner, QString::fromUtf8(question), AppTitle(),
                         mb::YESNO | mb::ICONQUESTION | mb::DEFBUTTON2) == mb::IDYES;
}

} // namespace

CFakturyPage::CFakturyPage(CTessaroDoc& doc, bool trovy, QWidget* parent)
    : CListPageDlg(doc, kSource, parent), bTrovy(trovy)
{
    // Enter opens the selected invoice; Escape closes the owner dialog.
    KeepKeys(KeepEnter);
}

CFakturyPage::~CFakturyPage()
{
    m_query.Close();
}

bool CFakturyPage::OnInitDialog()
{
    // Comes first because the loop replaces columns that must already be in the list. Deleting and
    // inserting at the same index, 2 and then 4, keeps the positions CellText relies on.
    CListPageDlg::OnInitDialog();
    // The amounts read right-aligned.
    for (int c = 0; c < static_cast<int>(std::size(kColumns)); ++c) {
        if (!kColumns[c].right)
            continue;
        List()->DeleteColumn(c);
        List()->InsertColumn(c, QString::fromUtf8(kColumns[c].column.caption), LVCFMT_RIGHT);
    }
    List()->RedrawVisibleItems();
    return true;
}

std::span<const ListPageColumn> CFakturyPage::Columns() const
{
    return kListColumns;
}

// The single ? takes the ID of the current case. A row whose ID_Druh is NULL meets neither
// comparison with 3, so it shows on neither page.
void CFakturyPage::OpenQuery()
{
    m_query.Close();
    // An invoice whose new dialog has not issued it is not one of the case's yet.
    m_query.m_strWhere = (bTrovy ? QStringLiteral("Faktura.ID_Spis = ? AND Faktura.ID_Druh = 3 AND ")
                                 : QStringLiteral("Faktura.ID_Spis = ? AND Faktura.ID_Druh <> 3 AND ")) +
                         UnmarkedRowsCondition(QStringLiteral("Faktura.ID"));
    m_query.SetParameters({IdParam(Doc().m_Context[OwnerLinkIds::CurrentSpisId])});
    m_query.m_strOrderBy = QStringLiteral("Faktura.Vystavene DESC");
    m_query.Open(Doc().m_session, Doc().m_propsRowset);
}

QString CFakturyPage::CellText(int column)
{
    return CFakturyView::FieldTextOf(m_query, kColumns[column].field);
}

// Searches by moving the query itself, which is left on the match. A row that cannot be fetched is
// passed over.
bool CFakturyPage::SelectInvoice(long id)
{
    const int rows = List()->GetItemCount();
    for (int row = 0; row < rows; ++row) {
        if (m_query.MoveToRow(row) == S_OK && m_query.m_ID == id) {
            SelectRow(row);
            return true;
        }
    }
    return false;
}

// Works by position, not by ID. With five rows, deleting row 2 selects the one that moved up into
// its place; deleting row 4 leaves four, so 4 < 4 fails and a selection left after the reload is
// cleared.
void CFakturyPage::RefreshAt(int row)
{
    Reload();
    // A row past the end (the last one deleted) leaves nothing selected.
    if (row < List()->GetItemCount())
        SelectRow(row);
    else if (const int selected = SelectedRow(); selected >= 0)
        List()->SetItemState(selected, 0, LVIS_SELECTED | LVIS_FOCUSED);
    PostUpdatePageButtons(this);
}

void CFakturyPage::OnNew()
{
    int druh = DruhTrovy;
    if (!bTrovy) {
        CFaktDruhDlg chooser(this);
        if (chooser.DoModal() != mb::IDOK || chooser.m_nIndex < 0)
            return;
        // The index counts from 0 and the kinds from 1: index 1 gives kind 2.
        druh = chooser.m_nIndex + 1;
    }
    long id = 0;
    {
        // The braces end the dialog before the list is read again; only the ID outlives it.
        CFakturaDlg dlg(Doc(), this);
        if (!dlg.ForKind(druh).RunNew())
            return;
        id = dlg.RecordId();
    }
    Reload();
    SelectInvoice(id);
    PostUpdatePageButtons(this);
}

void CFakturyPage::OnChange()
{
    const int row = SelectedRow();
    if (row < 0 || m_query.MoveToRow(row) != S_OK)
        return;
    // Copied out because m_ID follows the query's current row, and the reload changes that.
    const long id = m_query.m_ID;
    CFakturaDlg dlg(Doc(), this);
    if (dlg.RunById(id))
        RefreshAt(row);
}

void CFakturyPage::OnDelete()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    if (!Confirm(this, "Zrušiť položku?  ") || !Confirm(this, "Určite zrušiť položku?  "))
        return;
    // Reached only after two answers of Yes, the second asked only if the first was given. The
    // dialog object then deletes by ID; the page runs no delete statement of its own.
    if (m_query.MoveToRow(row) != S_OK)
        return;
    const long id = m_query.m_ID;
    CFakturaDlg dlg(Doc(), this);
    if (dlg.DeleteRecord(id))
        RefreshAt(row);
}
