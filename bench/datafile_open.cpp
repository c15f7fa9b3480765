// The start-up cost of checking the data file at open, on a generated office:
//   VESTORIA_ADMIN_PASSWORD=x build/tools/newoffice <folder>
//   build/tools/demodata --clients 100000 <folder>
//   VESTORIA_BENCH_OFFICE=<folder> build/bench/bench_datafile_open
// (a) CDataSource::Open as the program runs it (with the quick check up to
//     CDataSource::kQuickCheckMaxBytes); (b) PRAGMA quick_check alone, whatever
//     the size, which decides where that limit lies.
#include "platform/db/DataSource.h"
#include "platform/db/Session.h"

#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

QString OfficeFile()
{
    return QString::fromLocal8Bit(qgetenv("VESTORIA_BENCH_OFFICE")) + QStringLiteral("/Vestoria.db");
}

bool HaveOffice(benchmark::State& state)
{
    if (QFileInfo(OfficeFile()).isFile())
        return true;
    state.SkipWithError("set VESTORIA_BENCH_OFFICE to a folder holding a generated Vestoria.db");
    return false;
}

void OpenDataFile(benchmark::State& state)
{
    if (!HaveOffice(state))
        return;
    for (auto _ : state) {
        CDataSource source;
        source.Open(OfficeFile());
    }
    state.counters["MB"] = static_cast<double>(QFileInfo(OfficeFile()).size()) / (1024.0 * 1024.0);
    state.counters["checked"] = QFileInfo(OfficeFile()).size() <= CDataSource::kQuickCheckMaxBytes ? 1 : 0;
}
BENCHMARK(OpenDataFile)->Unit(benchmark::kMillisecond)->Iterations(3);

void QuickCheck(benchmark::State& state)
{
    if (!HaveOffice(state))
        return;
    CSession session;
    session.Open(OfficeFile());
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(session.Handle(), "PRAGMA quick_check(1)", -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
        }
        sqlite3_finalize(stmt);
    }
    state.counters["MB"] = static_cast<double>(QFileInfo(OfficeFile()).size()) / (1024.0 * 1024.0);
}
BENCHMARK(QuickCheck)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
