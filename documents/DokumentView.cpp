/*
 * Shows the document list and supplies its export cells, its report and the popup commands that
 * act on selected documents. One table, kColumns, pairs each column's sort expression with a text
 * function for the list record and another for the export record; FieldTextOf and ExportTextOf
 * index it by DocumentColumnKind, so the table, the enum and FieldColumns must keep the same
 * order. The kinds for the popup are read once, at the first display, into m_kinds. A chosen kind
 * goes through OnKindCommand to mailing or to a new communication item, and both start from the
 * rows SelectedDocuments collects.
 */
#include "documents/DokumentView.h"

#include "core/CellFormat.h"
#include "core/TessaroDoc.h"
#include "core/ViewKind.h"
#include "documents/DokumentBar.h"
#include "documents/DokumentReports.h"
#include "platform/sys/Format.h"
#include "platform/sys/OleDate.h"
#include "platform/sys/TextUtil.h"
#include "platform/ui/MessageService.h"

#include <QMenu>

#include <initializer_list>
#include <type_traits>

namespace {

// One part of a composite cell: its column, its text and what goes before it.
struct Part
{
    int col;
    // Points at a member of the record, so a Part is good only while that record exists and stands
    // on the same row.
    const QString* value;
    // Used only when text already stands before the part. An empty one leaves that text untrimmed.
    const char* separator;
};

// The list's composite cells: the first NULL part ends the text; before a
// separator the text so far loses its trailing blanks.
template <class R> QString UntilNull(const R& r, std::initializer_list<Part> parts)
{
    // With the parts "A  ", "B" and separator " " this gives "A B": the blanks after A go before
    // the separator is added. If the second of three parts is NULL, the third is dropped as well,
    // even when it has a value.
    QString text;
    for (const Part& p : parts) {
        if (r.IsNull(p.col))
            break;
        if (*p.separator)
            text = TrimRight(text) + QString::fromLatin1(p.separator);
        text += *p.value;
    }
    return text;
}

// The export's composite cells: the first part NULL gives nothing, a later
// NULL part is left out.
template <class R> QString SkipNull(const R& r, std::initializer_list<Part> parts)
{
    QString text;
    bool first = true;
    for (const Part& p : parts) {
        if (r.IsNull(p.col)) {
            if (first)
                return QString();
            // The next part still brings its own separator, so a client "A" with a NULL form and
            // the town "B" becomes "A, B".
            continue;
        }
        // A NULL first part has already returned, so `first` is true only for the opening part,
        // whose separator is ignored.
        if (!first)
            text = TrimRight(text) + QString::fromLatin1(p.separator);
        text += *p.value;
        first = false;
    }
    return text;
}

QString DruhText(bool isNull, unsigned char druh)
{
    if (isNull)
        return QString();
    // 0 is sent and 1 is received; any other stored value shows as an empty cell, the same as
    // NULL.
    return druh == 0 ? QString::fromUtf8("Odoslaný") : druh == 1 ? QString::fromUtf8("Prijatý") : QString();
}

QString FlagText(bool isNull, short value, const char* text)
{
    // Any value other than 0 counts as set, so 1 and -1 show the same text.
    return !isNull && value != 0 ? QString::fromUtf8(text) : QString();
}

// The record of a cell (the list and the export records number their columns apart).
template <class T> using Rec = std::remove_cvref_t<T>;
using L = CDokumentListRecord;
using E = CDokumentReportRecord;

// The cells the list and the export show alike.
constexpr auto kCislo = [](const auto& r) {
    // Inside these generic lambdas decltype(r) is a const reference, which cannot name a static
    // member. Rec strips it, so each instantiation finds the column number of its own record type.
    return TrimRight(CellFormat::Text(r, Rec<decltype(r)>::colCislo, r.m_Cislo));
};
constexpr auto kNazov = [](const auto& r) {
    return TrimRight(CellFormat::Text(r, Rec<decltype(r)>::colNazov, r.m_Nazov));
};
constexpr auto kSanon = [](const auto& r) {
    return TrimRight(CellFormat::Text(r, Rec<decltype(r)>::colSanon, r.m_SanonNazov));
};
constexpr auto kDatum = [](const auto& r) {
    return TrimRight(CellFormat::Date(r.m_Datum, r.IsNull(Rec<decltype(r)>::colDatum)));
};
constexpr auto kDruh = [](const auto& r) {
    return TrimRight(DruhText(r.IsNull(Rec<decltype(r)>::colDruh), r.m_Druh));
};
constexpr auto kSubor = [](const auto& r) {
    return TrimRight(FlagText(r.IsNull(Rec<decltype(r)>::colJeSubor), r.m_JeSubor, "ÁNO"));
};

// The list's and the export's cells: the list's composite cells end at the
// first NULL part, the export's leave NULL parts out and show more.
const CDokumentView::Column kColumns[13] = {
    {.sort = "Dokument.Cislo", .text = kCislo, .exportText = kCislo},
    {.sort = "Dokument.Nazov", .text = kNazov, .exportText = kNazov},
    {.sort = "Sanon.Nazov", .text = kSanon, .exportText = kSanon},
    {.sort = "Autor.Priezvisko",
     .text =
         [](const L& r) {
             // A part that is empty but not NULL still adds its separator; the outer TrimRight
             // cuts the blank this leaves at the end.
             return TrimRight(UntilNull(r, {{L::colAutorPriezvisko, &r.m_AutorPriezvisko, ""},
                                            {L::colAutorMeno, &r.m_AutorMeno, " "}}));
         },
     .exportText =
         [](const E& r) {
             return TrimRight(SkipNull(r, {{E::colAutorPriezvisko, &r.m_AutorPriezvisko, ""},
                                           {E::colAutorMeno, &r.m_AutorMeno, " "}}));
         }},
    {.sort = "Dokument.Datum", .text = kDatum, .exportText = kDatum, .exportAs = SheetValue::Date},
    {.sort = "Dokument.Druh", .text = kDruh, .exportText = kDruh},
    {.sort = "Dokument.JeSubor", .text = kSubor, .exportText = kSubor},
    {.sort = "Partner.Nazov",
     .text =
         [](const L& r) {
             return TrimRight(
                 UntilNull(r, {{L::colPartner, &r.m_PartnerNazov, ""}, {L::colForma, &r.m_FormaNazov, " "}}));
         },
     .exportText =
         [](const E& r) {
             // The town appears only here, in the export; the list cell of the same kind stops
             // after the form.
             return TrimRight(SkipNull(r, {{E::colPartner, &r.m_PartnerNazov, ""},
                                           {E::colForma, &r.m_FormaNazov, " "},
                                           {E::colPartnerMesto, &r.m_PartnerMesto, ", "}}));
         }},
    {.sort = "Kontakt.Priezvisko",
     .text =
         [](const L& r) {
             return TrimRight(UntilNull(r, {{L::colKontaktPriezvisko, &r.m_KontaktPriezvisko, ""},
                                            {L::colKontaktMeno, &r.m_KontaktMeno, " "},
                                            {L::colTitul, &r.m_TitulNazov, " "}}));
         },
     .exportText =
         [](const E& r) {
             return TrimRight(SkipNull(r, {{E::colKontaktPriezvisko, &r.m_KontaktPriezvisko, ""},
                                           {E::colKontaktMeno, &r.m_KontaktMeno, " "},
                                           {E::colTitul, &r.m_TitulNazov, " "}}));
         }},
    {.sort = "Spisy.Znacka",
     .text = [](const L& r) { return TrimRight(CellFormat::Text(r, L::colZnacka, r.m_SpisyZnacka)); },
     .exportText = [](const E& r) { return TrimRight(r.SpisText()); }},
    {.exportText =
         [](const E& r) { return TrimRight(FlagText(r.IsNull(E::colDolezity), r.m_Dolezity, "DÔLEŽITÝ")); }},
    {.exportText = [](const E& r) { return TrimRight(FlagText(r.IsNull(E::colTajny), r.m_Tajny, "TAJNÝ")); }},
    {.exportText = [](const E& r) { return TrimRight(CellFormat::Text(r, E::colPoznamka, r.m_Poznamka)); }},
};

} // namespace

