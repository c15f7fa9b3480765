/*
 * Builds the printed invoice list for a period by filling a text template. The template is cut
 * into a head, a block repeated for each invoice and a tail; the rows are read once, adding a
 * filled block and raising the totals as they go. The tail can be filled only after the last row,
 * and the joined text is opened as the report at the very end. Cell texts come from CFakturyView,
 * so the report formats them as the list does.
 */
#include "billing/FakturyReports.h"

#include "billing/FakturyView.h"
#include "core/CellFormat.h"
#include "core/InvoiceDue.h"
#include "core/ListReport.h"
#include "core/Utilities.h"
#include "platform/ui/MessageService.h"

namespace {

using R = CFakturaListAccessor;

// A NULL column counts as 0, whatever the member holds at the time.
double Value(const R& r, int col, double value)
{
    return r.Known(col) ? value : 0.0;
}

// The list's columns the report shows as they are.
enum : int
{
    // These numbers are passed to CFakturyView::FieldTextOf and must follow its numbering, as the
    // field numbers in CFakturyPage do.
    kCislo = 0,
    kObdobie = 1,
    kVystavene = 3,
    kSplatnost = 4,
    kDruh = 5,
    kSpis = 6
};

} // namespace

void PrintInvoiceListReport(const ListReportScope& list, const QString& file, const COleDate& from,
                            const COleDate& to)
{
    const std::optional<QString> text = ReadReportTemplate(list.owner, list.doc->m_strAppDir, file);
    if (!text)
        return;
    // The same marker opens and closes the block, so it is looked for twice and the cut gives
    // parts 0, 1 and 2.
    const QString marker = ReportBlockMarker(1);
    const QString markers[2] = {marker, marker};
    const std::optional<QStringList> parts = CutReportTemplate(list.owner, file, *text, markers);
    if (!parts)
        return;
    const QString& block = (*parts)[1];

    QString body;
    double sumTotal = 0;
    double sumPaid = 0;
    // An invoice lacking its rate leaves the total and the balance unknown.
    bool totalKnown = true;
    try {
        ForEachReportRow<CFakturaListQuery>(
            list.Within(QStringLiteral("Faktura.Vystavene"), from, to), [&](const R& q) {
                const double total = CFakturyView::ListAmount(q);
                const double paid = Value(q, R::colSumOfCiastka, q.m_SumOfCiastka);
                sumTotal += total;
                sumPaid += paid;
                // Once false it stays false: one invoice without its rate among three is enough,
                // while the sum of payments remains usable.
                totalKnown = totalKnown && CFakturyView::ListAmountKnown(q);
                QString odberatel = q.Known(R::colOdberatel) ? q.m_Odberatel : QString();
                // The pair goes first: "A\r\nB" becomes "A, B", while replacing \n first would
                // leave a stray \r before the comma.
                odberatel.replace(QStringLiteral("\r\n"), QStringLiteral(", "));
                odberatel.replace(QStringLiteral("\n"), QStringLiteral(", "));
                // A paid amount of 0 leaves its cell empty, unlike the paid total in the tail,
                // which is written even at 0.
                const ReportValue values[] = {
                    {QStringLiteral("#CISLO#"), ReportText(CFakturyView::FieldTextOf(q, kCislo))},
                    {QStringLiteral("#OBDOBIE#"), ReportText(CFakturyView::FieldTextOf(q, kObdobie))},
                    {QStringLiteral("#K_UHRADE#"), CFakturyView::ListAmountText(q)},
                    {QStringLiteral("#VYSTAVENE#"), ReportText(CFakturyView::FieldTextOf(q, kVystavene))},
                    {QStringLiteral("#SPLATNOST#"), ReportText(CFakturyView::FieldTextOf(q, kSplatnost))},
                    {QStringLiteral("#DRUH#"), ReportText(CFakturyView::FieldTextOf(q, kDruh))},
                    {QStringLiteral("#SPIS#"), ReportText(CFakturyView::FieldTextOf(q, kSpis), false)},
                    {QStringLiteral("#UHRADENE#"), paid != 0 ? AmountText(paid) : QString()},
                    {QStringLiteral("#ODBERATEL#"), ReportText(odberatel, false)},
                };
                body += FillPlaceholders(block, values);
            });
    } catch (const CAppError& e) {
        // Up to here the report is only text in memory, so a failed query opens nothing, not even
        // the rows already filled.
        ShowErrorBox(list.owner, e.Description(), list.source, __LINE__);
        return;
    }
    const ReportValue head[] = {
        {QStringLiteral("#DATUM1#"), CellFormat::Date(from)},
        {QStringLiteral("#DATUM2#"), CellFormat::Date(to)},
    };
    // With 150 billed and 120 paid the balance is 30; if a rate is missing, the text about it
    // replaces both the billed total and the balance.
    const ReportValue tail[] = {
        {QStringLiteral("#K_UHRADE_S#"), totalKnown ? AmountText(sumTotal) : RateMissingText()},
        {QStringLiteral("#UHRADENE_S#"), AmountText(sumPaid)},
        {QStringLiteral("#SALDO#"), totalKnown ? AmountText(sumTotal - sumPaid) : RateMissingText()},
    };
    // With no invoices in the period the body is empty, and the head and tail still come out, with
    // totals of zero.
    OpenReport(list.owner, FillPlaceholders((*parts)[0], head) + body + FillPlaceholders((*parts)[2], tail));
}
