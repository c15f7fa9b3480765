/*
 * Lists the planning items linked to the record open in an owner dialog, with a count and totals
 * of time and fees. OwnerWhere and the period filter make up the condition, and OpenQuery opens
 * the shared m_query with it. Cell texts, images and row IDs are read from the row that query
 * stands on, so it has to be positioned first. A change to the items or the condition goes through
 * Reload, while a click on a header only reopens the query in another order.
 */
#include "planning/DiarTDlg.h"

#include "codelists/YearMonthFilter.h"
#include "controls/OwnerDrawListCtrl.h"
#include "core/CellFormat.h"
#include "core/NewRows.h"
#include "core/Rights.h"
#include "core/SqlHelpers.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "frame/CascadeDeleter.h"
#include "frame/SearchDlg.h"
#include "planning/DiarItemTable.h"
#include "planning/DiarUkonPage.h"
#include "planning/DiaryDlg.h"
#include "planning/PlanningImages.h"
#include "planning/SeleDiarDlg.h"
#include "platform/db/DbError.h"
#include "platform/sys/AppError.h"
#include "platform/sys/Format.h"
#include "platform/sys/TextUtil.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/StringTable.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr const char* kSource = "DiarTDlg";

constexpr ListPageColumn kColumns[] = {
    {"Začiatok", 0.2}, {"Koniec", 0.2}, {"Názov", 0.3}, {"Odmena", 0.12}, {"Autor", 0},
};

// Each column sorts by its own content; the newest, the highest fee and the
// end first, the texts from A.
struct SortKey
{
    const char* column;
    // The direction taken when the column is first chosen; another click on the same column
    // reverses it.
    bool startDesc;
};
// In the order of kColumns, because the clicked column's number is the index into this array.
constexpr SortKey kSortKeys[] = {
    {"Diar.Zaciatok", true}, {"Diar.Koniec", true},      {"Diar.Nazov", false},
    {"Diar.Odmena", false},  {"Autor.Priezvisko", true},
};

// The owner links the page lists by, in the document's order.
struct OwnerLink
{
    int context;
    const char* column;
};
constexpr OwnerLink kOwnerLinks[] = {
    {OwnerLinkIds::CurrentPartnerId, "Diar.ID_Partner"},
    {OwnerLinkIds::CurrentKontaktId, "Diar.ID_Kontakt"},
    {OwnerLinkIds::CurrentSpisId, "Diar.ID_Projekt"},
    {OwnerLinkIds::CurrentPostaId, "Diar.ID_Posta"},
};

QLabel* BoldLabel(QWidget* parent, const char* id)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(id));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

} // namespace

CDiarTDlg::CDiarTDlg(CTessaroDoc& doc, QWidget* parent) : CListPageDlg(doc, kSource, parent)
{
    // Enter and Escape stay in the page: the owner dialog must not close.
    KeepKeys(KeepEnter | KeepEscape);
    m_pFilter = new CYearMonthFilter(this);
    m_pCount = BoldLabel(this, "1648");
    m_pTotals = BoldLabel(this, "1653");
    auto* row = new QHBoxLayout;
    row->addWidget(m_pFilter);
    row->addStretch(1);
    row->addWidget(new QLabel(QStringLiteral("Počet položiek:"), this));
    row->addWidget(m_pCount);
    row->addSpacing(12);
    row->addWidget(new QLabel(QStringLiteral("Hodiny spolu/Odmena:"), this));
    row->addWidget(m_pTotals);
    // Relies on the base page having set a QVBoxLayout already; the cast does not check it.
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
    // The period is part of the query's condition, so rows, count and totals are all read again.
    connect(m_pFilter, &CYearMonthFilter::Changed, this, [this] {
        Reload();
        PostUpdatePageButtons(this);
    });
    connect(List(), &COwnerDrawListCtrl::ColumnClick, this, [this](int column) { OnHeaderClick(column); });
}

