// The planning list (CDiarView) of an office of 100,000 clients made by
// the tools (newoffice, then demodata --clients 100000 with a fixed day), kept
// beside this program in office-clients-100000 (or where
// VESTORIA_BENCH_CLIENTS_OFFICE points; the same office bench_list_model
// uses) and made once when missing:
//   (a) open + exact count + first screen through the view's query and model,
//       against the bare SQLite API running the same translated statement (its
//       count and its first 40 rows as texts). Goal: within 1.5x of the bare.
//   (b) a screen at the end of the open list, against the same statement with
//       the OFFSET of that screen.
// On a busy machine compare medians of interleaved runs:
//   bench_diar_list --benchmark_repetitions=12 --benchmark_enable_random_interleaving=true
#include "bench/ListBench.h"
#include "core/ViewKind.h"
#include "planning/DiarView.h"

namespace {

using DiarOffice = ShownListOffice<CDiarView>;

// Made by the first benchmark that needs it; gone before the application is.
std::unique_ptr<DiarOffice> g_office;

DiarOffice& TheOffice()
{
    if (!g_office)
        g_office = std::make_unique<DiarOffice>(ViewKind::DiarList, "planning items");
    return *g_office;
}

void BM_A_DiarList_OpenCountFirstScreen(benchmark::State& state)
{
    ListOpen(state, *TheOffice().view, TheOffice().nRows);
}
BENCHMARK(BM_A_DiarList_OpenCountFirstScreen)->Unit(benchmark::kMicrosecond);

// The same translated statement: its count, then its first 40 rows.
void BM_A_Bare_SameStatementCountFirstScreen(benchmark::State& state)
{
    DiarOffice& office = TheOffice();
    office.view->Requery();
    BareOpen(state, office.doc->m_session.Handle(), office.Statement(), office.nRows);
}
BENCHMARK(BM_A_Bare_SameStatementCountFirstScreen)->Unit(benchmark::kMicrosecond);

// The last screen of the open list, as its painting asks for it.
void BM_B_DiarList_LastScreen(benchmark::State& state)
{
    DiarOffice& office = TheOffice();
    CDiarView& view = *office.view;
    view.Requery();
    const QAbstractItemModel* model = view.model();
    const int first = static_cast<int>(office.nRows) - kScreen;
    for (auto _ : state) {
        const int columns = model->columnCount();
        for (int r = first; r < first + kScreen; ++r)
            for (int c = 0; c < columns; ++c) {
                const QString text = model->data(model->index(r, c), Qt::DisplayRole).toString();
                benchmark::DoNotOptimize(text);
            }
        // The next round reads the screen anew, not from the window of rows kept.
        state.PauseTiming();
        view.model()->data(model->index(0, 0), Qt::DisplayRole);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_B_DiarList_LastScreen)->Unit(benchmark::kMicrosecond);

void BM_B_Bare_SameStatementLastScreen(benchmark::State& state)
{
    DiarOffice& office = TheOffice();
    office.view->Requery();
    BareScreen(state, office.doc->m_session.Handle(), office.Statement(), office.nRows - kScreen);
}
BENCHMARK(BM_B_Bare_SameStatementLastScreen)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, [] { g_office.reset(); });
}
