#include "documents/DokumentView.h"

#include "core/NewRows.h"
#include "core/ReportTemplate.h"
#include "core/SqlHelpers.h"
#include "core/TessaroDoc.h"
#include "core/ViewKind.h"
#include "documents/DokumentBar.h"
#include "platform/sys/Format.h"
#include "platform/sys/OleDate.h"
#include "platform/sys/TextUtil.h"
#include "platform/ui/MessageService.h"

#include <QMenu>

#include <initializer_list>
#include <optional>

namespace {

// The ORDER BY of the list's column kinds.
const char* const kSort[10] = {
    "Dokument.Cislo", "Dokument.Nazov",   "Sanon.Nazov",   "Autor.Priezvisko",   "Dokument.Datum",
    "Dokument.Druh",  "Dokument.JeSubor", "Partner.Nazov", "Kontakt.Priezvisko", "Spisy.Znacka",
};

// One part of a composite cell: its column, its text and what goes before it.
struct Part
{
    int col;
    const QString* value;
    const char* separator;
};

// The list's composite cells: the first NULL part ends the text; before a
// separator the text so far loses its trailing blanks.
template <class R> QString UntilNull(const R& r, std::initializer_list<Part> parts)
{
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
            continue;
        }
        if (!first)
            text = TrimRight(text) + QString::fromLatin1(p.separator);
        text += *p.value;
        first = false;
    }
    return text;
}

template <class R> QString TextOf(const R& r, int col, const QString& value)
{
    return r.IsNull(col) ? QString() : value;
}

QString DateText(bool isNull, double value)
{
    if (isNull)
        return QString();
    const QDate d = DateTimeFromOle(value).date();
    return d.isValid() ? FormatC(QStringLiteral("%02d.%02d.%4d"), {d.day(), d.month(), d.year()}) : QString();
}

QString DruhText(bool isNull, unsigned char druh)
{
    if (isNull)
        return QString();
    return druh == 0 ? QString::fromUtf8("Odoslaný") : druh == 1 ? QString::fromUtf8("Prijatý") : QString();
}

QString FlagText(bool isNull, short value, const char* text)
{
    return !isNull && value != 0 ? QString::fromUtf8(text) : QString();
}

// The kinds the list and the export show alike; nothing for the others.
template <class R> std::optional<QString> CommonText(const R& r, DocumentColumnKind kind)
{
    switch (kind) {
    case DocumentColumnKind::Cislo:
        return TextOf(r, R::colCislo, r.m_Cislo);
    case DocumentColumnKind::Nazov:
        return TextOf(r, R::colNazov, r.m_Nazov);
    case DocumentColumnKind::Sanon:
        return TextOf(r, R::colSanon, r.m_SanonNazov);
    case DocumentColumnKind::Datum:
        return DateText(r.IsNull(R::colDatum), r.m_Datum);
    case DocumentColumnKind::Druh:
        return DruhText(r.IsNull(R::colDruh), r.m_Druh);
    case DocumentColumnKind::Subor:
        return FlagText(r.IsNull(R::colJeSubor), r.m_JeSubor, "ÁNO");
    default:
        return std::nullopt;
    }
}

} // namespace

CDokumentView::CDokumentView(CTessaroDoc& doc, QWidget* pParent)
    : CQueryListView(doc, ViewKind::Dokument, pParent)
{
    // Runs after the base has built the row menu: the kinds go on top of it.
    connect(this, &COwnerDrawListCtrl::RClick, this,
            [this] { InsertKindItems(ContextMenu(), m_kinds, [this](int id) { OnKindCommand(id); }); });
}

void CDokumentView::OnInitialUpdate()
{
    const bool first = !IsInitialized();
    CQueryListView::OnInitialUpdate();
    if (!first)
        return;
    try {
        m_kinds = ReadSentKinds(GetDocument());
    } catch (const CAppError&) {
        m_kinds.clear();
        ShowErrorBox(this, QStringLiteral("Problém s tabuľkou \"Posta_druh\"."), SourceName(), __LINE__);
    }
}

std::span<ColumnEntry> CDokumentView::ColumnTable()
{
    return GetDocument().Layout(ListGroup::Dokument).columns;
}

