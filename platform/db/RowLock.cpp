#include "platform/db/RowLock.h"

#include "platform/sys/AppError.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <unistd.h>

namespace {

// The sidecar files this process has open. fcntl locks belong to the process
// and closing any descriptor of the file drops them all, so each file is
// opened once and closed only when this process holds no lock on it.
struct SidecarFile
{
    int fd = -1;
    std::set<long long> held;
};

std::mutex g_mutex;
QHash<QString, SidecarFile> g_files;

QString SidecarPath(const QString& dataFile)
{
    return QFileInfo(dataFile).absoluteFilePath() + QStringLiteral("-locks");
}

int OpenSidecar(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        throw CAppError(CAppError::kFail,
                        QStringLiteral("Súbor zámkov \"%1\" sa nepodarilo otvoriť: %2")
                            .arg(path, QString::fromLocal8Bit(strerror(errno))),
                        QStringLiteral("RowLock"));
    return fd;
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
    SidecarFile& file = g_files[path];
    if (file.fd < 0) {
        try {
            file.fd = OpenSidecar(path);
        } catch (...) {
            g_files.remove(path);
            throw;
        }
    }
    if (file.held.count(offset))
        throw Locked();
    struct flock fl = ByteLock(F_WRLCK, offset);
    if (::fcntl(file.fd, F_SETLK, &fl) != 0) {
        const int err = errno;
        if (file.held.empty()) {
            ::close(file.fd);
            g_files.remove(path);
        }
        if (err == EACCES || err == EAGAIN)
            throw Locked();
        throw CAppError(CAppError::kFail,
                        QStringLiteral("Záznam sa nepodarilo uzamknúť: %1").arg(QString::fromLocal8Bit(strerror(err))),
                        QStringLiteral("RowLock"));
    }
    file.held.insert(offset);
    m_strFile = path;
    m_nOffset = offset;
}

void CRowLock::Unlock()
{
    if (m_nOffset < 0)
        return;
    std::lock_guard<std::mutex> guard(g_mutex);
    auto it = g_files.find(m_strFile);
    if (it != g_files.end()) {
        struct flock fl = ByteLock(F_UNLCK, m_nOffset);
        ::fcntl(it->fd, F_SETLK, &fl);
        it->held.erase(m_nOffset);
        if (it->held.empty()) {
            ::close(it->fd);
            g_files.erase(it);
        }
    }
    m_nOffset = -1;
    m_strFile.clear();
}

bool CRowLock::IsLockedElsewhere(const QString& dataFile, const QString& table, long id)
{
    const QString path = SidecarPath(dataFile);
    const long long offset = LockOffset(table, id);
    std::lock_guard<std::mutex> guard(g_mutex);
    const auto it = g_files.constFind(path);
    if (it != g_files.constEnd() && it->held.count(offset))
        return true;
    // Without an entry this process holds no lock on the file, so a descriptor
    // of our own may be closed again safely.
    const bool own = it == g_files.constEnd();
    const int fd = own ? OpenSidecar(path) : it->fd;
    struct flock fl = ByteLock(F_WRLCK, offset);
    const int rc = ::fcntl(fd, F_GETLK, &fl);
    if (own)
        ::close(fd);
    if (rc != 0)
        throw CAppError(CAppError::kFail, QStringLiteral("Zámok záznamu sa nepodarilo zistiť."),
                        QStringLiteral("RowLock"));
    return fl.l_type != F_UNLCK;
}
