#include "tools/newoffice/NewOffice.h"

#include "core/OfficeTemplates.h"
#include "core/PasswordHash.h"
#include "core/SchemaMigration.h"
#include "platform/db/Command.h"
#include "platform/db/DataSource.h"
#include "platform/db/Session.h"
#include "platform/sys/AppError.h"
#include "platform/sys/OfficeFile.h"
#include "platform/sys/ProfileFile.h"
#include "platform/sys/SystemCause.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <limits>
#include <signal.h>
#include <unistd.h>
#include <vector>

namespace {

const QString kSource = QStringLiteral("NewOffice");

// The login's password edit takes at most this many characters.
constexpr int kMaxPasswordLength = 20;

[[noreturn]] void Fail(const QString& text)
{
    throw CAppError(CAppError::kFail, text, kSource);
}

void InsertAdministrator(CSession& session, const NewOfficeRequest& request)
{
    auto textOrNull = [](const QString& text) {
        return text.trimmed().isEmpty() ? QVariant() : QVariant(text.trimmed());
    };
    CCommand command(session);
    command.Prepare(QStringLiteral("INSERT INTO Uzivatel (ID, Priezvisko, Meno, Heslo, Blokuj, ID_Skupina) "
                                   "VALUES (1, ?, ?, ?, 0, 0)"),
                    CCommand::kNative);
    command.Bind(1, textOrNull(request.strPriezvisko));
    command.Bind(2, textOrNull(request.strMeno));
    command.Bind(3, HashPassword(request.strPassword));
    command.Execute();
}

// The starter rows a new office begins with (legal forms, titles,
// salutations, VAT rates, a group for the staff).
void InsertStarterRows(CSession& session)
{
    QFile file(QStringLiteral(":/office/starter.sql"));
    if (!file.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("Začiatočné údaje kancelárie (starter.sql) chýbajú v programe."));
    session.ExecuteScript(QString::fromUtf8(file.readAll()));
}

// Builds the complete data file at `path` (which must not exist).
void BuildDataFile(const QString& path, const NewOfficeRequest& request)
{
    CDataSource source;
    source.Create(path);
    CSession session;
    session.Open(source);
    CSchemaMigration::CreateSchema(session);
    InsertStarterRows(session);
    InsertAdministrator(session, request);
    session.Close();
}

// The data file under construction holds the administrator's hash: it must
// not outlive the run, also when the run is interrupted. The paths are kept
// as plain bytes so the signal handler can remove them.
char g_building[2][4096];
volatile sig_atomic_t g_bGuarded = 0;
// The data file while it is written in its place (a file system without hard
// links): removed too until it is whole.
char g_placing[4096];
volatile sig_atomic_t g_bPlacing = 0;
const int kGuardedSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
struct sigaction g_previous[std::size(kGuardedSignals)];

void RemoveBuilding()
{
    for (const char* path : g_building)
        if (path[0])
            ::unlink(path);
    if (g_bPlacing)
        ::unlink(g_placing);
}

extern "C" void OnFatalSignal(int sig)
{
    if (g_bGuarded)
        RemoveBuilding();
    // End as the signal would have ended the program.
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

// Removes the file being built (and its journal) on every way out of its
// scope, signals included.
class CBuildingFileGuard
{
public:
    explicit CBuildingFileGuard(const QString& path)
    {
        const QByteArray names[2] = {QFile::encodeName(path),
                                     QFile::encodeName(path + QStringLiteral("-journal"))};
        for (int i = 0; i < 2; ++i) {
            if (names[i].size() >= static_cast<qsizetype>(sizeof g_building[i]))
                Fail(QStringLiteral("Cesta %1 je príliš dlhá.").arg(path));
            std::memcpy(g_building[i], names[i].constData(), static_cast<size_t>(names[i].size()) + 1);
        }
        struct sigaction action
        {
        };
        action.sa_handler = OnFatalSignal;
        sigemptyset(&action.sa_mask);
        for (size_t i = 0; i < std::size(kGuardedSignals); ++i)
            sigaction(kGuardedSignals[i], &action, &g_previous[i]);
        g_bGuarded = 1;
    }
    ~CBuildingFileGuard()
    {
        g_bGuarded = 0;
        for (size_t i = 0; i < std::size(kGuardedSignals); ++i)
            sigaction(kGuardedSignals[i], &g_previous[i], nullptr);
        RemoveBuilding();
        g_building[0][0] = g_building[1][0] = '\0';
    }
    CBuildingFileGuard(const CBuildingFileGuard&) = delete;
    CBuildingFileGuard& operator=(const CBuildingFileGuard&) = delete;
};

// For the interruption tests: waits for a signal with the data file built
// but not yet in place.
void HoldBeforePublishing(const QString& built)
{
    if (qEnvironmentVariableIsEmpty("VESTORIA_NEWOFFICE_HOLD"))
        return;
    std::fprintf(stdout, "%s\n", QFile::encodeName(built).constData());
    std::fflush(stdout);
    for (;;)
        ::pause();
}

[[noreturn]] void FailToPublish(const QString& target, int error)
{
    if (error == EEXIST)
        Fail(QStringLiteral("Súbor s údajmi %1 už existuje; nová kancelária sa nevytvára.").arg(target));
    Fail(QStringLiteral("Súbor s údajmi %1 sa nepodarilo vytvoriť: %2").arg(target, SystemCauseText(error)));
}

// Where the file system has no hard links (a FAT volume): the finished file
// is copied into a file made in its place, with O_EXCL for the same reason
// as the link. Meanwhile it holds the locks of a write in progress on it
// (SQLite's pending, reserved and shared bytes), so a workstation that opens
// it before it is whole waits as for any write; one that fails leaves nothing.
void WriteDataFileInPlace(const QString& built, const QString& target)
{
    const QByteArray to = QFile::encodeName(target);
    if (to.size() >= static_cast<qsizetype>(sizeof g_placing))
        Fail(QStringLiteral("Cesta %1 je príliš dlhá.").arg(target));
    std::memcpy(g_placing, to.constData(), static_cast<size_t>(to.size()) + 1);
    const int out = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (out < 0)
        FailToPublish(target, errno);
    g_bPlacing = 1;
    struct flock writing
    {
    };
    writing.l_type = F_WRLCK;
    writing.l_whence = SEEK_SET;
    writing.l_start = 0x40000000; // SQLite's pending byte, then the reserved and the shared ones
    writing.l_len = 512;
    int error = ::fcntl(out, F_SETLK, &writing) == 0 ? 0 : errno;
    QFile from(built);
    if (error == 0 && !from.open(QIODevice::ReadOnly))
        error = EIO;
    while (error == 0) {
        const QByteArray part = from.read(1 << 16);
        if (part.isEmpty()) {
            if (from.error() != QFileDevice::NoError)
                error = EIO;
            break;
        }
        for (qsizetype done = 0; error == 0 && done < part.size();) {
            const ssize_t n = ::write(out, part.constData() + done, static_cast<size_t>(part.size() - done));
            if (n < 0 && errno != EINTR)
                error = errno;
            done += n > 0 ? n : 0;
        }
    }
    if (error == 0) {
        ShareOfficeFile(out, target);
        if (::fsync(out) != 0)
            error = errno;
    }
    ::close(out);
    if (error != 0)
        ::unlink(to.constData());
    g_bPlacing = 0;
    if (error != 0)
        FailToPublish(target, error);
}

// Puts the finished file in place; link() refuses an existing target, so a
// data file that appeared meanwhile is never replaced.
void PublishDataFile(const QString& built, const QString& target)
{
    const QByteArray from = QFile::encodeName(built);
    if (::link(from.constData(), QFile::encodeName(target).constData()) != 0) {
        const int error = errno;
        if (!NoHardLinks(error))
            FailToPublish(target, error);
        WriteDataFileInPlace(built, target);
    }
    ::unlink(from.constData());
}

void WriteIniDefaults(const QString& folder)
{
    const QString ini = QDir(folder).filePath(QStringLiteral("Vestoria.ini"));
    if (QFileInfo::exists(ini))
        return;
    // The office defaults the program also assumes without the file.
    const struct
    {
        const char* section;
        const char* key;
        const char* value;
    } defaults[] = {
        {"Fakturacia", "DPH", "N"},
        {"Fakturacia", "Splatnost", "14"},
        {"Ukon", "DelenieHodiny", "60"},
        {"Font", "Vyska", "11"},
    };
    std::vector<CProfileFile::Entry> entries;
    for (const auto& d : defaults)
        entries.push_back({.section = QString::fromLatin1(d.section),
                           .key = QString::fromLatin1(d.key),
                           .value = QString::fromLatin1(d.value)});
    if (QString error; !CProfileFile::Write(ini, entries, &error))
        Fail(error);
}

void MakeFolders(const QString& folder)
{
    QDir dir(folder);
    // The office's accounts share them, whatever the umask of the one making them.
    for (const char* sub : {"Sablony", "vzory", "dokumenty"})
        if (!MakeOfficeFolder(dir.filePath(QString::fromLatin1(sub))))
            Fail(QStringLiteral("Priečinok %1 sa nepodarilo vytvoriť.")
                     .arg(dir.filePath(QString::fromLatin1(sub))));

    // The default report templates; a template the office already has stays.
    try {
        CopyMissingTemplates(dir.absolutePath() + QLatin1Char('/'));
    } catch (const CAppError& e) {
        Fail(e.Description());
    }
}

// The documents of the starter editors and templates: each editor's blank
// document "E<ID>.<Ext>" and each template's "<ID>.<Ext>", for the formats
// the program ships; a file the folder already has stays.
void PutStarterDocuments(const QString& folder)
{
    struct Kind
    {
        const char* sql;
        const char* name; // %1 the ID, %2 the extension
        const char* resource; // %1 the extension
    };
    const Kind kinds[] = {
        {"SELECT ID, Ext FROM Editor", "E%1.%2", ":/office/vzory/Prazdny.%1"},
        {"SELECT Vzor.ID, Editor.Ext FROM Vzor JOIN Editor ON Editor.ID = Vzor.ID_Editor", "%1.%2",
         ":/office/vzory/List.%1"},
    };
    CDataSource source;
    source.Open(DataFilePath(folder));
    CSession session;
    session.Open(source);
    const QDir vzory(QDir(folder).filePath(QStringLiteral("vzory")));
    for (const Kind& kind : kinds) {
        CCommand command(session);
        command.Prepare(QString::fromLatin1(kind.sql), CCommand::kReadOnly);
        while (command.Step()) {
            const QString ext = command.Value(1).toString();
            const QString resource = QString::fromLatin1(kind.resource).arg(ext);
            const QString target =
                vzory.filePath(QString::fromLatin1(kind.name).arg(command.Value(0).toLongLong()).arg(ext));
            if (!QFileInfo::exists(resource) || QFileInfo::exists(target))
                continue;
            if (!QFile::copy(resource, target) || !ShareOfficeFile(target))
                Fail(QStringLiteral("Súbor %1 sa nepodarilo vytvoriť.").arg(target));
        }
    }
    session.Close();
}

} // namespace

int RemoveStaleBuildFiles(const QString& folder)
{
    // "Vestoria.db.new-<pid>" and its "-journal": left by a run that was
    // killed outright; removed once no process of that number lives.
    static const QRegularExpression pattern(QStringLiteral("^Vestoria\\.db\\.new-(\\d+)(-journal)?$"));
    int removed = 0;
    const QDir dir(folder);
    for (const QString& name :
         dir.entryList({QStringLiteral("Vestoria.db.new-*")}, QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch m = pattern.match(name);
        if (!m.hasMatch())
            continue;
        bool ok = false;
        const long long pid = m.captured(1).toLongLong(&ok);
        if (!ok || pid <= 0 || pid > std::numeric_limits<pid_t>::max())
            continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)
            continue; // that run is still going (or belongs to someone we may not ask)
        if (QFile::remove(dir.filePath(name)))
            ++removed;
        else
            Fail(QStringLiteral("Zvyšok prerušeného vytvárania %1 sa nepodarilo zmazať; zmažte ho, prosím.")
                     .arg(dir.filePath(name)));
    }
    return removed;
}

QString DataFilePath(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("Vestoria.db"));
}

