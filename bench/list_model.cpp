// A record list of 100,000 clients ordered by name in the Slovak collation
// (indexed), through the list view base and its owner-data model, against the
// bare SQLite API doing the least that gives the same answer.
//   (a) open + exact count + the first screen (40 rows, 3 columns as texts)
//   (b) a screen at row 90,000 of the open list
//   (m) for scale: a screen at row 50,000, the farthest from either end
//
// Then the client and contact lists themselves (CPartnerView, CKontaktView) on
// an office of 100,000 clients made by the tools (newoffice, then demodata
// --clients 100000 with a fixed day), kept beside this program in
// office-clients-100000 (or where VESTORIA_BENCH_CLIENTS_OFFICE points) and
// made once when missing:
//   (a) open + count + first screen, against the bare API running the same
//       translated statement (its count and its first 40 rows), and against
//       the physical limit: a bare SELECT COUNT(*) of the list's table
//   (b) a screen at row 90,000, against the same translated statement with
//       OFFSET 90000, and against 40 rows read by the name index
//   (c) for scale: the quick search of the name at row 90,000
// On a busy machine compare medians of interleaved runs:
//   bench_list_model --benchmark_repetitions=12 --benchmark_enable_random_interleaving=true
// The client lists alone: --benchmark_filter=Partner\|Kontakt
#include "bench/ListBench.h"
#include "clients/KontaktView.h"
#include "clients/PartnerView.h"
#include "core/DbQuery.h"
#include "core/ViewKind.h"
#include "frame/RecordListView.h"
#include "platform/db/DataSource.h"

#include <QTemporaryDir>

#include <array>
#include <random>
#include <vector>

namespace {

constexpr int kRows = 100000;

class CKlientRecord : public CAccessorRecord
{
public:
    long m_ID = 0;
    QString m_Nazov;
    QString m_Mesto;

protected:
    void DescribeColumns(CColumnMap& map) override
    {
        map.SetPattern(AccessorPattern::C, true);
        map.Column(m_ID);
        map.Column(m_Nazov, 51);
        map.Column(m_Mesto, 51);
    }
};

class CKlientView : public CQueryListView<CDbQuery<CKlientRecord>>
{
public:
    CKlientView(CTessaroDoc& doc, std::span<ColumnEntry> table)
        : CQueryListView(doc, ViewKind::Partner), m_table(table)
    {
        m_query.m_strSQL = QStringLiteral("SELECT ID, Nazov, Mesto FROM Klient");
    }
    void Find() override {}
    void ToggleFilter() override {}
    void Print() override {}
    void Export() override {}
    bool IsSearchDefined() const override { return false; }
    bool IsSearchApplied() const override { return false; }

    std::span<ColumnEntry> m_table;

protected:
    std::span<ColumnEntry> ColumnTable() override { return m_table; }
    QString SortExpression(int nField) const override
    {
        return nField == 0   ? QStringLiteral("Nazov")
               : nField == 1 ? QStringLiteral("Mesto")
                             : QStringLiteral("ID");
    }
    QString FieldText(int nField) override
    {
        return nField == 0 ? m_query.m_Nazov : nField == 1 ? m_query.m_Mesto : QString::number(m_query.m_ID);
    }
};

struct Office
{
    QTemporaryDir dir;
    std::unique_ptr<CTessaroDoc> doc;
    std::array<ColumnEntry, 3> table{{{QStringLiteral("Názov"), 1, 150, 1},
                                      {QStringLiteral("Mesto"), 2, 100, 0},
                                      {QStringLiteral("Číslo"), 3, 60, 0}}};
    std::unique_ptr<CKlientView> view;