CDiarTDlg::~CDiarTDlg()
{
    m_query.Close();
}

bool CDiarTDlg::OnInitDialog()
{
    m_pFilter->FillYearsOf(Doc().m_session, "Diar", "Zaciatok", kSource);
    // The years have to be filled in before Year() is asked; the page then opens on that year and
    // the current month.
    m_pFilter->SetPeriod(m_pFilter->Year(), QDate::currentDate().month());
    List()->SetImageList(EventTypeImages(), IImageListHost::Small);
    CListPageDlg::OnInitDialog();
    // The fee column is replaced in its own place to have its figures aligned to the right.
    List()->DeleteColumn(3);
    List()->InsertColumn(3, QString::fromUtf8(kColumns[3].caption), LVCFMT_RIGHT);
    List()->RedrawVisibleItems();
    return true;
}

std::span<const ListPageColumn> CDiarTDlg::Columns() const
{
    return kColumns;
}

QString CDiarTDlg::OwnerWhere() const
{
    QStringList owners;
    const auto& context = Doc().m_Context;
    // A link of 0 is not set and adds no condition; those set must all match. Partner 7 and case
    // 12 give "(Diar.ID_Partner = 7) AND (Diar.ID_Projekt = 12)", followed by the condition on
    // unmarked rows.
    for (const OwnerLink& link : kOwnerLinks)
        if (context[link.context] != 0)
            owners << QStringLiteral("(%1 = %2)").arg(QLatin1String(link.column)).arg(context[link.context]);
    // Items whose new dialogs were never saved are left out.
    owners << UnmarkedRowsCondition(QStringLiteral("Diar.ID"));
    QString where = owners.join(QStringLiteral(" AND "));
    if (!m_strSearch.isEmpty())
        where += (where.isEmpty() ? QString() : QStringLiteral(" AND ")) + QLatin1Char('(') + m_strSearch +
                 QLatin1Char(')');
    return where;
}

QString CDiarTDlg::OrderBy() const
{
    // The index is not checked here; OnHeaderClick refuses columns outside the array before
    // storing one.
    return QLatin1String(kSortKeys[m_nSortColumn].column) +
           (m_bSortDesc ? QStringLiteral(" DESC") : QString());
}

void CDiarTDlg::OpenQuery()
{
    m_query.Close();
    QString where = OwnerWhere();
    long total = 0;
    // Counted before the period is added, so a label of 12/340 means 12 items in the period out of
    // 340 for this owner and search. This and the totals select from Diar alone, so the condition
    // cannot name the joined Autor outside a subquery.
    QueryScalar(DbType::I4, &total, Doc().m_session,
                QStringLiteral("SELECT COUNT(*) FROM Diar") +
                    PrefixIfNotEmpty(QStringLiteral(" WHERE "), where));
    const QString period = m_pFilter->Condition(QStringLiteral("Diar.Zaciatok"));
    if (!period.isEmpty())
        where += (where.isEmpty() ? QString() : QStringLiteral(" AND ")) + QLatin1Char('(') + period +
                 QLatin1Char(')');
    m_query.m_strFilter = where;
    m_query.m_strSort = OrderBy();
    if (const long result = m_query.Open(Doc().m_session, Doc().m_propsRowset); Failed(result))
        throw CAppError(result, m_query.OpenError());
    m_pCount->setText(FormatC(QStringLiteral("%lu/%ld"),
                              {static_cast<qulonglong>(m_query.m_nRowCount), static_cast<qlonglong>(total)}));
    LoadTotals(where);
}

