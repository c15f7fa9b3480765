// The communication list (CPostaView) of an office of 100,000 clients made by
// the tools (newoffice, then demodata --clients 100000 with a fixed day), kept
// beside this program in office-clients-100000 (or where
// VESTORIA_BENCH_CLIENTS_OFFICE points; the same office bench_list_model
// uses) and made once when missing:
//   (a) open + exact count + first screen through the view's query and model,
//       against the bare SQLite API running the same translated statement (its
//       count and its first 40 rows as texts). Goal: within 1.5x of the bare.
// On a busy machine compare medians of interleaved runs:
//   bench_posta_list --benchmark_repetitions=12 --benchmark_enable_random_interleaving=true
#include "bench/ListBench.h"
#include "communication/PostaView.h"
#include "core/ViewKind.h"

namespace {

using PostaOffice = ShownListOffice<CPostaView>;

PostaOffice& TheOffice()
{
    static PostaOffice office(ViewKind::Posta, "communication items");
    return office;
}

void BM_A_PostaList_OpenCountFirstScreen(benchmark::State& state)
{
    ListOpen(state, *TheOffice().view, TheOffice().nRows);
}
BENCHMARK(BM_A_PostaList_OpenCountFirstScreen)->Unit(benchmark::kMicrosecond);

// The same translated statement: its count, then its first 40 rows.
void BM_A_Bare_SameStatementCountFirstScreen(benchmark::State& state)
{
    PostaOffice& office = TheOffice();
    office.view->Requery();
    BareOpen(state, office.doc->m_session.Handle(), office.Statement(), office.nRows);
}
BENCHMARK(BM_A_Bare_SameStatementCountFirstScreen)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, [] { TheOffice().view.reset(); });
}