    Office()
    {
        QDir::setCurrent(dir.path());
        doc = std::make_unique<CTessaroDoc>();
        CDataSource source;
        source.Create(dir.filePath(QStringLiteral("Vestoria.db")));
        doc->m_session.Open(source);
        doc->m_session.ExecuteScript(QStringLiteral(
            "CREATE TABLE Klient(ID INTEGER PRIMARY KEY AUTOINCREMENT, Nazov TEXT COLLATE SLOVAK, "
            "Mesto TEXT COLLATE SLOVAK, Ulica TEXT COLLATE SLOVAK, ICO TEXT);"));
        const char* first[] = {"Novák", "Čierny", "Šimko", "Horváth", "Chalupa", "Ďurica", "Žák",   "Kováč",
                               "Lukáč", "Ôsmy",   "Baláž", "Tóth",    "Varga",   "Nagy",   "Szabó", "Molnár"};
        const char* city[] = {"Bratislava", "Košice", "Žilina", "Nitra", "Prešov", "Trnava"};
        std::mt19937 rng(7);
        sqlite3* db = doc->m_session.Handle();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* ins = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO Klient(Nazov, Mesto, Ulica, ICO) VALUES(?, ?, ?, ?)", -1, &ins,
                           nullptr);
        for (int i = 0; i < kRows; ++i) {
            const QByteArray name = QStringLiteral("%1 %2 s.r.o.")
                                        .arg(QString::fromUtf8(first[rng() % 16]))
                                        .arg(rng() % 1000000)
                                        .toUtf8();
            sqlite3_bind_text(ins, 1, name.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 2, city[rng() % 6], -1, SQLITE_STATIC);
            sqlite3_bind_text(ins, 3, "Hlavná 1", -1, SQLITE_STATIC);
            sqlite3_bind_text(ins, 4, "12345678", -1, SQLITE_STATIC);
            sqlite3_step(ins);
            sqlite3_reset(ins);
        }
        sqlite3_finalize(ins);
        sqlite3_exec(db, "CREATE INDEX Klient_Nazov ON Klient(Nazov)", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        view = std::make_unique<CKlientView>(*doc, table);
        ShowScreen(*view, 600);
    }
};

Office& TheOffice()
{
    static Office office;
    return office;
}

// A screen as the list's painting asks for it: every cell's text.
void ReadScreen(CKlientView& view, int from, benchmark::State& state)
{
    const QAbstractItemModel* model = view.model();
    for (int r = from; r < from + kScreen; ++r)
        for (int c = 0; c < 3; ++c) {
            const QString text = model->data(model->index(r, c), Qt::DisplayRole).toString();
            if (text.isEmpty())
                state.SkipWithError("empty cell");
            benchmark::DoNotOptimize(text);
        }
}

long BareCount(sqlite3* db)
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM Klient", -1, &stmt, nullptr);
    sqlite3_step(stmt);
    const long n = static_cast<long>(sqlite3_column_int64(stmt, 0));
    sqlite3_finalize(stmt);
    return n;
}

// The least that gives the rows as the list's texts.
void BareRows(sqlite3* db, const char* sql, benchmark::State& state)
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    int n = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const QString id = QString::number(sqlite3_column_int64(stmt, 0));
        const QString nazov = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
        const QString mesto = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2)));
        benchmark::DoNotOptimize(id);
        benchmark::DoNotOptimize(nazov);
        benchmark::DoNotOptimize(mesto);
        ++n;
    }
    sqlite3_finalize(stmt);
    if (n != kScreen)
        state.SkipWithError("wrong row count");
}

void BM_A_List_OpenCountFirstScreen(benchmark::State& state)
{
    CKlientView& view = *TheOffice().view;
    for (auto _ : state) {
        view.Requery();
        if (view.GetItemCount() != kRows)
            state.SkipWithError("wrong count");
        ReadScreen(view, 0, state);
    }
}
BENCHMARK(BM_A_List_OpenCountFirstScreen)->Unit(benchmark::kMicrosecond);

void BM_A_Bare_CountFirstScreen(benchmark::State& state)
{
    sqlite3* db = TheOffice().doc->m_session.Handle();
    for (auto _ : state) {
        if (BareCount(db) != kRows)
            state.SkipWithError("wrong count");
        BareRows(db, "SELECT ID, Nazov, Mesto FROM Klient ORDER BY Nazov LIMIT 40", state);
    }
}
BENCHMARK(BM_A_Bare_CountFirstScreen)->Unit(benchmark::kMicrosecond);

void ListScreenAt(benchmark::State& state, int row)
{
    CKlientView& view = *TheOffice().view;
    for (auto _ : state) {
        // A fresh open each time, so that no window of the screen is cached.
        state.PauseTiming();
        view.Requery();
        state.ResumeTiming();
        ReadScreen(view, row, state);
    }
}

