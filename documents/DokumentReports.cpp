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

// The stored text as it is (blanks kept); empty when NULL.
QString TextOf(const R& r, int col, const QString& value)
{
    return r.IsNull(col) ? QString() : value;
}

QStringList ReportRow(const R& r)
{
    return {TextOf(r, R::colCislo, r.m_Cislo),
            TextOf(r, R::colNazov, r.m_Nazov),
            TextOf(r, R::colSanon, r.m_SanonNazov),
            TextOf(r, R::colPartner, r.m_PartnerNazov),
            TextOf(r, R::colForma, r.m_FormaNazov),
            TextOf(r, R::colKontaktPriezvisko, r.m_KontaktPriezvisko),
            TextOf(r, R::colKontaktMeno, r.m_KontaktMeno),
            TextOf(r, R::colTitul, r.m_TitulNazov),
            TextOf(r, R::colZnacka, r.m_SpisyZnacka),
            CellFormat::Date(r.m_Datum, r.IsNull(R::colDatum)),
            CDokumentView::FieldTextOf(r, static_cast<int>(DocumentColumnKind::Druh))};
}

} // namespace

void PrintDocumentListReport(const ListReportScope& list, const QString& file, const COleDate& from,
                             const COleDate& to)
{
    RunQueryListReport<CDokumentListQuery>(list.Within(QStringLiteral("Dokument.Datum"), from, to), file,
                                           kReportFields, &ReportRow);
}
