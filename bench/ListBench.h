#pragma once
// What the list benchmarks share: the office of 100,000 clients the tools
// make, a list shown with a screen of 40 rows, the list's reads and the bare
// SQLite reads of the same statement they are measured against, and the run.
// Header only: every .cpp file here is a program of its own.
#include "core/TessaroDoc.h"
#include "frame/ListViewEx.h"
#include "platform/db/JetSql.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

constexpr int kClients = 100000;
constexpr int kScreen = 40;

// Stops the program with the text, after its name.
[[noreturn]] inline void Abort(const QString& text)
{
    std::fprintf(stderr, "%s: %s\n", QCoreApplication::applicationName().toLocal8Bit().constData(),
                 text.toLocal8Bit().constData());
    std::exit(1);
}

// Runs a tool built beside this program (../tools/<name>); stops on failure.
inline void RunTool(const QString& name, const QStringList& args)
{
    const QString program =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../tools/") + name);
    if (!QFileInfo(program).isExecutable())
        Abort(QStringLiteral("%1 is not built (%2)").arg(name, program));
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VESTORIA_ADMIN_PASSWORD"), QStringLiteral("x"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, args);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        Abort(QStringLiteral("%1 %2 failed").arg(name, args.join(QLatin1Char(' '))));
}

// The office of 100,000 clients (office-clients-100000 beside this program, or
// where VESTORIA_BENCH_CLIENTS_OFFICE points), or of another number of
// clients (office-clients-<n> beside this program), made by the tools with a
// fixed day when missing; the program works in its folder from here on.
inline QString ClientsOffice(int clients = kClients)
{
    QString folder = clients == kClients ? qEnvironmentVariable("VESTORIA_BENCH_CLIENTS_OFFICE") : QString();
    if (folder.isEmpty())
        folder = QDir(QCoreApplication::applicationDirPath())
                     .filePath(QStringLiteral("office-clients-%1").arg(clients));
    if (!QFileInfo::exists(QDir(folder).filePath(QStringLiteral("Vestoria.db")))) {
        std::fprintf(stderr, "%s: making the office %s (about a minute per 100,000 clients)\n",
                     QCoreApplication::applicationName().toLocal8Bit().constData(),
                     folder.toLocal8Bit().constData());
        QDir(folder).removeRecursively();
        RunTool(QStringLiteral("newoffice"), {folder});
        RunTool(QStringLiteral("demodata"), {QStringLiteral("--clients"), QString::number(clients),
                                             QStringLiteral("--date"), QStringLiteral("2026-01-01"), folder});
    }
    QDir::setCurrent(folder);
    return folder;
}

// A document on the office in `folder`, as the first user.
inline std::unique_ptr<CTessaroDoc> OpenOfficeDoc(const QString& folder)
{
    auto doc = std::make_unique<CTessaroDoc>();
    // Opening migrates an office made by an older program.
    if (!doc->OpenDatabase())
        Abort(QStringLiteral("the office %1 does not open").arg(folder));
    doc->m_nUserID = 1;
    return doc;
}

// Shows the list with a screen of 40 rows, as the main window shows it, and
// opens it: the list reads what its screen needs.
inline void ShowScreen(CListViewEx& view, int width)
{
    view.resize(width, view.horizontalHeader()->sizeHint().height() + kScreen * view.GetRowHeight() + 2);
    view.show();
    QApplication::processEvents();
    view.OnInitialUpdate();
}

// One list of kind `viewKind` on the office, shown with a screen; `items`
// names its rows in the messages.
template <class TView> struct ShownListOffice
{
    std::unique_ptr<CTessaroDoc> doc;
    std::unique_ptr<TView> view;
    long nRows = 0;

    ShownListOffice(int viewKind, const char* items)
    {
        doc = OpenOfficeDoc(ClientsOffice());
        doc->m_nViewKind = viewKind;
        view = std::make_unique<TView>(*doc);
        ShowScreen(*view, 1200);
        nRows = view->GetItemCount();
        if (nRows <= kScreen)
            Abort(QStringLiteral("the office has too few %1 (%2)").arg(QLatin1String(items)).arg(nRows));
        std::fprintf(stderr, "%s: %ld %s\n", QCoreApplication::applicationName().toLocal8Bit().constData(),
                     nRows, items);
    }

    // The statement the list's rowset runs, translated, with its ORDER BY.
    QString Statement() const { return view->m_query.TranslatedSql(); }
};