void BM_B_List_ScreenAt90000(benchmark::State& state)
{
    ListScreenAt(state, 90000);
}
BENCHMARK(BM_B_List_ScreenAt90000)->Unit(benchmark::kMicrosecond);

// The bare reads of (b) and (m) start, as the list's do, right after the
// count and the first screen, so both find the data file's pages alike.
void BareScreenAt(benchmark::State& state, const char* sql)
{
    sqlite3* db = TheOffice().doc->m_session.Handle();
    for (auto _ : state) {
        state.PauseTiming();
        BareCount(db);
        BareRows(db, "SELECT ID, Nazov, Mesto FROM Klient ORDER BY Nazov LIMIT 40", state);
        state.ResumeTiming();
        BareRows(db, sql, state);
    }
}

// Knowing the count, the least work reads from the nearer end.
void BM_B_Bare_ScreenAt90000FromTheEnd(benchmark::State& state)
{
    BareScreenAt(state, "SELECT ID, Nazov, Mesto FROM Klient ORDER BY Nazov DESC LIMIT 40 OFFSET 9960");
}
BENCHMARK(BM_B_Bare_ScreenAt90000FromTheEnd)->Unit(benchmark::kMicrosecond);

// The plain way: an offset from the start.
void BM_B_Bare_ScreenAt90000Offset(benchmark::State& state)
{
    BareScreenAt(state, "SELECT ID, Nazov, Mesto FROM Klient ORDER BY Nazov LIMIT 40 OFFSET 90000");
}
BENCHMARK(BM_B_Bare_ScreenAt90000Offset)->Unit(benchmark::kMicrosecond);

void BM_M_List_ScreenAt50000(benchmark::State& state)
{
    ListScreenAt(state, 50000);
}
BENCHMARK(BM_M_List_ScreenAt50000)->Unit(benchmark::kMicrosecond);

void BM_M_Bare_ScreenAt50000(benchmark::State& state)
{
    BareScreenAt(state, "SELECT ID, Nazov, Mesto FROM Klient ORDER BY Nazov LIMIT 40 OFFSET 50000");
}
BENCHMARK(BM_M_Bare_ScreenAt50000)->Unit(benchmark::kMicrosecond);

// The client and contact lists ----------------------------------------------

constexpr int kFarRow = 90000;

// A list shown with a screen of 40 rows, as the main window shows it.
template <class TView> std::unique_ptr<TView> ShownList(CTessaroDoc& doc)
{
    auto view = std::make_unique<TView>(doc);
    ShowScreen(*view, 900);
    return view;
}

// With VESTORIA_BENCH_PLANS set: the query plan of every statement a list
// runs to open, to show row 90,000 and for the quick search there.
int CollectStatement(unsigned, void* ctx, void* stmt, void*)
{
    const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(stmt));
    auto& seen = *static_cast<QStringList*>(ctx);
    const QString text = QString::fromUtf8(sql ? sql : "");
    if (!text.startsWith(QLatin1String("EXPLAIN")) && text.startsWith(QLatin1String("SELECT")) &&
        !seen.contains(text))
        seen << text;
    return 0;
}

template <class TView> void PrintPlans(sqlite3* db, TView& view, const char* title)
{
    QStringList seen;
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, CollectStatement, &seen);
    view.Requery();
    for (int c = 0; c < view.model()->columnCount(); ++c)
        view.GetItemText(kFarRow, c);
    const QString name = view.GetItemText(kFarRow, 0);
    view.FindByPrefix(name);
    view.m_query.FindFirst([] { return false; }, name);
    sqlite3_trace_v2(db, 0, nullptr, nullptr);
    std::printf("== %s\n", title);
    for (const QString& sql : seen) {
        std::printf("-- %s\n", sql.toUtf8().constData());
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, ("EXPLAIN QUERY PLAN " + sql).toUtf8().constData(), -1, &stmt, nullptr) !=
            SQLITE_OK)
            continue;
        std::vector<std::pair<int, int>> depth; // id, depth
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const int id = sqlite3_column_int(stmt, 0);
            const int parent = sqlite3_column_int(stmt, 1);
            int d = 0;
            for (const auto& [pid, pd] : depth)
                if (pid == parent)
                    d = pd + 1;
            depth.emplace_back(id, d);
            std::printf("   %*s%s\n", 2 * d, "", reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)));
        }
        sqlite3_finalize(stmt);
    }
    std::fflush(stdout);
}

