/*
 * Shows the communication items as a list of eleven columns and keeps what each column sorts by,
 * displays and exports in one table, kColumns. The constructor gives that table to the base list,
 * and FieldTextOf reads the same table, so the list and its export cannot drift apart.
 * FieldColumns names the query columns behind each field and has to be kept in step with kColumns
 * by hand. The row condition is put together from the search and from the bar values stored in the
 * document, and printing is passed on to the report builders.
 */
#include "communication/PostaView.h"

#include "communication/PostaBar.h"
#include "communication/PostaViewReports.h"
#include "core/CellFormat.h"
#include "core/TessaroDoc.h"
#include "core/ViewKind.h"
#include "platform/sys/Format.h"
#include "platform/sys/TextUtil.h"

namespace {

using R = CPostaTRecord;

// A NULL column gives an empty text whatever the member holds, so a value left in the record is
// not shown for it.
QString Text(const R& r, int ordinal, const QString& value)
{
    return r.Known(ordinal) ? TrimRight(value) : QString();
}

// `text`, and for each further part present: the separator and the part;
// nothing is added while `text` is empty.
QString Joined(const QString& text, std::initializer_list<std::pair<const char*, QString>> parts)
{
    // The first part carries the cell: an author with a first name but no surname shows nothing,
    // which keeps the text in line with its sort column.
    if (text.isEmpty())
        return text;
    QString out = text;
    // Absent parts drop out together with their separator. For a partner "Alfa", form "s.r.o." and
    // town "Nitra" the result is "Alfa s.r.o., Nitra"; without the form it is "Alfa, Nitra".
    for (const auto& [sep, part] : parts)
        if (!part.isEmpty())
            out = TrimRight(out) + QString::fromLatin1(sep) + part;
    return TrimRight(out);
}

// The list and its export alike; the postage is an amount.
const CPostaView::Column kColumns[11] = {
    {.sort = "Posta.Cislo",
     .text =
         [](const R& r) {
             return Joined(Text(r, R::colCislo, r.m_Cislo), {{"/", Text(r, R::colRozl, r.m_RozlNazov)}});
         },
     .startsWithSortKey = true},
    {.sort = "Posta.Nazov",
     .text = [](const R& r) { return Text(r, R::colNazov, r.m_Nazov); },
     .startsWithSortKey = true},
    {.sort = "Posta.Datum",
     .text = [](const R& r) { return CellFormat::Date(r.m_Datum, !r.Known(R::colDatum)); },
     .exportAs = SheetValue::Date},
    {.sort = "Posta_druh.Nazov",
     .text = [](const R& r) { return Text(r, R::colDruh, r.m_DruhNazov); },
     .startsWithSortKey = true},
    {.sort = "Autor.Priezvisko",
     .text =
         [](const R& r) {
             return Joined(Text(r, R::colAutorPriezvisko, r.m_AutorPriezvisko),
                           {{" ", Text(r, R::colAutorMeno, r.m_AutorMeno)}});
         },
     .startsWithSortKey = true},
    {.sort = "Posta_doruc.Nazov",
     .text = [](const R& r) { return Text(r, R::colDoruc, r.m_DorucNazov); },
     .startsWithSortKey = true},
    {.sort = "Posta.Dorucene",
     .text = [](const R& r) { return CellFormat::Date(r.m_Dorucene, !r.Known(R::colDorucene)); },
     .exportAs = SheetValue::Date},
    {.sort = "Posta.Postovne",
     .text =
         [](const R& r) {
             // NULL leaves the cell blank, while a stored postage of 0 is still printed as an
             // amount with two decimals.
             return r.Known(R::colPostovne) ? FormatC(QStringLiteral("%.2f"), {r.m_Postovne}) : QString();
         },
     .format = LVCFMT_RIGHT,
     .exportAs = SheetValue::Number},
    {.sort = "Partner.Nazov",
     .text =
         [](const R& r) {
             return Joined(Text(r, R::colPartner, r.m_PartnerNazov),
                           {{" ", Text(r, R::colForma, r.m_FormaNazov)},
                            {", ", Text(r, R::colMesto, r.m_PartnerMesto)}});
         },
     .startsWithSortKey = true},
    {.sort = "Kontakt.Priezvisko",
     .text =
         [](const R& r) {
             return Joined(Text(r, R::colKontaktPriezvisko, r.m_KontaktPriezvisko),
                           {{" ", Text(r, R::colKontaktMeno, r.m_KontaktMeno)},
                            {" ", Text(r, R::colTitul, r.m_TitulNazov)}});
         },
     .startsWithSortKey = true},
    {.sort = "Spisy.Znacka",
     .text = [](const R& r) { return Text(r, R::colZnacka, r.m_SpisZnacka); },
     .startsWithSortKey = true},
};

} // namespace

