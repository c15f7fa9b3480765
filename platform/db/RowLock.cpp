#include "platform/db/RowLock.h"

#include "platform/sys/AppError.h"
#include "platform/sys/OfficeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The sidecar files this process has open. fcntl locks belong to the process
// and closing any descriptor of the file drops them all, so each file is
// opened once and closed only when this process holds no lock on it. Files
// are known by device and inode: a symbolic link or a second mount of the
// office folder reaches the same entry, never a second descriptor.
struct SidecarFile
{
    int fd = -1;
    std::set<long long> held;
};

struct FileId
{
    dev_t dev = 0;
    ino_t ino = 0;
    bool operator<(const FileId& o) const { return dev != o.dev ? dev < o.dev : ino < o.ino; }
};

std::mutex g_mutex;
std::map<FileId, SidecarFile> g_files;

// Beside the data file itself: a symbolic link to the data file leads to its sidecar.
QString SidecarPath(const QString& dataFile)
{
    const QFileInfo info(dataFile);
    const QString canonical = info.canonicalFilePath();
    return (canonical.isEmpty() ? info.absoluteFilePath() : canonical) + QStringLiteral("-locks");
}

[[noreturn]] void SidecarFailed(const QString& path, int err)
{
    throw CAppError(CAppError::kFail,
                    QStringLiteral("Súbor zámkov \"%1\" sa nepodarilo otvoriť: %2")
                        .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(strerror(err))),
                    QStringLiteral("RowLock"));
}

// Something other than the lock file stands in its place: told by its own
// code, never as a lock held elsewhere nor as no lock at all.
[[noreturn]] void SidecarRefused(const QString& text)
{
    throw CAppError(CAppError::kAccessDenied, text, QStringLiteral("RowLock"));
}

QString LockFileNotRegularText(const QString& path)
{
    return QStringLiteral(
               "Súbor zámkov \"%1\" nie je obyčajný súbor (na jeho mieste je priečinok, rúra alebo "
               "zariadenie); program na ňom nič nezamkne. Treba ho odstrániť, program si súbor "
               "zámkov vytvorí znova.")
        .arg(QDir::toNativeSeparators(path));
}

// The message for what stands in the lock file's place when it is no lock
// file (a link, folder, pipe or device); empty for a regular file or none.
QString RefusalText(const QString& path)
{
    return OfficeFileRefusal(path, {.notRegular = LockFileNotRegularText});
}

// Opens the lock file only as a regular file in its own place. Any account of
// the group may put a link there: followed, it would lead each workstation to
// a file of its own (or to another account's), and each would lock alone.
// Made when missing, with the data file's mode and group: every account that
// may write the data file may lock its rows.
int OpenSidecar(const QString& dataFile, const QString& path)
{
    // Two workstations making it at once: the one that comes second opens the
    // other's (and refuses whatever was put there meanwhile).
    for (int attempt = 0; attempt < 3; ++attempt) {
        int fd = -1;
        switch (OpenOfficeFile(fd, path, O_RDWR)) {
        case OfficeFileOpen::Opened:
            return fd;
        case OfficeFileOpen::Link:
            SidecarRefused(OfficeLinkText(path));
        case OfficeFileOpen::Other: {
            const int err = errno;
            if (const QString refused = RefusalText(path); !refused.isEmpty())
                SidecarRefused(refused);
            SidecarFailed(path, err);
        }
        case OfficeFileOpen::Missing:
            break;
        }
        // O_EXCL: a link put there meanwhile is not followed either.
        fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    kOfficeFileMode);
        if (fd >= 0) {
            ShareOfficeFile(fd, dataFile); // the data file's mode and group, whatever the umask
            return fd;
        }
        if (errno != EEXIST)
            SidecarFailed(path, errno);
    }
    SidecarFailed(path, EEXIST);
}

enum class Found
{
    Regular,
    Missing,
    Other, // a link, a folder, a pipe ...: OpenSidecar tells what
};

