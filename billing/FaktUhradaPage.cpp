/*
 * Lists one invoice's payments of one kind and lets the user add, change or delete them. The query
 * is filtered by the host's record ID and m_nTyp, and list rows and query rows share their
 * numbers, so a command moves the query to the selected row to learn the payment's ID. After a
 * write the list is reloaded and the selection set again. RegisterPaymentPages puts one such page
 * per kind on the invoice dialog.
 */
#include "billing/FaktUhradaPage.h"

#include "billing/FakturaDlg.h"
#include "billing/UhradaDlg.h"
#include "controls/OwnerDrawListCtrl.h"
#include "core/CellFormat.h"
#include "core/SubsystemRegistry.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "platform/sys/AppError.h"
#include "platform/sys/Format.h"
#include "platform/ui/MessageService.h"

namespace {

constexpr const char* kSource = "FaktUhradaPage";

constexpr ListPageColumn kColumns[] = {
    {"Dátum", 0.22},
    {"Čiastka", 0.28},
    {"Doklad", 0},
};

// The invoice dialog's template and the tab of each kind of row.
constexpr unsigned kInvoiceTemplate = 295;
constexpr std::pair<int, int> kTabs[] = {
    {1, UhradaPlatba},
    {2, UhradaZaloha},
};

} // namespace

CFaktUhradaPage::CFaktUhradaPage(CTessaroDoc& doc, int nTyp, QWidget* parent)
    : CListPageDlg(doc, kSource, parent), m_nTyp(nTyp), m_pHost(qobject_cast<CRecordDlg*>(parent))
{
    KeepKeys(KeepEnter);
    // A double click and Enter go through the host's "&Zmeniť...", which
    // fills the receipt block first.
    if (m_pHost) {
        // Drops the page's own handling of both signals first, so one double click or Enter does
        // not act twice.
        disconnect(List(), &COwnerDrawListCtrl::DblClk, this, nullptr);
        disconnect(List(), &COwnerDrawListCtrl::KeyDown, this, nullptr);
        connect(List(), &COwnerDrawListCtrl::DblClk, this, [this](int item) {
            if (item >= 0)
                m_pHost->OnPageChange();
        });
        connect(List(), &COwnerDrawListCtrl::KeyDown, this, [this](int key) {
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                m_pHost->OnPageChange();
        });
    }
}

CFaktUhradaPage::~CFaktUhradaPage()
{
    m_query.Close();
}

long CFaktUhradaPage::InvoiceId() const
{
    // Without a host the ID is 0, and the query then looks for payments with ID_Faktura = 0.
    return m_pHost ? m_pHost->RecordId() : 0;
}

bool CFaktUhradaPage::OnInitDialog()
{
    CListPageDlg::OnInitDialog();
    // Replaces the amount column by a right-aligned one with the same caption. It must go back to
    // place 1, because CellText picks the value by column number.
    List()->DeleteColumn(1);
    List()->InsertColumn(1, QString::fromUtf8(kColumns[1].caption), LVCFMT_RIGHT);
    List()->RedrawVisibleItems();
    return true;
}

std::span<const ListPageColumn> CFaktUhradaPage::Columns() const
{
    return kColumns;
}

CRecordDlg::ButtonStates CFaktUhradaPage::PageButtonStates() const
{
    return PaymentTabButtons(!IsEmpty());
}

void CFaktUhradaPage::OpenQuery()
{
    m_query.Close();
    m_query.m_strWhere =
        FormatC(QStringLiteral("ID_Faktura = %ld AND Typ = %d"), {qint64(InvoiceId()), m_nTyp});
    m_query.Open(Doc().m_session, Doc().m_propsRowset);
}

QString CFaktUhradaPage::CellText(int column)
{
    using C = CFakturaUhradaRecord;
    switch (column) {
    case 0:
        return CellFormat::DateFourDigitYear(m_query.m_Datum, !m_query.Known(C::colDatum));
    case 1:
        // An amount that is not known leaves the cell empty rather than showing 0.00; a known 12.5
        // shows as 12.50.
        if (m_query.Known(C::colCiastka))
            return FormatC(QStringLiteral("%.2f"), {m_query.m_Ciastka});
        break;
    case 2:
        if (m_query.Known(C::colDoklad))
            return m_query.m_Doklad;
        break;
    default:
        break;
    }
    return QString();
}

void CFaktUhradaPage::OnNew()
{
    bool written = false;
    {
        // The dialog lives in its own block, so it is destroyed before the list is reloaded.
        CUhradaDlg dlg(Doc(), InvoiceId(), m_nTyp, this);
        dlg.m_receipt = m_receipt;
        written = dlg.Edit(0);
    }
    if (!written)
        return;
    Reload();
    SelectRow(List()->GetItemCount() - 1);
    // The first payment turns an empty list into a filled one, on which PageButtonStates depends.
    // OnChange keeps the number of rows and does without this.
    PostUpdatePageButtons(this);
}

void CFaktUhradaPage::OnChange()
{
    const int row = SelectedRow();
    if (row < 0 || m_query.MoveToRow(row) != S_OK)
        return;
    const long id = m_query.m_ID;
    bool written = false;
    {
        CUhradaDlg dlg(Doc(), InvoiceId(), m_nTyp, this);
        dlg.m_receipt = m_receipt;
        written = dlg.Edit(id);
    }
    if (!written)
        return;
    Reload();
    SelectRow(row);
}

void CFaktUhradaPage::OnDelete()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    if (AppMessageBox(this, QStringLiteral("Určite zrušiť položku?  "), AppTitle(),
                      mb::YESNO | mb::ICONQUESTION | mb::DEFBUTTON2) != mb::IDYES)
        return;
    if (m_query.MoveToRow(row) != S_OK)
        return;
    // Copied while the query still stands on the row, as the query is closed before the delete.
    const long id = m_query.m_ID;
    // The page's read ends before the write: an open read would hold the file.
    m_query.Close();
    try {
        DeletePayment(Doc().m_session, id);
    } catch (const CAppError& e) {
        ShowErrorBox(this, e.Description(), kSource, __LINE__);
    }
    // Runs after a failed delete too, because the query was closed above and the list needs it
    // open again.
    Reload();
    // Selects the row above the deleted one: row 3 gives 2, row 0 passes -1.
    SelectRow(row - 1);
    PostUpdatePageButtons(this);
}

void RegisterPaymentPages(CSubsystemRegistry& reg)
{
    // Each factory keeps its typ by value, since the loop's binding is gone by the time a page is
    // made. Tab 1 gets UhradaPlatba, tab 2 UhradaZaloha.
    for (const auto& [tab, typ] : kTabs)
        reg.RegisterRecordPage(kInvoiceTemplate, tab, [typ](CTessaroDoc& doc, QWidget* parent) -> QWidget* {
            return new CFaktUhradaPage(doc, typ, parent);
        });
}