// Every shown cell of a screen, as the list's painting asks for it; with
// `emptyFirstCell` an empty first cell is reported under that text.
inline void ReadListScreen(CListViewEx& view, int from, benchmark::State& state,
                           const char* emptyFirstCell = nullptr)
{
    const QAbstractItemModel* model = view.model();
    const int columns = model->columnCount();
    for (int r = from; r < from + kScreen; ++r)
        for (int c = 0; c < columns; ++c) {
            const QString text = model->data(model->index(r, c), Qt::DisplayRole).toString();
            if (emptyFirstCell && c == 0 && text.isEmpty())
                state.SkipWithError(emptyFirstCell);
            benchmark::DoNotOptimize(text);
        }
}

// Open + exact count + the first screen.
inline void ListOpen(benchmark::State& state, CListViewEx& view, long rows,
                     const char* emptyFirstCell = nullptr)
{
    for (auto _ : state) {
        view.Requery();
        if (view.GetItemCount() != rows)
            state.SkipWithError("wrong count");
        ReadListScreen(view, 0, state, emptyFirstCell);
    }
}

// The screen at row `from` of a freshly opened list.
inline void ListFarScreen(benchmark::State& state, CListViewEx& view, int from,
                          const char* emptyFirstCell = nullptr)
{
    for (auto _ : state) {
        // A fresh open each time, so that no window of the screen is cached.
        state.PauseTiming();
        view.Requery();
        state.ResumeTiming();
        ReadListScreen(view, from, state, emptyFirstCell);
    }
}

inline long BareScalar(sqlite3* db, const QByteArray& sql)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK)
        Abort(QString::fromUtf8(sqlite3_errmsg(db)));
    sqlite3_step(stmt);
    const long n = static_cast<long>(sqlite3_column_int64(stmt, 0));
    sqlite3_finalize(stmt);
    return n;
}

// Every column of each row as a text, as the list's cells are.
inline int BareTexts(sqlite3* db, const QByteArray& sql)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK)
        Abort(QString::fromUtf8(sqlite3_errmsg(db)));
    int n = 0;
    const int columns = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            const QString text =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)));
            benchmark::DoNotOptimize(text);
        }
        ++n;
    }
    sqlite3_finalize(stmt);
    return n;
}

inline void CheckRows(int n, benchmark::State& state)
{
    if (n != kScreen)
        state.SkipWithError("wrong row count");
}

// The list's translated statement bare: its count, the `side` statements
// (what else the list's open runs), then its first 40 rows.
inline void BareOpen(benchmark::State& state, sqlite3* db, const QString& sql, long rows,
                     const QStringList& side = {})
{
    const QByteArray count =
        QStringLiteral("SELECT count(*) FROM (%1)").arg(AnalyzeJetSql(sql).textWithoutOrder).toUtf8();
    const QByteArray first = (sql + QStringLiteral(" LIMIT 40")).toUtf8();
    std::vector<QByteArray> others;
    for (const QString& s : side)
        others.push_back(s.toUtf8());
    for (auto _ : state) {
        if (BareScalar(db, count) != rows)
            state.SkipWithError("wrong count");
        for (const QByteArray& s : others)
            benchmark::DoNotOptimize(BareScalar(db, s));
        CheckRows(BareTexts(db, first), state);
    }
}

// The list's translated statement bare, 40 rows from `offset`.
inline void BareScreen(benchmark::State& state, sqlite3* db, const QString& sql, long offset)
{
    const QByteArray rows = (sql + QStringLiteral(" LIMIT 40 OFFSET %1").arg(offset)).toUtf8();
    for (auto _ : state)
        CheckRows(BareTexts(db, rows), state);
}

// The program's main: the benchmarks on the offscreen platform unless one is
// set; `beforeQuit` lets the lists go before the application does.
inline int RunBenchmarks(int argc, char** argv, const std::function<void()>& beforeQuit)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    beforeQuit();
    return 0;
}
