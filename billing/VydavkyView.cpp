/*
 * Defines the 15 columns of the expense list and keeps the status band's totals in step with its
 * rows. The central piece is kColumns: each entry joins a sort expression, a display text and,
 * where it differs, an export text, and FieldTextOf and ExportTextOf look entries up by field
 * number. FieldColumns tells which database columns each of those texts depends on, so it has to
 * follow the same numbering. A requery opens the list first and then sums the same condition for
 * the band. The report reads fields 6 and 7 by number through FieldTextOf.
 */
#include "billing/VydavkyView.h"

#include "billing/StatusTotals.h"
#include "billing/VydavkyBar.h"
#include "billing/VydavkyReports.h"
#include "billing/VydavokPage.h"
#include "core/CellFormat.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "core/ViewKind.h"
#include "platform/sys/Format.h"
#include "platform/sys/TextUtil.h"

namespace {

using R = CVydavkyListAccessor;

// The helpers here turn a NULL into an empty text or 0, so the cell functions below need no status
// tests of their own for such values.
QString Text(const R& r, int col, const QString& value)
{
    return r.Known(col) ? value : QString();
}

double Number(const R& r, int col, double value)
{
    return r.Known(col) ? value : 0.0;
}

long Id(const R& r, int col, long value)
{
    return r.Known(col) ? value : 0;
}

// Number, agenda, subject and mark in one line, such as "A12b/2005 Agenda - Subject Mark". The
// separators are fixed, so a missing part leaves its blanks or dash behind; only the trailing ones
// are cut by Trimmed.
QString CaseText(const R& r)
{
    if (Id(r, R::colID_Projekt, r.m_ID_Projekt) == 0)
        return QString();
    return FormatC(QStringLiteral("%s%ld%s/%d %s - %s %s"),
                   {Text(r, R::colSpisPrefix, r.m_SpisPrefix), qint64(Id(r, R::colSpisCislo, r.m_SpisCislo)),
                    Text(r, R::colSpisPostfix, r.m_SpisPostfix),
                    int(r.Known(R::colSpisRok) ? r.m_SpisRok : 0),
                    Text(r, R::colSpisDruhNazov, r.m_SpisDruhNazov), Text(r, R::colSpisVec, r.m_SpisVec),
                    Text(r, R::colSpisZnacka, r.m_SpisZnacka)});
}

// Suma × (DPH × 0.01 + 1) with one decimal and a literal 0; empty without VAT.
QString GrossText(const R& r)
{
    // Shares the formatting of the expense dialog's page, so the list and the dialog cannot
    // differ. An unknown amount or VAT rate goes in as 0.
    return CVydavokPage::GrossText(Number(r, R::colSuma, r.m_Suma), Number(r, R::colDPH, r.m_DPH));
}

QString HomeAmountText(const R& r)
{
    // A rate of 0 and a NULL rate both leave the cell blank, while a known rate with a NULL amount
    // shows a formatted 0.
    const double kurz = Number(r, R::colKurz, r.m_Kurz);
    return kurz != 0 ? AmountText(kurz * Number(r, R::colSuma, r.m_Suma)) : QString();
}

// Name and legal form in one cell, for instance "Novak s.r.o."; without a partner link the joined
// names are not looked at.
QString Partner(const R& r)
{
    if (Id(r, R::colID_Partner, r.m_ID_Partner) == 0)
        return QString();
    QString text = Text(r, R::colPartnerNazov, r.m_PartnerNazov);
    if (r.Known(R::colFormaNazov))
        text += QLatin1Char(' ') + r.m_FormaNazov;
    return text;
}

// Title, first name and surname, each followed by a blank and skipped when empty, so a missing
// title leaves no gap at the front. The last blank is cut by Trimmed.
QString Kontakt(const R& r)
{
    QString text;
    if (Id(r, R::colID_Kontakt, r.m_ID_Kontakt) != 0)
        for (const QString& part :
             {Text(r, R::colTitulNazov, r.m_TitulNazov), Text(r, R::colKontaktMeno, r.m_KontaktMeno),
              Text(r, R::colKontaktPriezvisko, r.m_KontaktPriezvisko)})
            if (!part.isEmpty())
                text += part + QLatin1Char(' ');
    return text;
}

// Every cell without its trailing blanks.
template <QString (*text)(const R&)> QString Trimmed(const R& r)
{
    // The cell function is a template argument, so Trimmed<Partner> is itself a function taking
    // just the row, the form the .text entries need.
    return TrimRight(text(r));
}

// The list and its export alike, but the export keeps the line feeds of the
// texts and shows no currency for the home one. Amounts and the rate are
// right-aligned, and numbers in the workbook; the VAT rate stays "20.00%".
const CVydavkyView::Column kColumns[15] = {
    {.sort = "Vydavky.Zapisane",
     .text = [](const R& r) { return TrimRight(CellFormat::Date(r.m_Zapisane, !r.Known(R::colZapisane))); },
     .exportAs = SheetValue::Date},
    {.sort = "Vydavky.Uhradene",
     .text = [](const R& r) { return TrimRight(CellFormat::Date(r.m_Uhradene, !r.Known(R::colUhradene))); },
     .exportAs = SheetValue::Date},
    {.sort = "Vydavky.Nazov",
     .text = [](const R& r) { return TrimRight(CellFormat::OneLine(r.m_Nazov, !r.Known(R::colNazov))); },
     .exportText =
         [](const R& r) { return TrimRight(CellFormat::KeptLines(r.m_Nazov, !r.Known(R::colNazov))); }},
    {.sort = "Vydavky.Suma",
     .text = [](const R& r) { return TrimRight(CellFormat::Amount(r.m_Suma, !r.Known(R::colSuma))); },
     .format = LVCFMT_RIGHT,
     .exportAs = SheetValue::Number},
    {.sort = "Vydavky.DPH",
     .text =
         [](const R& r) {
             // 20 becomes "20.00%", the doubled percent sign being the escape for a literal one.
             // NULL and 0 both leave the cell empty.
             const double dph = Number(r, R::colDPH, r.m_DPH);
             return dph != 0 ? TrimRight(FormatC(QStringLiteral("%.2f%%"), {dph})) : QString();
         },
     .format = LVCFMT_RIGHT},
    {.sort = "Vydavky.Kurz",
     .text =
         [](const R& r) {
             // A missing rate is shown as blank rather than as a rate of 0.
             const double kurz = Number(r, R::colKurz, r.m_Kurz);
             return kurz != 0 ? TrimRight(AmountText(kurz)) : QString();
         },
     .format = LVCFMT_RIGHT,
     .exportAs = SheetValue::Number},
    {.sort = "Vydavky.Suma * (1 + Vydavky.DPH / 100)",
     .text = Trimmed<GrossText>,
     .format = LVCFMT_RIGHT,
     .exportAs = SheetValue::Number},
    {.sort = "Vydavky.Suma * Vydavky.Kurz",
     .text = Trimmed<HomeAmountText>,
     .format = LVCFMT_RIGHT,
     .exportAs = SheetValue::Number},
    {.sort = "Mena.Nazov",
     .text =
         [](const R& r) {
             // An expense without a currency name is in the home currency and is listed as "SK";
             // the export text below leaves it empty.
             return TrimRight(r.Known(R::colMenaNazov) ? r.m_MenaNazov : QStringLiteral("SK"));
         },
     .exportText = [](const R& r) { return TrimRight(Text(r, R::colMenaNazov, r.m_MenaNazov)); }},
    {.sort = "Vydavky_druh.Nazov",
     .text = [](const R& r) { return TrimRight(Text(r, R::colDruhNazov, r.m_DruhNazov)); }},
    {.sort = "Vydavky.Poznamka",
     .text =
         [](const R& r) { return TrimRight(CellFormat::OneLine(r.m_Poznamka, !r.Known(R::colPoznamka))); },
     .exportText =
         [](const R& r) { return TrimRight(CellFormat::KeptLines(r.m_Poznamka, !r.Known(R::colPoznamka))); }},
    {.sort = "Partner.Nazov", .text = Trimmed<Partner>},
    {.sort = "Kontakt.Priezvisko", .text = Trimmed<Kontakt>},
    {.sort = "Spisy.Cislo", .text = Trimmed<CaseText>},
    {.sort = "Uzivatel.Priezvisko",
     .text =
         [](const R& r) {
             // If both names are missing only the joining blank remains, and TrimRight turns it
             // into an empty cell.
             return TrimRight(Text(r, R::colAutorPriezvisko, r.m_AutorPriezvisko).trimmed() +
                              QLatin1Char(' ') + Text(r, R::colAutorMeno, r.m_AutorMeno));
         }},
};

} // namespace

