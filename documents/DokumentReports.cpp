/*
 * Prints the document list as a report by running the list's own query over a narrowed scope and
 * turning each record into texts for the template's placeholders. kReportFields and ReportRow are
 * paired by position, eleven entries each, so a placeholder and its value must be added at the
 * same place in both.
 */
#include "documents/DokumentReports.h"

#include "core/CellFormat.h"
#include "core/ListReport.h"
#include "documents/DokumentView.h"

namespace {

// The report's placeholders in their order of replacement; texts pass
// through TextToHtml, the date and the kind go in as they are.
const ListReportField kReportFields[] = {
    {"#CISLO#", true},        {"#NAZOV#", true},         {"#SANON#", true},
    {"#PARTNER#", true},      {"#FORMA#", true},         {"#KONTAKT_PRIEZVISKO#", true},
    {"#KONTAKT_MENO#", true}, {"#KONTAKT_TITUL#", true}, {"#SPIS#", true},
    {"#DATUM#", false},       {"#DRUH#", false},
};

using R = CDokumentListRecord;

// Cells take the NULL state from the record, since a member alone cannot tell NULL from an empty
// value. The kind's text comes from the list view, so report and list word it alike.
QStringList ReportRow(const R& r)
{
    return {CellFormat::Text(r, R::colCislo, r.m_Cislo),
            CellFormat::Text(r, R::colNazov, r.m_Nazov),
            CellFormat::Text(r, R::colSanon, r.m_SanonNazov),
            CellFormat::Text(r, R::colPartner, r.m_PartnerNazov),
            CellFormat::Text(r, R::colForma, r.m_FormaNazov),
            CellFormat::Text(r, R::colKontaktPriezvisko, r.m_KontaktPriezvisko),
            CellFormat::Text(r, R::colKontaktMeno, r.m_KontaktMeno),
            CellFormat::Text(r, R::colTitul, r.m_TitulNazov),
            CellFormat::Text(r, R::colZnacka, r.m_SpisyZnacka),
            CellFormat::Date(r.m_Datum, r.IsNull(R::colDatum)),
            CDokumentView::FieldTextOf(r, static_cast<int>(DocumentColumnKind::Druh))};
}

} // namespace

// The date limits go into the scope, so rows outside them are left out by the query and not by
// ReportRow.
void PrintDocumentListReport(const ListReportScope& list, const QString& file, const COleDate& from,
                             const COleDate& to)
{
    RunQueryListReport<CDokumentListQuery>(list.Within(QStringLiteral("Dokument.Datum"), from, to), file,
                                           kReportFields, &ReportRow);
}
