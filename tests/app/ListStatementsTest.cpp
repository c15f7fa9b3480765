// Every list of the main window on a generated office, with every column as
// the sort in both directions, every filter bar setting one at a time and a
// search applied: the rows the list reads (in windows, from either end, by
// keys or not) and its count are those of its statement as written (joins
// as the list writes them, in the order the windows are read in), its quick
// search finds the first row a look at every row finds, and no statement it
// runs copies a whole table into a temporary one.
#include "billing/FakturyView.h"
#include "billing/VydavkyView.h"
#include "cases/ProjektView.h"
#include "clients/KontaktView.h"
#include "clients/PartnerView.h"
#include "communication/PostaView.h"
#include "core/ListKinds.h"
#include "core/ViewKind.h"
#include "documents/DokumentView.h"
#include "planning/DiarView.h"
#include "platform/db/Command.h"
#include "platform/db/JetSql.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/office/OfficeFixture.h"

#include <QDir>
#include <QFile>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <set>
#include <type_traits>

namespace {

class ListStatements : public COfficeFixture
{
protected:
    void SetUp() override
    {
        COfficeFixture::SetUp();
        // The schema alone, filled by the tool as an office is for a demo.
        ASSERT_TRUE(QFile::remove(DataFile()));
        CreateDataFile(DataFile());
        ASSERT_TRUE(RunDemoData({QStringLiteral("--clients"), QStringLiteral("150"), QStringLiteral("--date"),
                                 QStringLiteral("2026-01-01"), DataFile()}));
        OpenDocument();
    }
};

int CollectStatement(unsigned, void* ctx, void* stmt, void*)
{
    const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(stmt));
    const QString text = QString::fromUtf8(sql ? sql : "");
    if (text.startsWith(QLatin1String("SELECT")))
        static_cast<std::set<QString>*>(ctx)->insert(text);
    return 0;
}

// The lines of a statement's query plan that copy a whole table into a
// temporary one at every run: a view or subquery materialized from a scan or
// a range of a table, an automatic index over a table or over such a copy. A
// view materialized from the rows an index finds by equality for a window's
// keys copies those rows alone.
QStringList CopiesInPlan(sqlite3* db, const QString& sql)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, ("EXPLAIN QUERY PLAN " + sql).toUtf8().constData(), -1, &stmt, nullptr) !=
        SQLITE_OK)
        return {QStringLiteral("no plan: ") + QString::fromUtf8(sqlite3_errmsg(db))};
    struct Line
    {
        int id, parent;
        QString text;
    };
    std::vector<Line> lines;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        lines.push_back({sqlite3_column_int(stmt, 0), sqlite3_column_int(stmt, 1),
                         QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)))});
    sqlite3_finalize(stmt);
    const auto readsWhole = [](const QString& line) {
        return line.startsWith(QLatin1String("SCAN ")) ||
               (line.startsWith(QLatin1String("SEARCH ")) &&
                !line.section(QLatin1Char('('), 1).contains(QLatin1Char('=')));
    };
    const auto wholeUnder = [&](int id) {
        std::set<int> under{id};
        bool whole = false;
        for (const Line& l : lines) // children follow their parents
            if (under.count(l.parent)) {
                under.insert(l.id);
                whole = whole || readsWhole(l.text);
            }
        return whole;
    };
    std::set<QString> narrowed; // materialized from lookups by equality alone
    QStringList copies;
    for (const Line& l : lines) {
        if (l.text.startsWith(QLatin1String("MATERIALIZE "))) {
            if (wholeUnder(l.id))
                copies << l.text;
            else
                narrowed.insert(l.text.section(QLatin1Char(' '), 1, 1));
        } else if (l.text.contains(QLatin1String("AUTOMATIC")) &&
                   !narrowed.count(l.text.section(QLatin1Char(' '), 1, 1))) {
            copies << l.text;
        }
    }
    return copies;
}

// The statements whose copies are a whole pass by nature, each with why.
struct KnownCopy
{
    const char* statement; // a text the statement holds
    const char* copy;      // a text every copy line of its plan holds
    const char* why;
};
const KnownCopy kKnownCopies[] = {
    {.statement = "SELECT Sum(",
     .copy = "Faktura",
     .why = "the totals under an invoice list add the sums of every invoice it shows"},
    {.statement = " ORDER BY iif(FakturaSuma.SumaSk",
     .copy = "FakturaSuma",
     .why = "a sort by the amount to pay orders every invoice by its amount due, worked out from its lines"},
    {.statement = " ORDER BY FakturaUhrady.SumOfCiastka",
     .copy = "FakturaUhrady",
     .why = "a sort by the amount paid orders every invoice by its payments' sum"},
    {.statement = " ORDER BY iif(Spis2Klient2.FirstOfTyp",
     .copy = "SEARCH s USING AUTOMATIC PARTIAL COVERING INDEX",
     .why = "a sort by the other party orders every case by its first further party"},
    {.statement = "Spisy2Klient.Klient = (-1) And Spisy2Klient.Typ",
     .copy = "Spisy2Klient USING AUTOMATIC PARTIAL COVERING INDEX",
     .why =
         "the case-party bar setting of the client and contact lists groups every client's parties; SQLite "
         "prefers a covering copy to the index on ID_Klient, Typ"},
};