// The column table is given to the base, so its order fixes the field numbers used everywhere else
// in this class.
CVydavkyView::CVydavkyView(CTessaroDoc& doc, QWidget* pParent)
    : CQueryListView(doc, ViewKind::Vydavky, kColumns, pParent)
{
}

// Each list must name every status column its cell function reads: field 7 needs Kurz and Suma
// because HomeAmountText multiplies them. The local kColumns hides the table of the same name
// above.
std::vector<int> CVydavkyView::FieldColumns(int nField) const
{
    // What FieldTextOf reads for each field.
    static const std::vector<int> kColumns[15] = {
        {R::colZapisane},
        {R::colUhradene},
        {R::colNazov},
        {R::colSuma},
        {R::colDPH},
        {R::colKurz},
        {R::colSuma, R::colDPH},
        {R::colKurz, R::colSuma},
        {R::colMenaNazov},
        {R::colDruhNazov},
        {R::colPoznamka},
        {R::colID_Partner, R::colPartnerNazov, R::colFormaNazov},
        {R::colID_Kontakt, R::colTitulNazov, R::colKontaktMeno, R::colKontaktPriezvisko},
        {R::colID_Projekt, R::colSpisPrefix, R::colSpisCislo, R::colSpisPostfix, R::colSpisRok,
         R::colSpisDruhNazov, R::colSpisVec, R::colSpisZnacka},
        {R::colAutorPriezvisko, R::colAutorMeno},
    };
    // A number outside 0 to 14 depends on nothing and gets an empty list instead of an access past
    // the array.
    return nField >= 0 && nField < 15 ? kColumns[nField] : std::vector<int>();
}

