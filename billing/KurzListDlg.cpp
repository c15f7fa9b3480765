/*
 * Lists the exchange-rate sheets and passes each change to CKurzMenaDlg. The list holds no texts:
 * it asks OnGetDispInfo, which reads them from the open m_table, so list row n must stay table row
 * n. Painting and SelectedID both move the cursor of that one table, so a row has to be positioned
 * again before its fields are used. When the sheet dialog reports a change, Reload closes the
 * table, opens it again and sets the selection anew.
 */
#include "billing/KurzListDlg.h"

#include "billing/KurzMenaDlg.h"
#include "codelists/CodeListUi.h"
#include "controls/OwnerDrawListCtrl.h"
#include "core/CellFormat.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "platform/sys/AppError.h"
#include "platform/sys/Format.h"
#include "platform/ui/MessageService.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const char kSource[] = "KurzListDlg";

} // namespace

CKurzListDlg::CKurzListDlg(CTessaroDoc& doc, QWidget* parent) : CDialog(parent), m_doc(doc)
{
    setWindowTitle(QStringLiteral("Kurz cudzej meny"));
    setObjectName(QStringLiteral("292"));

    m_list = new COwnerDrawListCtrl(this);
    m_list->setObjectName(QStringLiteral("1005"));
    m_list->SetSingleSelection(true);
    m_list->SetShowSelAlways(true);
    // Wide enough for a date and a rate of four whole digits in the list's font.
    const QFontMetrics metrics(m_list->font());
    const int dateWidth = std::max(70, metrics.horizontalAdvance(QStringLiteral("00.00.0000")) + 16);
    // The sample text has the three decimals that OnGetDispInfo prints; a longer format there
    // needs a wider sample here.
    const int rateWidth = metrics.horizontalAdvance(QStringLiteral("0000.000")) + 16;
    m_list->InsertColumn(0, QStringLiteral("Dátum"), LVCFMT_LEFT, dateWidth);
    // Column n is the currency of Mena.ID n.
    for (int id = 1; id <= CKurzovyListokRecord::kCurrencies; ++id)
        m_list->InsertColumn(id, CurrencyCode(id), LVCFMT_RIGHT, std::max(id <= 3 ? 60 : 50, rateWidth));
    m_list->SetOwnerData(this);
    connect(m_list, &COwnerDrawListCtrl::DblClk, this, [this](int) { OnChange(); });

    m_btnAdd = MakeButton(this, QStringLiteral("&Pridať"), 1526);
    m_btnChange = MakeButton(this, QStringLiteral("&Zmeniť"), 1527);
    m_btnDelete = MakeButton(this, QStringLiteral("&Vmazať"), 1528);
    auto* ok = MakeButton(this, QStringLiteral("OK"), 2);
    ok->setDefault(true);
    connect(m_btnAdd, &QPushButton::clicked, this, &CKurzListDlg::OnAdd);
    connect(m_btnChange, &QPushButton::clicked, this, &CKurzListDlg::OnChange);
    connect(m_btnDelete, &QPushButton::clicked, this, &CKurzListDlg::OnDelete);
    // OK closes through reject because the sheet dialog has already written each change, so
    // nothing is left to accept.
    connect(ok, &QPushButton::clicked, this, &CDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_btnAdd);
    buttons->addWidget(m_btnChange);
    buttons->addWidget(m_btnDelete);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    int width = 40;
    for (int c = 0; c < m_list->GetColumnCount(); ++c)
        width += m_list->GetColumnWidth(c);
    resize(width, DialogUnits(this, 0, 160).height());
}

bool CKurzListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    Load();
    return true;
}

void CKurzListDlg::Load(long nSelectID)
{
    // Ordering by day puts the latest-dated sheet in the last row, which Load relies on for its
    // default selection; ID settles equal days.
    m_table.m_strSort = QStringLiteral("Datum, ID");
    if (const long hr = m_table.Open(m_doc.m_session, m_doc.m_propsRowset); Failed(hr)) {
        ShowErrorBox(this, m_table.OpenError(), kSource, __LINE__);
        return;
    }
    const int count = static_cast<int>(m_table.m_nRowCount);
    m_list->SetItemCount(count);
    // With 12 sheets this is row 11; with none it is -1 and nothing gets selected. An nSelectID
    // that is not found leaves this default in place.
    int row = count - 1;
    if (nSelectID != 0) {
        const long found = m_table.FindValue(1, QVariant::fromValue<qlonglong>(nSelectID));
        if (found >= 0)
            row = static_cast<int>(found);
    }
    if (row >= 0)
        SelectListItem(*m_list, row);
}

void CKurzListDlg::Reload(long nSelectID)
{
    m_table.Close();
    // Emptied before the table is opened again, so a failed open leaves an empty list and not rows
    // without data behind them.
    m_list->SetItemCount(0);
    Load(nSelectID);
}

void CKurzListDlg::OnGetDispInfo(int nItem, CListDispInfo& info)
{
    // One text per column, the date at 0 and currency n at n. Sized before the read, so a row that
    // cannot be read shows blank cells.
    info.texts = QStringList(CKurzovyListokRecord::kCurrencies + 1);
    if (m_table.MoveToRow(nItem) != S_OK || Failed(m_table.GetData(1)))
        return;
    info.texts[0] = CellFormat::DateFourDigitYear(m_table.m_Datum, m_table.GetStatus(1) == DBSTATUS_S_ISNULL);
    for (int id = 1; id <= CKurzovyListokRecord::kCurrencies; ++id) {
        // The record's rate and status columns follow their own order, so the Mena.ID is
        // translated before either is used.
        const int column = CurrencyColumn(id);
        // A NULL rate stays blank, while a stored 0 is printed as a number.
        if (m_table.GetStatus(CKurzovyListokRecord::KurzStatus(column)) != DBSTATUS_S_ISNULL)
            info.texts[id] = FormatC(QStringLiteral("%.3f"), {m_table.m_Kurz[column]});
    }
}

// Gives 0 when no row is selected or the row cannot be reached; OnChange and OnDelete stop on it.
long CKurzListDlg::SelectedID()
{
    const int row = m_list->GetFirstSelectedItem();
    if (row < 0 || m_table.MoveToRow(row) != S_OK)
        return 0;
    return m_table.m_ID;
}

void CKurzListDlg::OnAdd()
{
    CKurzMenaDlg dlg(m_doc, this);
    // No ID is passed, so the latest day is selected, which is another sheet if the new one was
    // given an earlier date.
    if (dlg.NewSheet())
        Reload();
}

void CKurzListDlg::OnChange()
{
    const long id = SelectedID();
    if (id == 0)
        return;
    CKurzMenaDlg dlg(m_doc, this);
    // Read again so the row shows what was saved; the sheet stays selected.
    if (dlg.Edit(id))
        Reload(id);
}

void CKurzListDlg::OnDelete()
{
    // No is the default button, so a stray Enter deletes nothing.
    if (AppMessageBox(this, QStringLiteral("Určite zrušiť položku?  "), QStringLiteral("Kurzový lístok"),
                      mb::YESNO | mb::ICONQUESTION | mb::DEFBUTTON2) != mb::IDYES)
        return;
    const long id = SelectedID();
    if (id == 0)
        return;
    CKurzMenaDlg dlg(m_doc, this);
    if (dlg.Delete(id))
        Reload();
}
