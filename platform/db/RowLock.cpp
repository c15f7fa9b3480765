#include "platform/db/RowLock.h"

#include "platform/sys/AppError.h"
#include "platform/sys/SystemCause.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using FileId = LockFileId;

// The sidecar files this process has open. fcntl locks belong to the process
// and closing any descriptor of the file drops them all, so each file has one
// entry, whose descriptors are closed only when this process holds no lock on
// it. Files are known by device and inode: a symbolic link or a second mount
// of the office folder reaches the same entry.
struct SidecarFile
{
    int fd = -1;
    std::vector<int> spare; // more descriptors of the file, opened in a race: closed with fd
    FileId id;
    QString path;     // where it stood when opened
    QString dataFile; // whose rows it locks
    QByteArray mark;  // its birth mark
    std::set<long long> held;
};

std::mutex g_mutex;
// By a number of their own, which a lock object keeps.
std::map<long, SidecarFile> g_files;
long g_nextFile = 1;
// An entry that followed its file's successor: its locks are that entry's now.
std::map<long, long> g_followed;
// The rows (entry, byte) that could not be taken again when their entry
// followed its file's successor: another program, or another lock object of
// this one, holds them there. Their lock objects hold nothing.
std::set<std::pair<long, long long>> g_lost;

QByteArray Native(const QString& path)
{
    return QFile::encodeName(path);
}

// Beside the data file itself: a symbolic link to the data file leads to its sidecar.
QString SidecarPath(const QString& dataFile)
{
    const QFileInfo info(dataFile);
    const QString canonical = info.canonicalFilePath();
    return (canonical.isEmpty() ? info.absoluteFilePath() : canonical) + QStringLiteral("-locks");
}

long FindById(const FileId& id)
{
    for (const auto& [n, file] : g_files)
        if (file.id == id)
            return n;
    return 0;
}

const LockFileKind kSidecar{
    .name = "súbor zámkov",
    .model = "súbor s údajmi",
    .ofModel = "súboru s údajmi",
    .source = "RowLock",
    .failed =
        [](const QString& path, int err) {
            return QStringLiteral("Súbor zámkov \"%1\" sa nepodarilo otvoriť: %2")
                .arg(QDir::toNativeSeparators(path), SystemCauseText(err));
        },
    // A file whose rows this process holds is no file it cannot open.
    .openHere =
        [](dev_t dev, ino_t ino) {
            return FindById({dev, ino}) != 0;
        },
};

[[noreturn]] void SidecarFailed(const QString& path, int err)
{
    throw CAppError(CAppError::kFail, kSidecar.failed(path, err), QString::fromLatin1(kSidecar.source));
}

[[noreturn]] void SidecarRefused(const QString& text)
{
    throw CAppError(CAppError::kAccessDenied, text, QString::fromLatin1(kSidecar.source));
}

// The entry of the file in the lock file's place: opened (or made) when this
// process has none.
long Acquire(const QString& dataFile, const QString& path)
{
    struct stat st
    {
    };
    if (::lstat(Native(path).constData(), &st) == 0 && S_ISREG(st.st_mode))
        if (const long n = FindById(LockFileIdOf(st))) {
            if (const QString refused =
                    LockFileSecondNameText(kSidecar, path, g_files.at(n).fd, LockFileIdOf(dataFile));
                !refused.isEmpty())
                SidecarRefused(refused);
            RestoreLockFileAccess(kSidecar, g_files.at(n).fd, dataFile);
            return n;
        }
    const int fd = OpenLockFile(kSidecar, dataFile, path);
    const FileId id = LockFileIdOf(fd);
    if (const long n = FindById(id)) {
        // Put back between the look and the open: closed with the entry's descriptor.
        g_files[n].spare.push_back(fd);
        return n;
    }
    // No row is locked on an empty file: a removal may take it (OpenLockFile).
    int failed = 0;
    QByteArray mark;
    if (!MayLockOn(fd, mark, failed)) {
        ::close(fd);
        SidecarFailed(path, failed);
    }
    const long n = g_nextFile++;
    g_files.emplace(n, SidecarFile{.fd = fd,
                                   .spare = {},
                                   .id = id,
                                   .path = path,
                                   .dataFile = dataFile,
                                   .mark = std::move(mark),
                                   .held = {}});
    return n;
}

void CloseIfIdle(long n)
{
    const auto it = g_files.find(n);
    if (it == g_files.end() || !it->second.held.empty())
        return;
    ::close(it->second.fd);
    for (const int fd : it->second.spare)
        ::close(fd);
    g_files.erase(it);
}