void CDiarTDlg::LoadTotals(const QString& where)
{
    const QString w = PrefixIfNotEmpty(QStringLiteral(" WHERE "), where);
    // An empty sum (no rows, or no item with an end) counts as 0; an act
    // stored ending before its start counts no time.
    double days = 0, fee = 0;
    // A failure is reported here and not passed on: the list stays usable and the totals label
    // keeps its former text.
    try {
        QueryScalarDouble(
            DbType::R8, &days, Doc().m_session,
            QStringLiteral("SELECT Sum(IIf(Koniec > Zaciatok, Koniec - Zaciatok, 0)) FROM Diar") + w);
        QueryScalarDouble(DbType::R8, &fee, Doc().m_session,
                          QStringLiteral("SELECT Sum(Odmena) FROM Diar") + w);
    } catch (const CAppError& e) {
        ReportComError(e, kSource, __LINE__);
        return;
    }
    // Half a second is added before cutting down to minutes, because a day fraction may fall just
    // short of a whole minute. A sum of 2 h 30 min stored as 149.99999 minutes would show 2:29;
    // with the addition it is about 150.008 and shows 2:30. Hours run on past a day, so 1.25 days
    // show as 30:00.
    const double rounded = days + (days < 0 ? -0.5 : 0.5) / 86400.0;
    const double hours = std::trunc(rounded * 24);
    const int minutes = static_cast<int>(static_cast<long long>(std::trunc(rounded * 1440)) % 60);
    m_pTotals->setText(CanSeeFees() ? FormatC(QStringLiteral("%.0f:%02d/%.2f"), {hours, minutes, fee})
                                    : FormatC(QStringLiteral("%.0f:%02d/*****"), {hours, minutes}));
}

bool CDiarTDlg::CanSeeFees() const
{
    // The same right that RunDiarCaseReport asks for before showing fees.
    return Doc().HasRight(RightsArea::ProjPolozka, AccessRight::View);
}

// Takes its values from the row m_query stands on, so the caller must have moved it there.
QString CDiarTDlg::CellText(int column)
{
    using C = CDiarTAccessor;
    QString text;
    switch (column) {
    case 0:
        text = CellFormat::DateTimeBlankYear(m_query.m_Zaciatok);
        break;
    case 1:
        text = CellFormat::DateTimeBlankYear(m_query.m_Koniec, m_query.IsNull(C::colKoniec));
        break;
    case 2:
        text = m_query.m_Nazov;
        break;
    case 3:
        // Tested before the null check, so the mask does not give away which items have no fee.
        if (!CanSeeFees())
            text = QStringLiteral("******");
        else if (!m_query.IsNull(C::colOdmena))
            text = FormatC(QStringLiteral("%.2f"), {m_query.m_Odmena});
        break;
    case 4: {
        // Surname first; when it is blank, the first name stands alone without a leading blank.
        const QString surname = m_query.m_AutorPriezvisko.trimmed();
        text = (surname.isEmpty() ? QString() : surname + QLatin1Char(' ')) + m_query.m_AutorMeno;
        break;
    }
    default:
        break;
    }
    return TrimRight(text);
}

void CDiarTDlg::OnGetDispInfo(int nItem, CListDispInfo& info)
{
    CListPageDlg::OnGetDispInfo(nItem, info);
    // Comes after the base call, as it reads the row the query stands on by then. Type 1 has image
    // 0.
    info.nImage = static_cast<int>(m_query.m_ID_UdalostTyp) - 1;
}

void CDiarTDlg::OnHeaderClick(int column)
{
    if (column < 0 || column >= static_cast<int>(std::size(kSortKeys)))
        return;
    // Has to precede the next line, since it compares the click with the column sorted by until
    // now.
    m_bSortDesc = column == m_nSortColumn ? !m_bSortDesc : kSortKeys[column].startDesc;
    m_nSortColumn = column;
    // The same rows in another order: the count and the totals stay.
    m_query.Close();
    m_query.m_strSort = OrderBy();
    List()->DeleteAllItems();
    if (Failed(m_query.Open(Doc().m_session, Doc().m_propsRowset))) {
        // After a failed reopening the list is left empty, so that it asks for no rows from a
        // closed query.
        m_query.Close();
        ShowErrorBox(nullptr, QStringLiteral("Problém s dotazom."), kSource, __LINE__);
        List()->SetItemCount(0);
        return;
    }
    List()->SetItemCount(static_cast<int>(m_query.m_nRowCount));
    // The old row number would now point at another item, so the selection starts again at the
    // top.
    SelectRow(0);
}

