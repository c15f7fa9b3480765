/*
 * Shows contact persons as a sortable list and exports them, with one column table serving both
 * queries. An entry gives either an ordinal or a pair of text functions, one per record type, that
 * build the cell from two ordinals, as with the author's surname and first name. The filter bar's
 * stored values become the list's condition, and reports start from the view's own report scope.
 */
#include "clients/KontaktView.h"

#include "clients/ClientReports.h"
#include "clients/KontaktBar.h"
#include "core/ViewKind.h"

namespace {

using L = CKontaktView::Record;
using E = CKontaktView::ExportRecord;

// Every list cell starts with the value its column sorts by; the export's
// own columns follow the list's.
const CKontaktView::Column kColumns[28] = {
    {.sort = "First(Kontakt.Priezvisko)", .ordinal = 2, .startsWithSortKey = true},
    {.sort = "First(Kontakt.Meno)", .ordinal = 3, .startsWithSortKey = true},
    {.sort = "First(Titul.Nazov)", .ordinal = 4, .startsWithSortKey = true},
    {.sort = "First(Autor.Priezvisko)",
     .text = TextWithSecond<L, 5, 6>,
     .exportText = TextWithSecond<E, 5, 6>,
     .startsWithSortKey = true},
    {.sort = "First(Oslovenie.Nazov)", .ordinal = 7, .startsWithSortKey = true},
    {.sort = "First(Kontakt.Ulica)", .ordinal = 8, .startsWithSortKey = true},
    {.sort = "First(Kontakt.Mesto)", .ordinal = 9, .startsWithSortKey = true},
    {.sort = "First(Kontakt.PSC)", .ordinal = 10, .startsWithSortKey = true},
    {.sort = "First(Telefon3.Cislo)", .ordinal = 11, .startsWithSortKey = true},
    {.sort = "First(Partner.Nazov)",
     .text = TextWithSecond<L, 12, 13>,
     .exportText = TextWithSecond<E, 12, 13>,
     .startsWithSortKey = true},
    {.sort = "First(Partner.Ulica)", .ordinal = 14, .startsWithSortKey = true},
    {.sort = "First(Partner.Mesto)", .ordinal = 15, .startsWithSortKey = true},
    {.sort = "First(Partner.PSC)", .ordinal = 16, .startsWithSortKey = true},
    {.sort = "First(Telefon1.Cislo)", .ordinal = 17, .startsWithSortKey = true},
    {.sort = "First(Mobil1.Cislo)", .ordinal = 18, .startsWithSortKey = true},
    {.sort = "First(Mobil3.Cislo)", .ordinal = 19, .startsWithSortKey = true},
    {.sort = "First(Fax1.Cislo)", .ordinal = 20, .startsWithSortKey = true},
    {.sort = "First(Fax3.Cislo)", .ordinal = 21, .startsWithSortKey = true},
    {.sort = "First(Ustredna1.Cislo)", .ordinal = 22, .startsWithSortKey = true},
    {.sort = "First(Ustredna3.Cislo)", .ordinal = 23, .startsWithSortKey = true},
    {.sort = "First(Mail3.email)", .ordinal = 24, .startsWithSortKey = true},
    {.ordinal = 25},
    {.ordinal = 26},
    {.ordinal = 27},
    {.ordinal = 28},
    {.ordinal = 29},
    {.ordinal = 30},
    {.ordinal = 31},
};

} // namespace

// Twenty-one entries of kColumns carry a sort expression and serve the list. The last seven,
// ordinals 25 to 31, exist only in the export query, because the list query ends at ordinal 24.
CKontaktView::CKontaktView(CTessaroDoc& doc, QWidget* pParent)
    : CQueryListView(doc, ViewKind::Kontakt, kColumns, pParent)
{
}

QString CKontaktView::BuildBarCondition()
{
    // The bar only has its display refreshed here. With no bar, or one of another class, the cast
    // yields null and the step is skipped.
    if (auto* bar = dynamic_cast<CClientFilterBar*>(FilterBarWidget()))
        bar->ShowValues();
    // Built from the values kept in the document, so the condition does not depend on a bar widget
    // being there.
    return CKontaktBar::Condition(GetDocument().ListFilter(ViewKind::Kontakt).barValues);
}

void CKontaktView::PrintReport(const QString& strSubor, const COleDate& dtOd, const COleDate& dtDo)
{
    PrintKontaktListReport(ReportScope(), strSubor, dtOd, dtDo);
}
