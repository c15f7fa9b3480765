/*
 * Makes some file calls of the C library act as on a slow network folder, steered by one
 * environment variable. CNetworkFolder writes the wanted traits and its process number there,
 * child processes inherit the value, and the replaced calls read it back through Current. The
 * variable must therefore be set before a helper process starts; it is removed when the object is
 * destroyed.
 */
#include "tests/support/NetworkFolder.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr const char* kVariable = "VESTORIA_TEST_NETWORK_FOLDER";

// The variable: "<no-replace refused> <late count> <take-out ms> <remove ms>:<pid of the setter>".
struct Set
{
    int noReplace = 0, late = 0, takeOut = 0, removeAside = 0;
    bool active = false;
};

// A value that does not yield all six fields leaves `active` false even if some numbers were read,
// so callers must test `active` as well. "1 0 0 50 0:1234" refuses no-replace renames and delays
// removals by 50 ms, except in process 1234.
Set Current()
{
    Set set;
    const char* value = std::getenv(kVariable);
    if (!value)
        return set;
    long pid = 0;
    int alsoHere = 0;
    if (std::sscanf(value, "%d %d %d %d %d:%ld", &set.noReplace, &set.late, &set.takeOut, &set.removeAside,
                    &alsoHere, &pid) != 6)
        return set;
    set.active = alsoHere != 0 || pid != ::getpid();
    return set;
}

bool EndsWith(const char* path, const char* end)
{
    const size_t n = std::strlen(path);
    const size_t m = std::strlen(end);
    return n > m && std::strcmp(path + n - m, end) == 0;
}

bool IsLockFile(const char* path)
{
    return EndsWith(path, "-locks");
}

void Wait(int ms)
{
    if (ms > 0)
        ::usleep(static_cast<useconds_t>(ms) * 1000);
}

int Look(const char* path, struct stat* st, int flags)
{
    const int rc = ::fstatat(AT_FDCWD, path, st, flags);
    // A lock file changed at second 100 can still show two links at 101, but shows its true count
    // from 102 on.
    if (rc == 0 && IsLockFile(path) && S_ISREG(st->st_mode) && st->st_nlink == 1 &&
        st->st_ctime >= ::time(nullptr) - 1) {
        const Set set = Current();
        if (set.active && set.late)
            st->st_nlink = 2;
    }
    return rc;
}

} // namespace

// Stand in for the C library's calls in the test program this file is linked
// into; each does what the library's does, as the folder set asks.
extern "C" int unlink(const char* path) noexcept
{
    // The text may stand anywhere in the path, so names with something after "-locks" wait too.
    if (const Set set = Current(); set.active && std::strstr(path, "-locks"))
        Wait(set.removeAside);
    // Calling ::unlink here would come back to this function; unlinkat does the same work without
    // that.
    return ::unlinkat(AT_FDCWD, path, 0);
}

extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to,
                         unsigned int flags) noexcept
{
    const Set set = Current();
    if (set.active && std::strstr(from, "-locks"))
        Wait(set.takeOut);
    // Refused before the system is asked, so nothing moves; a rename without the flag goes on to
    // the system call.
    if (set.active && set.noReplace && (flags & RENAME_NOREPLACE)) {
        errno = EINVAL;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_renameat2, fromFolder, from, toFolder, to, flags));
}

extern "C" int lstat(const char* path, struct stat* st) noexcept
{
    return Look(path, st, AT_SYMLINK_NOFOLLOW);
}

extern "C" int lstat64(const char* path, struct stat64* st) noexcept
{
    return Look(path, reinterpret_cast<struct stat*>(st), AT_SYMLINK_NOFOLLOW);
}

extern "C" int stat(const char* path, struct stat* st) noexcept
{
    return Look(path, st, 0);
}

extern "C" int stat64(const char* path, struct stat64* st) noexcept
{
    return Look(path, reinterpret_cast<struct stat*>(st), 0);
}

CNetworkFolder::CNetworkFolder(const Traits& traits)
{
    char value[96];
    std::snprintf(value, sizeof value, "%d %d %d %d %d:%ld", traits.noReplaceRename ? 1 : 0,
                  traits.lateLinkCount ? 1 : 0, traits.slowRenameMs, traits.slowUnlinkMs,
                  traits.alsoHere ? 1 : 0, static_cast<long>(::getpid()));
    qputenv(kVariable, value);
}

CNetworkFolder::~CNetworkFolder()
{
    qunsetenv(kVariable);
}
