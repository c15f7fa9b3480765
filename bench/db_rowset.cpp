// A client list of 100,000 rows ordered by name in the Slovak collation:
// the windowed rowset against the bare SQLite API doing the least that gives
// the same answer.
//   (a) open + exact count + the first 50 rows
//   (b) then rows 90,000..90,050
#include "core/DbQuery.h"
#include "platform/db/DataSource.h"
#include "platform/db/Session.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <random>

namespace {

// Both the number of rows inserted and the count the benchmarks check against. The far reads name
// rows 90,000 to 90,050 as literals, so a value below 90,051 makes them fail.
constexpr int kRows = 100000;

class CListRecord : public CAccessorRecord
{
public:
    long m_ID = 0;
    QString m_Nazov;
    QString m_Mesto;

protected:
    // The columns are bound in the order of the SELECT list in OpenList (ID, Nazov, Mesto); change
    // both together.
    void DescribeColumns(CColumnMap& map) override
    {
        map.SetPattern(AccessorPattern::C);
        map.Column(m_ID);
        map.Column(m_Nazov, 51);
        map.Column(m_Mesto, 51);
    }
};

// Members are destroyed in reverse order, so the session and the source go before the temporary
// folder that holds their data file. Keep dir first.
struct Office
{
    QTemporaryDir dir;
    CDataSource source;
    CSession session;

    Office()
    {
        source.Create(dir.filePath(QStringLiteral("Vestoria.db")));
        session.Open(source);
        session.ExecuteScript(QStringLiteral(
            "CREATE TABLE Partner(ID INTEGER PRIMARY KEY AUTOINCREMENT, Nazov TEXT COLLATE SLOVAK, "
            "Mesto TEXT COLLATE SLOVAK, Ulica TEXT COLLATE SLOVAK, ICO TEXT);"));
        const char* first[] = {"Novák", "Čierny", "Šimko", "Horváth", "Chalupa", "Ďurica", "Žák", "Kováč",
                               "Lukáč", "Ôsmy", "Baláž", "Tóth", "Varga", "Nagy", "Szabó", "Molnár"};
        const char* city[] = {"Bratislava", "Košice", "Žilina", "Nitra", "Prešov", "Trnava"};
        // A fixed seed gives the same names and towns on each run, so timings of different runs
        // compare the same data.
        std::mt19937 rng(7);
        sqlite3* db = session.Handle();
        // One transaction around all the inserts; without it SQLite would commit each of the
        // 100,000 rows separately.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* ins = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO Partner(Nazov, Mesto, Ulica, ICO) VALUES(?, ?, ?, ?)", -1, &ins, nullptr);
        for (int i = 0; i < kRows; ++i) {
            const QByteArray name = QStringLiteral("%1 %2 s.r.o.")
                                        .arg(QString::fromUtf8(first[rng() % 16]))
                                        .arg(rng() % 1000000)
                                        .toUtf8();
            // The name's buffer dies at the end of this round, so SQLite must take its own copy.
            // The other three values are string literals that outlive the statement and are bound
            // without one.
            sqlite3_bind_text(ins, 1, name.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 2, city[rng() % 6], -1, SQLITE_STATIC);
            sqlite3_bind_text(ins, 3, "Hlavná 1", -1, SQLITE_STATIC);
            sqlite3_bind_text(ins, 4, "12345678", -1, SQLITE_STATIC);
            sqlite3_step(ins);
            sqlite3_reset(ins);
        }
        sqlite3_finalize(ins);
        // Built after the rows are in, in one go. The index takes the SLOVAK collation from its
        // column, which is what lets ORDER BY Nazov walk it instead of sorting.
        sqlite3_exec(db, "CREATE INDEX Partner_Nazov ON Partner(Nazov)", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
};

// Filled on the first call. The benchmarks call it ahead of their timed loop, so the filling is
// not measured.
Office& TheOffice()
{
    static Office office;
    return office;
}

void OpenList(CDbQuery<CListRecord>& q)
{
    q.m_strSQL = QStringLiteral("SELECT ID, Nazov, Mesto FROM Partner");
    q.m_strOrderBy = QStringLiteral("Nazov");
    q.Open(TheOffice().session);
}

// Both ends are inclusive: 0 to 49 is 50 rows, 90000 to 90050 is 51. A missing row marks the run
// as failed, but the loop goes on to the last row.
void ReadRowset(CDbQuery<CListRecord>& q, long from, long to, benchmark::State& state)
{
    for (long r = from; r <= to; ++r) {
        if (q.MoveToRow(r) != S_OK)
            state.SkipWithError("row missing");
        benchmark::DoNotOptimize(q.m_Nazov);
    }
}

// The bare API: the least that gives a row as text cells.
void ReadBare(sqlite3* db, const char* sql, benchmark::State& state, int expected)
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    int n = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const long id = static_cast<long>(sqlite3_column_int64(stmt, 0));
        const QString nazov = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
        const QString mesto = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2)));
        benchmark::DoNotOptimize(id);
        benchmark::DoNotOptimize(nazov);
        benchmark::DoNotOptimize(mesto);
        ++n;
    }
    sqlite3_finalize(stmt);
    // Also catches a statement that failed to prepare: stepping it yields no row, so n stays 0.
    if (n != expected)
        state.SkipWithError("wrong row count");
}

