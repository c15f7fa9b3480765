// The invoice list (view kind 13, all invoicing documents, by number) and the
// expense list (view kind 12, by entry date) on the office of 100,000 clients
// the tools make (newoffice, then demodata --clients 100000 with a fixed day;
// the folder office-clients-100000 beside this program, shared with
// bench_list_model, or where VESTORIA_BENCH_CLIENTS_OFFICE points), each
// against the bare SQLite API giving the same answer:
//   (a) open + count + the first screen (40 rows, every shown column as
//       text), against the same translated statement's count and first 40
//       rows plus the other statements the list's requery runs (the table's
//       count and the status band's sums), traced as the list runs them
//   (b) a screen at row 90,000, or 40 rows before the end where the list is
//       shorter, against the same statement with that OFFSET
// With VESTORIA_BENCH_PLANS set the query plan of each statement is printed.
// On a busy machine compare medians of interleaved runs:
//   bench_billing_lists --benchmark_repetitions=12 --benchmark_enable_random_interleaving=true
#include "bench/ListBench.h"
#include "billing/FakturyView.h"
#include "billing/VydavkyView.h"
#include "core/ViewKind.h"

namespace {

constexpr int kFarRow = 90000;

// The SELECTs a list runs, as translated and prepared.
int CollectStatement(unsigned, void* ctx, void* stmt, void*)
{
    const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(stmt));
    auto& seen = *static_cast<QStringList*>(ctx);
    const QString text = QString::fromUtf8(sql ? sql : "");
    if (text.startsWith(QLatin1String("SELECT")) && !seen.contains(text))
        seen << text;
    return 0;
}

void PrintPlan(sqlite3* db, const QString& sql)
{
    std::printf("-- %s\n", sql.toUtf8().constData());
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, ("EXPLAIN QUERY PLAN " + sql).toUtf8().constData(), -1, &stmt, nullptr) !=
        SQLITE_OK)
        return;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        std::printf("   %d %d %s\n", sqlite3_column_int(stmt, 0), sqlite3_column_int(stmt, 1),
                    reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)));
    sqlite3_finalize(stmt);
    std::fflush(stdout);
}

// One list on the office with what the bare reads need.
struct BenchList
{
    std::unique_ptr<CListViewEx> view;
    QString statement;          // the list's rowset statement, translated, with its ORDER BY
    QStringList sideStatements; // the count of the table and the band's sums
    long rows = 0;
    int farRow = 0;
};

struct BillingOffice
{
    std::unique_ptr<CTessaroDoc> doc;
    BenchList invoices;
    BenchList expenses;

    BillingOffice()
    {
        doc = OpenOfficeDoc(ClientsOffice());
        // The default layouts: the invoice list by number, the expense list by entry date.
        const int invoiceOrder[8] = {1, 2, 4, 3, 5, 6, 7, 8};
        for (int i = 0; i < 8; ++i)
            doc->Layout(ListGroup::Faktury).columns[static_cast<size_t>(i)] = {
                QStringLiteral("c%1").arg(i), invoiceOrder[i], 80, i == 0 ? 1 : 0};
        const int expenseShown[] = {0, 1, 3, 4, 5, 6, 7, 8, 14};
        for (auto& e : doc->Layout(ListGroup::Vydavky).columns)
            e = {QString(), 0, 80, 0};
        for (int i = 0; i < 9; ++i)
            doc->Layout(ListGroup::Vydavky).columns[static_cast<size_t>(expenseShown[i])] = {
                QStringLiteral("c%1").arg(i), i + 1, 80, i == 0 ? 1 : 0};
        doc->Layout(ListGroup::Faktury).filterShown = 0;
        doc->Layout(ListGroup::Vydavky).filterShown = 0;

        doc->m_nViewKind = ViewKind::Fakturacia;
        auto faktury = std::make_unique<CFakturyView>(*doc, ViewKind::Fakturacia);
        Show(*faktury, invoices);
        invoices.statement = faktury->m_query.TranslatedSql();
        invoices.view = std::move(faktury);
        Trace(invoices, "invoice list");

        doc->m_nViewKind = ViewKind::Vydavky;
        auto vydavky = std::make_unique<CVydavkyView>(*doc);
        Show(*vydavky, expenses);
        expenses.statement = vydavky->m_query.TranslatedSql();
        expenses.view = std::move(vydavky);
        Trace(expenses, "expense list");
    }

