/*
 * Turns the rows of the invoice lists into cell, export and report texts. One table, kColumns,
 * gives each of the eight columns its sort key, its text and its export form; the constructor
 * hands it to the base class, and FieldTextOf and ExportTextOf read the same table. The cell texts
 * check the columns for NULL before they use a value. A requery fills the list first and then
 * works out the three sums of the status band with the same WHERE text.
 */
#include "billing/FakturyView.h"

#include "billing/FakturyBar.h"
#include "billing/FakturyReports.h"
#include "billing/StatusTotals.h"
#include "core/CellFormat.h"
#include "core/InvoiceDue.h"
#include "core/ListKinds.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "core/ViewKind.h"
#include "platform/sys/Format.h"
#include "platform/sys/OleDate.h"
#include "platform/sys/TextUtil.h"

namespace {

using R = CFakturaListAccessor;

// A NULL column counts as 0, so a row without a paid sum reaches AmountText as 0.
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
    // A year of 0 means there is none and is left off: prefix F, number 0012, postfix / and year
    // 2024 give F0012/2024, without the year F0012/.
    const int rok = r.Known(R::colRok) ? r.m_Rok : 0;
    return rok != 0 ? FormatC(QStringLiteral("%s%s%s%d"), {prefix, cislo, postfix, rok})
                    : prefix + cislo + postfix;
}

QString Period(const R& r)
{
    // One missing end is enough for the whole-case text. Past this test both dates are known, so
    // the NULL flags passed below are false.
    if (!r.Known(R::colDatum1) || !r.Known(R::colDatum2))
        return QStringLiteral("celý spis");
    return CellFormat::Date(r.m_Datum1, !r.Known(R::colDatum1)) + QLatin1Char('-') +
           CellFormat::Date(r.m_Datum2, !r.Known(R::colDatum2));
}

QString DruhText(const R& r)
{
    static const char* const kDruh[] = {"Faktúra", "Zálohová faktúra", "Trovy"};
    const long d = r.Known(R::colID_Druh) ? r.m_ID_Druh : 0;
    // The id counts from 1 and the table from 0, so 2 picks kDruh[1]. A NULL id became 0 above
    // and, like an id beyond 3, gives an empty text.
    return d >= 1 && d <= 3 ? QString::fromUtf8(kDruh[d - 1]) : QString();
}

QString CaseNumber(const R& r)
{
    return CellFormat::CaseNumber(
        Text(r, R::colSpisPrefix, r.m_SpisPrefix), r.Known(R::colSpisCislo) ? r.m_SpisCislo : 0,
        Text(r, R::colSpisPostfix, r.m_SpisPostfix), r.Known(R::colSpisRok) ? r.m_SpisRok : 0);
}

// The list and its export alike, but the export writes the invoice's
// counter and the case number as texts. The numbers sort by the year, then
// the number within it; amounts are right-aligned, and numbers in the workbook.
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
    {.sort = kInvoiceDueSql,
     .text = [](const R& r) { return TrimRight(CFakturyView::ListAmountText(r)); },
     .format = LVCFMT_RIGHT,
     .exportAs = SheetValue::Number},
    {.sort = "Faktura.Vystavene",
     .text = [](const R& r) { return TrimRight(CellFormat::Date(r.m_Vystavene, !r.Known(R::colVystavene))); },
     .exportAs = SheetValue::Date},
    {.sort = "Faktura.Splatnost",
     .text = [](const R& r) { return TrimRight(CellFormat::Date(r.m_Splatnost, !r.Known(R::colSplatnost))); },
     .exportAs = SheetValue::Date},
    {.sort = "Faktura.ID_Druh", .text = [](const R& r) { return TrimRight(DruhText(r)); }},
    {.sort = "Spisy.Rok",
     .sortThen = "Spisy.Cislo",
     .text = [](const R& r) { return TrimRight(CaseNumber(r)); },
     .exportText = [](const R& r) { return TrimRight(QStringLiteral("'") + CaseNumber(r)); }},
    {.sort = "FakturaUhrady.SumOfCiastka",
     .text = [](const R& r) { return TrimRight(AmountText(Value(r, R::colSumOfCiastka, r.m_SumOfCiastka))); },
     .format = LVCFMT_RIGHT,
     .exportAs = SheetValue::Number},
};

} // namespace

CFakturyView::CFakturyView(CTessaroDoc& doc, int nViewKind, QWidget* pParent)
    : CQueryListView(doc, nViewKind, kColumns, pParent)
{
}

double CFakturyView::ListAmount(const R& r)
{
    // A NULL amount comes back as 0, which looks like a true zero; ListAmountKnown tells the two
    // apart.
    return Value(r, R::colKUhrade, r.m_KUhrade);
}

bool CFakturyView::ListAmountKnown(const R& r)
{
    // FakturaSuma has a row for every invoice: NULL only for want of a rate.
    return r.Known(R::colKUhrade);
}

QString CFakturyView::ListAmountText(const R& r)
{
    return ListAmountKnown(r) ? AmountText(r.m_KUhrade) : RateMissingText();
}

QString CFakturyView::FieldTextOf(const R& r, int nField)
{
    return CellText(kColumns, r, nField);
}

// Keep this table in step with the text functions in kColumns: a field whose text starts to read
// another column needs that column added here too.
std::vector<int> CFakturyView::FieldColumns(int nField) const
{
    // What FieldTextOf reads for each field.
    static const std::vector<int> kFieldColumns[8] = {
        {R::colPrefix, R::colCislo2, R::colPostfix, R::colRok},
        {R::colDatum1, R::colDatum2},
        {R::colKUhrade},
        {R::colVystavene},
        {R::colSplatnost},
        {R::colID_Druh},
        {R::colSpisPrefix, R::colSpisCislo, R::colSpisPostfix, R::colSpisRok},
        {R::colSumOfCiastka},
    };
    // An id outside 0 to 7 yields no columns instead of reading past the table.
    return nField >= 0 && nField < 8 ? kFieldColumns[nField] : std::vector<int>();
}

QString CFakturyView::ExportTextOf(const R& r, int nField)
{
    return ExportCellText(kColumns, r, nField);
}

void CFakturyView::OpenListQuery(const QString& strWhere, const QString& strOrderBy)
{
    CQueryListView::OpenListQuery(strWhere, strOrderBy);
    // The sums need the rows' condition but not their order, so only the WHERE is passed on.
    m_status = InvoiceTotals(GetDocument().m_session, strWhere);
    // The ids pair with the texts of m_status by position: invoiced, paid, unpaid.
    static const int kLabels[] = {1633, 1635, 1636};
    ShowStatusTexts(kLabels, m_status);
}

QString CFakturyView::BuildBarCondition()
{
    return BarConditionOf<CFakturyBar>();
}

QString CFakturyView::ComposeCondition(const QString& strSearch, const QString& strBar)
{
    // The search first, in parentheses: an OR at its top level stays inside.
    const QString search = TrimRight(strSearch);
    // A blank search stays empty, since a bare pair of parentheses is no valid condition. The
    // search a OR b with the bar condition c becomes (a OR b) AND c; without the parentheses AND
    // would bind first and c would narrow b alone.
    const QString unit = search.isEmpty() ? search : QStringLiteral("(") + search + QStringLiteral(")");
    return ConditionParts(unit, strBar).join(QStringLiteral(" AND "));
}

void CFakturyView::PrintReport(const QString& strSubor, const COleDate& dtOd, const COleDate& dtDo)
{
    PrintInvoiceListReport(ReportScope(), strSubor, dtOd, dtDo);
}
