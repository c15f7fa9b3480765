// Every list of the main window on the office of 100,000 clients the tools
// make (office-clients-100000 beside this program, or where
// VESTORIA_BENCH_CLIENTS_OFFICE points), each measured as the user meets it
// and printed as a ratio to the client list's time in the same run:
//   open    requery: count + the first screen of 40 rows, every cell as text
//   jump    the screen at 90 % of a freshly opened list
//   search  the quick search of the text at 90 % in the sort column
//   dialog  a search dialog's condition applied: count + the first screen
// and the parties of one case file (the case-party query of a case's
// clients, read whole), in milliseconds against the 10 ms goal.
// Medians of shuffled rounds (VESTORIA_BENCH_ROUNDS, 5 unless set), under
// each page-cache and memory-map setting of the connection in turn:
//   as opened    the data layer's own settings
//   default      SQLite's default page cache (2,000 KiB), no memory map
//   cache 64MB   cache_size -65536
//   mmap 1GB     mmap_size 1 GiB, the default page cache
//   both         64 MiB cache and the memory map
// VESTORIA_BENCH_SETTINGS=first measures only the first; VESTORIA_BENCH_LISTS
// and VESTORIA_BENCH_MEASURES (names as printed, joined by commas) only those
// lists and measures. VESTORIA_BENCH_TRACE=<ms> prints each statement that
// runs longer, with its time, to find what a slow measure waits for. A program of its own (no Google Benchmark runner): the
// ratios are the result.
#include "bench/ListBench.h"
#include "billing/FakturyView.h"
#include "billing/VydavkyView.h"
#include "cases/CasePartyQuery.h"
#include "cases/ProjektView.h"
#include "clients/KontaktView.h"
#include "clients/PartnerView.h"
#include "communication/PostaView.h"
#include "core/ListKinds.h"
#include "core/SqlHelpers.h"
#include "core/ViewKind.h"
#include "documents/DokumentView.h"
#include "frame/RecordListView.h"
#include "planning/DiarView.h"

#include <QElapsedTimer>

#include <algorithm>
#include <map>
#include <random>

