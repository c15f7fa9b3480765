#include "planning/DiarView.h"

#include "core/NewRows.h"
#include "core/ReportTemplate.h"
#include "core/SqlHelpers.h"
#include "core/SubsystemRegistry.h"
#include "core/UpdateHint.h"
#include "core/ViewKind.h"
#include "planning/DiarBar.h"
#include "planning/DiarReports.h"
#include "planning/DiarWeekGrid.h"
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
#include <cmath>

namespace {

using R = CDiarListAccessor;

// Per list field, its sort expression; the case file ("Spis") has none.
const char* const kSort[14] = {
    " Udalost_Typ.Nazov ", " Kategoria.Nazov ",  " Diar.Zaciatok ",       " Diar.Koniec ",
    " Diar.Vybavene ",     " Diar.Upozornenie ", " Vybavuje.Priezvisko ", " Autor.Priezvisko ",
    " Diar.Nazov ",        " Partner.Nazov ",    " Kontakt.Priezvisko ",  nullptr,
    " Diar.Hodiny ",       " Diar.Miesto ",
};
constexpr int kSpis = 11;

bool Known(const R& r, int col)
{
    return !r.IsNull(col);
}

QString TextOf(const R& r, int col, const QString& value)
{
    return Known(r, col) ? value : QString();
}

QString DateTimeText(const R& r, int col, double value)
{
    if (!Known(r, col))
        return QString();
    const QDateTime dt = DateTimeFromOle(value);
    return dt.isValid() ? dt.toString(QStringLiteral("dd.MM.yyyy  HH:mm")) : QString();
}

// "Surname First": the surname and a blank only when the surname is not blank.
QString PersonText(const R& r, int colSurname, const QString& surname, int colName, const QString& name)
{
    const QString s = TextOf(r, colSurname, surname);
    return (s.trimmed().isEmpty() ? QString() : s + QLatin1Char(' ')) + TextOf(r, colName, name);
}

QString HodinyText(const R& r)
{
    if (Known(r, R::colHodiny)) {
        const QDateTime dt = DateTimeFromOle(r.m_Hodiny);
        return dt.isValid() ? dt.toString(QStringLiteral("HH:mm")) : QString();
    }
    if (!Known(r, R::colZaciatok) || !Known(r, R::colKoniec))
        return QString();
    return CDiarWeekGrid::SpanText(r.m_Zaciatok, r.m_Koniec);
}

QString SpisText(const R& r)
{
    if (!Known(r, R::colID_Projekt) || r.m_ID_Projekt == 0)
        return QString();
    return FormatC(QStringLiteral("%s%ld%s/%d %s - %s %s"),
                   {TextOf(r, R::colSpisPrefix, r.m_SpisPrefix),
                    qint64(Known(r, R::colSpisCislo) ? r.m_SpisCislo : 0),
                    TextOf(r, R::colSpisPostfix, r.m_SpisPostfix),
                    int(Known(r, R::colSpisRok) ? r.m_SpisRok : 0), TextOf(r, R::colDruhNazov, r.m_DruhNazov),
                    TextOf(r, R::colSpisVec, r.m_SpisVec), TextOf(r, R::colSpisZnacka, r.m_SpisZnacka)});
}

} // namespace

CDiarView::CDiarView(CTessaroDoc& doc, QWidget* pParent) : CQueryListView(doc, ViewKind::DiarList, pParent)
{
    SetImageList(EventTypeImages(), Small);
}

std::span<ColumnEntry> CDiarView::ColumnTable()
{
    return GetDocument().Layout(ListGroup::Diar).columns;
}

QString CDiarView::SortExpressionOf(int nField)
{
    if (nField < 0 || nField >= 14 || !kSort[nField])
        return QString();
    return QString::fromLatin1(kSort[nField]);
}

QString CDiarView::SortExpression(int nField) const
{
    const QString sort = SortExpressionOf(nField);
    return sort.isEmpty() ? DefaultOrderBy() : sort;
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
    return nField >= 0 && nField < 14 ? kColumns[nField] : std::vector<int>();
}