struct ClientOffice
{
    QString folder;
    std::unique_ptr<CTessaroDoc> doc;
    std::unique_ptr<CPartnerView> partners;
    std::unique_ptr<CKontaktView> contacts;
    long nKontakt = 0;

    ClientOffice()
    {
        folder = ClientsOffice();
        doc = OpenOfficeDoc(folder);
        partners = ShownList<CPartnerView>(*doc);
        contacts = ShownList<CKontaktView>(*doc);
        if (partners->GetItemCount() != kClients)
            Abort(QStringLiteral("the office has %1 clients, not %2")
                      .arg(partners->GetItemCount())
                      .arg(kClients));
        nKontakt = contacts->GetItemCount();
        if (nKontakt <= kFarRow + kScreen)
            Abort(QStringLiteral("the office has too few contact persons (%1)").arg(nKontakt));
        if (qEnvironmentVariableIsSet("VESTORIA_BENCH_PLANS")) {
            PrintPlans(doc->m_session.Handle(), *partners, "client list");
            PrintPlans(doc->m_session.Handle(), *contacts, "contact list");
        }
    }
};

std::unique_ptr<ClientOffice> g_clientOffice;

ClientOffice& TheClientOffice()
{
    if (!g_clientOffice)
        g_clientOffice = std::make_unique<ClientOffice>();
    return *g_clientOffice;
}

sqlite3* ClientDb()
{
    return TheClientOffice().doc->m_session.Handle();
}

// What a list shows per kind, for the bare reads.
struct ListKind
{
    const char* table;     // the list's table, counted bare
    const char* indexRows; // 40 rows by the name index, from the start
    const char* indexFromEnd;
};

const ListKind kPartnerKind{"Partner", "SELECT ID, Nazov, Mesto FROM Partner ORDER BY Nazov",
                            "SELECT ID, Nazov, Mesto FROM Partner ORDER BY Nazov DESC"};
const ListKind kKontaktKind{"Kontakt", "SELECT ID, Priezvisko, Meno FROM Kontakt ORDER BY Priezvisko, Meno",
                            "SELECT ID, Priezvisko, Meno FROM Kontakt ORDER BY Priezvisko DESC, Meno DESC"};

CListViewEx& ListOf(const ListKind& kind)
{
    ClientOffice& office = TheClientOffice();
    if (&kind == &kPartnerKind)
        return *office.partners;
    return *office.contacts;
}

long ListRows(const ListKind& kind)
{
    return &kind == &kPartnerKind ? kClients : TheClientOffice().nKontakt;
}

// The statement the list's rowset runs, translated, with its ORDER BY.
QString ListStatement(const ListKind& kind)
{
    CListViewEx& view = ListOf(kind);
    view.Requery();
    if (&kind == &kPartnerKind)
        return static_cast<CPartnerView&>(view).m_query.TranslatedSql();
    return static_cast<CKontaktView&>(view).m_query.TranslatedSql();
}

void ListOpenOf(benchmark::State& state, const ListKind& kind)
{
    ListOpen(state, ListOf(kind), ListRows(kind), "empty name");
}

// The same translated statement: its count, then its first 40 rows.
void BareSameOpen(benchmark::State& state, const ListKind& kind)
{
    const QString sql = ListStatement(kind);
    BareOpen(state, ClientDb(), sql, ListRows(kind));
}

// The physical limit of an open: the table's rows counted.
void BareTableCount(benchmark::State& state, const ListKind& kind)
{
    const QByteArray count =
        QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(kind.table)).toUtf8();
    sqlite3* db = ClientDb();
    for (auto _ : state)
        if (BareScalar(db, count) != ListRows(kind))
            state.SkipWithError("wrong count");
}

void ListFarScreenOf(benchmark::State& state, const ListKind& kind)
{
    ListFarScreen(state, ListOf(kind), kFarRow, "empty name");
}

void BareSameFarScreen(benchmark::State& state, const ListKind& kind)
{
    const QString sql = ListStatement(kind);
    BareScreen(state, ClientDb(), sql, kFarRow);
}

