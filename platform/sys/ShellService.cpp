/*
 * Finds the program for a file or web address and starts it. The free functions ask the user first
 * when the file is itself a program, then go through the service g_shell points at. CDesktopShell
 * turns the file into a MIME type, the type into a desktop entry, and the entry's command with the
 * path into an argument list for QProcess. OpenAs and OpenAndWait get that list from the chooser
 * when needed. The service's own methods don't ask about program files, so a caller wanting the
 * question must use the free functions.
 */
#include "platform/sys/ShellService.h"

#include "platform/sys/AppChooserDlg.h"
#include "platform/ui/MessageService.h"

#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMimeDatabase>
#include <QProcess>
#include <QUrl>

namespace {

bool IsWebAddress(const QUrl& url)
{
    // An address typed without its scheme parses as a relative path with no host, so it is
    // refused, as are file: and mailto: ones.
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QString MimeTypeOf(const QString& path)
{
    return QMimeDatabase().mimeTypeForFile(path).name();
}

// Types the desktop would run rather than show: launchers, executables,
// scripts, libraries, Windows programs and Java archives.
const char* const kProgramTypes[] = {
    "application/x-desktop",
    "application/x-executable",
    "application/x-pie-executable",
    "application/x-sharedlib",
    "application/x-shellscript",
    "application/x-ms-dos-executable",
    "application/x-msdownload",
    "application/vnd.microsoft.portable-executable",
    "application/x-msi",
    "application/x-ms-shortcut",
    "application/java-archive",
    "application/x-java-archive",
    "application/x-java-jnlp-file",
};

bool IsProgramType(const QMimeType& type)
{
    // inherits() holds for the type itself and for types the MIME database derives from it, so a
    // script type derived from application/x-executable counts without being listed.
    for (const char* name : kProgramTypes)
        if (type.inherits(QLatin1String(name)))
            return true;
    return false;
}

// Whether a file that is a program may be opened: the user confirms, "Nie" the default.
bool ConfirmProgramFile(QWidget* owner, const QString& path)
{
    if (!IsProgramFile(path))
        return true;
    return Messages().Show(owner,
                           QStringLiteral("Súbor \"%1\" je spustiteľný program. Naozaj ho otvoriť?  ")
                               .arg(QDir::toNativeSeparators(path)),
                           AppTitle(), mb::YESNO | mb::ICONWARNING | mb::DEFBUTTON2) == mb::IDYES;
}

// Stands before g_shell, which starts out pointing at it and returns to it on
// SetShellService(nullptr), so Shell() has an object to refer to.
CDesktopShell g_desktopShell;
IShellService* g_shell = &g_desktopShell;

} // namespace

bool IShellService::OpenUrl(const QString&)
{
    return false;
}

OpenResult IShellService::OpenAs(QWidget*, const QString&)
{
    return OpenResult::kFailed;
}

bool IShellService::OpenAndWait(QWidget*, const QString&)
{
    return false;
}

IShellService& Shell()
{
    return *g_shell;
}

IShellService* SetShellService(IShellService* service)
{
    // Only the pointer is kept: whoever installs a service must keep it alive until another takes
    // its place.
    IShellService* previous = g_shell;
    g_shell = service ? service : &g_desktopShell;
    return previous;
}

bool IsProgramFile(const QString& path)
{
    const QMimeDatabase db;
    // One suspicious look is enough. An executable named "list.pdf" is a PDF by its name but a
    // program by its content; an empty "x.desktop" shows itself by its name alone.
    return IsProgramType(db.mimeTypeForFile(path, QMimeDatabase::MatchExtension)) ||
           IsProgramType(db.mimeTypeForFile(path, QMimeDatabase::MatchContent)) ||
           IsProgramType(db.mimeTypeForFile(path));
}

OpenResult OpenWithRegisteredProgram(QWidget* owner, const QString& path)
{
    if (!ConfirmProgramFile(owner, path))
        return OpenResult::kCancelled;
    // OpenFile gives false both when no program is registered and when the registered one would
    // not start, so either leads to the chooser.
    return Shell().OpenFile(path) ? OpenResult::kOpened : Shell().OpenAs(owner, path);
}

bool EditWithRegisteredProgram(QWidget* owner, const QString& path)
{
    // False here means the user said no; the caller can't tell it from a program that did not
    // start.
    if (!ConfirmProgramFile(owner, path))
        return false;
    return Shell().OpenAndWait(owner, path);
}

CXdgApplications CDesktopShell::Applications() const
{
    return m_applications ? *m_applications : CXdgApplications::FromEnvironment();
}

QString CDesktopShell::FindAssociatedProgram(const QString& path)
{
    const auto entry = Applications().DefaultFor(MimeTypeOf(path));
    return entry ? entry->strId : QString();
}

bool CDesktopShell::OpenFile(const QString& path)
{
    const auto entry = Applications().DefaultFor(MimeTypeOf(path));
    return entry && StartDetached(ExecArguments(entry->strExec, path));
}

bool CDesktopShell::OpenUrl(const QString& url)
{
    const QUrl address(url.trimmed());
    // Must come before openUrl, which would also hand file: and other schemes to the desktop.
    if (!IsWebAddress(address))
        return false;
    return QDesktopServices::openUrl(address);
}

QStringList CDesktopShell::Choose(QWidget* owner, const QString& path, QString* program)
{
    const CXdgApplications apps = Applications();
    QList<CDesktopEntry> offered = apps.RegisteredFor(MimeTypeOf(path));
    // With nothing registered for the type, the whole list is offered, so the user can still pick
    // a program.
    if (offered.isEmpty())
        offered = apps.All();
    CAppChooserDlg dlg(path, offered, owner);
    if (dlg.DoModal() != mb::IDOK)
        return QStringList();
    *program = dlg.ProgramName();
    return dlg.Arguments();
}

OpenResult CDesktopShell::OpenAs(QWidget* owner, const QString& path)
{
    QString program;
    const QStringList arguments = Choose(owner, path, &program);
    // An empty list is how Choose reports a cancelled box, so it must not be taken for a failed
    // start.
    if (arguments.isEmpty())
        return OpenResult::kCancelled;
    return StartDetached(arguments) ? OpenResult::kOpened : OpenResult::kFailed;
}

bool CDesktopShell::OpenAndWait(QWidget* owner, const QString& path)
{
    QStringList arguments;
    QString program;
    // The chooser comes only when there is no entry at all; a registered entry that yields no
    // arguments ends in false below.
    if (const auto entry = Applications().DefaultFor(MimeTypeOf(path))) {
        arguments = ExecArguments(entry->strExec, path);
        program = entry->strName;
    } else {
        arguments = Choose(owner, path, &program);
    }
    return !arguments.isEmpty() && RunAndWait(owner, arguments, program, path);
}

bool CDesktopShell::StartDetached(const QStringList& arguments)
{
    if (arguments.isEmpty())
        return false;
    QProcess process;
    process.setProgram(arguments.first());
    // The first element is the program, the rest its arguments, each passed as it is: a path with
    // blanks stays one argument.
    process.setArguments(arguments.mid(1));
    process.setStandardInputFile(QProcess::nullDevice());
    return process.startDetached();
}

bool CDesktopShell::RunAndWait(QWidget* owner, const QStringList& arguments, const QString& program,
                               const QString& path)
{
    QProcess process;
    // The list must not be empty, as first() needs an element; OpenAndWait checks this before
    // calling.
    process.setProgram(arguments.first());
    process.setArguments(arguments.mid(1));
    process.setStandardInputFile(QProcess::nullDevice());
    // Nobody reads the program's output here, so it is dropped instead of piling up in QProcess's
    // buffers.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    process.start();
    if (!process.waitForStarted(-1)) {
        Messages().Show(owner, QStringLiteral("Program %1 sa nepodarilo spustiť.  ").arg(program), AppTitle(),
                        mb::OK | mb::ICONWARNING);
        return false;
    }
    // No time-out: the user works in the program as long as needed. Windows
    // repaint meanwhile, but take no input, as while a modal box is up.
    if (process.state() != QProcess::NotRunning) {
        QEventLoop loop;
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        // Asked again once the connection stands: finished is emitted once, and a loop entered
        // after it would never quit.
        if (process.state() != QProcess::NotRunning)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // With the default 3000, a program gone after 200 ms brings the box, one closed after a minute
    // does not. The exit code is not looked at: true means the program was started.
    if (clock.elapsed() < m_nQuickExitMs)
        Messages().Show(
            owner,
            QStringLiteral("Súbor \"%1\" je otvorený v programe %2.  \r\n\r\nPo skončení úprav program "
                           "zatvorte a stlačte OK.  ")
                .arg(QDir::toNativeSeparators(path), program),
            AppTitle(), mb::OK | mb::ICONINFORMATION);
    return true;
}
