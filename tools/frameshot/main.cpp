// Shows the main window for a look at its layout, in a throw-away office folder
// with its own settings: frameshot [--maximized] [--select KIND] [--limited]
// [--menus KEY,KEY] [--fill-screen] [--status-bars] [--sample-bars] [--font-height N] [--grab FILE]
// [--quit-after MS]
#include "app/TessaroApp.h"
#include "core/Rights.h"
#include "core/SubsystemRegistry.h"
#include "core/TessaroDoc.h"
#include "frame/LeftView.h"
#include "frame/MainFrame.h"
#include "platform/ui/CommandRouter.h"
#include "resources/CommandIds.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

int main(int argc, char* argv[])
{
    // A relative --grab path is taken from where the tool was started.
    const QString startDir = QDir::currentPath();
    QTemporaryDir office;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(office.path() + QStringLiteral("/config")));
    QDir::setCurrent(office.path());
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vestoria"));
    QApplication::setOrganizationName(QStringLiteral("Brenmoor"));

    const QStringList args = QApplication::arguments();
    auto value = [&](const char* name, const QString& def) {
        const qsizetype i = args.indexOf(QLatin1String(name));
        return i >= 0 && i + 1 < args.size() ? args[i + 1] : def;
    };

    // What the program registers, so the window looks as it does at work.
    CTessaroApp::RegisterSubsystems(CSubsystemRegistry::Instance());
    if (args.contains(QStringLiteral("--sample-bars"))) {
        // Labelled stand-ins that show where the filter bars sit.
        auto sample = [](const char* text) {
            return FilterBarClass{
                [text](QWidget* parent, CTessaroDoc&) { return new QLabel(QString::fromUtf8(text), parent); },
                nullptr};
        };
        CSubsystemRegistry::Instance().RegisterFilterBar(FrameBar::PartnerBar,
                                                         sample("[filter: Klienti/Subjekty]"));
        CSubsystemRegistry::Instance().RegisterFilterBar(FrameBar::ProjektBar, sample("[filter: Spisy]"));
        CSubsystemRegistry::Instance().RegisterCalendarPane([](QWidget* parent, CTessaroDoc&) {
            auto* l = new QLabel(QStringLiteral("[kalendár]"), parent);
            l->setAlignment(Qt::AlignCenter);
            return l;
        });
    }

    CTessaroDoc doc;
    doc.m_Rights = AdministratorRights();
    doc.m_nUserID = 1;
    doc.m_strUserName = value("--user", QStringLiteral("Ján Šťastný"));
    if (args.contains(QStringLiteral("--limited"))) {
        doc.m_nUserID = 2;
        doc.m_Rights[RightsArea::Partner] = 0;
        doc.m_Rights[RightsArea::Faktury] = 0;
        doc.m_Rights[RightsArea::Ciselnik] = 0;
    }
    doc.m_nFontHeight = -value("--font-height", QStringLiteral("11")).toInt();

    CMainFrame frame(&doc);
    frame.InitialUpdateFrame();
    if (args.contains(QStringLiteral("--maximized"))) {
        frame.showMaximized();
    } else if (args.contains(QStringLiteral("--fill-screen"))) {
        // What maximised means on a display without a window manager.
        frame.setGeometry(frame.screen()->availableGeometry());
        frame.show();
    } else {
        frame.show();
    }
    const int kind = value("--select", QStringLiteral("-1")).toInt();
    if (QTreeWidgetItem* item = frame.LeftView()->ItemOfKind(kind))
        frame.LeftView()->setCurrentItem(item);
    if (args.contains(QStringLiteral("--status-bars")))
        for (FrameBar bar : {FrameBar::ProjektStatus, FrameBar::VydavkyStatus, FrameBar::FakturyStatus})
            frame.ShowControlBar(bar, true);
    frame.SetPaneText(1, QStringLiteral("Počet položiek : 0/0"));
    // Opens popups of the main menu by key, side by side, for a look at the texts.
    int menuX = 20;
    for (const QString& key : value("--menus", QString()).split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (QMenu* menu = frame.MenuPopup(key)) {
            QTimer::singleShot(300, menu,
                               [menu, &frame, menuX] { menu->popup(frame.mapToGlobal(QPoint(menuX, 30))); });
            menuX += menu->sizeHint().width() + 10;
        }

    QString grab = value("--grab", QString());
    if (!grab.isEmpty())
        grab = QDir(startDir).absoluteFilePath(grab);
    const int quitAfter =
        value("--quit-after", grab.isEmpty() ? QStringLiteral("0") : QStringLiteral("800")).toInt();
    if (quitAfter > 0)
        QTimer::singleShot(quitAfter, &app, [&] {
            if (!grab.isEmpty() && !frame.grab().save(grab))
                std::fprintf(stderr, "cannot write %s\n", qPrintable(grab));
            app.quit();
        });
    return app.exec();
}
