// The main of every test executable: widgets on the offscreen platform.
#include "platform/ui/WriteGate.h"
#include "tests/support/LookTests.h"
#include "tests/support/Printers.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <iostream>

namespace {

QtMessageHandler g_previousHandler = nullptr;

void QuietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& msg)
{
    if (msg.contains(QLatin1String("propagateSizeHints")))
        return;
    if (g_previousHandler)
        g_previousHandler(type, context, msg);
}

// A question asked while a write transaction is open holds every other
// workstation out for as long as it waits, and lets another window's write
// join the open one: a fault wherever a test meets it.
void FailBoxInWrite(const QString& text)
{
    ADD_FAILURE() << "A box asks while a write transaction is open: " << text.toStdString();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings, runtime files and caches of a test never reach the user's own.
    QTemporaryDir home;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home.path() + QStringLiteral("/run")));
    QDir().mkpath(home.path() + QStringLiteral("/run"));
    QFile::setPermissions(home.path() + QStringLiteral("/run"), QFileDevice::ReadOwner |
                          QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/config")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.path() + QStringLiteral("/cache")));
    testing::InitGoogleMock(&argc, argv);
    // For CTest, which labels these tests (cmake/LookLabels.cmake).
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--list_look_tests") == 0) {
            ListLookTests(std::cout);
            return 0;
        }
    }
    g_previousHandler = qInstallMessageHandler(QuietOffscreen);
    SetBoxInWriteHandler(FailBoxInWrite);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vestoria"));
    QApplication::setOrganizationName(QStringLiteral("Brenmoor"));
    return RUN_ALL_TESTS();
}
