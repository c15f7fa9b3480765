#include "tests/support/StopMakingInPlace.h"

#include <QByteArray>

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr const char* kVariable = "VESTORIA_TEST_STOP_MAKING_IN_PLACE";

// Whether this process ends after `step`: the variable names the step and
// the process that set it, which never ends here.
bool StopsAfter(const char* step)
{
    const char* value = std::getenv(kVariable);
    if (!value)
        return false;
    const QByteArray set(value);
    return set.startsWith(step) && set.mid(set.indexOf(':') + 1).toLong() != ::getpid();
}

bool IsLockFile(const char* path)
{
    const size_t n = std::strlen(path);
    return n > 6 && std::strcmp(path + n - 6, "-locks") == 0;
}

bool IsLockFile(int fd)
{
    char path[4096] = {};
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    return ::readlink(link.constData(), path, sizeof path - 1) > 0 && IsLockFile(path);
}

} // namespace

// Stand in for the C library's calls in the test program this file is linked
// into; each does what the library's does, and ends the process where the
// variable asks .
extern "C" int open(const char* path, int flags, ...)
{
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list rest;
        va_start(rest, flags);
        mode = static_cast<mode_t>(va_arg(rest, unsigned int));
        va_end(rest);
    }
    const int fd = ::openat(AT_FDCWD, path, flags, mode);
    // Made with O_EXCL at the lock file's own name: in its place.
    if (fd >= 0 && (flags & O_CREAT) && (flags & O_EXCL) && IsLockFile(path) && StopsAfter("opened"))
        ::_exit(0);
    return fd;
}

extern "C" ssize_t pwrite(int fd, const void* data, size_t size, off_t offset)
{
    const ssize_t written = ::pwrite64(fd, data, size, offset);
    if (written > 0 && StopsAfter("marked") && IsLockFile(fd))
        ::_exit(0);
    return written;
}

CStopMakingInPlace::CStopMakingInPlace(Step step)
{
    qputenv(kVariable,
            QByteArray(step == Step::Opened ? "opened:" : "marked:") + QByteArray::number(::getpid()));
}

CStopMakingInPlace::~CStopMakingInPlace()
{
    qunsetenv(kVariable);
}
