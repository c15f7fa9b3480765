// The set-up and CI scripts as an account without root or sudo meets them:
// what only the tests need is named and the set-up goes on, what the program
// needs stops it and all that is missing is named at once; CI stops for
// whatever would turn a test or one of its passes into a skip.
#include "tests/support/SourceTree.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A machine whose commands are only those given: fakes that answer as a
// Debian machine with some packages missing would, and the real tools the
// scripts use besides. No sudo, and `id -u` is not 0.
struct FakeMachine
{
    QTemporaryDir dir;
    QString bin = dir.filePath(QStringLiteral("bin"));

    FakeMachine()
    {
        QDir().mkpath(bin);
        // dpkg-query -W -f='${Status}' <package>
        Script(QStringLiteral("dpkg-query"),
               "case \" $FAKE_MISSING \" in *\" $3 \"*) exit 1;; esac\nprintf 'install ok installed'\n");
        Script(QStringLiteral("id"), "echo 1000\n");
        Script(QStringLiteral("locale"),
               "echo C.utf8\ncase \" $FAKE_MISSING \" in *\" sk_SK.utf8 \"*) ;; *) echo sk_SK.utf8;; esac\n");
        for (const char* tool : {"bash", "grep", "dirname", "mktemp", "cat"})
            EXPECT_TRUE(QFile::link(QStandardPaths::findExecutable(QString::fromLatin1(tool)),
                                    bin + QLatin1Char('/') + QString::fromLatin1(tool)))
                << tool;
    }
    void Script(const QString& name, const char* body) const
    {
        QFile file(bin + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("#!/bin/sh\n") + body);
        file.close();
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }
    struct Run
    {
        int exitCode = -1;
        QString err;
    };
    Run Bash(const QString& script, const QString& missing = QString()) const
    {
        QProcess process;
        QProcessEnvironment env;
        env.insert(QStringLiteral("PATH"), bin);
        env.insert(QStringLiteral("FAKE_MISSING"), missing);
        env.insert(QStringLiteral("HOME"), dir.path());
        process.setProcessEnvironment(env);
        process.start(QStringLiteral("/bin/bash"), {script});
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(60000));
        Run run;
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.err = QString::fromLocal8Bit(process.readAllStandardError());
        return run;
    }
};

TEST(SetupScripts, WithoutRootATestNeedIsNamedAndTheSetupGoesOnAProgramNeedStopsIt)
{
    struct Case
    {
        const char* missing;
        bool goesOn;
        std::vector<const char*> said;
    };
    const Case cases[] = {
        {"dovecot-imapd", true, {"needed only by the tests and benchmarks: dovecot-imapd.", "going on"}},
        {"bindfs socat xvfb xauth", true, {"bindfs socat xvfb xauth"}},
        {"imagemagick poppler-utils sqlite3 libbenchmark-dev",
         true,
         {"imagemagick poppler-utils sqlite3 libbenchmark-dev"}},
        {"openbox fonts-urw-base35", true, {"openbox fonts-urw-base35"}},
        {"sk_SK.utf8", true, {"the locale sk_SK.UTF-8", "locale-gen", "going on"}},
        {"qt6-base-dev",
         false,
         {"needed to build and run Vestoria: qt6-base-dev.", "apt-get install qt6-base-dev"}},
        // One request to whoever has root covers all that is missing.
        {"libgtest-dev dovecot-imapd",
         false,
         {"needed to build and run Vestoria: libgtest-dev.",
          "needed only by the tests and benchmarks: dovecot-imapd.",
          "apt-get install libgtest-dev dovecot-imapd"}},
        {"qt6-base-dev openbox sk_SK.utf8",
         false,
         {"needed to build and run Vestoria: qt6-base-dev.", "apt-get install qt6-base-dev openbox",
          "the locale sk_SK.UTF-8", "locale-gen"}},
    };
    FakeMachine machine;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        const FakeMachine::Run run =
            machine.Bash(SourceRoot() + QStringLiteral("/tools/setup.sh"), QString::fromLatin1(c.missing));
        EXPECT_EQ(run.exitCode, c.goesOn ? 0 : 1) << run.err.toStdString();
        for (const char* said : c.said)
            EXPECT_TRUE(run.err.contains(QString::fromUtf8(said))) << said << "\n" << run.err.toStdString();
        if (!c.goesOn) {
            EXPECT_FALSE(run.err.contains(QStringLiteral("going on"))) << run.err.toStdString();
        }
    }
}

