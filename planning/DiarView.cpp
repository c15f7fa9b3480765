/*
 * Lists planning items and supplies the handlers that create, open and delete them. One column
 * table gives each field its sort expression, its text on screen and its text in the export, while
 * FieldColumns names the rowset columns behind a field. The list is filtered by the values stored
 * for the planning tree. After an edit, ShowDiar chooses between repainting, reopening the rowset
 * and telling the other views, depending on what changed in the record.
 */
#include "planning/DiarView.h"

#include "cases/CasePages.h"
#include "core/CellFormat.h"
#include "core/NewRows.h"
#include "core/ReportTemplate.h"
#include "core/SqlHelpers.h"
#include "core/SubsystemRegistry.h"
#include "core/UpdateHint.h"
#include "core/ViewKind.h"
#include "frame/CascadeDeleter.h"
#include "planning/ActSpan.h"
#include "planning/DiarBar.h"
#include "planning/DiarReports.h"
#include "planning/DiaryDlg.h"
#include "planning/PlanningImages.h"
#include "planning/TimesheetDlg.h"
#include "platform/sys/AppError.h"
#include "platform/sys/Format.h"
#include "platform/sys/OleDate.h"
#include "platform/sys/TextUtil.h"
#include "platform/ui/MessageService.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QStyle>