CPostaView::CPostaView(CTessaroDoc& doc, QWidget* pParent)
    : CQueryListView(doc, ViewKind::Posta, kColumns, pParent)
{
}

QString CPostaView::FieldTextOf(const CPostaTRecord& r, int nField)
{
    return CellText(kColumns, r, nField);
}

// The rows here must stand in the same order as kColumns, because both are indexed by the field
// number. A column added to a text function there has to be added here too.
std::vector<int> CPostaView::FieldColumns(int nField) const
{
    // What FieldTextOf reads for each field, by ordinal (binding ordinal - 1).
    static const std::vector<int> kFieldColumns[11] = {
        {R::colCislo, R::colRozl},
        {R::colNazov},
        {R::colDatum},
        {R::colDruh},
        {R::colAutorPriezvisko, R::colAutorMeno},
        {R::colDoruc},
        {R::colDorucene},
        {R::colPostovne},
        {R::colPartner, R::colForma, R::colMesto},
        {R::colKontaktPriezvisko, R::colKontaktMeno, R::colTitul},
        {R::colZnacka},
    };
    // Ordinals count from 1 and bindings from 0: field 0 reads ordinals 2 and 3 and so returns 1
    // and 2. A field number outside 0 to 10 returns an empty list instead of reading past the
    // table.
    std::vector<int> columns;
    if (nField >= 0 && nField < 11)
        for (const int ordinal : kFieldColumns[nField])
            columns.push_back(ordinal - 1);
    return columns;
}

void CPostaView::GetRowStyle(CListRowStyle& style)
{
    // Works on the query's current row; a NULL flag counts as not new.
    style.bBold = m_query.Known(R::colNova) && m_query.m_Nova != 0;
}

QString CPostaView::BuildBarCondition()
{
    // The bar may be absent or of another type, and then only the display step is skipped. The
    // condition is built from the document's stored values either way, not from the bar's
    // controls.
    if (auto* bar = dynamic_cast<CPostaBar*>(FilterBarWidget()))
        bar->ShowValues(GetDocument().ListFilter(ViewKind::Posta).barValues);
    return CPostaBar::Condition(GetDocument().ListFilter(ViewKind::Posta).barValues);
}

// An empty search stays empty, since a bare "()" would not be valid SQL. With a search "A OR B"
// the bracketed form is "(A OR B)" before the bar's condition is joined.
QString CPostaView::ComposeCondition(const QString& strSearch, const QString& strBar)
{
    // A search of several ORed parts must not swallow the bar's AND.
    return JoinConditions(
        strSearch.isEmpty() ? strSearch : QStringLiteral("(") + strSearch + QStringLiteral(")"), strBar);
}

void CPostaView::PrintReport(const QString& strSubor, const COleDate& dtOd, const COleDate& dtDo)
{
    // The scope goes on without the dates applied; PrintPostaReport narrows it by Posta.Datum.
    PrintPostaReport(ReportScope(), strSubor, dtOd, dtDo);
}
