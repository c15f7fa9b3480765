#include "billing/FakturyView.h"

#include "billing/FakturaLines.h"
#include "billing/FakturyBar.h"
#include "billing/FakturyReports.h"
#include "core/CellFormat.h"
#include "core/ListKinds.h"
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

double Value(const R& r, int col, double value)
{
    return r.Known(col) ? value : 0.0;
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
    return CellFormat::Date(r.m_Datum1, !r.Known(R::colDatum1)) + QLatin1Char('-') +
           CellFormat::Date(r.m_Datum2, !r.Known(R::colDatum2));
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

// The list and its export alike, but the export writes the invoice's
// counter and the case number as texts. The numbers sort by the year, then
// the number within it; amounts are right-aligned.
const CFakturyView::Column kColumns[8] = {
    {.sort = "Faktura.Rok",
     .sortThen = "Faktura.Cislo",
     .text = [](const R& r) { return TrimRight(InvoiceNumber(r)); },
     .exportText =
         [](const R& r) {
             // The numeric counter and a slash before the year; the apostrophe keeps it a text.
             return TrimRight(
                 FormatC(QStringLiteral("'%s%ld%s/%d "),
                         {Text(r, R::colPrefix, r.m_Prefix), qint64(r.Known(R::colCislo) ? r.m_Cislo : 0),
                          Text(r, R::colPostfix, r.m_Postfix), int(r.Known(R::colRok) ? r.m_Rok : 0)}));
         }},
    {.sort = "Faktura.Datum1", .text = [](const R& r) { return TrimRight(Period(r)); }},
    {.sort = kAmountSort,
     .text = [](const R& r) { return TrimRight(AmountText(CFakturyView::ListAmount(r))); },
     .format = LVCFMT_RIGHT},
    {.sort = "Faktura.Vystavene",
     .text =
         [](const R& r) { return TrimRight(CellFormat::Date(r.m_Vystavene, !r.Known(R::colVystavene))); }},
    {.sort = "Faktura.Splatnost",
     .text =
         [](const R& r) { return TrimRight(CellFormat::Date(r.m_Splatnost, !r.Known(R::colSplatnost))); }},
    {.sort = "Faktura.ID_Druh", .text = [](const R& r) { return TrimRight(DruhText(r)); }},
    {.sort = "Spisy.Rok",
     .sortThen = "Spisy.Cislo",
     .text = [](const R& r) { return TrimRight(CaseNumber(r)); },
     .exportText = [](const R& r) { return TrimRight(QStringLiteral("'") + CaseNumber(r)); }},
    {.sort = "FakturaUhrady.SumOfCiastka",
     .text = [](const R& r) { return TrimRight(AmountText(Value(r, R::colSumOfCiastka, r.m_SumOfCiastka))); },
     .format = LVCFMT_RIGHT},
};

} // namespace

CFakturyView::CFakturyView(CTessaroDoc& doc, int nViewKind, QWidget* pParent)
    : CQueryListView(doc, nViewKind, kColumns, pParent)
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
    return InvoiceAmountDue(
        Value(r, R::colOdmenaSk, r.m_OdmenaSk) + Value(r, R::colSumOfSuma, r.m_SumOfSuma) +
            Value(r, R::colSumOfRezia, r.m_SumOfRezia),
        Value(r, R::colOdmenaDphSk, r.m_OdmenaDphSk) + Value(r, R::colDphOfSuma, r.m_DphOfSuma) +
            Value(r, R::colDphOfRezia, r.m_DphOfRezia),
        r.Known(R::colDPH) && r.m_DPH != 0);
}

QString CFakturyView::FieldTextOf(const R& r, int nField)
{
    return CellText(kColumns, r, nField);
}

std::vector<int> CFakturyView::FieldColumns(int nField) const
{
    // What FieldTextOf reads for each field.
    static const std::vector<int> kFieldColumns[8] = {
        {R::colPrefix, R::colCislo2, R::colPostfix, R::colRok},
        {R::colDatum1, R::colDatum2},
        {R::colOdmenaSk, R::colSumOfSuma, R::colSumOfRezia, R::colOdmenaDphSk, R::colDphOfSuma, R::colDphOfRezia,
         R::colDPH},
        {R::colVystavene},
        {R::colSplatnost},
        {R::colID_Druh},
        {R::colSpisPrefix, R::colSpisCislo, R::colSpisPostfix, R::colSpisRok},
        {R::colSumOfCiastka},
    };
    return nField >= 0 && nField < 8 ? kFieldColumns[nField] : std::vector<int>();
}

QString CFakturyView::ExportTextOf(const R& r, int nField)
{
    return ExportCellText(kColumns, r, nField);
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
    if (const char* kind = ListKind(GetViewKind()).kindCondition)
        parts << QString::fromLatin1(kind);
    return parts.join(QStringLiteral(" AND "));
}

void CFakturyView::PrintReport(const QString& strSubor, const COleDate& dtOd, const COleDate& dtDo)
{
    PrintInvoiceListReport(ReportScope(), strSubor, dtOd, dtDo);
}
