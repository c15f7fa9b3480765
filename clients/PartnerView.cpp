#include "clients/PartnerView.h"

#include "clients/ClientListReport.h"
#include "codelists/PartnerBar.h"
#include "core/NewRows.h"
#include "core/SqlHelpers.h"
#include "core/ViewKind.h"

namespace {

// Per list field: the query column of its text and its sort expression.
struct PartnerField
{
    int ordinal;
    const char* sort;
};

const PartnerField kFields[15] = {
    {2, "First(Partner.Nazov)"},       {4, "First(Partner.Interne_cislo)"}, {5, "First(Partner.Nazov1)"},
    {6, "First(Partner.ICO)"},         {7, "First(Partner.DIC)"},           {8, "First(Autor.Priezvisko)"},
    {10, "First(Partner.Ulica)"},      {11, "First(Partner.PSC)"},          {12, "First(Partner.Mesto)"},
    {13, "First(Kontakt.Priezvisko)"}, {16, "First(Telefon1.Cislo)"},       {17, "First(Mobil1.Cislo)"},
    {18, "First(Fax1.Cislo)"},         {19, "First(Ustredna1.Cislo)"},      {20, "First(Mail1.email)"},
};

// The texts both queries share by ordinal (the export's 2 to 20 are the list's).
template <class TRecord> QString CommonText(const TRecord& r, int nField, bool titleWithoutFirstName)
{
    switch (nField) {
    case 0:
        return r.WithKnown(r.Text(2), 3);
    case 5:
        return r.WithKnown(r.Text(8), 9);
    case 9: {
        if (!r.Known(14))
            return titleWithoutFirstName ? TrimRight(r.WithKnown(r.Text(13), 15)) : r.Text(13);
        return TrimRight(r.WithKnown(r.WithKnown(r.Text(13), 14), 15));
    }
    default:
        return r.Text(kFields[nField].ordinal);
    }
}

} // namespace

CPartnerView::CPartnerView(CTessaroDoc& doc, QWidget* pParent)
    : CQueryListView(doc, ViewKind::Partner, pParent)
{
}

std::span<ColumnEntry> CPartnerView::ColumnTable()
{
    return GetDocument().Layout(ListGroup::Partner).columns;
}

QString CPartnerView::SortExpression(int nField) const
{
    return nField >= 0 && nField < 15 ? QString::fromLatin1(kFields[nField].sort) : DefaultOrderBy();
}

QString CPartnerView::FieldText(int nField)
{
    return nField >= 0 && nField < 15 ? TrimRight(CommonText(m_query, nField, false)) : QString();
}

long CPartnerView::CountAllRecords()
{
    long n = 0;
    QueryScalar(DbType::I4, &n, GetDocument().m_session,
                QStringLiteral("SELECT COUNT(*) FROM Partner WHERE ") +
                    UnmarkedRowsCondition(QStringLiteral("Partner.ID")));
    return n;
}

long CPartnerView::ContextRecordId() const
{
    return GetDocument().m_Context[OwnerLinkIds::CurrentPartnerId];
}

QString CPartnerView::BuildBarCondition()
{
    if (auto* bar = dynamic_cast<CClientFilterBar*>(FilterBarWidget()))
        bar->ShowValues();
    return CPartnerBar::Condition(GetDocument().ListFilter(ViewKind::Partner).barValues);
}

CRowset* CPartnerView::OpenExportQuery(const QString& strWhere)
{
    m_export.Close();
    m_export.m_strWhere = strWhere;
    m_export.Open(GetDocument().m_session, GetDocument().m_propsRowset);
    return &m_export;
}

QString CPartnerView::ExportFieldText(int nField)
{
    const CPartnerExportQuery& r = m_export;
    switch (nField) {
    case 15:
        return r.Text(21);
    case 16:
        return r.Text(22);
    case 17:
        return r.WithKnown(r.Text(24), 23, QStringLiteral("/"));
    case 18:
    case 19:
    case 20:
    case 21:
        return r.Text(nField + 7);
    default:
        return nField >= 0 && nField < 15 ? CommonText(r, nField, true) : QString();
    }
}

namespace {

// The report's placeholders in their order of replacement, with their list query column.
const ClientReportField kReportFields[] = {
    {"#NAZOV#", 2},
    {"#FORMA#", 3},
    {"#INTERNE_C#", 4},
    {"#NAZOV_1#", 5},
    {"#ICO#", 6},
    {"#DIC#", 7},
    {"#ULICA#", 10},
    {"#PSC#", 11},
    {"#MESTO#", 12},
    {"#KONTAKT_MENO#", 14},
    {"#KONTAKT_PRIEZVISKO#", 13},
    {"#KONTAKT_TITUL#", 15},
    {"#TELEFON#", 16},
    {"#MOBIL#", 17},
    {"#FAX#", 18},
    {"#USTREDNA#", 19},
    {"#MAIL#", 20},
};

} // namespace

bool CPartnerView::CanPrint() const
{
    return FindPrintJobDialog() != nullptr;
}

void CPartnerView::Print()
{
    RunPrintCommand(GetDocument(), 1, [this](const ReportChoice& choice) {
        if (choice.nDruh == 0)
            PrintReport(choice.strSubor, choice.dtOd, choice.dtDo);
    });
}

void CPartnerView::PrintReport(const QString& strSubor, const COleDate& dtOd, const COleDate& dtDo)
{
    PrintTextColumnReport<CPartnerListQuery>(this, GetDocument(), strSubor, m_query.m_strWhere,
                                             m_query.m_strOrderBy, QStringLiteral("Partner.Datum"), dtOd,
                                             dtDo, kReportFields, SourceName());
}
