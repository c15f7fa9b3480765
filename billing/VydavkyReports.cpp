/*
 * Fills a report template from the rows of the expense list. PrintExpenseListReport narrows the
 * list's scope by the paid date and hands over the field table and ReportRow, which turns one row
 * into texts. A text belongs to its placeholder only by its place, so kReportFields and the list
 * returned by ReportRow must keep the same length and order, now 17 each.
 */
#include "billing/VydavkyReports.h"

#include "billing/VydavkyView.h"
#include "core/CellFormat.h"
#include "core/ListReport.h"
#include "core/Utilities.h"
#include "platform/sys/Format.h"

namespace {

using R = CVydavkyListAccessor;

// The tenth entry here, #SPIS#, takes the tenth text of ReportRow, which is CaseNumber. Insert a
// placeholder and its text at the same position.
const ListReportField kReportFields[] = {
    {"#NAZOV#", true},
    {"#MENA#", true},
    {"#DRUH#", true},
    {"#POZNAMKA#", true},
    {"#PARTNER#", true},
    {"#PARTNER_FORMA#", true},
    {"#KONTAKT_PRIEZVISKO#", true},
    {"#KONTAKT_MENO#", true},
    {"#KONTAKT_TITUL#", true},
    {"#SPIS#", false},
    {"#ZAPISANE#", false},
    {"#UHRADENE#", false},
    {"#SUMA#", false},
    {"#DPH#", false},
    {"#KURZ#", false},
    {"#CELKOM#", false},
    {"#CELKOM_SK#", false},
};

// The status decides, not the buffer: a NULL column gives an empty text whatever the member holds.
QString Text(const R& r, int col, const QString& value)
{
    return r.Known(col) ? value : QString();
}

long Id(const R& r, int col, long value)
{
    return r.Known(col) ? value : 0;
}

// Unlike an amount of 0, which is formatted, an unknown number prints as nothing.
QString Number(const R& r, int col, double value)
{
    return r.Known(col) ? AmountText(value) : QString();
}

// The case number: empty without a case file.
QString CaseNumber(const R& r)
{
    if (Id(r, R::colID_Projekt, r.m_ID_Projekt) == 0)
        return QString();
    // Prefix "A", number 12, postfix "b" and year 2005 give "A12b/2005"; an unknown number or year
    // is written as 0.
    return FormatC(QStringLiteral("%s%ld%s/%d"),
                   {Text(r, R::colSpisPrefix, r.m_SpisPrefix), qint64(Id(r, R::colSpisCislo, r.m_SpisCislo)),
                    Text(r, R::colSpisPostfix, r.m_SpisPostfix),
                    int(r.Known(R::colSpisRok) ? r.m_SpisRok : 0)});
}

QStringList ReportRow(const R& q)
{
    // The list's gross and home-currency columns.
    constexpr int kGross = 6, kHome = 7;
    // The link's own ID decides whether the joined names are printed: 0 and NULL both mean no
    // partner or no contact.
    const bool partner = Id(q, R::colID_Partner, q.m_ID_Partner) != 0;
    const bool kontakt = Id(q, R::colID_Kontakt, q.m_ID_Kontakt) != 0;
    // The last two texts come from the list view's own columns, so the report and the screen show
    // the same gross and home amounts. kGross and kHome are indexes into the view's column table
    // and move with it.
    return {Text(q, R::colNazov, q.m_Nazov),
            Text(q, R::colMenaNazov, q.m_MenaNazov),
            Text(q, R::colDruhNazov, q.m_DruhNazov),
            Text(q, R::colPoznamka, q.m_Poznamka),
            partner ? Text(q, R::colPartnerNazov, q.m_PartnerNazov) : QString(),
            partner ? Text(q, R::colFormaNazov, q.m_FormaNazov) : QString(),
            kontakt ? Text(q, R::colKontaktPriezvisko, q.m_KontaktPriezvisko) : QString(),
            kontakt ? Text(q, R::colKontaktMeno, q.m_KontaktMeno) : QString(),
            kontakt ? Text(q, R::colTitulNazov, q.m_TitulNazov) : QString(),
            CaseNumber(q),
            CellFormat::Date(q.m_Zapisane, !q.Known(R::colZapisane)),
            CellFormat::Date(q.m_Uhradene, !q.Known(R::colUhradene)),
            Number(q, R::colSuma, q.m_Suma),
            Number(q, R::colDPH, q.m_DPH),
            Number(q, R::colKurz, q.m_Kurz),
            CVydavkyView::FieldTextOf(q, kGross),
            CVydavkyView::FieldTextOf(q, kHome)};
}

} // namespace

void PrintExpenseListReport(const ListReportScope& list, const QString& file, const COleDate& from,
                            const COleDate& to)
{
    RunQueryListReport<CVydavkyListQuery>(list.Within(QStringLiteral("Vydavky.Uhradene"), from, to), file,
                                          kReportFields, &ReportRow);
}
