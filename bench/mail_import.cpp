// The mail import at start (CPostaOutlookDlg: the collecting and the storing
// pass) of 1,000 new Maildir mails from known addresses (a short text each,
// every fourth with a small attachment) into a fresh copy of the office of
// 100,000 clients the tools make (the one bench_list_model uses, see
// ListBench.h). Every iteration imports into its own copy of the data file:
// once without the index that the owner lookup uses (each address looked up
// by a scan of every Email row, as before the index came) and once with it.
//   bench_mail_import
// Each run takes seconds to a minute: one iteration per benchmark; the ratio
// is printed at the end. Goal: at least 4x.
#include "bench/ListBench.h"
#include "communication/PostaOutlookDlg.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

namespace {

constexpr int kMails = 1000;

struct MailOffice
{
    QString strSource; // the office of 100,000 clients
    QStringList senders;

    MailOffice() : strSource(ClientsOffice())
    {
        sqlite3* db = nullptr;
        const QByteArray file = QDir(strSource).filePath(QStringLiteral("Vestoria.db")).toUtf8();
        if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            Abort(QStringLiteral("the office does not open"));
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT email FROM Email WHERE Subjekt IN (1, 2, 3) AND email LIKE '%_@_%' "
                           "ORDER BY ID DESC LIMIT 1000",
                           -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            senders << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        if (senders.isEmpty())
            Abort(QStringLiteral("the office has no e-mail addresses"));
    }
};

MailOffice& TheOffice()
{
    static MailOffice office;
    return office;
}

// One mail as a client's mail program writes it.
QByteArray GeneratedMail(int i, const QString& from)
{
    QByteArray mail = "Date: Thu, 11 Dec 2025 09:00:00 +0100\r\nFrom: " + from.toUtf8() +
                      "\r\nTo: kancelaria@advokat.sk\r\nSubject: Správa " + QByteArray::number(i) +
                      "\r\nMessage-ID: <bench-" + QByteArray::number(i) +
                      "@klient.sk>\r\nMIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"B\"\r\n\r\n"
                      "--B\r\nContent-Type: text/plain; charset=utf-8\r\n\r\nDobrý deň,\r\nposielam podklady k "
                      "veci " +
                      QByteArray::number(i) + ".\r\nS pozdravom\r\n";
    if (i % 4 == 0)
        mail += "--B\r\nContent-Type: application/pdf\r\nContent-Disposition: attachment; filename=\"podklad" +
                QByteArray::number(i) + ".pdf\"\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
                QByteArray("%PDF-1.4 podklad ").repeated(64).toBase64() + "\r\n";
    return mail + "--B--\r\n";
}

// A copy of the office with its own documents folder, and 1,000 new mails.
struct ImportRun
{
    QTemporaryDir dir;
    QString strOffice;
    QString strInbox;

    ImportRun()
    {
        const MailOffice& office = TheOffice();
        strOffice = dir.filePath(QStringLiteral("office"));
        QDir().mkpath(strOffice + QStringLiteral("/dokumenty"));
        for (const char* name : {"Vestoria.db", "Vestoria.ini"})
            QFile::copy(QDir(office.strSource).filePath(QLatin1String(name)),
                        QDir(strOffice).filePath(QLatin1String(name)));
        strInbox = dir.filePath(QStringLiteral("Maildir"));
        for (const char* sub : {"/cur", "/new", "/tmp", "/.Sent/cur", "/.Sent/new", "/.Sent/tmp"})
            QDir().mkpath(strInbox + QLatin1String(sub));
        for (int i = 0; i < kMails; ++i) {
            QFile file(strInbox + QStringLiteral("/new/%1.M%2P1.bench").arg(1765440000 + i).arg(i));
            file.open(QIODevice::WriteOnly);
            file.write(GeneratedMail(i, office.senders[i % office.senders.size()]));
        }
        qputenv("VESTORIA_MAIL_MAILDIR", strInbox.toUtf8());
        qputenv("VESTORIA_MAIL_FROM", "kancelaria@advokat.sk");
        qputenv("VESTORIA_MAIL_SENDMAIL", "/bin/false");
        QDir::setCurrent(strOffice);
    }
};

long ImportedItems(CTessaroDoc& doc)
{
    return BareScalar(doc.m_session.Handle(), "SELECT count(*) FROM Posta WHERE EntryID LIKE 'I:bench-%'");
}

double g_seconds[2] = {0, 0};

// Without the lookup index the import runs as it did before the index came:
// each sender and recipient looked up by a scan of every address.
void ImportMail(benchmark::State& state)
{
    const bool indexed = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        ImportRun run;
        std::unique_ptr<CTessaroDoc> doc = OpenOfficeDoc(run.strOffice);
        if (!indexed)
            sqlite3_exec(doc->m_session.Handle(), "DROP INDEX IX_Email_lookup", nullptr, nullptr, nullptr);
        QElapsedTimer timer;
        timer.start();
        state.ResumeTiming();
        CPostaOutlookDlg::RunImport(*doc, nullptr);
        state.PauseTiming();
        g_seconds[indexed] = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        if (ImportedItems(*doc) != kMails)
            state.SkipWithError("not every mail was imported");
        doc.reset();
        state.ResumeTiming();
    }
    state.counters["ms_per_mail"] = g_seconds[indexed] * 1000.0 / kMails;
}
BENCHMARK(ImportMail)->ArgName("indexed")->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, [] {
        if (g_seconds[0] > 0 && g_seconds[1] > 0)
            std::printf("1,000 mails: %.1f s scanning every address, %.1f s by the lookup index: %.1fx faster\n",
                        g_seconds[0], g_seconds[1], g_seconds[0] / g_seconds[1]);
    });
}