// The handler reads m_kinds at each right click, so it does not matter that the vector is still
// empty while the view is being constructed.
CDokumentView::CDokumentView(CTessaroDoc& doc, QWidget* pParent)
    : CQueryListView(doc, ViewKind::Dokument, kColumns, pParent)
{
    // Runs after the base has built the row menu: the kinds go on top of it.
    connect(this, &COwnerDrawListCtrl::RClick, this,
            [this] { InsertKindItems(ContextMenu(), m_kinds, [this](int id) { OnKindCommand(id); }); });
}

void CDokumentView::OnInitialUpdate()
{
    // Asked before the base call, because that call performs the first display. Later calls run
    // the base's part only and keep the kinds already read.
    const bool first = !IsInitialized();
    CQueryListView::OnInitialUpdate();
    if (!first)
        return;
    try {
        m_kinds = ReadSentKinds(GetDocument());
    } catch (const CAppError&) {
        // A failed read costs only the kinds in the popup; the base has already done its display,
        // and the view stays usable without them.
        m_kinds.clear();
        ShowErrorBox(this, QStringLiteral("Problém s tabuľkou \"Posta_druh\"."), SourceName(), __LINE__);
    }
}

// The local kColumns hides the cell table of the same name. A composite kind must name every
// column its cell reads: kind 7, for instance, needs both the client's name and the form.
std::vector<int> CDokumentView::FieldColumns(int nKind) const
{
    using R = CDokumentListRecord;
    // What FieldTextOf reads for each kind the list shows, in the kinds' order.
    static const std::vector<int> kColumns[10] = {
        {R::colCislo},
        {R::colNazov},
        {R::colSanon},
        {R::colAutorPriezvisko, R::colAutorMeno},
        {R::colDatum},
        {R::colDruh},
        {R::colJeSubor},
        {R::colPartner, R::colForma},
        {R::colKontaktPriezvisko, R::colKontaktMeno, R::colTitul},
        {R::colZnacka},
    };
    // Breaks the build when a kind is added or removed before Spis, the last one the list shows.
    // It does not notice two earlier kinds changing places, so that order has to be checked by
    // hand.
    static_assert(static_cast<int>(DocumentColumnKind::Spis) == 9);
    // The export-only kinds 10 to 12 and negative numbers get an empty vector.
    return nKind >= 0 && nKind < 10 ? kColumns[nKind] : std::vector<int>();
}

