// The set-up and CI scripts as an account without root or sudo meets them:
// what only the tests need is named and the set-up goes on, what the program
// needs stops it; CI stops for what would turn one of its passes into a skip.
#include "tests/support/SourceTree.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
        Script("dpkg-query", "case \" $FAKE_MISSING \" in *\" $3 \"*) exit 1;; esac\nprintf 'install ok installed'\n");
        Script("id", "echo 1000\n");
        Script("locale", "echo C.utf8\necho sk_SK.utf8\n");
        for (const char* tool : {"bash", "grep", "dirname", "mktemp", "cat"})
            EXPECT_TRUE(QFile::link(QStandardPaths::findExecutable(QString::fromLatin1(tool)),
                                    bin + QLatin1Char('/') + QString::fromLatin1(tool)))
                << tool;
    }
    void Script(const char* name, const char* body) const
    {
        QFile file(bin + QLatin1Char('/') + QString::fromLatin1(name));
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
        const char* said;
    };
    const Case cases[] = {
        {"dovecot-imapd", true, "needed only by the tests and benchmarks: dovecot-imapd."},
        {"bindfs socat xvfb xauth", true, "bindfs socat xvfb xauth"},
        {"imagemagick poppler-utils sqlite3 libbenchmark-dev", true,
         "imagemagick poppler-utils sqlite3 libbenchmark-dev"},
        {"openbox fonts-urw-base35", true, "fonts-urw-base35 openbox"},
        {"qt6-base-dev", false, "needed to build and run Vestoria: qt6-base-dev."},
        {"libgtest-dev dovecot-imapd", false, "apt-get install libgtest-dev"},
    };
    FakeMachine machine;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        const FakeMachine::Run run =
            machine.Bash(SourceRoot() + QStringLiteral("/tools/setup.sh"), QString::fromLatin1(c.missing));
        EXPECT_EQ(run.exitCode, c.goesOn ? 0 : 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.said))) << run.err.toStdString();
        if (!c.goesOn)
            EXPECT_FALSE(run.err.contains(QStringLiteral("going on"))) << run.err.toStdString();
    }
}

TEST(SetupScripts, CiStopsWithoutTheXServerOrTheWindowManagerTheCallWindowsAreTriedUnder)
{
    // .ci/run in a tree of its own whose set-up and tests only say they ran.
    FakeMachine machine;
    const QString root = machine.dir.filePath(QStringLiteral("src"));
    QDir().mkpath(root + QStringLiteral("/.ci"));
    QDir().mkpath(root + QStringLiteral("/tools"));
    ASSERT_TRUE(QFile::copy(SourceRoot() + QStringLiteral("/.ci/run"), root + QStringLiteral("/.ci/run")));
    const QString tested = machine.dir.filePath(QStringLiteral("tested"));
    for (const char* script : {"setup.sh", "test.sh"}) {
        QFile file(root + QStringLiteral("/tools/") + QString::fromLatin1(script));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(script == std::string("test.sh") ? QByteArray("echo > '" + tested.toUtf8() + "'; exit 1\n")
                                                    : QByteArray("exit 0\n"));
    }
    for (const char* present : {"", "openbox", "Xvfb"}) {
        SCOPED_TRACE(std::string("present: ") + present);
        QFile::remove(machine.bin + QStringLiteral("/openbox"));
        QFile::remove(machine.bin + QStringLiteral("/Xvfb"));
        if (*present)
            machine.Script(present, "exit 0\n");
        const FakeMachine::Run run = machine.Bash(root + QStringLiteral("/.ci/run"));
        EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
        const QString absent = QString::fromLatin1(std::string(present) == "Xvfb" ? "openbox" : "Xvfb");
        // The font folders are the machine's own: CI names them first where they are missing.
        if (!run.err.contains(QStringLiteral("fonts of")))
            EXPECT_TRUE(run.err.contains(absent + QStringLiteral(" is missing"))) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(tested)) << "the tests ran without it";
    }
}

} // namespace