void CheckOfficeFolder(const QString& folder)
{
    const QString path = DataFilePath(folder);
    if (QFileInfo::exists(path))
        Fail(QStringLiteral("Súbor s údajmi %1 už existuje; nová kancelária sa nevytvára.").arg(path));
}

QString PasswordProblem(const QString& password)
{
    if (password.isEmpty())
        return QStringLiteral("Heslo správcu nesmie byť prázdne.");
    if (password.size() > kMaxPasswordLength)
        return QStringLiteral(
                   "Heslo správcu môže mať najviac %1 znakov (viac sa pri prihlásení nedá napísať).")
            .arg(kMaxPasswordLength);
    return QString();
}

void CreateOffice(const NewOfficeRequest& request)
{
    CheckOfficeFolder(request.strFolder);
    const QString problem = PasswordProblem(request.strPassword);
    if (!problem.isEmpty())
        Fail(problem);
    if (!MakeOfficeFolder(request.strFolder))
        Fail(QStringLiteral("Priečinok %1 sa nepodarilo vytvoriť.").arg(request.strFolder));

    RemoveStaleBuildFiles(request.strFolder);
    const QString target = DataFilePath(request.strFolder);
    const QString built = target + QStringLiteral(".new-%1").arg(::getpid());
    {
        CBuildingFileGuard guard(built);
        QFile::remove(built);
        BuildDataFile(built, request);
        HoldBeforePublishing(built);
        PublishDataFile(built, target);
    }
    // The guard removed the file; one it could not remove is reported rather than left.
    for (const QString& left : {built, QString(built + QStringLiteral("-journal"))})
        if (QFileInfo::exists(left))
            Fail(QStringLiteral("Dočasný súbor %1 sa nepodarilo zmazať; zmažte ho, prosím.").arg(left));
    WriteIniDefaults(request.strFolder);
    MakeFolders(request.strFolder);
    PutStarterDocuments(request.strFolder);
}