QString CDokumentView::SortExpression(int nField) const
{
    return nField >= 0 && nField < 10 ? QString::fromLatin1(kSort[nField]) : DefaultOrderBy();
}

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
    static_assert(static_cast<int>(DocumentColumnKind::Spis) == 9);
    return nKind >= 0 && nKind < 10 ? kColumns[nKind] : std::vector<int>();
}

QString CDokumentView::FieldTextOf(const CDokumentListRecord& r, int nKind)
{
    using R = CDokumentListRecord;
    const auto kind = static_cast<DocumentColumnKind>(nKind);
    if (const auto common = CommonText(r, kind))
        return TrimRight(*common);
    QString text;
    switch (kind) {
    case DocumentColumnKind::Autor:
        text = UntilNull(
            r, {{R::colAutorPriezvisko, &r.m_AutorPriezvisko, ""}, {R::colAutorMeno, &r.m_AutorMeno, " "}});
        break;
    case DocumentColumnKind::Klient:
        text = UntilNull(r, {{R::colPartner, &r.m_PartnerNazov, ""}, {R::colForma, &r.m_FormaNazov, " "}});
        break;
    case DocumentColumnKind::Kontakt:
        text = UntilNull(r, {{R::colKontaktPriezvisko, &r.m_KontaktPriezvisko, ""},
                             {R::colKontaktMeno, &r.m_KontaktMeno, " "},
                             {R::colTitul, &r.m_TitulNazov, " "}});
        break;
    case DocumentColumnKind::Spis:
        text = TextOf(r, R::colZnacka, r.m_SpisyZnacka);
        break;
    default:
        break;
    }
    return TrimRight(text);
}

QString CDokumentView::ExportTextOf(const CDokumentReportRecord& r, int nKind)
{
    using R = CDokumentReportRecord;
    const auto kind = static_cast<DocumentColumnKind>(nKind);
    if (const auto common = CommonText(r, kind))
        return TrimRight(*common);
    QString text;
    switch (kind) {
    case DocumentColumnKind::Autor:
        text = SkipNull(
            r, {{R::colAutorPriezvisko, &r.m_AutorPriezvisko, ""}, {R::colAutorMeno, &r.m_AutorMeno, " "}});
        break;
    case DocumentColumnKind::Klient:
        text = SkipNull(r, {{R::colPartner, &r.m_PartnerNazov, ""},
                            {R::colForma, &r.m_FormaNazov, " "},
                            {R::colPartnerMesto, &r.m_PartnerMesto, ", "}});
        break;
    case DocumentColumnKind::Kontakt:
        text = SkipNull(r, {{R::colKontaktPriezvisko, &r.m_KontaktPriezvisko, ""},
                            {R::colKontaktMeno, &r.m_KontaktMeno, " "},
                            {R::colTitul, &r.m_TitulNazov, " "}});
        break;
    case DocumentColumnKind::Spis:
        text = r.SpisText();
        break;
    case DocumentColumnKind::Dolezity:
        text = FlagText(r.IsNull(R::colDolezity), r.m_Dolezity, "DÔLEŽITÝ");
        break;
    case DocumentColumnKind::Tajny:
        text = FlagText(r.IsNull(R::colTajny), r.m_Tajny, "TAJNÝ");
        break;
    case DocumentColumnKind::Poznamka:
        text = TextOf(r, R::colPoznamka, r.m_Poznamka);
        break;
    default:
        break;
    }
    return TrimRight(text);
}

long CDokumentView::CountAllRecords()
{
    // After a failed requery the count pane keeps what it showed.
    if (!m_query.IsOpen())
        return -1;
    long n = 0;
    try {
        QueryScalar(DbType::I4, &n, GetDocument().m_session,
                    QStringLiteral("SELECT COUNT(*) FROM Dokument WHERE ") +
                        UnmarkedRowsCondition(QStringLiteral("Dokument.ID")));
    } catch (const CAppError& e) {
        ReportQueryError(e, __LINE__);
        return -1;
    }
    return n;
}

long CDokumentView::ContextRecordId() const
{
    return GetDocument().m_Context[OwnerLinkIds::CurrentDokumentId];
}

QString CDokumentView::BuildBarCondition()
{
    const std::span<const int> values = GetDocument().ListFilter(ViewKind::Dokument).barValues;
    if (auto* bar = dynamic_cast<CDokumentBar*>(FilterBarWidget()))
        bar->ShowValues(values);
    return CDokumentBar::Condition(values);
}