// What the tests look for on a machine and skip without: a command on the
// PATH, a file or folder of the system, or the Slovak locale.
const char* const kLookedFor[] = {
    "Xvfb",
    "openbox",
    "bindfs",
    "pdftotext",
    "pdfinfo",
    "sqlite3",
    "/usr/lib/dovecot/imap",
    "/usr/share/fonts/truetype/dejavu",
    "/usr/share/fonts/opentype/urw-base35",
    "/usr/share/fonts/type1/urw-base35",
    "sk_SK.utf8",
};

// A command a test looks for on the PATH is one CI looks for: a test that
// skips without it would otherwise pass in CI untried.
TEST(SetupScripts, EveryCommandATestLooksForIsOneCiLooksFor)
{
    static const QRegularExpression kFind(
        QStringLiteral(R"re(findExecutable\((?:QStringLiteral\()?"([^"]+)")re"));
    QDirIterator it(SourceRoot() + QStringLiteral("/tests"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    int found = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        for (const auto& match : kFind.globalMatch(QString::fromUtf8(file.readAll()))) {
            ++found;
            const std::string name = match.captured(1).toStdString();
            EXPECT_TRUE(std::find(std::begin(kLookedFor), std::end(kLookedFor), name) != std::end(kLookedFor))
                << path.toStdString() << " looks for " << name
                << ": add it to tools/test-needs.sh, and to kLookedFor here";
        }
    }
    EXPECT_GT(found, 0);
}

// .ci/run in a tree of its own whose set-up and tests only say they ran, on a
// machine whose files and folders of the system lie under a folder of the test.
struct FakeCi : FakeMachine
{
    QString root = dir.filePath(QStringLiteral("src"));
    QString system = dir.filePath(QStringLiteral("system"));
    QString tested = dir.filePath(QStringLiteral("tested"));

    FakeCi()
    {
        QDir().mkpath(root + QStringLiteral("/.ci"));
        QDir().mkpath(root + QStringLiteral("/tools"));
        Copy(QStringLiteral(".ci/run"));
        for (const QString& name :
             QDir(SourceRoot() + QStringLiteral("/tools")).entryList({QStringLiteral("*.sh")}, QDir::Files))
            Copy(QStringLiteral("tools/") + name);
        Write(QStringLiteral("tools/setup.sh"), "exit 0\n");
        Write(QStringLiteral("tools/test.sh"),
              QByteArray("echo > '") + tested.toUtf8() + QByteArray("'; exit 1\n"));
    }
    void Copy(const QString& name) const
    {
        QFile file(SourceRoot() + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        QByteArray text = file.readAll();
        for (const char* folder : {"/usr/lib/", "/usr/share/"})
            text.replace(folder, QByteArray(system.toUtf8() + folder));
        Write(name, text);
    }
    void Write(const QString& name, const QByteArray& text) const
    {
        QFile file(root + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    // CI on a machine with all that the tests look for but `missing`.
    Run Ci(const std::vector<std::string>& missing) const
    {
        QDir(system).removeRecursively();
        QString locale;
        for (const char* what : kLookedFor) {
            const QString name = QString::fromLatin1(what);
            const bool absent = std::find(missing.begin(), missing.end(), what) != missing.end();
            if (name.startsWith(QStringLiteral("sk_SK")))
                locale = absent ? name : QString();
            else if (name.startsWith(QLatin1Char('/')))
                EXPECT_TRUE(absent || QDir().mkpath(system + name));
            else if (absent)
                QFile::remove(bin + QLatin1Char('/') + name);
            else
                Script(name, "exit 0\n");
        }
        QFile::remove(tested);
        return Bash(root + QStringLiteral("/.ci/run"), locale);
    }
};

TEST(SetupScripts, CiStopsForAllATestWouldSkipWithoutAndNamesItAllAtOnce)
{
    std::vector<std::vector<std::string>> cases = {{}, {std::begin(kLookedFor), std::end(kLookedFor)}};
    for (const char* what : kLookedFor)
        cases.push_back({what});
    cases.push_back({"Xvfb", "openbox", "/usr/lib/dovecot/imap", "sqlite3"});
    const FakeCi ci;
    for (const auto& missing : cases) {
        std::string named;
        for (const std::string& what : missing)
            named += what + ' ';
        SCOPED_TRACE("missing: " + named);
        const FakeMachine::Run run = ci.Ci(missing);
        EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
        if (missing.empty()) {
            EXPECT_TRUE(QFile::exists(ci.tested)) << run.err.toStdString();
            continue;
        }
        EXPECT_FALSE(QFile::exists(ci.tested)) << "the tests ran without it";
        for (const std::string& what : missing)
            EXPECT_TRUE(run.err.contains(QString::fromStdString(what), Qt::CaseInsensitive))
                << what << "\n"
                << run.err.toStdString();
        EXPECT_EQ(run.err.count(QStringLiteral("tools/setup.sh")), 1) << run.err.toStdString();
    }
}

} // namespace
