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
#include "communication/PostaView.h"
#include "core/TessaroDoc.h"
#include "core/ViewKind.h"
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
#include <memory>

namespace {

constexpr int kClients = 100000;
constexpr int kScreen = 40;

[[noreturn]] void Abort(const QString& text)
{
    std::fprintf(stderr, "bench_posta_list: %s\n", text.toLocal8Bit().constData());
    std::exit(1);
}

void RunTool(const QString& name, const QStringList& args)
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

class CBenchPostaView : public CPostaView
{
public:
    using CPostaView::CPostaView;
    QString Statement() const { return m_query.TranslatedSql(); }
};

struct PostaOffice
{
    std::unique_ptr<CTessaroDoc> doc;
    std::unique_ptr<CBenchPostaView> view;
    long nRows = 0;

    PostaOffice()
    {
        QString folder = qEnvironmentVariable("VESTORIA_BENCH_CLIENTS_OFFICE");
        if (folder.isEmpty())
            folder = QDir(QCoreApplication::applicationDirPath())
                         .filePath(QStringLiteral("office-clients-100000"));
        if (!QFileInfo::exists(QDir(folder).filePath(QStringLiteral("Vestoria.db")))) {
            std::fprintf(stderr, "bench_posta_list: making the office %s (about a minute)\n",
                         folder.toLocal8Bit().constData());
            QDir(folder).removeRecursively();
            RunTool(QStringLiteral("newoffice"), {folder});
            RunTool(QStringLiteral("demodata"),
                    {QStringLiteral("--clients"), QString::number(kClients), QStringLiteral("--date"),
                     QStringLiteral("2026-01-01"), folder});
        }
        QDir::setCurrent(folder);
        doc = std::make_unique<CTessaroDoc>();
        if (!doc->OpenDatabase())
            Abort(QStringLiteral("the office %1 does not open").arg(folder));
        doc->m_nUserID = 1;
        doc->m_nViewKind = ViewKind::Posta;
        // Shown with a screen of 40 rows, as the main window shows it.
        view = std::make_unique<CBenchPostaView>(*doc);
        view->resize(1200,
                     view->horizontalHeader()->sizeHint().height() + kScreen * view->GetRowHeight() + 2);
        view->show();
        QApplication::processEvents();
        view->OnInitialUpdate();
        nRows = view->GetItemCount();
        if (nRows <= kScreen)
            Abort(QStringLiteral("the office has too few communication items (%1)").arg(nRows));
        std::fprintf(stderr, "bench_posta_list: %ld communication items\n", nRows);
    }
};

PostaOffice& TheOffice()
{
    static PostaOffice office;
    return office;
}

void BM_A_PostaList_OpenCountFirstScreen(benchmark::State& state)
{
    PostaOffice& office = TheOffice();
    CBenchPostaView& view = *office.view;
    const QAbstractItemModel* model = view.model();
    for (auto _ : state) {
        view.Requery();
        if (view.GetItemCount() != office.nRows)
            state.SkipWithError("wrong count");
        const int columns = model->columnCount();
        for (int r = 0; r < kScreen; ++r)
            for (int c = 0; c < columns; ++c) {
                const QString text = model->data(model->index(r, c), Qt::DisplayRole).toString();
                benchmark::DoNotOptimize(text);
            }
    }
}
BENCHMARK(BM_A_PostaList_OpenCountFirstScreen)->Unit(benchmark::kMicrosecond);

long BareScalar(sqlite3* db, const QByteArray& sql)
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
int BareTexts(sqlite3* db, const QByteArray& sql)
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

// The same translated statement: its count, then its first 40 rows.
void BM_A_Bare_SameStatementCountFirstScreen(benchmark::State& state)
{
    PostaOffice& office = TheOffice();
    office.view->Requery();
    const QString sql = office.view->Statement();
    const QByteArray count =
        QStringLiteral("SELECT count(*) FROM (%1)").arg(AnalyzeJetSql(sql).textWithoutOrder).toUtf8();
    const QByteArray rows = (sql + QStringLiteral(" LIMIT 40")).toUtf8();
    sqlite3* db = office.doc->m_session.Handle();
    for (auto _ : state) {
        if (BareScalar(db, count) != office.nRows)
            state.SkipWithError("wrong count");
        if (BareTexts(db, rows) != kScreen)
            state.SkipWithError("wrong row count");
    }
}
BENCHMARK(BM_A_Bare_SameStatementCountFirstScreen)->Unit(benchmark::kMicrosecond);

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
