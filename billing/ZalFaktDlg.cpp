/*
 * Offers the advance invoices of the current case that still have money left, and hands the chosen
 * one back. LoadAdvances takes what was paid on each advance and subtracts what Deducted finds
 * already used by invoices. OnInitDialog shows the result, and OnOK copies the selected row's
 * document number, remainder and ID into the result members. The list and m_rows share one order,
 * so a row number is valid in both.
 */
#include "billing/ZalFaktDlg.h"

#include "billing/FakturaListQuery.h"
#include "billing/FakturaRecord.h"
#include "billing/FakturyView.h"
#include "controls/OwnerDrawListCtrl.h"
#include "core/CellFormat.h"
#include "core/SqlHelpers.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "platform/db/Command.h"
#include "platform/sys/AppError.h"
#include "platform/sys/Format.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/MessageService.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <map>

namespace {

constexpr const char* kSource = "ZalFaktDlg";
// What is left of an advance below half a cent is nothing.
constexpr double kTolerance = 0.005;

struct Column
{
    const char* caption;
    int width; // 0: the rest
    int format;
};
// In the order of Advance::cells. The column with width 0 has to stay last, since OnInitDialog
// gives the remaining width to the last one.
constexpr Column kColumns[] = {
    {"Číslo", 120, LVCFMT_LEFT},    {"Obdobie", 125, LVCFMT_LEFT}, {"K úhrade", 98, LVCFMT_RIGHT},
    {"Splatnosť", 85, LVCFMT_LEFT}, {"Uhradené", 0, LVCFMT_RIGHT},
};

// What the invoices have deducted of each advance of the case, leaving out
// payment row `nIdUhrada` (the one being changed). The invoice being paid
// counts too, or an advance settled on it once would be offered to it again.
std::map<long, double> Deducted(CSession& session, long nSpis, long nIdUhrada)
{
    CCommand query(session);
    // The paying invoice joined by its key: at most one row each, so the sums stay.
    query.Prepare(QStringLiteral("SELECT z.ID, SUM(u.Ciastka) FROM Faktura AS z JOIN Faktura_uhrada AS u "
                                 "ON u.Typ = 2 AND u.ID_Faktura IS NOT NULL AND u.ID <> ?1 "
                                 "LEFT JOIN Faktura AS f ON f.ID = u.ID_Faktura "
                                 "WHERE z.ID_Spis = ?2 AND z.ID_Druh = 2 AND %1 GROUP BY z.ID")
                      .arg(DeductsAdvanceSql()),
                  CCommand::kNative | CCommand::kReadOnly);
    query.Bind(1, IdParam(nIdUhrada));
    query.Bind(2, IdParam(nSpis));
    std::map<long, double> deducted;
    // An advance with no deduction yields no row, so an ID missing from the map means nothing was
    // deducted.
    while (query.Step())
        deducted[static_cast<long>(query.Value(0).toLongLong())] = query.Value(1).toDouble();
    return deducted;
}

} // namespace

CZalFaktDlg::CZalFaktDlg(CTessaroDoc& doc, long nIdUhrada, QWidget* parent)
    : CDialog(parent), m_doc(doc), m_nIdUhrada(nIdUhrada)
{
    setWindowTitle(QStringLiteral("Uhradené zálohové faktúry"));
    setObjectName(QStringLiteral("301"));
    m_pList = new COwnerDrawListCtrl(this);
    m_pList->setObjectName(QStringLiteral("1005"));
    m_pList->SetSingleSelection(true);
    m_pList->SetShowSelAlways(true);
    // The flexible column counts as 90 here: 120 + 125 + 98 + 85 + 90 = 518, plus 24 gives a
    // minimum width of 542.
    int width = 0;
    for (const Column& c : kColumns)
        width += c.width != 0 ? c.width : 90;
    m_pList->setMinimumSize(width + 24, 160);
    const OkCancelButtons buttons = NewOkCancelButtons(this);
    m_btnOK = buttons.ok;
    auto* right = new QVBoxLayout;
    right->addWidget(buttons.ok);
    right->addWidget(buttons.cancel);
    right->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_pList, 1);
    layout->addLayout(right);
    connect(m_pList, &COwnerDrawListCtrl::DblClk, this, [this](int item) {
        // A double click that hits no row must not close the dialog.
        if (item >= 0)
            accept();
    });
}

CZalFaktDlg::~CZalFaktDlg() = default;