// The physical limit of a screen: 40 rows by the name index, from the nearer
// end (knowing the count) or, plainly, from the start.
void BareIndexFarScreen(benchmark::State& state, const ListKind& kind, bool fromTheEnd)
{
    const QByteArray rows = fromTheEnd ? QStringLiteral("%1 LIMIT 40 OFFSET %2")
                                             .arg(QLatin1String(kind.indexFromEnd))
                                             .arg(ListRows(kind) - kFarRow - kScreen)
                                             .toUtf8()
                                       : QStringLiteral("%1 LIMIT 40 OFFSET %2")
                                             .arg(QLatin1String(kind.indexRows))
                                             .arg(kFarRow)
                                             .toUtf8();
    sqlite3* db = ClientDb();
    for (auto _ : state)
        CheckRows(BareTexts(db, rows), state);
}

void ListQuickSearch(benchmark::State& state, const ListKind& kind)
{
    CListViewEx& view = ListOf(kind);
    view.Requery();
    const QString name = view.GetItemText(kFarRow, std::max(0, view.GetSortColumn()));
    for (auto _ : state) {
        state.PauseTiming();
        view.Requery();
        state.ResumeTiming();
        view.FindByPrefix(name);
        const int found = view.GetNextItem(-1, LVNI_SELECTED);
        if (found < 0 || found > kFarRow)
            state.SkipWithError("name not found");
    }
}

// The quick search as the rowset runs it when the list hands it the text
// typed: the same match as the list's first column, the rows before the
// first candidate counted on the name index.
template <class TView> void RowsetQuickSearch(benchmark::State& state, const ListKind& kind)
{
    auto& view = static_cast<TView&>(ListOf(kind));
    view.Requery();
    const QString name = view.GetItemText(kFarRow, 0);
    auto& query = view.m_query;
    const auto match = [&] {
        const QString text = &kind == &kPartnerKind ? query.WithKnown(query.Text(2), 3) : query.Text(2);
        return text.startsWith(name, Qt::CaseInsensitive);
    };
    for (auto _ : state) {
        state.PauseTiming();
        view.Requery();
        state.ResumeTiming();
        const long found = query.FindFirst(match, name);
        if (found < 0 || found > kFarRow)
            state.SkipWithError("name not found");
    }
}

void BM_Partner_A_List_OpenCountFirstScreen(benchmark::State& s)
{
    ListOpenOf(s, kPartnerKind);
}
void BM_Partner_A_BareSame_CountFirst40(benchmark::State& s)
{
    BareSameOpen(s, kPartnerKind);
}
void BM_Partner_A_BareTableCount(benchmark::State& s)
{
    BareTableCount(s, kPartnerKind);
}
void BM_Partner_B_List_ScreenAt90000(benchmark::State& s)
{
    ListFarScreenOf(s, kPartnerKind);
}
void BM_Partner_B_BareSame_Offset90000(benchmark::State& s)
{
    BareSameFarScreen(s, kPartnerKind);
}
void BM_Partner_B_BareIndex40FromTheEnd(benchmark::State& s)
{
    BareIndexFarScreen(s, kPartnerKind, true);
}
void BM_Partner_B_BareIndex40Offset90000(benchmark::State& s)
{
    BareIndexFarScreen(s, kPartnerKind, false);
}
void BM_Partner_C_List_QuickSearchAt90000(benchmark::State& s)
{
    ListQuickSearch(s, kPartnerKind);
}
void BM_Partner_C_Rowset_QuickSearchByKeysAt90000(benchmark::State& s)
{
    RowsetQuickSearch<CPartnerView>(s, kPartnerKind);
}
void BM_Kontakt_A_List_OpenCountFirstScreen(benchmark::State& s)
{
    ListOpenOf(s, kKontaktKind);
}
void BM_Kontakt_A_BareSame_CountFirst40(benchmark::State& s)
{
    BareSameOpen(s, kKontaktKind);
}
void BM_Kontakt_A_BareTableCount(benchmark::State& s)
{
    BareTableCount(s, kKontaktKind);
}
void BM_Kontakt_B_List_ScreenAt90000(benchmark::State& s)
{
    ListFarScreenOf(s, kKontaktKind);
}
void BM_Kontakt_B_BareSame_Offset90000(benchmark::State& s)
{
    BareSameFarScreen(s, kKontaktKind);
}
void BM_Kontakt_B_BareIndex40FromTheEnd(benchmark::State& s)
{
    BareIndexFarScreen(s, kKontaktKind, true);
}
void BM_Kontakt_B_BareIndex40Offset90000(benchmark::State& s)
{
    BareIndexFarScreen(s, kKontaktKind, false);
}
void BM_Kontakt_C_List_QuickSearchAt90000(benchmark::State& s)
{
    ListQuickSearch(s, kKontaktKind);
}
void BM_Kontakt_C_Rowset_QuickSearchByKeysAt90000(benchmark::State& s)
{
    RowsetQuickSearch<CKontaktView>(s, kKontaktKind);
}
BENCHMARK(BM_Partner_A_List_OpenCountFirstScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Partner_A_BareSame_CountFirst40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Partner_A_BareTableCount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Partner_B_List_ScreenAt90000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Partner_B_BareSame_Offset90000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Partner_B_BareIndex40FromTheEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Partner_B_BareIndex40Offset90000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Partner_C_List_QuickSearchAt90000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Partner_C_Rowset_QuickSearchByKeysAt90000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Kontakt_A_List_OpenCountFirstScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Kontakt_A_BareSame_CountFirst40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Kontakt_A_BareTableCount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Kontakt_B_List_ScreenAt90000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Kontakt_B_BareSame_Offset90000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Kontakt_B_BareIndex40FromTheEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Kontakt_B_BareIndex40Offset90000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Kontakt_C_List_QuickSearchAt90000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Kontakt_C_Rowset_QuickSearchByKeysAt90000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, [] {
        TheOffice().view.reset();
        g_clientOffice.reset();
    });
}

