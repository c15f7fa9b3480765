/*
 * Shows the expenses linked to the owner record on a tab page, with four totals beneath. OpenQuery
 * builds one WHERE from the document's current IDs and the page's search, and gives it to both the
 * list query and the totals, so they describe the same rows. CellText renders the row the query
 * stands on. New, change and delete go through a CVydavokDlg, after which the list is read again;
 * the query's row numbers are the list's row numbers, which is how a selected row leads to its
 * expense ID.
 */
#include "billing/VydavkyTDlg.h"

#include "billing/SeleVydavkyDlg.h"
#include "billing/StatusTotals.h"
#include "billing/VydavokDlg.h"
#include "controls/OwnerDrawListCtrl.h"
#include "core/CellFormat.h"
#include "core/SqlHelpers.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "frame/SearchDlg.h"
#include "platform/sys/AppError.h"
#include "platform/sys/Format.h"
#include "platform/sys/TextUtil.h"
#include "platform/ui/MessageService.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr const char* kSource = "VydavkyTDlg";

// The position is the column number that CellText switches on, and OnInitDialog replaces number 2
// by index. Reordering this table means changing both.
constexpr ListPageColumn kColumns[] = {
    {"Uhradené", 0.17},
    {"Popis výdavku", 0.43},
    {"Výška", 0.17},
    {"Autor", 0},
};

// The owner links in the order of the document's current IDs.
const char* const kOwnerColumns[] = {"ID_Partner", "ID_Kontakt", "ID_Projekt", "ID_Dokument", "ID_Diar", "ID_Posta"};

// A total's value label: id becomes its object name, label the caption beside it.
struct Total
{
    int id;
    const char* label;
};
// In the order of the sums ExpenseSums fills and of m_totals; LoadTotals matches them by index
// alone.
const Total kTotals[] = {
    {1427, "Výška bez DPH:"},
    {1428, "DPH spolu:"},
    {1429, "Výška s DPH:"},
    {1430, "Spolu:"},
};

} // namespace

CVydavkyTDlg::CVydavkyTDlg(CTessaroDoc& doc, QWidget* parent) : CListPageDlg(doc, kSource, parent)
{
    // Enter opens the selected expense; Escape closes the owner dialog.
    KeepKeys(KeepEnter);
    // Object names of the four captions, paired by index with kTotals.
    static const int kLabelIds[] = {1262, 1266, 1275, 1278};
    auto* grid = new QGridLayout;
    grid->setColumnStretch(0, 1);
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(QString::fromUtf8(kTotals[i].label), this);
        label->setObjectName(QString::number(kLabelIds[i]));
        auto* value = new QLabel(this);
        value->setObjectName(QString::number(kTotals[i].id));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Reserves room for ten digits and two decimals, so ordinary totals do not resize the grid
        // when they change.
        value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("0000000000.00")));
        QFont bold = value->font();
        bold.setBold(true);
        value->setFont(bold);
        grid->addWidget(label, i, 1);
        grid->addWidget(value, i, 2);
        m_totals[static_cast<size_t>(i)] = value;
    }
    // The cast relies on the base page having laid itself out with a QVBoxLayout; the grid goes in
    // below what is already there.
    static_cast<QVBoxLayout*>(layout())->addLayout(grid);
}

CVydavkyTDlg::~CVydavkyTDlg()
{
    m_query.Close();
}

bool CVydavkyTDlg::OnInitDialog()
{
    // The base runs first, since the amount column must exist before it can be replaced.
    CListPageDlg::OnInitDialog();
    // The amount column reads right-aligned.
    List()->DeleteColumn(2);
    // Put back at the same index, so the numbers used by CellText stay valid.
    List()->InsertColumn(2, QString::fromUtf8(kColumns[2].caption), LVCFMT_RIGHT);
    List()->RedrawVisibleItems();
    return true;
}

std::span<const ListPageColumn> CVydavkyTDlg::Columns() const
{
    return kColumns;
}

// With partner 5, case file 7 and a search X the result is "(Vydavky.ID_Partner = 5) AND
// (Vydavky.ID_Projekt = 7) AND (X)". An ID of 0 adds no condition, and without IDs and search the
// text is empty.
QString CVydavkyTDlg::BuildWhere() const
{
    QStringList owners;
    const auto& context = Doc().m_Context;
    for (int i = 0; i < OwnerLinkIds::Count; ++i)
        if (context[i] != 0)
            owners << QStringLiteral("(Vydavky.%1 = %2)").arg(QLatin1String(kOwnerColumns[i])).arg(context[i]);
    QString where = owners.join(QStringLiteral(" AND "));
    // Always in parentheses: an "(a) OR (b)" search must not escape the other conditions.
    if (!m_strSearch.isEmpty())
        where += (where.isEmpty() ? QString() : QStringLiteral(" AND ")) + QLatin1Char('(') + m_strSearch +
                 QLatin1Char(')');
    return where;
}