std::vector<CZalFaktDlg::Advance> CZalFaktDlg::LoadAdvances(CTessaroDoc& doc, long nSpis, long nIdUhrada)
{
    using R = CFakturaListAccessor;
    // Read in full before the list query opens, so each advance below needs only a lookup in the
    // map.
    const std::map<long, double> deducted = Deducted(doc.m_session, nSpis, nIdUhrada);
    CFakturaListQuery query;
    // Only advances on which something was paid can have a remainder.
    query.m_strWhere = FormatC(
        QStringLiteral("Faktura.ID_Spis = %ld AND Faktura.ID_Druh = 2 AND FakturaUhrady.SumOfCiastka > 0"),
        {qint64(nSpis)});
    query.m_strOrderBy = QStringLiteral("Faktura.ID");
    query.Open(doc.m_session, doc.m_propsRowset);
    std::vector<Advance> rows;
    while (query.MoveNext() == S_OK) {
        const R& r = query;
        // Known() guards the columns that may be NULL; a missing value becomes 0 or an empty text.
        const double paid = r.Known(R::colSumOfCiastka) ? r.m_SumOfCiastka : 0;
        const auto it = deducted.find(r.m_ID);
        const double left = paid - (it != deducted.end() ? it->second : 0);
        // Paid 100 with 40 deducted offers 60; with 100 deducted the advance is left out. A
        // negative remainder fails the same test.
        if (left < kTolerance)
            continue;
        const QString prefix = r.Known(R::colPrefix) ? r.m_Prefix : QString();
        const QString postfix = r.Known(R::colPostfix) ? r.m_Postfix : QString();
        const qint64 cislo = r.Known(R::colCislo) ? r.m_Cislo : 0;
        const int rok = r.Known(R::colRok) ? r.m_Rok : 0;
        Advance a;
        a.nID = r.m_ID;
        a.dZostatok = left;
        // The number handed back has a slash before the year, the one in the list has none: 12 of
        // 2008 with prefix A is "A12/2008" here and "A122008" in the cell.
        a.strDoklad = FormatC(QStringLiteral("%s%ld%s/%d"), {prefix, cislo, postfix, rok});
        // Both ends of the period are needed; with either missing the advance is shown as covering
        // the whole case.
        const QString period = r.Known(R::colDatum1) && r.Known(R::colDatum2)
                                   ? CellFormat::DateFourDigitYear(r.m_Datum1) + QLatin1Char('-') +
                                         CellFormat::DateFourDigitYear(r.m_Datum2)
                                   : QStringLiteral("celý spis");
        a.cells = {FormatC(QStringLiteral("%s%ld%s%d"), {prefix, cislo, postfix, rok}), period,
                   CFakturyView::ListAmountText(r),
                   CellFormat::DateFourDigitYear(r.m_Splatnost, !r.Known(R::colSplatnost)), AmountText(left)};
        rows.push_back(std::move(a));
    }
    query.Close();
    return rows;
}

bool CZalFaktDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (const Column& c : kColumns)
        m_pList->InsertColumn(m_pList->GetColumnCount(), QString::fromUtf8(c.caption), c.format,
                              c.width != 0 ? c.width : -1);
    try {
        m_rows = LoadAdvances(m_doc, m_doc.m_Context[OwnerLinkIds::CurrentSpisId], m_nIdUhrada);
    } catch (const CAppError& e) {
        // After a failed load the dialog still opens, with an empty list and OK disabled.
        m_rows.clear();
        ShowErrorBox(this, FormatC(QStringLiteral("Error: %s  \r\n\r\nFile: (%s / %d)  "),
                                   {e.Description(), QString::fromLatin1(kSource), __LINE__}));
    }
    // Inserted in the order of m_rows, because OnOK uses the selected row number as its index.
    // Sorting the list on its own would return the wrong advance.
    for (int i = 0; i < static_cast<int>(m_rows.size()); ++i)
        m_pList->InsertItem(i, m_rows[static_cast<size_t>(i)].cells, i);
    if (!m_rows.empty())
        SelectListItem(*m_pList, 0);
    m_btnOK->setEnabled(!m_rows.empty());
    int used = 0;
    // Adds up all columns but the last, 428 at the widths above. A viewport of 600 leaves 172 for
    // the last column; one of 500 would leave 72, so it gets 90.
    for (int c = 0; c + 1 < static_cast<int>(std::size(kColumns)); ++c)
        used += m_pList->GetColumnWidth(c);
    m_pList->SetColumnWidth(static_cast<int>(std::size(kColumns)) - 1,
                            std::max(90, m_pList->viewport()->width() - used));
    return true;
}

void CZalFaktDlg::OnOK()
{
    if (m_rows.empty())
        return;
    // Gives -1 when no row is selected; the result members then keep their values, though the
    // dialog still ends with IDOK.
    const int row = m_pList->GetNextItem(-1, LVNI_SELECTED);
    if (row >= 0 && row < static_cast<int>(m_rows.size())) {
        const Advance& a = m_rows[static_cast<size_t>(row)];
        m_strDoklad = a.strDoklad;
        m_dCiastka = a.dZostatok;
        m_nIdZaloha = a.nID;
    }
    EndDialog(mb::IDOK);
}