// The case-file list ---------------------------------------------------------
//
// CProjektView of kind 3 (all case files, one row each: the client's row, or
// the one row of a case without parties) on the same office, whose 80,000
// case files demodata makes with the clients, sorted by year and number:
//   (a) open + count + first screen, against the bare API running the same
//       translated statement (its count and its first 40 rows)
//   (b) a screen at row 70,000, against the same statement with OFFSET 70000
// The case lists alone: --benchmark_filter=Projekt
#include "cases/ProjektView.h"

namespace {

constexpr int kCases = kClients * 4 / 5;
constexpr int kCaseFarRow = 70000;

// A document of its own on the office and the list shown with a screen of
// 40 rows; built per benchmark, so that the list goes before the application.
struct CaseOffice
{
    std::unique_ptr<CTessaroDoc> doc;
    std::unique_ptr<CProjektView> view;

    CaseOffice()
    {
        TheClientOffice(); // makes the office when missing and works in its folder
        doc = std::make_unique<CTessaroDoc>();
        if (!doc->OpenDatabase())
            Abort(QStringLiteral("the office does not open for the case list"));
        doc->m_nUserID = 1;
        doc->m_nViewKind = ViewKind::Spisy;
        view = std::make_unique<CProjektView>(*doc, ViewKind::Spisy);
        ShowScreen(*view, 900);
        if (view->GetItemCount() != kCases)
            Abort(QStringLiteral("the office has %1 case files, not %2").arg(view->GetItemCount()).arg(kCases));
    }
};

void BM_Projekt_A_List_OpenCountFirstScreen(benchmark::State& state)
{
    CaseOffice office;
    ListOpen(state, *office.view, kCases, "empty name");
}

void BM_Projekt_A_BareSame_CountFirst40(benchmark::State& state)
{
    CaseOffice office;
    BareOpen(state, office.doc->m_session.Handle(), office.view->m_query.TranslatedSql(), kCases);
}

void BM_Projekt_B_List_ScreenAt70000(benchmark::State& state)
{
    CaseOffice office;
    ListFarScreen(state, *office.view, kCaseFarRow, "empty name");
}

void BM_Projekt_B_BareSame_Offset70000(benchmark::State& state)
{
    CaseOffice office;
    BareScreen(state, office.doc->m_session.Handle(), office.view->m_query.TranslatedSql(), kCaseFarRow);
}

BENCHMARK(BM_Projekt_A_List_OpenCountFirstScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Projekt_A_BareSame_CountFirst40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Projekt_B_List_ScreenAt70000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Projekt_B_BareSame_Offset70000)->Unit(benchmark::kMillisecond);

} // namespace
