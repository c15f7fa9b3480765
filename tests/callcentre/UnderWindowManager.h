/*
 * Starts a virtual X server, then openbox on it, and then this same binary limited to one test,
 * with each step waiting for the one before. The guards end the window manager first and the
 * server after it. The child's exit code and its output decide the result, and the output is shown
 * on failure.
 */
#pragma once
// Runs one test of this binary again on an X server of its own under openbox:
// there a window is mapped and painted a moment after it is shown, and the
// frame of one opening is not known yet.
#include "tests/callcentre/Modem.h"

#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

inline void RunUnderWindowManager(const char* test)
{
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    const QString openbox = QStandardPaths::findExecutable("openbox");
    if (xvfb.isEmpty() || openbox.isEmpty())
        GTEST_SKIP() << "needs Xvfb and openbox, which tools/setup.sh installs";
    QProcess server;
    // With -displayfd 1 the server picks a free display number and writes it to its standard
    // output once it is ready, so parallel runs do not collide.
    server.start(xvfb, {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1280x1024x24"});
    const auto stopServer = qScopeGuard([&server] {
        server.kill();
        server.waitForFinished();
    });
    ASSERT_TRUE(server.waitForReadyRead(20000)) << "Xvfb did not start";
    const QString display =
        QStringLiteral(":") + QString::fromLatin1(server.readAllStandardOutput()).trimmed();
    QTemporaryDir dir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    env.insert("XDG_RUNTIME_DIR", dir.path());
    env.insert("XDG_CONFIG_HOME", dir.path());
    QProcess manager;
    manager.setProcessEnvironment(env);
    const QString ready = dir.filePath("ready");
    // openbox runs this command when it starts up, so the file's appearance tells that it is
    // running.
    manager.start(openbox, {"--startup", QStringLiteral("touch %1").arg(ready)});
    const auto stopManager = qScopeGuard([&manager] {
        manager.kill();
        manager.waitForFinished();
    });
    ASSERT_TRUE(Until([&] { return QFile::exists(ready); })) << "openbox did not start";
    QProcess child;
    env.insert("QT_QPA_PLATFORM", "xcb");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + test});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString out = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    // A filter that matches nothing, or a skipped test, also exits with 0; this line proves that
    // one test ran and passed.
    EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
}