CRowset* CDokumentView::OpenExportQuery(const QString& strWhere)
{
    return &Reopen(m_export, strWhere, QString());
}

// ---- the report ----

namespace {

// The documents' register of the report catalogue (Zostavy.Register).
constexpr int kDocumentsRegister = 8;

// The report's placeholders in their order of replacement; texts pass
// through TextToHtml, the date and the kind go in as they are.
const ListReportField kReportFields[] = {
    {"#CISLO#", true},        {"#NAZOV#", true},         {"#SANON#", true},
    {"#PARTNER#", true},      {"#FORMA#", true},         {"#KONTAKT_PRIEZVISKO#", true},
    {"#KONTAKT_MENO#", true}, {"#KONTAKT_TITUL#", true}, {"#SPIS#", true},
    {"#DATUM#", false},       {"#DRUH#", false},
};

QStringList ReportRow(const CDokumentListRecord& r)
{
    using R = CDokumentListRecord;
    return {TextOf(r, R::colCislo, r.m_Cislo),
            TextOf(r, R::colNazov, r.m_Nazov),
            TextOf(r, R::colSanon, r.m_SanonNazov),
            TextOf(r, R::colPartner, r.m_PartnerNazov),
            TextOf(r, R::colForma, r.m_FormaNazov),
            TextOf(r, R::colKontaktPriezvisko, r.m_KontaktPriezvisko),
            TextOf(r, R::colKontaktMeno, r.m_KontaktMeno),
            TextOf(r, R::colTitul, r.m_TitulNazov),
            TextOf(r, R::colZnacka, r.m_SpisyZnacka),
            DateText(r.IsNull(R::colDatum), r.m_Datum),
            DruhText(r.IsNull(R::colDruh), r.m_Druh)};
}

} // namespace

bool CDokumentView::CanPrint() const
{
    return FindPrintJobDialog() != nullptr;
}

void CDokumentView::Print()
{
    // A report of a selected item has nothing to show in the list.
    RunPrintCommand(GetDocument(), kDocumentsRegister, [this](const ReportChoice& choice) {
        if (choice.nDruh == 0)
            PrintReport(choice.strSubor, choice.dtOd, choice.dtDo);
    });
}

void CDokumentView::PrintReport(const QString& strSubor, const COleDate& dtOd, const COleDate& dtDo)
{
    CTessaroDoc& doc = GetDocument();
    const QString where =
        ReportWhere(m_query.m_strWhere, ReportDateWindow(QStringLiteral("Dokument.Datum"), dtOd, dtDo));
    const QString orderBy = m_query.m_strOrderBy;
    RunListReport(
        this, doc.m_strAppDir, strSubor, kReportFields,
        [&](const std::function<void(const QStringList&)>& row) {
            CDokumentListQuery query;
            query.m_strWhere = where;
            query.m_strOrderBy = orderBy;
            query.Open(doc.m_session, doc.m_propsRowset);
            long hr = query.MoveNext();
            for (; hr == S_OK; hr = query.MoveNext())
                row(ReportRow(query));
            if (Failed(hr))
                throw CAppError(hr, query.LastError(), QStringLiteral("SQLite"));
        },
        SourceName());
}

// ---- the kinds of the popup ----

std::vector<SelectedDocument> CDokumentView::SelectedDocuments()
{
    std::vector<SelectedDocument> rows;
    for (int row = MoveToItem(-1); row >= 0; row = MoveToNextSelected())
        rows.push_back({m_query.m_ID, FieldTextOf(m_query, static_cast<int>(DocumentColumnKind::Autor))});
    return rows;
}

void CDokumentView::OnKindCommand(int id)
{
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
    const std::vector<SelectedDocument> rows = SelectedDocuments();
    if (rows.empty())
        return;
    CTessaroDoc& doc = GetDocument();
    ::NewPostaWithDocuments(doc, this, druhId, rows);
    // The list's item belongs to no client: the context goes back to none.
    doc.m_Context[OwnerLinkIds::CurrentKontaktId] = 0;
    doc.m_Context[OwnerLinkIds::CurrentPartnerId] = 0;
}
