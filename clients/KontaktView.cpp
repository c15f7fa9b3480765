#include "clients/KontaktView.h"

#include "clients/ClientListReport.h"
#include "clients/KontaktBar.h"
#include "core/NewRows.h"
#include "core/SqlHelpers.h"
#include "core/ViewKind.h"

namespace {

// Per list field: the query column of its text (the author's and the
// employer's fields add a second column) and its sort expression.
struct KontaktField
{
    int ordinal;
    int second; // 0 none
    const char* sort;
};

const KontaktField kFields[21] = {
    {2, 0, "First(Kontakt.Priezvisko)"}, {3, 0, "First(Kontakt.Meno)"},     {4, 0, "First(Titul.Nazov)"},
    {5, 6, "First(Autor.Priezvisko)"},   {7, 0, "First(Oslovenie.Nazov)"},  {8, 0, "First(Kontakt.Ulica)"},
    {9, 0, "First(Kontakt.Mesto)"},      {10, 0, "First(Kontakt.PSC)"},     {11, 0, "First(Telefon3.Cislo)"},
    {12, 13, "First(Partner.Nazov)"},    {14, 0, "First(Partner.Ulica)"},   {15, 0, "First(Partner.Mesto)"},
    {16, 0, "First(Partner.PSC)"},       {17, 0, "First(Telefon1.Cislo)"},  {18, 0, "First(Mobil1.Cislo)"},
    {19, 0, "First(Mobil3.Cislo)"},      {20, 0, "First(Fax1.Cislo)"},      {21, 0, "First(Fax3.Cislo)"},
    {22, 0, "First(Ustredna1.Cislo)"},   {23, 0, "First(Ustredna3.Cislo)"}, {24, 0, "First(Mail3.email)"},
};

// Per export field: the export query's column and its second column (0 none).
const int kExport[28][2] = {
    {2, 0},  {3, 0},  {4, 0},  {5, 6},  {7, 0},  {8, 0},  {9, 0},  {10, 0}, {11, 0}, {12, 13},
    {14, 0}, {15, 0}, {16, 0}, {17, 0}, {18, 0}, {19, 0}, {20, 0}, {21, 0}, {22, 0}, {23, 0},
    {24, 0}, {25, 0}, {26, 0}, {27, 0}, {28, 0}, {29, 0}, {30, 0}, {31, 0},
};

template <class TRecord> QString TextOf(const TRecord& r, int ordinal, int second)
{
    return TrimRight(second ? r.WithKnown(r.Text(ordinal), second) : r.Text(ordinal));
}

} // namespace

CKontaktView::CKontaktView(CTessaroDoc& doc, QWidget* pParent)
    : CQueryListView(doc, ViewKind::Kontakt, pParent)
{
}

std::span<ColumnEntry> CKontaktView::ColumnTable()
{
    return GetDocument().Layout(ListGroup::Kontakt).columns;
}

QString CKontaktView::SortExpression(int nField) const
{
    return nField >= 0 && nField < 21 ? QString::fromLatin1(kFields[nField].sort) : DefaultOrderBy();
}

QString CKontaktView::FieldText(int nField)
{
    return nField >= 0 && nField < 21 ? TextOf(m_query, kFields[nField].ordinal, kFields[nField].second)
                                      : QString();
}

long CKontaktView::CountAllRecords()
{
    long n = 0;
    QueryScalar(DbType::I4, &n, GetDocument().m_session,
                QStringLiteral("SELECT COUNT(*) FROM Kontakt WHERE ") +
                    UnmarkedRowsCondition(QStringLiteral("Kontakt.ID")));
    return n;
}

long CKontaktView::ContextRecordId() const
{
    return GetDocument().m_Context[OwnerLinkIds::CurrentKontaktId];
}

QString CKontaktView::BuildBarCondition()
{
    if (auto* bar = dynamic_cast<CClientFilterBar*>(FilterBarWidget()))
        bar->ShowValues();
    return CKontaktBar::Condition(GetDocument().ListFilter(ViewKind::Kontakt).barValues);
}

CRowset* CKontaktView::OpenExportQuery(const QString& strWhere)
{
    m_export.Close();
    m_export.m_strWhere = strWhere;
    m_export.Open(GetDocument().m_session, GetDocument().m_propsRowset);
    return &m_export;
}

QString CKontaktView::ExportFieldText(int nField)
{
    return nField >= 0 && nField < 28 ? TextOf(m_export, kExport[nField][0], kExport[nField][1]) : QString();
}

namespace {

// The report's placeholders in their order of replacement, with their list query column.
const ClientReportField kReportFields[] = {
    {"#PRIEZVISKO#", 2},
    {"#MENO#", 3},
    {"#TITUL#", 4},
    {"#OSLOVENIE#", 7},
    {"#ULICA#", 8},
    {"#MESTO#", 9},
    {"#PSC#", 10},
    {"#PARTNER#", 12},
    {"#FORMA#", 13},
    {"#PARTNER_ULICA#", 14},
    {"#PARTNER_MESTO#", 15},
    {"#PARTNER_PSC#", 16},
    {"#TELEFON_1_CISLO#", 17},
    {"#TELEFON_2_CISLO#", 11},
    {"#MOBIL_1_CISLO#", 18},
    {"#MOBIL_2_CISLO#", 19},
    {"#FAX_1_CISLO#", 20},
    {"#FAX_2_CISLO#", 21},
    {"#USTREDNA_1_CISLO#", 22},
    {"#USTREDNA_2_CISLO#", 23},
    {"#MAIL#", 24},
};

} // namespace

bool CKontaktView::CanPrint() const
{
    return FindPrintJobDialog() != nullptr;
}

void CKontaktView::Print()
{
    RunPrintCommand(GetDocument(), 2, [this](const ReportChoice& choice) {
        if (choice.nDruh == 0)
            PrintReport(choice.strSubor, choice.dtOd, choice.dtDo);
    });
}

void CKontaktView::PrintReport(const QString& strSubor, const COleDate& dtOd, const COleDate& dtDo)
{
    PrintTextColumnReport<CKontaktListQuery>(this, GetDocument(), strSubor, m_query.m_strWhere,
                                             m_query.m_strOrderBy, QStringLiteral("Kontakt.Datum"), dtOd,
                                             dtDo, kReportFields, SourceName());
}