QString CDiarView::FieldTextOf(const R& r, int nField)
{
    QString text;
    switch (nField) {
    case 0:
        if (Known(r, R::colID_UdalostTyp) && r.m_ID_UdalostTyp != 0)
            text = TextOf(r, R::colTypNazov, r.m_TypNazov);
        break;
    case 1:
        if (Known(r, R::colID_Kategoria) && r.m_ID_Kategoria != 0)
            text = TextOf(r, R::colKategoriaNazov, r.m_KategoriaNazov);
        break;
    case 2:
        text = DateTimeText(r, R::colZaciatok, r.m_Zaciatok);
        break;
    case 3:
        text = DateTimeText(r, R::colKoniec, r.m_Koniec);
        break;
    case 4:
        text = DateTimeText(r, R::colVybavene, r.m_Vybavene);
        break;
    case 5:
        text = DateTimeText(r, R::colUpozornenie, r.m_Upozornenie);
        break;
    case 6:
        text = PersonText(r, R::colVybavujePriezvisko, r.m_VybavujePriezvisko, R::colVybavujeMeno,
                          r.m_VybavujeMeno);
        break;
    case 7:
        text = PersonText(r, R::colAutorPriezvisko, r.m_AutorPriezvisko, R::colAutorMeno, r.m_AutorMeno);
        break;
    case 8:
        text = TextOf(r, R::colNazov, r.m_Nazov);
        break;
    case 9:
        if (Known(r, R::colID_Partner)) {
            const QString name = TextOf(r, R::colPartnerNazov, r.m_PartnerNazov);
            text = (name.isEmpty() ? QString() : name + QLatin1Char(' ')) +
                   TextOf(r, R::colFormaNazov, r.m_FormaNazov);
        }
        break;
    case 10: {
        const QString s = TextOf(r, R::colKontaktPriezvisko, r.m_KontaktPriezvisko);
        text = (s.isEmpty() ? QString() : s + QLatin1Char(' ')) +
               TextOf(r, R::colKontaktMeno, r.m_KontaktMeno).trimmed() +
               TextOf(r, R::colTitulNazov, r.m_TitulNazov);
        break;
    }
    case kSpis:
        text = SpisText(r);
        break;
    case 12:
        text = HodinyText(r);
        break;
    case 13:
        text = TextOf(r, R::colMiesto, r.m_Miesto);
        break;
    default:
        break;
    }
    return TrimRight(text);
}

void CDiarView::GetRowStyle(CListRowStyle& style)
{
    // The event type's picture; a row without a type (or past the pictures) has none.
    style.nImage = Known(m_query, R::colID_UdalostTyp) ? static_cast<int>(m_query.m_ID_UdalostTyp) - 1 : -1;
    if (Known(m_query, R::colVybavene))
        style.clrText = QColor(128, 128, 128);
}

long CDiarView::CountAllRecords()
{
    long n = 0;
    QueryScalar(DbType::I4, &n, GetDocument().m_session,
                QStringLiteral("SELECT COUNT(*) FROM Diar WHERE ") +
                    UnmarkedRowsCondition(QStringLiteral("Diar.ID")));
    return n;
}

long CDiarView::ContextRecordId() const
{
    return GetDocument().m_Context[OwnerLinkIds::CurrentDiarId];
}

QString CDiarView::BuildBarCondition()
{
    if (auto* bar = dynamic_cast<CDiarBar*>(FilterBarWidget()))
        bar->ShowValues(GetDocument().ListFilter(ViewKind::DiarTree).barValues);
    return PlanningFilter::Condition(GetDocument().ListFilter(ViewKind::DiarTree).barValues, true);
}

void CDiarView::OnUpdate(const CUpdateHint& hint)
{
    if (!IsInitialized())
        return;
    if (hint.m_kind == CUpdateHint::PlanningRefresh) {
        const int nSelected = GetNextItem(-1, LVNI_SELECTED);
        Requery();
        if (const int n = GetItemCount(); n > 0)
            SelectListItem(*this, nSelected >= 0 ? std::min(nSelected, n - 1) : 0);
    } else if (hint.m_kind == CUpdateHint::RepaintSelected) {
        viewport()->update();
    }
}

void CDiarView::FindByPrefix(const QString& strText)
{
    const int nPrev = GetNextItem(-1, LVNI_SELECTED);
    if (nPrev >= 0)
        SetItemState(nPrev, 0, LVIS_SELECTED | LVIS_FOCUSED);
    const int nField = FieldOfColumn(1);
    int nFound = -1;
    if (nField >= 0 && m_query.IsOpen()) {
        const long pos = m_query.FindFirst(
            [&] { return FieldText(nField).startsWith(strText, Qt::CaseInsensitive); }, FieldColumns(nField));
        nFound = pos >= 0 && pos < GetItemCount() ? static_cast<int>(pos) : -1;
    }
    if (const int nSelect = nFound >= 0 ? nFound : nPrev; nSelect >= 0)
        SelectListItem(*this, nSelect);
}

bool CDiarView::IsSortable(int nField) const
{
    return nField != kSpis;
}

namespace {

// Per export column, the list field whose text it writes; -1: the description.
const int kExportField[15] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 13, -1, 9, 10, 12, kSpis};

} // namespace

CRowset* CDiarView::OpenExportQuery(const QString& strWhere)
{
    return &Reopen(m_export, strWhere, CurrentOrderBy());
}