// What stands in the lock file's place, never following a link there; the
// identity of a regular file.
Found LookUp(const QString& path, FileId& id)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT ? Found::Missing : Found::Other;
    if (!S_ISREG(st.st_mode))
        return Found::Other;
    id = {st.st_dev, st.st_ino};
    return Found::Regular;
}

FileId FdId(int fd)
{
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return {};
    return {st.st_dev, st.st_ino};
}

struct flock ByteLock(short type, long long offset)
{
    struct flock fl;
    std::memset(&fl, 0, sizeof fl);
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(offset);
    fl.l_len = 1;
    return fl;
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
    // A file this process has open already is found without a second descriptor.
    FileId key;
    auto it = LookUp(path, key) == Found::Regular ? g_files.find(key) : g_files.end();
    if (it == g_files.end()) {
        const int fd = OpenSidecar(dataFile, path);
        key = FdId(fd);
        it = g_files.find(key);
        if (it != g_files.end()) {
            // Replaced between the stat and the open: keep the descriptor holding the locks.
            ::close(fd);
        } else {
            it = g_files.emplace(key, SidecarFile{fd, {}}).first;
        }
    }
    SidecarFile& file = it->second;
    if (file.held.count(offset))
        throw Locked();
    struct flock fl = ByteLock(F_WRLCK, offset);
    if (::fcntl(file.fd, F_SETLK, &fl) != 0) {
        const int err = errno;
        if (file.held.empty()) {
            ::close(file.fd);
            g_files.erase(it);
        }
        if (err == EACCES || err == EAGAIN)
            throw Locked();
        throw CAppError(
            CAppError::kFail,
            QStringLiteral("Záznam sa nepodarilo uzamknúť: %1").arg(QString::fromLocal8Bit(strerror(err))),
            QStringLiteral("RowLock"));
    }
    file.held.insert(offset);
    m_dev = static_cast<unsigned long long>(key.dev);
    m_ino = static_cast<unsigned long long>(key.ino);
    m_nOffset = offset;
}

void CRowLock::Unlock()
{
    if (m_nOffset < 0)
        return;
    std::lock_guard<std::mutex> guard(g_mutex);
    auto it = g_files.find(FileId{static_cast<dev_t>(m_dev), static_cast<ino_t>(m_ino)});
    if (it != g_files.end()) {
        struct flock fl = ByteLock(F_UNLCK, m_nOffset);
        ::fcntl(it->second.fd, F_SETLK, &fl);
        it->second.held.erase(m_nOffset);
        if (it->second.held.empty()) {
            ::close(it->second.fd);
            g_files.erase(it);
        }
    }
    m_nOffset = -1;
}

QString CRowLock::Refusal(const QString& dataFile)
{
    return RefusalText(SidecarPath(dataFile));
}

bool CRowLock::IsLockedElsewhere(const QString& dataFile, const QString& table, long id)
{
    const QString path = SidecarPath(dataFile);
    const long long offset = LockOffset(table, id);
    std::lock_guard<std::mutex> guard(g_mutex);
    FileId key;
    const Found found = LookUp(path, key);
    if (found == Found::Missing)
        return false; // no lock file: nobody has locked a row of this data file
    const auto it = found == Found::Regular ? g_files.find(key) : g_files.end();
    if (it != g_files.end() && it->second.held.count(offset))
        return true;
    // Without an entry this process holds no lock on the file, so a descriptor
    // of our own may be closed again safely.
    const bool own = it == g_files.end();
    const int fd = own ? OpenSidecar(dataFile, path) : it->second.fd;
    struct flock fl = ByteLock(F_WRLCK, offset);
    const int rc = ::fcntl(fd, F_GETLK, &fl);
    if (own)
        ::close(fd);
    if (rc != 0)
        throw CAppError(CAppError::kFail, QStringLiteral("Zámok záznamu sa nepodarilo zistiť."),
                        QStringLiteral("RowLock"));
    return fl.l_type != F_UNLCK;
}
