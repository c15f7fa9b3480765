#include "billing/FakturyView.h"

#include "billing/FakturaLines.h"
#include "billing/FakturyBar.h"
#include "core/ListKinds.h"
#include "core/NewRows.h"
#include "core/ReportTemplate.h"
#include "core/SqlHelpers.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "core/ViewKind.h"
#include "frame/MainFrame.h"
#include "platform/db/DbError.h"
#include "platform/sys/AppError.h"
#include "platform/sys/Format.h"
#include "platform/sys/OleDate.h"
#include "platform/sys/TextUtil.h"
#include "platform/ui/MessageService.h"

#include <QLabel>

namespace {

using R = CFakturaListAccessor;

// The amount to pay as an SQL expression, unrounded, as the list's sort keeps it.
const char* const kAmountSort =
    "(iif(Faktura.Zmluvna_odmena Is Null OR Faktura.Kurz Is Null, 0, Faktura.Zmluvna_odmena*Faktura.Kurz) + "
    "iif(Faktura.Zmluvna_odmena Is Null OR Faktura.Kurz Is Null OR Faktura.DPH_sadzba Is Null OR Faktura.DPH "
    "= False, 0, Faktura.Zmluvna_odmena*Faktura.Kurz*Faktura.DPH_sadzba/100) + iif(FakturaBody.SumOfSuma Is "
    "Null, 0, FakturaBody.SumOfSuma) + iif(FakturaBody.DphOfSuma Is Null OR Faktura.DPH = False, 0 "
    ",FakturaBody.DphOfSuma) + iif(FakturaBody.SumOfRezia Is Null, 0, FakturaBody.SumOfRezia) + "
    "iif(FakturaBody.DphOfRezia Is Null OR Faktura.DPH = False, 0, FakturaBody.DphOfRezia))";

// The amount to pay of a row as the list shows it (VAT only where DPH is set
// and not 0, one decimal rounded half away from zero), for the status band's
// sum: the band adds what the list shows.
const char* const kAmountShown =
    "(iif(Faktura.Zmluvna_odmena Is Null OR Faktura.Kurz Is Null, 0, Faktura.Zmluvna_odmena*Faktura.Kurz) + "
    "iif(FakturaBody.SumOfSuma Is Null, 0, FakturaBody.SumOfSuma) + "
    "iif(FakturaBody.SumOfRezia Is Null, 0, FakturaBody.SumOfRezia) + "
    "iif(Faktura.DPH Is Null OR Faktura.DPH = 0, 0, "
    "iif(Faktura.Zmluvna_odmena Is Null OR Faktura.Kurz Is Null OR Faktura.DPH_sadzba Is Null, 0, "
    "Faktura.Zmluvna_odmena*Faktura.Kurz*Faktura.DPH_sadzba/100) + "
    "iif(FakturaBody.DphOfSuma Is Null, 0, FakturaBody.DphOfSuma) + "
    "iif(FakturaBody.DphOfRezia Is Null, 0, FakturaBody.DphOfRezia)))";

// Per column id: its sort expression and its alignment.
struct FakturyField
{
    const char* sort;
    bool right;
};

const FakturyField kFields[8] = {
    {"Faktura.Rok", false},       {"Faktura.Datum1", false},
    {kAmountSort, true},          {"Faktura.Vystavene", false},
    {"Faktura.Splatnost", false}, {"Faktura.ID_Druh", false},
    {"Spisy.Rok", false},         {"FakturaUhrady.SumOfCiastka", true},
};

// Per view kind 13..16: the kind's condition, its report register, its export title.
struct FakturyKind
{
    const char* condition;
    int reportRegister;
    const char* exportTitle;
};

const FakturyKind kKinds[4] = {
    {nullptr, 12, "Faktúry"},
    {"Faktura.ID_Druh = 1", 13, "Faktúry"},
    {"Faktura.ID_Druh = 2", 14, "Zálohové faktury"},
    {"Faktura.ID_Druh = 3", 15, "Trovy právneho konania"},
};

const FakturyKind& KindOf(int viewKind)
{
    const int i = viewKind - ViewKind::Fakturacia;
    return kKinds[i >= 0 && i < 4 ? i : 0];
}

double Value(const R& r, int col, double value)
{
    return r.Known(col) ? value : 0.0;
}

QString DateText(const R& r, int col, double value)
{
    if (!r.Known(col))
        return QString();
    const QDate d = DateFromOle(value);
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString Text(const R& r, int col, const QString& value)
{
    return r.Known(col) ? value : QString();
}

QString InvoiceNumber(const R& r)
{
    const QString prefix = Text(r, R::colPrefix, r.m_Prefix);
    const QString cislo = Text(r, R::colCislo2, r.m_Cislo2);
    const QString postfix = Text(r, R::colPostfix, r.m_Postfix);
    const int rok = r.Known(R::colRok) ? r.m_Rok : 0;
    return rok != 0 ? FormatC(QStringLiteral("%s%s%s%d"), {prefix, cislo, postfix, rok})
                    : prefix + cislo + postfix;
}

QString Period(const R& r)
{
    if (!r.Known(R::colDatum1) || !r.Known(R::colDatum2))
        return QStringLiteral("celý spis");
    return DateText(r, R::colDatum1, r.m_Datum1) + QLatin1Char('-') + DateText(r, R::colDatum2, r.m_Datum2);
}

QString DruhText(const R& r)
{
    static const char* const kDruh[] = {"Faktúra", "Zálohová faktúra", "Trovy"};
    const long d = r.Known(R::colID_Druh) ? r.m_ID_Druh : 0;
    return d >= 1 && d <= 3 ? QString::fromUtf8(kDruh[d - 1]) : QString();
}

QString CaseNumber(const R& r)
{
    return FormatC(QStringLiteral("%s%ld%s/%d"), {Text(r, R::colSpisPrefix, r.m_SpisPrefix),
                                                  qint64(r.Known(R::colSpisCislo) ? r.m_SpisCislo : 0),
                                                  Text(r, R::colSpisPostfix, r.m_SpisPostfix),
                                                  int(r.Known(R::colSpisRok) ? r.m_SpisRok : 0)});
}

QString ReportDate(const COleDate& d)
{
    return d.IsValid() ? FormatC(QStringLiteral("%02d.%02d.%4d"), {d.GetDay(), d.GetMonth(), d.GetYear()})
                       : QString();
}

} // namespace

CFakturyView::CFakturyView(CTessaroDoc& doc, int nViewKind, QWidget* pParent)
    : CQueryListView(doc, nViewKind, pParent)
{
}

CFakturyView::~CFakturyView()
{
    // The status band is seen only with an invoice list; the base hides the filter bar.
    if (GetDocument().m_pFrame && GetDocument().m_nUserID != 0)
        GetDocument().m_pFrame->ShowControlBar(FrameBar::FakturyStatus, false);
}

void CFakturyView::OnInitialUpdate()
{
    CTessaroDoc& doc = GetDocument();
    if (doc.m_bFakturyStatus == 1 && doc.m_pFrame)
        doc.m_pFrame->ShowControlBar(FrameBar::FakturyStatus, true);
    CQueryListView::OnInitialUpdate();
}

double CFakturyView::ListAmount(const R& r)
{
    return InvoiceAmountDue(Value(r, R::colOdmenaSk, r.m_OdmenaSk) + Value(r, R::colSumOfSuma, r.m_SumOfSuma) +
                                Value(r, R::colSumOfRezia, r.m_SumOfRezia),
                            Value(r, R::colOdmenaDphSk, r.m_OdmenaDphSk) + Value(r, R::colDphOfSuma, r.m_DphOfSuma) +
                                Value(r, R::colDphOfRezia, r.m_DphOfRezia),
                            r.Known(R::colDPH) && r.m_DPH != 0);
}

double CFakturyView::ReportAmount(const R& r)
{
    return Value(r, R::colOdmenaSk, r.m_OdmenaSk) + Value(r, R::colOdmenaDphSk, r.m_OdmenaDphSk) +
           Value(r, R::colSumOfSuma, r.m_SumOfSuma) + Value(r, R::colDphOfSuma, r.m_DphOfSuma) +
           Value(r, R::colSumOfRezia, r.m_SumOfRezia) + Value(r, R::colDphOfRezia, r.m_DphOfRezia);
}

QString CFakturyView::FieldTextOf(const R& r, int nField)
{
    QString text;
    switch (nField) {
    case 0:
        text = InvoiceNumber(r);
        break;
    case 1:
        text = Period(r);
        break;
    case 2:
        text = AmountText(ListAmount(r));
        break;
    case 3:
        text = DateText(r, R::colVystavene, r.m_Vystavene);
        break;
    case 4:
        text = DateText(r, R::colSplatnost, r.m_Splatnost);
        break;
    case 5:
        text = DruhText(r);
        break;
    case 6:
        text = CaseNumber(r);
        break;
    case 7:
        text = AmountText(Value(r, R::colSumOfCiastka, r.m_SumOfCiastka));
        break;
    default:
        break;
    }
    return TrimRight(text);
}

QString CFakturyView::ExportTextOf(const R& r, int nField)
{
    switch (nField) {
    case 0:
        // The numeric counter and a slash before the year; the apostrophe keeps it a text.
        return TrimRight(
            FormatC(QStringLiteral("'%s%ld%s/%d "),
                    {Text(r, R::colPrefix, r.m_Prefix), qint64(r.Known(R::colCislo) ? r.m_Cislo : 0),
                     Text(r, R::colPostfix, r.m_Postfix), int(r.Known(R::colRok) ? r.m_Rok : 0)}));
    case 6:
        return TrimRight(QStringLiteral("'") + CaseNumber(r));
    default:
        // The amount to pay and the paid sum as the list shows them.
        return FieldTextOf(r, nField);
    }
}

std::span<ColumnEntry> CFakturyView::ColumnTable()
{
    return GetDocument().Layout(ListGroup::Faktury).columns;
}

QString CFakturyView::SortExpression(int nField) const
{
    return nField >= 0 && nField < 8 ? QString::fromLatin1(kFields[nField].sort) : QString();
}

QString CFakturyView::OrderByText(int nField, bool bAscending) const
{
    const QString dir = bAscending ? QStringLiteral(" ASC ") : QStringLiteral(" DESC ");
    // The year, then the number within it, both in the chosen direction.
    if (nField == 0)
        return QStringLiteral("Faktura.Rok") + dir + QStringLiteral(", Faktura.Cislo") + dir;
    if (nField == 6)
        return QStringLiteral("Spisy.Rok") + dir + QStringLiteral(", Spisy.Cislo") + dir;
    return SortExpression(nField) + dir;
}

int CFakturyView::ColumnFormat(int nField) const
{
    return nField >= 0 && nField < 8 && kFields[nField].right ? LVCFMT_RIGHT : LVCFMT_LEFT;
}

const char* CFakturyView::KindCondition() const
{
    return KindOf(GetViewKind()).condition;
}

long CFakturyView::CountAllRecords()
{
    // After a failed requery the count pane keeps what it showed.
    if (!m_query.IsOpen())
        return -1;
    const char* kind = KindCondition();
    const QString sql =
        QStringLiteral("SELECT COUNT(*) FROM Faktura WHERE ") +
        (kind ? QStringLiteral("(") + QString::fromLatin1(kind) + QStringLiteral(") AND ") : QString()) +
        UnmarkedRowsCondition(QStringLiteral("Faktura.ID"));
    long n = 0;
    try {
        QueryScalar(DbType::I4, &n, GetDocument().m_session, sql);
    } catch (const CAppError& e) {
        ReportQueryError(e, __LINE__);
        return -1;
    }
    return n;
}

void CFakturyView::OpenListQuery(const QString& strWhere, const QString& strOrderBy)
{
    CQueryListView::OpenListQuery(strWhere, strOrderBy);
    FillStatus(strWhere);
}

void CFakturyView::FillStatus(const QString& strWhere)
{
    const QString command = CFakturaListAccessor::GetDefaultCommand();
    const QString from = command.mid(command.indexOf(QStringLiteral(" FROM ")));
    const QString where = strWhere.isEmpty() ? QString() : QStringLiteral(" WHERE ") + strWhere;
    // Each row's amount rounded as the list rounds it: RoundTo(x, 1).
    const QString rounded = QStringLiteral("round_half(%1, 1)").arg(QString::fromLatin1(kAmountShown));
    double invoiced = 0;
    double paid = 0;
    QueryScalarDouble(DbType::R8, &invoiced, GetDocument().m_session,
                      QStringLiteral("SELECT Sum(") + rounded + QStringLiteral(")") + from + where);
    QueryScalarDouble(DbType::R8, &paid, GetDocument().m_session,
                      QStringLiteral("SELECT Sum(FakturaUhrady.SumOfCiastka)") + from + where);
    m_status = {AmountText(invoiced), AmountText(paid), AmountText(invoiced - paid)};
    CMainFrame* frame = CMainFrame::Get();
    if (!frame || frame->RightView() != this)
        return;
    const int ids[3] = {1633, 1635, 1636};
    for (int i = 0; i < 3; ++i)
        if (QLabel* label = frame->StatusValue(ids[i]))
            label->setText(m_status[static_cast<size_t>(i)]);
}

void CFakturyView::ReportQueryError(const CAppError& e, int nLine)
{
    (void)e;
    ShowErrorBox(this,
                 FormatC(QStringLiteral("Popis: %s  \r\n\r\nRiadok: (%s / %d)  "),
                         {QStringLiteral("Problém s dotazom."), QString::fromLatin1(SourceName()), nLine}));
}

QString CFakturyView::BuildBarCondition()
{
    const ListKindDef& def = ListKind(GetViewKind());
    if (def.stateKind < 0)
        return QString();
    const std::span<int> values = GetDocument().ListFilter(GetViewKind()).barValues;
    if (auto* bar = dynamic_cast<CFakturyBar*>(FilterBarWidget()))
        bar->ShowValues(values);
    return CFakturyBar::Condition(values);
}

QString CFakturyView::ComposeCondition(const QString& strSearch, const QString& strBar)
{
    // The search first, in parentheses: an OR at its top level stays inside.
    const QString search = TrimRight(strSearch);
    QStringList parts;
    if (!search.isEmpty())
        parts << QStringLiteral("(") + search + QStringLiteral(")");
    if (!strBar.isEmpty())
        parts << strBar;
    if (const char* kind = KindCondition())
        parts << QString::fromLatin1(kind);
    return parts.join(QStringLiteral(" AND "));
}

QString CFakturyView::ExportTitle() const
{
    return QString::fromUtf8(KindOf(GetViewKind()).exportTitle);
}

CRowset* CFakturyView::OpenExportQuery(const QString& strWhere)
{
    return &Reopen(m_export, strWhere, m_query.m_strOrderBy);
}

bool CFakturyView::CanPrint() const
{
    return FindPrintJobDialog() != nullptr;
}

void CFakturyView::Print()
{
    RunPrintCommand(GetDocument(), KindOf(GetViewKind()).reportRegister, [this](const ReportChoice& choice) {
        // A report of the selected item has nothing to print for these lists.
        if (choice.nDruh == 0)
            PrintReport(choice.strSubor, choice.dtOd, choice.dtDo);
    });
}

void CFakturyView::PrintReport(const QString& strSubor, const COleDate& dtOd, const COleDate& dtDo)
{
    CTessaroDoc& doc = GetDocument();
    const std::optional<QString> text = ReadReportTemplate(this, doc.m_strAppDir, strSubor);
    if (!text)
        return;
    const QString marker = ReportBlockMarker(1);
    const QString markers[2] = {marker, marker};
    const std::optional<QStringList> parts = CutReportTemplate(this, strSubor, *text, markers);
    if (!parts)
        return;
    const QString& block = (*parts)[1];

    const QString where =
        ReportWhere(m_query.m_strWhere, ReportDateWindow(QStringLiteral("Faktura.Vystavene"), dtOd, dtDo));
    QString body;
    double sumTotal = 0;
    double sumPaid = 0;
    try {
        CFakturaListQuery q;
        q.m_strWhere = where;
        q.m_strOrderBy = m_query.m_strOrderBy;
        q.Open(doc.m_session, doc.m_propsRowset);
        long hr = q.MoveNext();
        for (; hr == S_OK; hr = q.MoveNext()) {
            const double total = ReportAmount(q);
            const double paid = Value(q, R::colSumOfCiastka, q.m_SumOfCiastka);
            sumTotal += total;
            sumPaid += paid;
            QString odberatel = Text(q, R::colOdberatel, q.m_Odberatel);
            odberatel.replace(QStringLiteral("\r\n"), QStringLiteral(", "));
            odberatel.replace(QStringLiteral("\n"), QStringLiteral(", "));
            const ReportValue values[] = {
                {QStringLiteral("#CISLO#"), ReportText(FieldTextOf(q, 0))},
                {QStringLiteral("#OBDOBIE#"), ReportText(FieldTextOf(q, 1))},
                {QStringLiteral("#K_UHRADE#"), AmountText(total)},
                {QStringLiteral("#VYSTAVENE#"), ReportText(FieldTextOf(q, 3))},
                {QStringLiteral("#SPLATNOST#"), ReportText(FieldTextOf(q, 4))},
                {QStringLiteral("#DRUH#"), ReportText(FieldTextOf(q, 5))},
                {QStringLiteral("#SPIS#"), ReportText(CaseNumber(q), false)},
                {QStringLiteral("#UHRADENE#"), paid != 0 ? AmountText(paid) : QString()},
                {QStringLiteral("#ODBERATEL#"), ReportText(odberatel, false)},
            };
            body += FillPlaceholders(block, values);
        }
        if (Failed(hr))
            throw CAppError(hr, q.LastError(), QStringLiteral("SQLite"));
    } catch (const CAppError& e) {
        ShowErrorBox(this, e.Description(), SourceName(), __LINE__);
        return;
    }
    const ReportValue head[] = {
        {QStringLiteral("#DATUM1#"), ReportDate(dtOd)},
        {QStringLiteral("#DATUM2#"), ReportDate(dtDo)},
    };
    const ReportValue tail[] = {
        {QStringLiteral("#K_UHRADE_S#"), AmountText(sumTotal)},
        {QStringLiteral("#UHRADENE_S#"), AmountText(sumPaid)},
        {QStringLiteral("#SALDO#"), AmountText(sumTotal - sumPaid)},
    };
    OpenReport(this, FillPlaceholders((*parts)[0], head) + body + FillPlaceholders((*parts)[2], tail));
}