namespace {

using R = CDiarListAccessor;

bool Known(const R& r, int col)
{
    return !r.IsNull(col);
}

// "Surname First": the surname and a blank only when the surname is not blank.
QString PersonText(const R& r, int colSurname, const QString& surname, int colName, const QString& name)
{
    // The blank test uses a trimmed copy, but the surname goes in as stored. "Novák" and "Ján"
    // give "Novák Ján", a missing surname gives "Ján", and a missing first name leaves a trailing
    // blank that the callers trim.
    const QString s = CellFormat::Text(r, colSurname, surname);
    return (s.trimmed().isEmpty() ? QString() : s + QLatin1Char(' ')) + CellFormat::Text(r, colName, name);
}

QString HodinyText(const R& r)
{
    // Stored hours win over the span from start to end. They are a day fraction shown as a time:
    // 0.0625 gives "01:30". The span is used only when Hodiny is NULL and both ends are known.
    if (Known(r, R::colHodiny)) {
        const QDateTime dt = DateTimeFromOle(r.m_Hodiny);
        return dt.isValid() ? dt.toString(QStringLiteral("HH:mm")) : QString();
    }
    if (!Known(r, R::colZaciatok) || !Known(r, R::colKoniec))
        return QString();
    // An act stored ending before its start counts no time: the row, the
    // reports and the sheet say so as the totals do.
    return ActSpanText(r.m_Zaciatok, r.m_Koniec);
}

QString SpisText(const R& r)
{
    if (!Known(r, R::colID_Projekt) || r.m_ID_Projekt == 0)
        return QString();
    // Prefix "A", number 12, no postfix, year 2024, kind "K", subject "V" and mark "Z" give
    // "A12/2024 K - V Z". A NULL number or year prints as 0, and the separators stay even where a
    // part is empty.
    return FormatC(QStringLiteral("%s%ld%s/%d %s - %s %s"),
                   {CellFormat::Text(r, R::colSpisPrefix, r.m_SpisPrefix),
                    qint64(Known(r, R::colSpisCislo) ? r.m_SpisCislo : 0),
                    CellFormat::Text(r, R::colSpisPostfix, r.m_SpisPostfix),
                    int(Known(r, R::colSpisRok) ? r.m_SpisRok : 0),
                    CellFormat::Text(r, R::colDruhNazov, r.m_DruhNazov),
                    CellFormat::Text(r, R::colSpisVec, r.m_SpisVec),
                    CellFormat::Text(r, R::colSpisZnacka, r.m_SpisZnacka)});
}

QString TypText(const R& r)
{
    return Known(r, R::colID_UdalostTyp) && r.m_ID_UdalostTyp != 0 ? CellFormat::Text(r, R::colTypNazov, r.m_TypNazov)
                                                                   : QString();
}

QString KategoriaText(const R& r)
{
    return Known(r, R::colID_Kategoria) && r.m_ID_Kategoria != 0
               ? CellFormat::Text(r, R::colKategoriaNazov, r.m_KategoriaNazov)
               : QString();
}

QString PartnerText(const R& r)
{
    // The client id decides, not the name: without a client the cell is empty, and with one whose
    // name is empty the legal form stands alone, without a leading blank.
    if (!Known(r, R::colID_Partner))
        return QString();
    const QString name = CellFormat::Text(r, R::colPartnerNazov, r.m_PartnerNazov);
    return (name.isEmpty() ? QString() : name + QLatin1Char(' ')) +
           CellFormat::Text(r, R::colFormaNazov, r.m_FormaNazov);
}

// "Surname First Title": a blank between the parts there are.
QString KontaktText(const R& r)
{
    return JoinPresent({CellFormat::Text(r, R::colKontaktPriezvisko, r.m_KontaktPriezvisko),
                        CellFormat::Text(r, R::colKontaktMeno, r.m_KontaktMeno),
                        CellFormat::Text(r, R::colTitulNazov, r.m_TitulNazov)},
                       QStringLiteral(" "));
}

// Every cell without its trailing blanks.
template <QString (*text)(const R&)> QString Trimmed(const R& r)
{
    // The text function is a template argument, so each instance is a plain function that fits
    // straight into the column table.
    return TrimRight(text(r));
}

template <int col, double R::*value> QString DateTimeCell(const R& r)
{
    // The NULL test uses col and the value comes from the member, so both arguments must name the
    // same field; a mismatched pair would compile and show a wrong cell.
    return TrimRight(CellFormat::DateTimeWide(r.*value, !Known(r, col)));
}

template <int col, QString R::*value> QString TextCell(const R& r)
{
    return TrimRight(CellFormat::Text(r, col, r.*value));
}

// The export puts the place and the description after the title, and the
// parties, the hours (as hours in the workbook) and the case file after them. The case file has no
// sort expression: its heading does not sort.
const CDiarView::Column kColumns[15] = {
    {.sort = " Udalost_Typ.Nazov ", .text = Trimmed<TypText>},
    {.sort = " Kategoria.Nazov ", .text = Trimmed<KategoriaText>},
    {.sort = " Diar.Zaciatok ",
     .text = DateTimeCell<R::colZaciatok, &R::m_Zaciatok>,
     .exportAs = SheetValue::DateTime},
    {.sort = " Diar.Koniec ",
     .text = DateTimeCell<R::colKoniec, &R::m_Koniec>,
     .exportAs = SheetValue::DateTime},
    {.sort = " Diar.Vybavene ",
     .text = DateTimeCell<R::colVybavene, &R::m_Vybavene>,
     .exportAs = SheetValue::DateTime},
    {.sort = " Diar.Upozornenie ",
     .text = DateTimeCell<R::colUpozornenie, &R::m_Upozornenie>,
     .exportAs = SheetValue::DateTime},
    {.sort = " Vybavuje.Priezvisko ",
     .text =
         [](const R& r) {
             return TrimRight(PersonText(r, R::colVybavujePriezvisko, r.m_VybavujePriezvisko,
                                         R::colVybavujeMeno, r.m_VybavujeMeno));
         }},
    {.sort = " Autor.Priezvisko ",
     .text =
         [](const R& r) {
             return TrimRight(
                 PersonText(r, R::colAutorPriezvisko, r.m_AutorPriezvisko, R::colAutorMeno, r.m_AutorMeno));
         }},
    {.sort = " Diar.Nazov ", .text = TextCell<R::colNazov, &R::m_Nazov>, .columnText = true},
    {.sort = " Partner.Nazov ",
     .text = Trimmed<PartnerText>,
     .exportText = TextCell<R::colMiesto, &R::m_Miesto>},
    {.sort = " Kontakt.Priezvisko ",
     .text = Trimmed<KontaktText>,
     .exportText = TextCell<R::colPopis, &R::m_Popis>},
    {.text = Trimmed<SpisText>, .exportText = Trimmed<PartnerText>, .sortable = false},
    {.sort = " Diar.Hodiny ", .text = Trimmed<HodinyText>, .exportText = Trimmed<KontaktText>},
    {.sort = " Diar.Miesto ",
     .text = TextCell<R::colMiesto, &R::m_Miesto>,
     .exportText = Trimmed<HodinyText>,
     .columnText = true,
     .exportAs = SheetValue::Hours},
    {.exportText = Trimmed<SpisText>},
};

} // namespace