QString CDokumentView::FieldTextOf(const CDokumentListRecord& r, int nKind)
{
    // Rows 10 to 12 of the table have no list text, so list kinds end at 9.
    return CellText(kColumns, r, nKind);
}

QString CDokumentView::ExportTextOf(const CDokumentReportRecord& r, int nKind)
{
    return ExportCellText(kColumns, r, nKind);
}

QString CDokumentView::BuildBarCondition()
{
    // A view into the document's own values, not a copy; it must not be kept beyond this call.
    const std::span<const int> values = GetDocument().ListFilter(ViewKind::Dokument).barValues;
    // The bar may be missing or of another type. The condition below is built from the stored
    // values, not from the widget, so it is the same either way.
    if (auto* bar = dynamic_cast<CDokumentBar*>(FilterBarWidget()))
        bar->ShowValues(values);
    return CDokumentBar::Condition(values);
}

void CDokumentView::PrintReport(const QString& strSubor, const COleDate& dtOd, const COleDate& dtDo)
{
    PrintDocumentListReport(ReportScope(), strSubor, dtOd, dtDo);
}

// ---- the kinds of the popup ----

std::vector<SelectedDocument> CDokumentView::SelectedDocuments()
{
    std::vector<SelectedDocument> rows;
    // Each move puts m_query on the next selected row, and a negative row ends the walk. ID and
    // author are copied out at once because the following move overwrites them.
    for (int row = MoveToItem(-1); row >= 0; row = MoveToNextSelected())
        rows.push_back({m_query.m_ID, FieldTextOf(m_query, static_cast<int>(DocumentColumnKind::Autor))});
    return rows;
}

void CDokumentView::OnKindCommand(int id)
{
    // The id is resolved against m_kinds, the same vector the menu items were made from.
    RunKindCommand(
        m_kinds, id, [this] { SendByEmail(); }, [this](long druhId) { NewPostaWithDocuments(druhId); });
}

void CDokumentView::SendByEmail()
{
    const std::vector<long> ids = DocumentIds(SelectedDocuments());
    if (!ids.empty())
        SendDocumentsByEmail(GetDocument(), this, ids, QString());
}

void CDokumentView::NewPostaWithDocuments(long druhId)
{
    // Collected before the new item is started, so the set of documents is fixed by then.
    const std::vector<SelectedDocument> rows = SelectedDocuments();
    if (rows.empty())
        return;
    // The call below needs its leading ::, since the plain name would find this member function,
    // which takes a single argument, and would not compile.
    CTessaroDoc& doc = GetDocument();
    // The item is addressed as its first document is filed; the list's
    // context is as it was afterwards.
    CContextScope list(doc, true);
    ::NewPostaWithDocuments(doc, this, druhId, rows);
}
