/*
 * Opens, creates and replaces files in a folder shared by several accounts, refusing or replacing
 * a symbolic link in a file's own place instead of following it. Reads go through the descriptor
 * overload of OpenOfficeFile, which the QFile overload wraps. Replacements go through
 * COfficeSaveFile in the order Open, Write or Device, Commit. ShareOfficeFile gives both new files
 * and replacements their mode and group. The low-level calls leave the reason for a failure in
 * errno, so it must be read or saved before the next system call.
 */
#include "platform/sys/OfficeFile.h"

#include "platform/sys/SystemCause.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Native(const QString& path)
{
    return QFile::encodeName(path);
}

} // namespace

void ShareOfficeFile(int fd, const QString& path)
{
    struct stat self
    {
    };
    // The device and inode read here are what later tells whether `path` names this same file or
    // another one.
    if (fd < 0 || ::fstat(fd, &self) != 0)
        return;
    mode_t mode = kOfficeFileMode;
    gid_t group = self.st_gid;
    struct stat other
    {
    };
    // lstat looks at a link itself, so it fails S_ISREG and falls to the folder's rule. So does
    // `fd`'s own file, which has no earlier rights to copy.
    if (::lstat(Native(path).constData(), &other) == 0 && S_ISREG(other.st_mode) &&
        (other.st_dev != self.st_dev || other.st_ino != self.st_ino)) {
        // An old file with mode 0755 gives 0755 & 0666 = 0644.
        mode = other.st_mode & 0666;
        group = other.st_gid;
    } else if (struct stat folder{};
               ::stat(Native(QFileInfo(path).absolutePath()).constData(), &folder) == 0 &&
               (folder.st_mode & S_ISGID)) {
        group = folder.st_gid;
    }
    // An account that is no member of that group cannot give it: the group stays as made.
    if (group != self.st_gid && ::fchown(fd, static_cast<uid_t>(-1), group) != 0)
        errno = 0;
    ::fchmod(fd, mode);
}