// Lets go of the row at `offset` on file `n`, closing the file when it was the last.
void Release(long n, long offset)
{
    SidecarFile& file = g_files.at(n);
    struct flock fl = LockFileByte(F_UNLCK, offset);
    ::fcntl(file.fd, F_SETLK, &fl);
    file.held.erase(offset);
    CloseIfIdle(n);
}

bool StandsInPlace(const SidecarFile& file)
{
    struct stat st
    {
    };
    return ::lstat(Native(file.path).constData(), &st) == 0 && LockFileIdOf(st) == file.id;
}

// The entry on which the row `offset` of a lock object that took it on
// entry `n` is held now; 0 when it was lost on the way.
long HolderOf(long n, long long offset)
{
    for (auto it = g_followed.find(n);; it = g_followed.find(n)) {
        if (g_lost.count({n, offset}))
            return 0;
        if (it == g_followed.end())
            break;
        n = it->second;
    }
    return g_files.count(n) ? n : 0;
}

// Any account of the group may remove or replace the lock file while this
// process holds rows on it, and a start elsewhere would then make a new one
// and find those rows free: they are locked again on the file in place (made
// when none is) and the old one is let go. A row held there already is lost:
// its holder was not this lock. A refusal leaves them where they are.
void Follow(long n)
{
    // The file followed may be gone in its turn by the time its rows are on it.
    for (int hop = 0; hop < 3 && !StandsInPlace(g_files.at(n)); ++hop) {
        SidecarFile& file = g_files.at(n);
        const long to = Acquire(file.dataFile, file.path);
        if (to == n)
            return; // put back meanwhile
        SidecarFile& next = g_files.at(to);
        for (const long long offset : file.held) {
            struct flock fl = LockFileByte(F_WRLCK, offset);
            if (next.held.count(offset) || ::fcntl(next.fd, F_SETLK, &fl) != 0)
                g_lost.insert({n, offset});
            else
                next.held.insert(offset);
        }
        ::close(file.fd);
        for (const int fd : file.spare)
            ::close(fd);
        g_files.erase(n);
        g_followed[n] = to;
        n = to;
    }
}

void FollowAll()
{
    std::vector<long> numbers;
    for (const auto& entry : g_files)
        numbers.push_back(entry.first);
    for (const long n : numbers) {
        try {
            Follow(n);
        } catch (const CAppError&) {
            // Told by the lock or look that meets the file in place.
        }
    }
}

CAppError Locked()
{
    return CAppError(CAppError::kDbLocked, QStringLiteral("Záznam práve upravuje iný používateľ."),
                     QStringLiteral("RowLock"));
}

} // namespace

long long CRowLock::LockOffset(const QString& table, long id)
{
    // FNV-1a of the table name in lower case: 24 bits of table, 32 of row.
    std::uint32_t h = 2166136261u;
    for (char c : table.toLower().toUtf8()) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return (static_cast<long long>(h & 0xFFFFFF) << 32) | static_cast<std::uint32_t>(id);
}

CRowLock::~CRowLock()
{
    Unlock();
}

void CRowLock::Lock(const QString& dataFile, const QString& table, long id)
{
    Unlock();
    const QString path = SidecarPath(dataFile);
    const long long offset = LockOffset(table, id);
    std::lock_guard<std::mutex> guard(g_mutex);
    for (int attempt = 0;; ++attempt) {
        FollowAll();
        const long n = Acquire(dataFile, path);
        SidecarFile& file = g_files.at(n);
        if (file.held.count(offset))
            throw Locked();
        struct flock fl = LockFileByte(F_WRLCK, offset);
        if (::fcntl(file.fd, F_SETLK, &fl) != 0) {
            const int err = errno;
            CloseIfIdle(n);
            if (err == EACCES || err == EAGAIN)
                throw Locked();
            throw CAppError(CAppError::kFail,
                            QStringLiteral("Záznam sa nepodarilo uzamknúť v súbore zámkov \"%1\": %2")
                                .arg(QDir::toNativeSeparators(path), SystemCauseText(err)),
                            QStringLiteral("RowLock"));
        }
        // Taken out of its place since it was opened (by a removal) or
        // replaced: let go there at once, and taken on the file in place.
        if (StandsInPlace(file)) {
            file.held.insert(offset);
            m_nFile = n;
            m_nOffset = offset;
            return;
        }
        fl.l_type = F_UNLCK;
        ::fcntl(file.fd, F_SETLK, &fl);
        CloseIfIdle(n);
        if (attempt >= 2)
            SidecarFailed(path, ENOENT);
    }
}