// The copies in `sql`'s plan that no known whole pass explains.
QStringList UnknownCopies(sqlite3* db, const QString& sql)
{
    const QStringList copies = CopiesInPlan(db, sql);
    for (const KnownCopy& known : kKnownCopies)
        if (sql.contains(QLatin1String(known.statement)) &&
            std::all_of(copies.begin(), copies.end(),
                        [&](const QString& line) { return line.contains(QLatin1String(known.copy)); }))
            return {};
    return copies;
}

QString RowText(const CRowset& rowset)
{
    QStringList cells;
    for (int c = 1; c <= rowset.GetColumnCount(); ++c) {
        const QVariant v = rowset.GetValue(c);
        cells << (v.isNull() ? QStringLiteral("NULL") : v.toString());
    }
    return cells.join(QLatin1Char('|'));
}

// The statement as the list writes it (no join rewritten), read whole in the
// order the rowset reads its windows in.
QStringList AsWritten(CSession& session, const QString& sql, const QString& order)
{
    const CJetSelectInfo written = AnalyzeJetSql(sql, false);
    CCommand cmd(session);
    cmd.Prepare(order.isEmpty() ? written.text
                                : written.textWithoutOrder + QStringLiteral(" ORDER BY ") + order,
                CCommand::kNative | CCommand::kReadOnly);
    QStringList rows;
    while (cmd.Step()) {
        QStringList cells;
        for (int c = 0; c < cmd.ColumnCount(); ++c)
            cells << (cmd.Value(c).isNull() ? QStringLiteral("NULL") : cmd.Value(c).toString());
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

struct ListCase
{
    int kind;
    std::function<std::unique_ptr<CListViewEx>(CTessaroDoc&)> make;
    CRowset& (*query)(CListViewEx&);
    const char* search;
    int searchColumn = -1; // the column the quick search compares; -1 the sort column
};

template <class TView> CRowset& QueryOf(CListViewEx& view)
{
    return static_cast<TView&>(view).m_query;
}

template <class TView> ListCase List(int kind, const char* search, int searchColumn = -1)
{
    return {kind,
            [kind](CTessaroDoc& doc) -> std::unique_ptr<CListViewEx> {
                if constexpr (std::is_constructible_v<TView, CTessaroDoc&, int>)
                    return std::make_unique<TView>(doc, kind);
                else
                    return std::make_unique<TView>(doc);
            },
            &QueryOf<TView>, search, searchColumn};
}

// What a list reads against its statement as written; `what` names the setting.
void CheckList(CSession& session, CListViewEx& view, CRowset& rowset, int searchColumn, const QString& what,
               bool plans)
{
    SCOPED_TRACE(what.toStdString());
    std::set<QString> statements;
    sqlite3* db = session.Handle();
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, CollectStatement, &statements);
    view.Requery();
    rowset.SetWindowRows(16);
    const long n = rowset.GetRowCount();
    ASSERT_EQ(n, view.GetItemCount());
    QStringList read;
    if (n > 0) {
        // A jump near the end first (read from the end), then every row.
        ASSERT_EQ(rowset.MoveToRow(n * 9 / 10), S_OK);
        for (long r = 0; r < n; ++r) {
            ASSERT_EQ(rowset.MoveToRow(r), S_OK);
            read << RowText(rowset);
        }
    }
    // The quick search of the text at 90 % finds the first row starting so.
    const int column = searchColumn >= 0 ? searchColumn : std::max(0, view.GetSortColumn());
    const QString text = n > 0 ? view.GetItemText(static_cast<int>(n * 9 / 10), column).left(4) : QString();
    if (!text.trimmed().isEmpty()) {
        view.FindByPrefix(text);
        int first = -1;
        for (int r = 0; r < n && first < 0; ++r)
            if (view.GetItemText(r, column).startsWith(text, Qt::CaseInsensitive))
                first = r;
        EXPECT_EQ(view.GetNextItem(-1, LVNI_SELECTED), first) << text.toStdString();
    }
    sqlite3_trace_v2(db, 0, nullptr, nullptr);
    QStringList expected = AsWritten(session, rowset.GivenSql(), rowset.TotalOrder());
    EXPECT_EQ(n, expected.size());
    if (rowset.TotalOrder().isEmpty()) {
        read.sort();
        expected.sort();
    }
    EXPECT_EQ(read, expected) << rowset.GivenSql().toStdString() << "\n" << rowset.TotalOrder().toStdString();
    if (plans) {
        for (const QString& sql : statements) {
            EXPECT_EQ(UnknownCopies(db, sql), QStringList()) << sql.toStdString();
        }
    }
}

// Every list with each setting; `plans` checks the query plans too.
void CheckEveryList(CTessaroDoc& doc, bool plans)
{
    CScriptedMessages messages;
    const char* party =
        "((Typ = 1 AND Partner.Nazov LIKE '%r%') OR (Typ = 2 AND Kontakt.Priezvisko LIKE '%r%'))";
    const ListCase lists[] = {
        List<CPartnerView>(ViewKind::Partner, "Partner.Nazov LIKE '%a%'"),
        List<CKontaktView>(ViewKind::Kontakt, "Kontakt.Priezvisko LIKE '%a%'"),
        List<CProjektView>(ViewKind::Spisy, party),
        List<CProjektView>(ViewKind::Trestne, "Spisy.Vec LIKE '%a%'"),
        List<CProjektView>(ViewKind::Sporove, "Spisy.Vec LIKE '%a%'"),
        List<CProjektView>(ViewKind::NesporObch, party),
        List<CProjektView>(ViewKind::NesporObcan, "Spisy.Vec LIKE '%e%'"),
        // The planning list's quick search compares its second column.
        List<CDiarView>(ViewKind::DiarList, "Diar.Nazov LIKE '%a%' OR Partner.Nazov LIKE '%a%'", 1),
        List<CDokumentView>(ViewKind::Dokument, "Dokument.Nazov LIKE '%a%'"),
        List<CPostaView>(ViewKind::Posta, "Posta.Nazov LIKE '%a%' OR Kontakt.Priezvisko LIKE '%a%'"),
        List<CVydavkyView>(ViewKind::Vydavky, "Vydavky.Nazov LIKE '%a%'"),
        List<CFakturyView>(ViewKind::Fakturacia, "Faktura.Rok >= 2020 OR Spisy.Vec LIKE '%a%'"),
        List<CFakturyView>(ViewKind::Faktury, "Faktura.Rok >= 2020"),
        List<CFakturyView>(ViewKind::Zalohove, "Faktura.Rok >= 2020"),
        List<CFakturyView>(ViewKind::Trovy, "Faktura.Rok >= 2020"),
    };
    for (const ListCase& list : lists) {
        const ListKindDef& def = ListKind(list.kind);
        SCOPED_TRACE(def.treeText);
        doc.m_nViewKind = list.kind;
        ListLayoutState& layout = doc.Layout(def.group);
        std::vector<ColumnEntry>& columns = layout.columns;
        const bool hasBar = def.filterBar != FrameBar::Count;
        const bool hasSearch = def.stateKind >= 0;
        for (size_t i = 0; i < columns.size(); ++i)
            columns[i] = {columns[i].caption, static_cast<int>(i) + 1, 80, i == 0 ? 1 : 0};
        if (hasBar)
            layout.filterShown = 0;
        if (hasSearch)
            doc.ListFilter(list.kind).search = QString();
        std::unique_ptr<CListViewEx> view = list.make(doc);
        view->OnInitialUpdate();
        CRowset& rowset = list.query(*view);
        // Each column as the sort, ascending and then descending (a column
        // that does not sort keeps the sort before it).
        for (int c = 0; c < static_cast<int>(columns.size()); ++c)
            for (int click = 0; click < 2; ++click) {
                emit view->ColumnClick(c);
                CheckList(doc.m_session, *view, rowset, list.searchColumn,
                          QStringLiteral("column %1 %2").arg(c).arg(view->IsSortAscending() ? "up" : "down"),
                          plans);
            }
        emit view->ColumnClick(0);
        // The bar with one of its settings at a time.
        if (hasBar && def.barValueCount > 0) {
            layout.filterShown = 1;
            std::vector<int>& values = doc.ListFilter(list.kind).barValues;
            for (size_t i = 0; i < values.size(); ++i)
                for (int value : {1, 2}) {
                    std::fill(values.begin(), values.end(), 0);
                    values[i] = value;
                    CheckList(doc.m_session, *view, rowset, list.searchColumn,
                              QStringLiteral("bar value %1 = %2").arg(i).arg(value), plans);
                }
            std::fill(values.begin(), values.end(), 0);
            layout.filterShown = 0;
        }
        // A search applied.
        if (hasSearch) {
            doc.ListFilter(list.kind).search = QString::fromUtf8(list.search);
            view->OnInitialUpdate();
            static_cast<CRecordListView&>(*view).ToggleFilter();
            ASSERT_TRUE(static_cast<CRecordListView&>(*view).IsSearchApplied());
            for (int c : {0, 1})
                for (int click = 0; click < 2; ++click) {
                    emit view->ColumnClick(c);
                    CheckList(doc.m_session, *view, rowset, list.searchColumn,
                              QStringLiteral("search, column %1").arg(c), plans);
                }
        }
    }
}

} // namespace

TEST_F(ListStatements, EveryListReadsItsStatementsRows)
{
    CheckEveryList(*m_doc, false);
}

// No statement a list runs copies a whole table into a temporary one, but
// the whole passes kKnownCopies names.
TEST_F(ListStatements, NoStatementCopiesAWholeTable)
{
    CheckEveryList(*m_doc, true);
}