void CVydavkyTDlg::OpenQuery()
{
    // The previous rowset is closed before the query gets its new condition and is opened again.
    m_query.Close();
    const QString where = BuildWhere();
    m_query.m_strWhere = where;
    m_query.m_strOrderBy = QStringLiteral("Vydavky.Zapisane DESC");
    m_query.Open(Doc().m_session, Doc().m_propsRowset);
    LoadTotals(where);
}

// The sums start at 0, and the labels are rewritten even after an error, so the totals of an
// earlier condition do not remain under the new list.
void CVydavkyTDlg::LoadTotals(const QString& where)
{
    std::array<double, 4> sums{};
    try {
        ExpenseSums(Doc().m_session, where, sums);
    } catch (const CAppError& e) {
        ShowErrorBox(nullptr, FormatC(QStringLiteral("Error: %s  \r\n\r\nFile: (%s / %d)  "),
                                      {e.Description(), QString::fromLatin1(kSource), __LINE__}));
    }
    const auto texts = ExpenseTotalTexts(sums);
    for (size_t i = 0; i < texts.size(); ++i)
        m_totals[i]->setText(texts[i]);
}

// Works on the row m_query currently holds, so the query must be positioned before the call.
QString CVydavkyTDlg::CellText(int column)
{
    using C = CVydavkyListAccessor;
    QString text;
    switch (column) {
    case 0:
        text = CellFormat::Date(m_query.m_Uhradene, !m_query.Known(C::colUhradene));
        break;
    case 1:
        text = CellFormat::OneLine(m_query.m_Nazov, !m_query.Known(C::colNazov));
        break;
    case 2:
        // Blank unless both amount and rate are known; 10 at a rate of 30.5 shows 305 in the home
        // currency.
        if (m_query.Known(C::colSuma) && m_query.Known(C::colKurz))
            text = AmountText(m_query.m_Suma * m_query.m_Kurz);
        break;
    case 3: {
        const QString surname = m_query.Known(C::colAutorPriezvisko) ? m_query.m_AutorPriezvisko.trimmed() : QString();
        // The blank is added only behind a surname, so a first name alone starts at the left edge.
        // If the first name is missing, the final TrimRight removes the blank.
        text = surname.isEmpty() ? QString() : surname + QLatin1Char(' ');
        if (m_query.Known(C::colAutorMeno))
            text += m_query.m_AutorMeno;
        break;
    }
    default:
        break;
    }
    return TrimRight(text);
}

void CVydavkyTDlg::OnNew()
{
    // The list is read again only when the dialog reports a result; a cancelled entry costs no
    // requery.
    if (CVydavokDlg(Doc()).RunNew())
        Reload();
}

void CVydavkyTDlg::OnChange()
{
    const int row = SelectedRow();
    if (row < 0 || !Doc().HasRight(RightsArea::Vydavky, AccessRight::View))
        return;
    // Drawing may have left the query on another row, so it is moved to the selected one before
    // its ID is used.
    if (m_query.MoveToRow(row) != S_OK || !CVydavokDlg(Doc()).RunById(m_query.m_ID))
        return;
    Reload();
    SelectRow(row);
}

void CVydavkyTDlg::OnDelete()
{
    const int row = SelectedRow();
    if (row < 0 || !Doc().HasRight(RightsArea::Vydavky, AccessRight::Delete))
        return;
    if (!ConfirmDelete())
        return;
    if (m_query.MoveToRow(row) != S_OK)
        return;
    // Copied before the reload, because m_ID is a buffer that the next row read overwrites.
    const long id = m_query.m_ID;
    // The dialog is not run here; it only lends its DeleteRecord and the error text that goes with
    // it.
    CVydavokDlg dlg(Doc());
    if (!dlg.DeleteRecord(id)) {
        ShowErrorBox(nullptr, QStringLiteral("Problém pri mazaní výdavku: ") + dlg.m_strLastError, kSource,
                     __LINE__);
        return;
    }
    Reload();
    // Selects the row above the deleted one; after deleting the first row the index passed is -1.
    SelectRow(row - 1);
}

void CVydavkyTDlg::OnSearch()
{
    int notEmpty = 0;
    // The search text is handed over to be edited in place; the list is read again only on result
    // 1.
    if (RunSearchDialog<CSeleVydavkyDlg>(Doc(), this, m_strSearch, notEmpty) == 1)
        Reload();
}