CDiarView::CDiarView(CTessaroDoc& doc, QWidget* pParent)
    : CQueryListView(doc, ViewKind::DiarList, kColumns, pParent)
{
    // GetRowStyle picks from these pictures by event type id, so their order has to follow the
    // ids.
    SetImageList(EventTypeImages(), Small);
}

QString CDiarView::SortExpressionOf(int nField)
{
    // Fields 0 to 13 are the ones shown; the fifteenth table entry serves the export only. The
    // case file, field 11, has no sort expression and gives an empty string, as an index out of
    // range does.
    return nField >= 0 && nField < 14 && kColumns[nField].sort ? QString::fromLatin1(kColumns[nField].sort)
                                                               : QString();
}

std::vector<int> CDiarView::FieldColumns(int nField) const
{
    // What FieldTextOf reads for each field.
    static const std::vector<int> kColumns[14] = {
        {R::colID_UdalostTyp, R::colTypNazov},
        {R::colID_Kategoria, R::colKategoriaNazov},
        {R::colZaciatok},
        {R::colKoniec},
        {R::colVybavene},
        {R::colUpozornenie},
        {R::colVybavujePriezvisko, R::colVybavujeMeno},
        {R::colAutorPriezvisko, R::colAutorMeno},
        {R::colNazov},
        {R::colID_Partner, R::colPartnerNazov, R::colFormaNazov},
        {R::colKontaktPriezvisko, R::colKontaktMeno, R::colTitulNazov},
        {R::colID_Projekt, R::colSpisPrefix, R::colSpisCislo, R::colSpisPostfix, R::colSpisRok, R::colDruhNazov,
         R::colSpisVec, R::colSpisZnacka},
        {R::colHodiny, R::colZaciatok, R::colKoniec},
        {R::colMiesto},
    };
    // The local table hides the column table of the same name and has to be kept in step with its
    // text functions. Field 12, for instance, lists the start and the end beside the hours,
    // because its text falls back on them.
    return nField >= 0 && nField < 14 ? kColumns[nField] : std::vector<int>();
}

QString CDiarView::FieldTextOf(const R& r, int nField)
{
    return CellText(kColumns, r, nField);
}

void CDiarView::GetRowStyle(CListRowStyle& style)
{
    // The event type's picture; a row without a type (or past the pictures) has none.
    style.nImage = Known(m_query, R::colID_UdalostTyp) ? static_cast<int>(m_query.m_ID_UdalostTyp) - 1 : -1;
    // An item with a completion date is drawn in grey, whatever its type.
    if (Known(m_query, R::colVybavene))
        style.clrText = QColor(128, 128, 128);
}

QString CDiarView::BuildBarCondition()
{
    // Both the bar and the condition use the filter stored under DiarTree, so the list and the
    // tree share one set of values. Without a planning bar the stored values still filter the
    // list.
    if (auto* bar = dynamic_cast<CDiarBar*>(FilterBarWidget()))
        bar->ShowValues(GetDocument().ListFilter(ViewKind::DiarTree).barValues);
    return PlanningFilter::Condition(GetDocument().ListFilter(ViewKind::DiarTree).barValues, true);
}

void CDiarView::OnUpdate(const CUpdateHint& hint)
{
    if (!IsInitialized())
        return;
    // The selection is kept by position, not by record. If row 5 was selected and 3 rows remain,
    // row 2 is selected; with nothing selected before, the first row is. An empty list is left
    // alone.
    if (hint.m_kind == CUpdateHint::PlanningRefresh) {
        const int nSelected = GetNextItem(-1, LVNI_SELECTED);
        Requery();
        if (const int n = GetItemCount(); n > 0)
            SelectListItem(*this, nSelected >= 0 ? std::min(nSelected, n - 1) : 0);
    } else if (hint.m_kind == CUpdateHint::RepaintSelected) {
        // Only the drawing is renewed here; no query runs and the selection stays.
        viewport()->update();
    }
}

void CDiarView::PrintReport(const QString& file, const COleDate& from, const COleDate& to)
{
    PrintDiarReport(ReportScope(), file, from, to);
}

void CDiarView::ReopenRowset()
{
    // The old rowset is closed before the new one is opened. If opening fails, the list is
    // emptied, since its rows would have no open rowset behind them.
    m_query.Close();
    try {
        m_query.Open(GetDocument().m_session, GetDocument().m_propsRowset);
    } catch (const CAppError& e) {
        DeleteAllItems();
        ReportQueryError(e, __LINE__);
    }
}