// The result says only that the file was opened and is regular, not whether its mode or group
// could be changed.
bool ShareOfficeFile(const QString& file, const QString& path)
{
    // Without O_NONBLOCK, opening a pipe for reading would wait for a writer before fstat could
    // turn it down.
    const int fd = ::open(Native(file).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st
    {
    };
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (regular)
        ShareOfficeFile(fd, path.isEmpty() ? file : path);
    ::close(fd);
    return regular;
}

OfficeFileOpen OpenOfficeFile(int& fd, const QString& path, int flags)
{
    // Set first, so that every early return leaves the caller without a descriptor.
    fd = -1;
    // O_NONBLOCK: a pipe put in a file's place must not hang the open;
    // O_NOCTTY: nor a terminal become this program's.
    const int opened =
        ::open(Native(path).constData(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (opened < 0) {
        const int err = errno;
        // ENOTDIR means that a part of the way is no folder, so nothing can stand at the path
        // either.
        if (err == ENOENT || err == ENOTDIR)
            return OfficeFileOpen::Missing;
        struct stat st
        {
        };
        // ELOOP for a link in the file's place; asked again, as some file
        // systems answer a refused link otherwise.
        const bool link =
            err == ELOOP || (::lstat(Native(path).constData(), &st) == 0 && S_ISLNK(st.st_mode));
        // The lstat above may have overwritten errno; the caller gets the reason of the open.
        errno = err;
        return link ? OfficeFileOpen::Link : OfficeFileOpen::Other;
    }
    struct stat st
    {
    };
    // Asked of the descriptor, not of the path: what is checked is the file opened, even if the
    // path names another by now.
    if (::fstat(opened, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(opened);
        return OfficeFileOpen::Other;
    }
    ::fcntl(opened, F_SETFL, ::fcntl(opened, F_GETFL) & ~O_NONBLOCK);
    // From here the caller owns the descriptor and has to close it.
    fd = opened;
    return OfficeFileOpen::Opened;
}

OfficeFileOpen OpenOfficeFile(QFile& file, const QString& path)
{
    int fd = -1;
    const OfficeFileOpen found = OpenOfficeFile(fd, path, O_RDONLY);
    if (found != OfficeFileOpen::Opened)
        return found;
    // With AutoCloseHandle the QFile closes the descriptor once it has taken it; when open fails,
    // closing it is still up to this function.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return OfficeFileOpen::Other;
    }
    return OfficeFileOpen::Opened;
}

QString OfficeLinkText(const QString& path)
{
    return QStringLiteral("Súbor \"%1\" je symbolický odkaz na iný súbor; program cez odkaz nič nečíta ani "
                          "nezapíše. Treba ho nahradiť skutočným súborom.")
        .arg(QDir::toNativeSeparators(path));
}

QString OfficeNotRegularText(const QString& path)
{
    return QStringLiteral(
               "Súbor \"%1\" nie je obyčajný súbor, ale rúra, zariadenie či priečinok; program z neho "
               "nič nečíta ani doň nezapíše. Treba ho nahradiť skutočným súborom.")
        .arg(QDir::toNativeSeparators(path));
}

QString OfficeFileRefusal(const QString& path, const OfficeRefusalTexts& texts)
{
    struct stat st
    {
    };
    if (path.isEmpty() || ::lstat(Native(path).constData(), &st) != 0 || S_ISREG(st.st_mode))
        return QString();
    return S_ISLNK(st.st_mode) ? texts.link(path) : texts.notRegular(path);
}

namespace {

// The office folder is the current directory; a link on the way counts where it leads.
bool IsInOfficeFolder(const QString& path)
{
    // A canonical path is empty when the folder doesn't exist. Two empty paths would compare
    // equal, hence the checks below. The added slash keeps /srv/office2 from counting as inside
    // /srv/office.
    const QString office = QDir::current().canonicalPath();
    const QString folder = QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
    return !office.isEmpty() && !folder.isEmpty() &&
           (folder == office || folder.startsWith(office + QLatin1Char('/')));
}

} // namespace

int CreateSavedFile(const QString& path, int flags)
{
    // O_EXCL makes an existing file, or a link, fail with EEXIST instead of being opened.
    const int fd = ::open(Native(path).constData(), flags | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    // The path now names the file just made, so ShareOfficeFile finds no other file to copy from
    // and gives kOfficeFileMode.
    if (fd >= 0 && IsInOfficeFolder(path))
        ShareOfficeFile(fd, path);
    return fd;
}

bool NoHardLinks(int err)
{
    // EMLINK (too many links to the file) and EXDEV (paths on two file systems) count too: no hard
    // link can be made there either.
    return err == EPERM || err == EOPNOTSUPP || err == ENOSYS || err == EMLINK || err == EXDEV;
}

bool MakeOfficeFolder(const QString& path)
{
    // Drops a trailing slash; with it, absolutePath below would name the folder itself rather than
    // its parent.
    const QString folder = QDir::cleanPath(path);
    if (QFileInfo(folder).isDir())
        return true;
    if (!QDir().mkpath(QFileInfo(folder).absolutePath()))
        return false;
    // EEXIST also comes for a plain file of that name, so the folder is looked at again.
    if (::mkdir(Native(folder).constData(), kOfficeFolderMode) != 0)
        return errno == EEXIST && QFileInfo(folder).isDir(); // made by another workstation meanwhile
    // mkdir takes the umask and leaves out the setgid bit. Set on the folder
    // made, not on a link another account put in its place meanwhile.
    const int fd = ::open(Native(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        ::fchmod(fd, kOfficeFolderMode);
        ::close(fd);
    }
    return true;
}

COfficeSaveFile::COfficeSaveFile(const QString& path) : m_path(path)
{
}

// Defined here because the header only declares QTemporaryFile, and unique_ptr needs the whole
// type to delete it.
COfficeSaveFile::~COfficeSaveFile() = default;

bool COfficeSaveFile::Open()
{
    // The temporary file lies in the target's own folder because rename cannot cross file systems.
    const QFileInfo info(m_path);
    // Made anew with O_EXCL as "<name>.XXXXXX": nothing there is followed.
    m_temp = std::make_unique<QTemporaryFile>(
        info.absoluteDir().filePath(info.fileName() + QStringLiteral(".XXXXXX")));
    if (!m_temp->open())
        return false;
    // Done before any content is written, while m_path still names the old file whose mode and
    // group are taken.
    ShareOfficeFile(m_temp->handle(), m_path);
    return true;
}

QIODevice& COfficeSaveFile::Device()
{
    // Open must have made the file before this or Write is called.
    return *m_temp;
}

bool WriteWhole(QIODevice& out, QByteArrayView bytes)
{
    // Of 10000 bytes with 4096 taken, 5904 are offered next. A write that takes 0 counts as
    // failed, or the loop would never end.
    for (qint64 n = 0; !bytes.isEmpty(); bytes = bytes.sliced(n))
        if ((n = out.write(bytes.data(), bytes.size())) <= 0)
            return false;
    return true;
}

bool FlushWhole(QFileDevice& file)
{
    return file.flush() || file.flush();
}

bool COfficeSaveFile::Write(QByteArrayView bytes)
{
    return WriteWhole(*m_temp, bytes);
}

// The order matters: Qt's buffer is flushed to the system, fsync puts the data on disk, and only
// then does rename show it under the real name. An earlier failed write, through Device() too,
// stops it at the first check.
bool COfficeSaveFile::Commit()
{
    if (!m_temp || !m_temp->isOpen() || m_temp->error() != QFile::NoError || !FlushWhole(*m_temp))
        return false;
    // rename replaces whatever is at the path, a link too, and never writes through it.
    if (::fsync(m_temp->handle()) != 0 ||
        ::rename(Native(m_temp->fileName()).constData(), Native(m_path).constData()) != 0) {
        m_error = SystemCauseText(errno);
        return false;
    }
    // Turned off only after the rename, so that a failure before it still has the temporary file
    // removed with this object.
    m_temp->setAutoRemove(false);
    m_temp->close();
    return true;
}

QString COfficeSaveFile::ErrorString() const
{
    // Failures of fsync and rename are unknown to the QTemporaryFile, so their saved text comes
    // first.
    if (!m_error.isEmpty())
        return m_error;
    return m_temp ? SystemCauseText(m_temp->errorString()) : QString();
}