bool CDiarTDlg::RunItemDialog(long id)
{
    // Users keeping a timesheet get it through the item dialog's own choice.
    CDiaryDlg dlg(Doc(), this);
    const auto& context = Doc().m_Context;
    // Only a new item takes its links from the owner's context; a stored one is opened by its ID.
    if (id == 0) {
        dlg.m_nIdPartner = context[OwnerLinkIds::CurrentPartnerId];
        dlg.m_nIdKontakt = context[OwnerLinkIds::CurrentKontaktId];
        dlg.m_nIdProjekt = context[OwnerLinkIds::CurrentSpisId];
    }
    dlg.UkonPage()->m_bCaseOwner = m_bCaseOwner;
    // Fee defaults are meant for new items, so the flag is off when a stored one is opened.
    dlg.UkonPage()->m_bFeeDefaults = id == 0;
    return id == 0 ? dlg.RunNew() : dlg.RunById(id);
}

void CDiarTDlg::OnNew()
{
    if (!Doc().HasRight(RightsArea::Diar, AccessRight::Add))
        return;
    if (!RunItemDialog(0))
        return;
    Reload();
    SelectRow(List()->GetItemCount() - 1);
}

void CDiarTDlg::OnChange()
{
    const int row = SelectedRow();
    if (row < 0 || IsEmpty() || !Doc().HasRight(RightsArea::Diar, AccessRight::View))
        return;
    if (m_query.MoveToRow(row) != S_OK)
        return;
    // Copied out before the dialog runs, so the ID no longer depends on where the query stands.
    const long id = m_query.m_ID;
    // The item dialog gives the owner's links back as it closes.
    const bool saved = RunItemDialog(id);
    if (!saved)
        return;
    Reload();
    SelectRow(row);
}

void CDiarTDlg::OnDelete()
{
    if (!Doc().HasRight(RightsArea::Diar, AccessRight::Delete))
        return;
    QList<int> rows;
    for (int row = List()->GetNextItem(-1, LVNI_SELECTED); row >= 0;
         row = List()->GetNextItem(row, LVNI_SELECTED))
        rows << row;
    if (rows.isEmpty())
        return;
    // The IDs are collected before the question is asked; if any selected row cannot be reached,
    // nothing is deleted.
    std::vector<long> ids;
    for (int row : rows) {
        if (m_query.MoveToRow(row) != S_OK)
            return;
        ids.push_back(m_query.m_ID);
    }
    // Each item takes only the sub-items that hung on it when the user was asked.
    CCascadeDeleter deleter(Doc(), PlanningItemCascade());
    deleter.NoteAsked(ids);
    if (AppMessageBox(nullptr, FormatC(LoadAppString(252), {static_cast<qlonglong>(rows.size())}), AppTitle(),
                      mb::YESNO | mb::ICONQUESTION) == mb::IDNO)
        return;
    // The cascade reports its own failure; the items deleted before it stay deleted.
    size_t deleted = 0;
    // Stops at the first failure. With five items chosen and the third failing, deleted ends at 2
    // and the list is reloaded; if the first one fails, nothing has changed and the list is left
    // alone.
    while (deleted < ids.size() && deleter.DeleteRecord(ids[deleted]))
        ++deleted;
    if (deleted == 0)
        return;
    Reload();
    SelectRow(rows.first());
}

void CDiarTDlg::OnSearch()
{
    int notEmpty = 0;
    // The dialog works on m_strSearch, which OwnerWhere adds to the condition; with a result other
    // than 1 the list is not read again.
    if (RunSearchDialog<CSeleDiarDlg>(Doc(), this, m_strSearch, notEmpty) == 1)
        Reload();
}