    void Show(CListViewEx& view, BenchList& list)
    {
        ShowScreen(view, 1000);
        list.rows = view.GetItemCount();
        if (list.rows < 2 * kScreen)
            Abort(QStringLiteral("the office has too few rows (%1)").arg(list.rows));
        list.farRow = static_cast<int>(std::min<long>(kFarRow, list.rows - kScreen));
    }

    void Trace(BenchList& list, const char* title)
    {
        sqlite3* db = doc->m_session.Handle();
        QStringList seen;
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, CollectStatement, &seen);
        list.view->Requery();
        ReadScreenOnce(*list.view, list.farRow);
        sqlite3_trace_v2(db, 0, nullptr, nullptr);
        for (const QString& sql : seen)
            if (sql.startsWith(QLatin1String("SELECT COUNT(*) FROM")) ||
                sql.startsWith(QLatin1String("SELECT Sum(")) || sql.startsWith(QLatin1String("SELECT sum(")))
                list.sideStatements << sql;
        std::printf("== %s: %ld rows, far screen at %d\n", title, list.rows, list.farRow);
        if (qEnvironmentVariableIsSet("VESTORIA_BENCH_PLANS"))
            for (const QString& sql : seen)
                PrintPlan(db, sql);
        std::fflush(stdout);
    }

    static void ReadScreenOnce(CListViewEx& view, int from)
    {
        const QAbstractItemModel* model = view.model();
        for (int r = from; r < from + kScreen; ++r)
            for (int c = 0; c < model->columnCount(); ++c)
                model->data(model->index(r, c), Qt::DisplayRole);
    }
};

std::unique_ptr<BillingOffice> g_office;

BillingOffice& TheOffice()
{
    if (!g_office)
        g_office = std::make_unique<BillingOffice>();
    return *g_office;
}

void ListOpenOf(benchmark::State& state, BenchList& list)
{
    ListOpen(state, *list.view, list.rows, "empty first cell");
}

void BareOpenOf(benchmark::State& state, BenchList& list)
{
    BareOpen(state, TheOffice().doc->m_session.Handle(), list.statement, list.rows, list.sideStatements);
}

void ListFarScreenOf(benchmark::State& state, BenchList& list)
{
    ListFarScreen(state, *list.view, list.farRow, "empty first cell");
}

void BareFarScreenOf(benchmark::State& state, BenchList& list)
{
    BareScreen(state, TheOffice().doc->m_session.Handle(), list.statement, list.farRow);
}

void BM_Faktury_A_List_OpenCountFirstScreen(benchmark::State& s)
{
    ListOpenOf(s, TheOffice().invoices);
}
void BM_Faktury_A_BareSame_CountSumsFirst40(benchmark::State& s)
{
    BareOpenOf(s, TheOffice().invoices);
}
void BM_Faktury_B_List_FarScreen(benchmark::State& s)
{
    ListFarScreenOf(s, TheOffice().invoices);
}
void BM_Faktury_B_BareSame_FarOffset(benchmark::State& s)
{
    BareFarScreenOf(s, TheOffice().invoices);
}
void BM_Vydavky_A_List_OpenCountFirstScreen(benchmark::State& s)
{
    ListOpenOf(s, TheOffice().expenses);
}
void BM_Vydavky_A_BareSame_CountSumsFirst40(benchmark::State& s)
{
    BareOpenOf(s, TheOffice().expenses);
}
void BM_Vydavky_B_List_FarScreen(benchmark::State& s)
{
    ListFarScreenOf(s, TheOffice().expenses);
}
void BM_Vydavky_B_BareSame_FarOffset(benchmark::State& s)
{
    BareFarScreenOf(s, TheOffice().expenses);
}
BENCHMARK(BM_Faktury_A_List_OpenCountFirstScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Faktury_A_BareSame_CountSumsFirst40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Faktury_B_List_FarScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Faktury_B_BareSame_FarOffset)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Vydavky_A_List_OpenCountFirstScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Vydavky_A_BareSame_CountSumsFirst40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Vydavky_B_List_FarScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Vydavky_B_BareSame_FarOffset)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, [] { g_office.reset(); });
}