namespace {

long NewDiar(CTessaroDoc& doc, int)
{
    // A nonzero m_nDiarTyp selects the timesheet dialog in place of the diary dialog, here as in
    // ShowDiar.
    if (doc.m_nDiarTyp != 0)
        return CTimesheetDlg(doc).NewItem();
    CDiaryDlg dlg(doc);
    // Zero tells the caller that nothing was created, so a saved item returns at least 1 even if
    // the dialog holds no id.
    return dlg.RunNew() ? std::max(dlg.m_nId, 1L) : 0;
}

std::optional<CUpdateHint> ShowDiar(CTessaroDoc& doc, IRecordListView& view)
{
    auto* list = dynamic_cast<CDiarView*>(&view);
    // MoveToItem puts the query on the current row, and the fields read below depend on it. An
    // empty result means there is nothing for the views to update.
    if (!list || !doc.m_bListHasItems[ListGroup::Diar] || list->MoveToItem(-1) < 0)
        return std::nullopt;
    const CDiarListAccessor& r = list->m_query;
    const long id = r.m_ID;
    if (doc.m_nDiarTyp != 0) {
        if (id == 0)
            return std::nullopt;
        CTimesheetDlg dlg(doc);
        // A saved item needs a repaint. A cancelled dialog changes nothing, unless the row turned
        // out to be missing.
        if (dlg.EditItem(id) != 0)
            return CUpdateHint::Repaint();
        // Found deleted elsewhere: it goes as if deleted here.
        if (dlg.RowWasMissing())
            return CUpdateHint::ForRecord(UpdateHint::Deleted);
        return std::nullopt;
    }
    // Both ids are copied before the dialog runs, because r refers to the list's live record and
    // the comparison afterwards needs the old values. NULL becomes 0, just as IFNULL does in the
    // queries below.
    const long kategoria = r.IsNull(R::colID_Kategoria) ? 0 : r.m_ID_Kategoria;
    const long typ = r.IsNull(R::colID_UdalostTyp) ? 0 : r.m_ID_UdalostTyp;
    if (id == 0)
        return std::nullopt;
    CDiaryDlg dlg(doc);
    // Not saved, or the row found gone (it leaves the list as if deleted here).
    if (const std::optional<CUpdateHint> shown = ShowListRecord(dlg, view, ListShow::Single);
        !shown || shown->m_nCode != UpdateHint::Changed)
        return shown;
    // The list's joins show the type's and the category's names: when either
    // changed, the row is read anew.
    long nowKategoria = -1, nowTyp = -1;
    const QList<QVariant> args{QVariant::fromValue<qlonglong>(id)};
    try {
        // Both results start at -1, which the ids read above are not expected to hold. If either
        // query fails, its -1 differs from the old id and the rowset is reopened. An item that had
        // no category and still has none compares 0 with 0 and causes no reopening.
        QueryScalar(DbType::I4, &nowKategoria, doc.m_session,
                    QStringLiteral("SELECT IFNULL(ID_Kategoria, 0) FROM Diar WHERE ID = ?"), args);
        QueryScalar(DbType::I4, &nowTyp, doc.m_session,
                    QStringLiteral("SELECT IFNULL(ID_UdalostTyp, 0) FROM Diar WHERE ID = ?"), args);
    } catch (const CAppError&) {
        // The row is gone or unreadable: read the list anew below.
    }
    if (nowKategoria != kategoria || nowTyp != typ)
        list->ReopenRowset();
    // The type read after the edit decides, so an item just turned into a task also sends the
    // planning hint.
    return nowTyp == DiarEventTask ? CUpdateHint::Planning() : CUpdateHint::Repaint();
}

} // namespace

RecordHandlers DiarListHandlers()
{
    RecordHandlers h;
    h.newRecord = &NewDiar;
    h.showRecord = &ShowDiar;
    // A new deleter is made for each request, with the cascade for planning items, so that
    // dependent records are handled along with the Diar row.
    h.makeDeleter = [](CTessaroDoc& doc) -> std::unique_ptr<IRecordDeleter> {
        return std::make_unique<CCascadeDeleter>(doc, PlanningItemCascade());
    };
    // Names the link id under which the current planning item is known to the delete.
    h.deleteContext = OwnerLinkIds::CurrentDiarId;
    return h;
}