long BareCount(sqlite3* db)
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM Partner", -1, &stmt, nullptr);
    sqlite3_step(stmt);
    const long n = static_cast<long>(sqlite3_column_int64(stmt, 0));
    sqlite3_finalize(stmt);
    return n;
}

void BM_A_Rowset_OpenCountFirst50(benchmark::State& state)
{
    TheOffice();
    for (auto _ : state) {
        CDbQuery<CListRecord> q;
        OpenList(q);
        // The count is checked before any row is asked for, so it must be exact as soon as the
        // query is open.
        if (q.m_nRowCount != kRows)
            state.SkipWithError("wrong count");
        ReadRowset(q, 0, 49, state);
    }
}
BENCHMARK(BM_A_Rowset_OpenCountFirst50)->Unit(benchmark::kMicrosecond);

void BM_A_Bare_CountFirst50(benchmark::State& state)
{
    sqlite3* db = TheOffice().session.Handle();
    for (auto _ : state) {
        if (BareCount(db) != kRows)
            state.SkipWithError("wrong count");
        ReadBare(db, "SELECT ID, Nazov, Mesto FROM Partner ORDER BY Nazov LIMIT 50", state, 50);
    }
}
BENCHMARK(BM_A_Bare_CountFirst50)->Unit(benchmark::kMicrosecond);

void BM_B_Rowset_Rows90000(benchmark::State& state)
{
    TheOffice();
    for (auto _ : state) {
        // The open and the first 50 rows are left out of the time. Each round takes a new query,
        // so the far rows cannot come from what an earlier round kept.
        state.PauseTiming();
        auto q = std::make_unique<CDbQuery<CListRecord>>();
        OpenList(*q);
        ReadRowset(*q, 0, 49, state);
        state.ResumeTiming();
        ReadRowset(*q, 90000, 90050, state);
        state.PauseTiming();
        // Destroyed by hand while the clock is stopped, so closing the query is not timed; the
        // clock must run again before the round ends.
        q.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_B_Rowset_Rows90000)->Unit(benchmark::kMicrosecond);

void BM_B_Bare_Rows90000(benchmark::State& state)
{
    sqlite3* db = TheOffice().session.Handle();
    // LIMIT 51 after 90,000 skipped rows gives rows 90,000 to 90,050, the same as the rowset
    // reads. SQLite steps over the skipped rows one by one, and that is part of the time.
    for (auto _ : state)
        ReadBare(db, "SELECT ID, Nazov, Mesto FROM Partner ORDER BY Nazov LIMIT 51 OFFSET 90000", state, 51);
}
BENCHMARK(BM_B_Bare_Rows90000)->Unit(benchmark::kMicrosecond);

// For scale: what reading every row in order costs (what a rowset that read
// everything at open would pay).
void BM_Ref_Bare_ReadAll(benchmark::State& state)
{
    sqlite3* db = TheOffice().session.Handle();
    for (auto _ : state)
        ReadBare(db, "SELECT ID, Nazov, Mesto FROM Partner ORDER BY Nazov", state, kRows);
}
BENCHMARK(BM_Ref_Bare_ReadAll)->Unit(benchmark::kMicrosecond);

// The count alone, to show how much of the bare variant of (a) goes into counting.
void BM_Ref_Bare_Count(benchmark::State& state)
{
    sqlite3* db = TheOffice().session.Handle();
    for (auto _ : state)
        benchmark::DoNotOptimize(BareCount(db));
}
BENCHMARK(BM_Ref_Bare_Count)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
