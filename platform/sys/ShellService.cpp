#include "platform/sys/ShellService.h"

#include <QDesktopServices>
#include <QMimeDatabase>
#include <QProcess>
#include <QUrl>

namespace {

bool IsWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

class CDesktopShell : public IShellService
{
public:
    QString FindAssociatedProgram(const QString& path) override
    {
        const QString mime = QMimeDatabase().mimeTypeForFile(path).name();
        QProcess p;
        p.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), mime});
        if (!p.waitForFinished(3000)) {
            p.kill();
            p.waitForFinished(1000);
            return QString();
        }
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return QString();
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }

    bool OpenFile(const QString& path) override
    {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }

    bool OpenUrl(const QString& url) override
    {
        const QUrl address(url.trimmed());
        if (!IsWebAddress(address))
            return false;
        return QDesktopServices::openUrl(address);
    }
};

CDesktopShell g_desktopShell;
IShellService* g_shell = &g_desktopShell;

} // namespace

bool IShellService::OpenUrl(const QString&)
{
    return false;
}

IShellService& Shell()
{
    return *g_shell;
}

IShellService* SetShellService(IShellService* service)
{
    IShellService* previous = g_shell;
    g_shell = service ? service : &g_desktopShell;
    return previous;
}
