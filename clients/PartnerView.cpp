/*
 * Presents clients in a sortable list and exports them through one column table that serves both
 * queries. Ordinals 2 to 20 mean the same in the list and the export query, which lets a single
 * entry describe both; 21 to 28 exist only in the export. Some cells merge several ordinals, so 27
 * text columns become 22 entries. A change to either SELECT has to be matched in the table.
 */
#include "clients/PartnerView.h"

#include "clients/ClientReports.h"
#include "codelists/PartnerBar.h"
#include "core/ViewKind.h"

namespace {

using L = CPartnerView::Record;
using E = CPartnerView::ExportRecord;

// The contact person: surname, first name and title; without a first name
// the export leaves the title out too.
template <class R, bool titleWithoutFirstName> QString Person(const R& r)
{
    // Without a first name (14) the flag decides: the list passes false and shows the surname
    // alone, while the export passes true and puts the title (15) after the surname.
    if (!r.Known(14))
        return titleWithoutFirstName ? TrimRight(r.WithKnown(r.Text(13), 15)) : r.Text(13);
    return TrimRight(r.WithKnown(r.WithKnown(r.Text(13), 14), 15));
}

QString Bank(const E& r)
{
    // The account (24) is written before the bank code (23), the reverse of their order in the
    // SELECT: account 123 with code 0001 reads 123/0001.
    return r.WithKnown(r.Text(24), 23, QStringLiteral("/"));
}

// Every list cell starts with the value its column sorts by; the export's
// own columns follow the list's.
const CPartnerView::Column kColumns[22] = {
    {.sort = "First(Partner.Nazov)",
     .text = TextWithSecond<L, 2, 3>,
     .exportText = TextWithSecond<E, 2, 3>,
     .startsWithSortKey = true},
    {.sort = "First(Partner.Interne_cislo)", .ordinal = 4, .startsWithSortKey = true},
    {.sort = "First(Partner.Nazov1)", .ordinal = 5, .startsWithSortKey = true},
    {.sort = "First(Partner.ICO)", .ordinal = 6, .startsWithSortKey = true},
    {.sort = "First(Partner.DIC)", .ordinal = 7, .startsWithSortKey = true},
    {.sort = "First(Autor.Priezvisko)",
     .text = TextWithSecond<L, 8, 9>,
     .exportText = TextWithSecond<E, 8, 9>,
     .startsWithSortKey = true},
    {.sort = "First(Partner.Ulica)", .ordinal = 10, .startsWithSortKey = true},
    {.sort = "First(Partner.PSC)", .ordinal = 11, .startsWithSortKey = true},
    {.sort = "First(Partner.Mesto)", .ordinal = 12, .startsWithSortKey = true},
    {.sort = "First(Kontakt.Priezvisko)",
     .text = Person<L, false>,
     .exportText = Person<E, true>,
     .startsWithSortKey = true},
    {.sort = "First(Telefon1.Cislo)", .ordinal = 16, .startsWithSortKey = true},
    {.sort = "First(Mobil1.Cislo)", .ordinal = 17, .startsWithSortKey = true},
    {.sort = "First(Fax1.Cislo)", .ordinal = 18, .startsWithSortKey = true},
    {.sort = "First(Ustredna1.Cislo)", .ordinal = 19, .startsWithSortKey = true},
    {.sort = "First(Mail1.email)", .ordinal = 20, .startsWithSortKey = true},
    {.ordinal = 21},
    {.ordinal = 22},
    {.exportText = Bank},
    {.ordinal = 25},
    {.ordinal = 26},
    {.ordinal = 27},
    {.ordinal = 28},
};

} // namespace

// The document keeps its filters by view kind, so the kind given here must be the one
// BuildBarCondition asks for.
CPartnerView::CPartnerView(CTessaroDoc& doc, QWidget* pParent)
    : CQueryListView(doc, ViewKind::Partner, kColumns, pParent)
{
}

QString CPartnerView::BuildBarCondition()
{
    // The condition comes from the values stored in the document, not from the controls; the bar
    // is only brought into line with them. With no bar, or one of another type, the cast gives
    // null and the condition is still built.
    if (auto* bar = dynamic_cast<CClientFilterBar*>(FilterBarWidget()))
        bar->ShowValues();
    return CPartnerBar::Condition(GetDocument().ListFilter(ViewKind::Partner).barValues);
}

// The view contributes only its scope; the template name and both dates are passed on unchanged.
void CPartnerView::PrintReport(const QString& strSubor, const COleDate& dtOd, const COleDate& dtDo)
{
    PrintPartnerListReport(ReportScope(), strSubor, dtOd, dtDo);
}