QString CDiarView::ExportFieldText(int nField)
{
    if (nField < 0 || nField >= 15)
        return QString();
    if (kExportField[nField] < 0)
        return TrimRight(TextOf(m_export, R::colPopis, m_export.m_Popis));
    return FieldTextOf(m_export, kExportField[nField]);
}

bool CDiarView::CanPrint() const
{
    return FindPrintJobDialog() != nullptr;
}

void CDiarView::Print()
{
    RunPrintCommand(GetDocument(), kDiarReportRegister, [this](const ReportChoice& choice) {
        // A report of the selected item prints nothing for this list.
        if (choice.nDruh == 0)
            RunReportTemplate(choice.strSubor, choice.dtOd, choice.dtDo);
    });
}

void CDiarView::RunReportTemplate(const QString& file, const COleDate& from, const COleDate& to)
{
    const std::optional<QString> text = ReadReportTemplate(this, GetDocument().m_strAppDir, file);
    if (!text)
        return;
    if (text->contains(QStringLiteral("<!--//[Typ=1]-->")))
        PrintCaseReport(file, *text, from, to);
    else
        PrintReport(file, from, to);
}

void CDiarView::PrintReport(const QString& file, const COleDate& from, const COleDate& to)
{
    const QString where =
        ReportWhere(m_query.m_strWhere, ReportDateWindow(QStringLiteral("Diar.Zaciatok"), from, to));
    RunDiarListReport(this, GetDocument(), file, where, m_query.m_strOrderBy, SourceName());
}

void CDiarView::PrintCaseReport(const QString& file, const QString& text, const COleDate& from,
                                const COleDate& to)
{
    RunDiarCaseReport(this, GetDocument(), file, text, m_query.m_strWhere, from, to);
}

void CDiarView::ReopenRowset()
{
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
    if (doc.m_nDiarTyp != 0)
        return CTimesheetDlg(doc).NewItem();
    CDiaryDlg dlg(doc);
    return dlg.RunNew() ? std::max(dlg.m_nId, 1L) : 0;
}

std::optional<CUpdateHint> ShowDiar(CTessaroDoc& doc, IRecordListView& view)
{
    auto* list = dynamic_cast<CDiarView*>(&view);
    if (!list || !doc.m_bListHasItems[4] || list->MoveToItem(-1) < 0)
        return std::nullopt;
    const CDiarListAccessor& r = list->m_query;
    const long id = r.m_ID;
    if (doc.m_nDiarTyp != 0) {
        if (id == 0 || CTimesheetDlg(doc).EditItem(id) == 0)
            return std::nullopt;
        return CUpdateHint::Repaint();
    }
    const long kategoria = r.IsNull(R::colID_Kategoria) ? 0 : r.m_ID_Kategoria;
    const long typ = r.IsNull(R::colID_UdalostTyp) ? 0 : r.m_ID_UdalostTyp;
    if (id == 0)
        return std::nullopt;
    CDiaryDlg dlg(doc);
    if (!dlg.RunById(id))
        return std::nullopt;
    // The list's joins show the type's and the category's names: when either
    // changed, the row is read anew.
    long nowKategoria = -1, nowTyp = -1;
    const QList<QVariant> args{QVariant::fromValue<qlonglong>(id)};
    try {
        QueryScalar(DbType::I4, &nowKategoria, doc.m_session,
                    QStringLiteral("SELECT IFNULL(ID_Kategoria, 0) FROM Diar WHERE ID = ?"), args);
        QueryScalar(DbType::I4, &nowTyp, doc.m_session,
                    QStringLiteral("SELECT IFNULL(ID_UdalostTyp, 0) FROM Diar WHERE ID = ?"), args);
    } catch (const CAppError&) {
        // The row is gone or unreadable: read the list anew below.
    }
    if (nowKategoria != kategoria || nowTyp != typ)
        list->ReopenRowset();
    return nowTyp == DiarEventTask ? CUpdateHint::Planning() : CUpdateHint::Repaint();
}

class CDiarDeleter : public IRecordDeleter
{
public:
    explicit CDiarDeleter(CTessaroDoc& doc) : m_doc(doc) {}
    bool DeleteRecord(long id) override { return DeletePlanningItems(m_doc, {id}); }

private:
    CTessaroDoc& m_doc;
};

} // namespace

RecordHandlers DiarListHandlers()
{
    RecordHandlers h;
    h.newRecord = &NewDiar;
    h.showRecord = &ShowDiar;
    h.makeDeleter = [](CTessaroDoc& doc) -> std::unique_ptr<IRecordDeleter> {
        return std::make_unique<CDiarDeleter>(doc);
    };
    h.deleteContext = OwnerLinkIds::CurrentDiarId;
    return h;
}
