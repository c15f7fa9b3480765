#include "platform/sys/OfficeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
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
    if (fd < 0 || ::fstat(fd, &self) != 0)
        return;
    mode_t mode = kOfficeFileMode;
    gid_t group = self.st_gid;
    struct stat other
    {
    };
    if (::stat(Native(path).constData(), &other) == 0 && S_ISREG(other.st_mode) &&
        (other.st_dev != self.st_dev || other.st_ino != self.st_ino)) {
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

bool ShareOfficeFile(const QString& file, const QString& path)
{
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

bool MakeOfficeFolder(const QString& path)
{
    const QString folder = QDir::cleanPath(path);
    if (QFileInfo(folder).isDir())
        return true;
    if (!QDir().mkpath(QFileInfo(folder).absolutePath()))
        return false;
    if (::mkdir(Native(folder).constData(), kOfficeFolderMode) != 0)
        return errno == EEXIST && QFileInfo(folder).isDir(); // made by another workstation meanwhile
    // mkdir takes the umask and leaves out the setgid bit.
    ::chmod(Native(folder).constData(), kOfficeFolderMode);
    return true;
}