namespace {

struct ListUnderTest
{
    const char* name;
    int viewKind;
    std::unique_ptr<CListViewEx> view;
    long rows = 0;
    int searchColumn = -1;   // the column the quick search compares (-1: the sort column)
    const char* dialog = ""; // a condition the list's search dialog writes
};

enum Measure
{
    Open,
    Jump,
    Search,
    Dialog,
    MeasureCount
};
const char* const kMeasureNames[MeasureCount] = {"open", "jump", "search", "dialog"};

struct Setting
{
    const char* name;
    const char* pragmas; // empty: as the data layer opened it
};
const Setting kSettings[] = {
    {"as opened", ""},
    {"default", "PRAGMA cache_size=-2000; PRAGMA mmap_size=0;"},
    {"cache 64MB", "PRAGMA cache_size=-65536; PRAGMA mmap_size=0;"},
    {"mmap 1GB", "PRAGMA cache_size=-2000; PRAGMA mmap_size=1073741824;"},
    {"both", "PRAGMA cache_size=-65536; PRAGMA mmap_size=1073741824;"},
};

void ReadScreen(CListViewEx& view, int from)
{
    const QAbstractItemModel* model = view.model();
    const int columns = model->columnCount();
    for (int r = from; r < from + kScreen && r < model->rowCount(); ++r)
        for (int c = 0; c < columns; ++c) {
            const QString text = model->data(model->index(r, c), Qt::DisplayRole).toString();
            benchmark::DoNotOptimize(text);
        }
}

// One measure of one list, in milliseconds.
double RunOnce(ListUnderTest& list, Measure measure)
{
    CListViewEx& view = *list.view;
    const int far = static_cast<int>(list.rows * 9 / 10);
    QElapsedTimer timer;
    switch (measure) {
    case Open:
        timer.start();
        view.Requery();
        ReadScreen(view, 0);
        break;
    case Jump:
        view.Requery();
        timer.start();
        ReadScreen(view, far);
        break;
    case Search: {
        view.Requery();
        const int column = list.searchColumn >= 0 ? list.searchColumn : std::max(0, view.GetSortColumn());
        const QString text = view.GetItemText(far, column);
        view.Requery();
        timer.start();
        view.FindByPrefix(text);
        const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        const int found = view.GetNextItem(-1, LVNI_SELECTED);
        if (found < 0 || found > far)
            Abort(QStringLiteral("%1: the quick search of \"%2\" found row %3, not at most %4")
                      .arg(QLatin1String(list.name), text)
                      .arg(found)
                      .arg(far));
        return ms;
    }
    case Dialog: {
        if (ListKind(list.viewKind).stateKind < 0)
            return 0;
        // Applying the stored search requeries the list; it goes off untimed.
        auto& record = static_cast<CRecordListView&>(view);
        timer.start();
        record.ToggleFilter();
        ReadScreen(view, 0);
        const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        if (!record.IsSearchApplied())
            Abort(QStringLiteral("%1: the search did not apply").arg(QLatin1String(list.name)));
        record.ToggleFilter();
        return ms;
    }
    case MeasureCount:
        break;
    }
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    if (view.GetItemCount() != list.rows)
        Abort(QStringLiteral("%1: %2 rows, not %3")
                  .arg(QLatin1String(list.name))
                  .arg(view.GetItemCount())
                  .arg(list.rows));
    return ms;
}

// Prints a statement that ran longer than the milliseconds `ctx` points to.
int TraceSlow(unsigned, void* ctx, void* stmt, void* ns)
{
    const double ms = static_cast<double>(*static_cast<sqlite3_int64*>(ns)) / 1e6;
    if (ms >= *static_cast<double*>(ctx)) {
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(stmt));
        std::fprintf(stderr, "%9.1f ms  %s\n", ms, sql ? sql : "");
    }
    return 0;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The parties of one case file as the case list reads them (its clients),
// for `cases` case files spread over the office: the median in ms.
double CasePartiesMs(CTessaroDoc& doc, std::mt19937& rng, int cases)
{
    long maxId = 0;
    QueryScalar(DbType::I4, &maxId, doc.m_session, QStringLiteral("SELECT max(ID) FROM Spisy"));
    std::uniform_int_distribution<long> pick(1, std::max(1L, maxId));
    std::vector<double> times;
    for (int i = 0; i < cases; ++i) {
        CCasePartyQuery query;
        query.m_strWhere =
            QStringLiteral("Spisy2Klient.ID_Spis = %1 AND Spisy2Klient.Klient = True").arg(pick(rng));
        QElapsedTimer timer;
        timer.start();
        query.Open(doc.m_session, doc.m_propsRowset);
        while (query.MoveNext() == S_OK)
            benchmark::DoNotOptimize(query.m_PartnerNazov);
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    return Median(times);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString folder = ClientsOffice();
    std::unique_ptr<CTessaroDoc> doc = OpenOfficeDoc(folder);
    // The lists as a new user sees them: no filter bar.
    for (int kind = 0; kind < ViewKind::Count; ++kind)
        if (const ListKindDef& def = ListKind(kind); def.filterBar != FrameBar::Count)
            doc->Layout(def.group).filterShown = 0;
    std::vector<ListUnderTest> lists;
    const QStringList only =
        qEnvironmentVariable("VESTORIA_BENCH_LISTS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    const auto add = [&](const char* name, int kind, const char* dialog, auto make, int searchColumn = -1) {
        if (!only.isEmpty() && !only.contains(QLatin1String(name)))
            return;
        doc->m_nViewKind = kind;
        if (ListKind(kind).stateKind >= 0)
            doc->ListFilter(kind).search = QString::fromUtf8(dialog);
        ListUnderTest list{name, kind, make(), 0, searchColumn, dialog};
        ShowScreen(*list.view, 1200);
        list.rows = list.view->GetItemCount();
        if (list.rows <= kScreen)
            Abort(QStringLiteral("%1: too few rows (%2)").arg(QLatin1String(name)).arg(list.rows));
        lists.push_back(std::move(list));
    };
    // The conditions the search dialogs write for a word of a name or matter.
    const char* party =
        "((Typ = 1 AND Partner.Nazov LIKE '%nov%') OR (Typ = 2 AND Kontakt.Priezvisko LIKE '%nov%'))";
    add("clients", ViewKind::Partner, "Partner.Nazov LIKE '%nov%'",
        [&] { return std::make_unique<CPartnerView>(*doc); });
    add("contacts", ViewKind::Kontakt, "Kontakt.Priezvisko LIKE '%nov%'",
        [&] { return std::make_unique<CKontaktView>(*doc); });
    add("case files", ViewKind::Spisy, party,
        [&] { return std::make_unique<CProjektView>(*doc, ViewKind::Spisy); });
    add("case files, one agenda", ViewKind::Sporove, "Spisy.Vec LIKE '%nov%'",
        [&] { return std::make_unique<CProjektView>(*doc, ViewKind::Sporove); });
    // The planning list's quick search compares its second column.
    add(
        "planning", ViewKind::DiarList, "Diar.Nazov LIKE '%nov%' OR Partner.Nazov LIKE '%nov%'",
        [&] { return std::make_unique<CDiarView>(*doc); }, 1);
    add("documents", ViewKind::Dokument, "Dokument.Nazov LIKE '%nov%'",
        [&] { return std::make_unique<CDokumentView>(*doc); });
    add("communication", ViewKind::Posta, "Posta.Nazov LIKE '%nov%' OR Kontakt.Priezvisko LIKE '%nov%'",
        [&] { return std::make_unique<CPostaView>(*doc); });
    add("expenses", ViewKind::Vydavky, "Vydavky.Nazov LIKE '%nov%'",
        [&] { return std::make_unique<CVydavkyView>(*doc); });
    add("invoices", ViewKind::Fakturacia, "Faktura.Rok >= 2020 OR Spisy.Vec LIKE '%nov%'",
        [&] { return std::make_unique<CFakturyView>(*doc, ViewKind::Fakturacia); });

    const int rounds = qEnvironmentVariableIsSet("VESTORIA_BENCH_ROUNDS")
                           ? qEnvironmentVariableIntValue("VESTORIA_BENCH_ROUNDS")
                           : 5;
    const bool firstOnly = qEnvironmentVariable("VESTORIA_BENCH_SETTINGS") == QLatin1String("first");
    const QStringList measures =
        qEnvironmentVariable("VESTORIA_BENCH_MEASURES").split(QLatin1Char(','), Qt::SkipEmptyParts);
    std::mt19937 rng(49);
    sqlite3* db = doc->m_session.Handle();
    static double slow = 0;
    if (qEnvironmentVariableIsSet("VESTORIA_BENCH_TRACE")) {
        slow = qEnvironmentVariable("VESTORIA_BENCH_TRACE").toDouble();
        sqlite3_trace_v2(db, SQLITE_TRACE_PROFILE, TraceSlow, &slow);
    }
    for (const Setting& setting : kSettings) {
        if (*setting.pragmas)
            sqlite3_exec(db, setting.pragmas, nullptr, nullptr, nullptr);
        std::vector<std::pair<size_t, Measure>> runs;
        for (size_t l = 0; l < lists.size(); ++l)
            for (int m = 0; m < MeasureCount; ++m)
                if (measures.isEmpty() || measures.contains(QLatin1String(kMeasureNames[m])))
                    runs.emplace_back(l, static_cast<Measure>(m));
        std::map<std::pair<size_t, int>, std::vector<double>> times;
        // One round warms the cache first, as a user's first open does.
        for (const auto& [l, m] : runs)
            RunOnce(lists[l], m);
        for (int round = 0; round < rounds; ++round) {
            std::shuffle(runs.begin(), runs.end(), rng);
            for (const auto& [l, m] : runs)
                times[{l, m}].push_back(RunOnce(lists[l], m));
        }
        std::printf("== %s (medians of %d rounds; ms, and x the client list)\n", setting.name, rounds);
        std::printf("%-24s %8s", "list", "rows");
        for (const char* name : kMeasureNames)
            std::printf(" %10s %7s", name, "x");
        std::printf("\n");
        double base[MeasureCount];
        for (int m = 0; m < MeasureCount; ++m)
            base[m] = Median(times[{0, m}]);
        for (size_t l = 0; l < lists.size(); ++l) {
            std::printf("%-24s %8ld", lists[l].name, lists[l].rows);
            for (int m = 0; m < MeasureCount; ++m) {
                const double ms = Median(times[{l, m}]);
                std::printf(" %10.1f %7.1f", ms, base[m] > 0 ? ms / base[m] : 0.0);
            }
            std::printf("\n");
        }
        std::printf("%-24s %10.2f ms (goal < 10 ms)\n", "parties of one case", CasePartiesMs(*doc, rng, 51));
        std::fflush(stdout);
        if (firstOnly)
            break;
    }
    lists.clear();
    return 0;
}