void CRowLock::Unlock()
{
    if (m_nOffset < 0)
        return;
    std::lock_guard<std::mutex> guard(g_mutex);
    if (const long n = HolderOf(m_nFile, m_nOffset))
        Release(n, m_nOffset);
    FollowAll();
    Forget();
}

void CRowLock::Forget()
{
    m_nFile = 0;
    m_nOffset = -1;
}

void CRowLock::Confirm()
{
    std::lock_guard<std::mutex> guard(g_mutex);
    long n = m_nOffset >= 0 ? HolderOf(m_nFile, m_nOffset) : 0;
    if (n) {
        Follow(n); // a refusal of the file in place is said as such
        n = HolderOf(m_nFile, m_nOffset);
    }
    if (n && StandsInPlace(g_files.at(n)))
        return;
    if (n) // replaced again and again while it followed: let go rather than kept aside
        Release(n, m_nOffset);
    Forget();
    throw CAppError(CAppError::kDbLocked,
                    QStringLiteral("Zámok záznamu medzitým prevzal iný používateľ (súbor zámkov niekto "
                                   "nahradil alebo odstránil). Nič sa nezapísalo; zopakujte, prosím, úkon."),
                    QStringLiteral("RowLock"));
}

QByteArray CRowLock::FileMark() const
{
    if (m_nOffset < 0)
        return QByteArray();
    std::lock_guard<std::mutex> guard(g_mutex);
    const auto it = g_files.find(HolderOf(m_nFile, m_nOffset));
    return it != g_files.end() ? it->second.mark : QByteArray();
}

QByteArray CRowLock::FileNumber() const
{
    if (m_nOffset < 0)
        return QByteArray();
    std::lock_guard<std::mutex> guard(g_mutex);
    const auto it = g_files.find(HolderOf(m_nFile, m_nOffset));
    return it != g_files.end() ? QByteArray::number(static_cast<qulonglong>(it->second.id.ino))
                               : QByteArray();
}

QString CRowLock::Refusal(const QString& dataFile)
{
    const QString path = SidecarPath(dataFile);
    std::lock_guard<std::mutex> guard(g_mutex);
    try {
        FollowAll();
        CloseIfIdle(Acquire(dataFile, path));
    } catch (const CAppError& e) {
        return e.Description();
    }
    return QString();
}

bool CRowLock::IsLockedElsewhere(const QString& dataFile, const QString& table, long id)
{
    const QString path = SidecarPath(dataFile);
    const long long offset = LockOffset(table, id);
    std::lock_guard<std::mutex> guard(g_mutex);
    FollowAll();
    struct stat st
    {
    };
    // No lock file, nor one taken out (settled first): nobody has locked a row of this data file.
    if (::lstat(Native(path).constData(), &st) != 0 && errno == ENOENT &&
        (!SettleTakenOutLockFiles(path) || (::lstat(Native(path).constData(), &st) != 0 && errno == ENOENT)))
        return false;
    const long n = Acquire(dataFile, path);
    const SidecarFile& file = g_files.at(n);
    if (file.held.count(offset))
        return true;
    struct flock fl = LockFileByte(F_WRLCK, offset);
    const int rc = ::fcntl(file.fd, F_GETLK, &fl);
    CloseIfIdle(n);
    if (rc != 0)
        throw CAppError(CAppError::kFail, QStringLiteral("Zámok záznamu sa nepodarilo zistiť."),
                        QStringLiteral("RowLock"));
    return fl.l_type != F_UNLCK;
}

int CRowLock::RemoveNamesLeftAside(const QString& dataFile)
{
    const QString path = SidecarPath(dataFile);
    std::lock_guard<std::mutex> guard(g_mutex);
    return RemoveLockFileNamesLeftAside(path);
}

void CRowLock::ShareOwnSidecar(const QString& dataFile)
{
    const QString path = SidecarPath(dataFile);
    std::lock_guard<std::mutex> guard(g_mutex);
    struct stat st
    {
    };
    if (::lstat(Native(path).constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
        return;
    try {
        CloseIfIdle(Acquire(dataFile, path)); // gives it the group's access
    } catch (const CAppError&) {
        // Said at its first use.
    }
}
