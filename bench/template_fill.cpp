// A document from a template filled with the clients of the client list:
// the letter template of a new office (ODT and DOCX) for 1,000 and 10,000
// generated clients, the steps of the fill without its progress window and
// without opening the result: the client query, the template's copy opened,
// one copy of its body per client with that client's texts, the save. The
// office is made by the tools in a temporary folder with 10,000 clients; the
// client list's search picks the first 1,000 for the smaller run.
//   bench_template_fill
// Goal: the time per client (us_per_client) stays flat from 1,000 to 10,000
// clients.
#include "bench/ListBench.h"
#include "core/ViewKind.h"
#include "documents/DokumentWordFill.h"
#include "platform/automation/DocumentFile.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

namespace {

constexpr int kMostClients = 10000;

struct FillOffice
{
    QTemporaryDir dir;
    QString strFolder;
    std::unique_ptr<CTessaroDoc> doc;

    FillOffice()
    {
        strFolder = dir.filePath(QStringLiteral("office"));
        RunTool(QStringLiteral("newoffice"), {strFolder});
        QDir::setCurrent(strFolder);
        doc = OpenOfficeDoc(strFolder);
        // Generated clients with every text the letter names.
        sqlite3* db = doc->m_session.Handle();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO Partner (Nazov, ID_Forma, ICO, Ulica, Mesto, PSC, Stat)"
                           " VALUES ('Klient ' || ?1, 0, printf('%08d', ?1), 'Hlavná ' || ?1,"
                           " 'Bratislava', '811 01', 'Slovensko')",
                           -1, &stmt, nullptr);
        for (int i = 1; i <= kMostClients; ++i) {
            sqlite3_bind_int(stmt, 1, i);
            sqlite3_step(stmt);
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        if (BareScalar(db, "SELECT count(*) FROM Partner") < kMostClients)
            Abort(QStringLiteral("the clients were not made"));
    }

    // The letter template of the format, as newoffice put it into vzory/.
    QString Template(const char* ext) const
    {
        const long id = BareScalar(doc->m_session.Handle(),
                                   "SELECT Vzor.ID FROM Vzor JOIN Editor ON Editor.ID = Vzor.ID_Editor"
                                   " WHERE Editor.Ext = '" +
                                       QByteArray(ext) + "'");
        const QString path = doc->OfficePath(QStringLiteral("vzory/%1.%2").arg(id).arg(QLatin1String(ext)));
        if (!QFileInfo::exists(path))
            Abort(QStringLiteral("newoffice made no letter template %1").arg(path));
        return path;
    }
};

FillOffice& TheOffice()
{
    static FillOffice office;
    return office;
}

// The fill's steps as FillClientBookmarks takes them, without the progress
// window (whose polling would be measured too) and without opening the result.
void FillClientBookmarksFile(CTessaroDoc& doc, const QString& path)
{
    CDocumentFile file(path);
    file.TakePattern();
    const std::vector<ClientTexts> clients = ListedClients(doc);
    file.ReserveCopies(static_cast<qint64>(clients.size()) - 1);
    std::atomic<qsizetype> filled{0};
    const std::atomic<bool> stop{false};
    FillClientCopies(file, clients, filled, stop);
    file.Save();
}

const char* const kFormats[] = {"odt", "docx"};

void FillTemplate(benchmark::State& state)
{
    FillOffice& office = TheOffice();
    const char* ext = kFormats[state.range(0)];
    const auto clients = static_cast<int>(state.range(1));
    office.doc->ListFilter(ViewKind::Partner).search = QStringLiteral("Partner.ID <= %1").arg(clients);
    const QString source = office.Template(ext);
    const QString target =
        office.doc->OfficePath(QStringLiteral("dokumenty/bench.%1").arg(QLatin1String(ext)));
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(target);
        if (!QFile::copy(source, target))
            Abort(QStringLiteral("the template does not copy to %1").arg(target));
        QElapsedTimer timer;
        timer.start();
        state.ResumeTiming();
        FillClientBookmarksFile(*office.doc, target);
        state.PauseTiming();
        seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        if (QFileInfo(target).size() <= QFileInfo(source).size())
            state.SkipWithError("the document was not filled");
        state.ResumeTiming();
    }
    state.counters["us_per_client"] = seconds * 1e6 / clients;
    std::printf("%s, %d clients: %.2f s, %.1f us per client\n", ext, clients, seconds,
                seconds * 1e6 / clients);
}
BENCHMARK(FillTemplate)
    ->ArgNames({"docx", "clients"})
    ->ArgsProduct({{0, 1}, {1000, kMostClients}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, [] {});
}
