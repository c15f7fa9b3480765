// The login of an office with 30 users: the typed password is checked
// against every user's salted hash (Argon2id, 19 MiB, two passes), the
// checks spread over worker threads. Goal: under 0.5 s on 2 cores, measured
// with `taskset -c 0,1 build/bench/bench_login`.
//   (a) the whole login of the user with the highest ID (every hash checked)
//   (b) the checks alone for a wrong password, on the workers
//   (c) the same checks one after the other, as a single thread does them
#include "core/PasswordHash.h"
#include "core/SchemaMigration.h"
#include "core/TessaroDoc.h"
#include "platform/db/Command.h"
#include "platform/db/DataSource.h"
#include "platform/db/Session.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kUsers = 30;

QString PasswordOf(int user)
{
    return QStringLiteral("heslo%1").arg(user);
}

// An office folder with kUsers users, the current directory while it lives.
struct Office
{
    QTemporaryDir dir;
    std::vector<QString> hashes;

    Office()
    {
        CDataSource source;
        source.Create(dir.filePath(QStringLiteral("Vestoria.db")));
        CSession session;
        session.Open(source);
        CSchemaMigration::CreateSchema(session);
        for (int user = 1; user <= kUsers; ++user) {
            hashes.push_back(HashPassword(PasswordOf(user)));
            CCommand insert(session);
            insert.Prepare(QStringLiteral("INSERT INTO Uzivatel (ID, Priezvisko, Heslo) VALUES (?, ?, ?)"));
            insert.Bind(1, user);
            insert.Bind(2, QStringLiteral("Užívateľ %1").arg(user));
            insert.Bind(3, hashes.back());
            insert.Execute();
        }
        QDir::setCurrent(dir.path());
    }
};

Office& TheOffice()
{
    static Office office;
    return office;
}

void BM_A_LoginOfTheLastUser(benchmark::State& state)
{
    TheOffice();
    CTessaroDoc doc;
    if (!doc.OpenDatabase()) {
        state.SkipWithError("the data file did not open");
        return;
    }
    doc.m_pfnAskPassword = [](QString& typed) {
        typed = PasswordOf(kUsers);
        return true;
    };
    for (auto _ : state) {
        if (doc.Login() != 1 || doc.m_nUserID != kUsers) {
            state.SkipWithError("the login failed");
            return;
        }
    }
}
BENCHMARK(BM_A_LoginOfTheLastUser)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_B_ChecksOnWorkers(benchmark::State& state)
{
    const std::vector<QString>& hashes = TheOffice().hashes;
    for (auto _ : state)
        benchmark::DoNotOptimize(FindPasswordMatch(QStringLiteral("zle"), hashes));
}
BENCHMARK(BM_B_ChecksOnWorkers)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_C_ChecksOneAfterAnother(benchmark::State& state)
{
    const std::vector<QString>& hashes = TheOffice().hashes;
    for (auto _ : state)
        for (const QString& hash : hashes)
            benchmark::DoNotOptimize(VerifyPassword(QStringLiteral("zle"), hash));
}
BENCHMARK(BM_C_ChecksOneAfterAnother)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
