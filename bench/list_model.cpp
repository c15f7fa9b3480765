// A record list of 100,000 clients ordered by name in the Slovak collation
// (indexed), through the list view base and its owner-data model, against the
// bare SQLite API doing the least that gives the same answer.
//   (a) open + exact count + the first screen (40 rows, 3 columns as texts)
//   (b) a screen at row 90,000 of the open list
//   (m) for scale: a screen at row 50,000, the farthest from either end
// On a busy machine compare medians of interleaved runs:
//   bench_list_model --benchmark_repetitions=12 --benchmark_enable_random_interleaving=true
#include "core/DbQuery.h"
#include "core/TessaroDoc.h"
#include "core/ViewKind.h"
#include "frame/RecordListView.h"
#include "platform/db/DataSource.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <memory>
#include <random>

namespace {

constexpr int kRows = 100000;
constexpr int kScreen = 40;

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
        // Shown, a screen of 40 rows: the list reads what its screen needs.
        view->resize(600, view->horizontalHeader()->sizeHint().height() + kScreen * view->GetRowHeight() + 2);
        view->show();
        QApplication::processEvents();
        view->OnInitialUpdate();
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

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    TheOffice().view.reset();
    return 0;
}