// Static and given the row, so the report can use it without a view.
QString CVydavkyView::FieldTextOf(const R& r, int nField)
{
    return CellText(kColumns, r, nField);
}

// Takes the same field number as FieldTextOf; the entries for name, note and currency have an
// export text of their own.
QString CVydavkyView::ExportTextOf(const R& r, int nField)
{
    return ExportCellText(kColumns, r, nField);
}

void CVydavkyView::OpenListQuery(const QString& strWhere, const QString& strOrderBy)
{
    // The base opens the rows first; the totals then use the unchanged strWhere, so the band
    // matches what is listed. The sort order has no effect on sums and is not passed on.
    CQueryListView::OpenListQuery(strWhere, strOrderBy);
    m_status = ExpenseTotals(GetDocument().m_session, strWhere);
    static const int kLabels[] = {1427, 1428, 1429, 1430};
    // The label IDs stand in the order of the four texts; the two arrays are paired by index.
    ShowStatusTexts(kLabels, m_status);
}

QString CVydavkyView::BuildBarCondition()
{
    return BarConditionOf<CVydavkyBar>();
}

QString CVydavkyView::ComposeCondition(const QString& strSearch, const QString& strBar)
{
    // A search "(old) OR (new)" must not swallow the bar's AND.
    const QString search = TrimRight(strSearch);
    // Trimming first turns a search made only of blanks into an empty one before the two
    // conditions are joined.
    return JoinConditions(search, strBar);
}

void CVydavkyView::PrintReport(const QString& strSubor, const COleDate& dtOd, const COleDate& dtDo)
{
    // Uses the scope of the view itself, so the report has the same condition and order as the
    // list.
    PrintExpenseListReport(ReportScope(), strSubor, dtOd, dtDo);
}
