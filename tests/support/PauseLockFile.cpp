#include "tests/support/PauseLockFile.h"

#include <QByteArray>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr const char* kVariable = "VESTORIA_TEST_PAUSE_LOCK_FILE";

const char* Name(CPauseLockFile::Step step)
{
    switch (step) {
    case CPauseLockFile::Step::Looked:
        return "looked";
    case CPauseLockFile::Step::TakenOut:
        return "takenout";
    case CPauseLockFile::Step::Checked:
        return "checked";
    case CPauseLockFile::Step::Marking:
        return "marking";
    }
    return "";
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

// The name a removal takes the lock file out to.
bool IsTakenOut(const char* path)
{
    return EndsWith(path, "-locks.removing");
}

} // namespace

void PauseLockFileAt(CPauseLockFile::Step step)
{
    // The variable: the steps, then the process that set it ("looked,checked:1234").
    const char* value = std::getenv(kVariable);
    if (!value)
        return;
    const QByteArray set(value);
    const qsizetype colon = set.lastIndexOf(':');
    if (set.mid(colon + 1).toLong() == ::getpid() || !set.left(colon).split(',').contains(Name(step)))
        return;
    static bool paused[4] = {};
    bool& once = paused[static_cast<int>(step)];
    if (once)
        return;
    once = true;
    const int saved = errno;
    std::fflush(stdout);
    const QByteArray said = QByteArray(CPauseLockFile::Said(step)) + '\n';
    [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, said.constData(), said.size());
    for (char c = 0; c != '\n' && ::read(STDIN_FILENO, &c, 1) == 1;) {
    }
    errno = saved;
}

// Stand in for the C library's calls in the test program this file is linked
// into; each does what the library's does, pausing where asked.
extern "C" int unlink(const char* path) noexcept
{
    // An older program removed the lock file in place right after its look.
    if (IsLockFile(path))
        PauseLockFileAt(CPauseLockFile::Step::Looked);
    if (IsTakenOut(path))
        PauseLockFileAt(CPauseLockFile::Step::Checked);
    return ::unlinkat(AT_FDCWD, path, 0);
}

extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to,
                         unsigned int flags) noexcept
{
    const bool takingOut = IsLockFile(from) && IsTakenOut(to);
    if (takingOut)
        PauseLockFileAt(CPauseLockFile::Step::Looked);
    if (IsTakenOut(from))
        PauseLockFileAt(CPauseLockFile::Step::Checked);
    const int rc = static_cast<int>(::syscall(SYS_renameat2, fromFolder, from, toFolder, to, flags));
    if (rc == 0 && takingOut)
        PauseLockFileAt(CPauseLockFile::Step::TakenOut);
    return rc;
}

CPauseLockFile::CPauseLockFile(std::initializer_list<Step> steps)
{
    QByteArray value;
    for (const Step step : steps)
        value += QByteArray(value.isEmpty() ? "" : ",") + Name(step);
    qputenv(kVariable, value + ':' + QByteArray::number(::getpid()));
}

CPauseLockFile::~CPauseLockFile()
{
    qunsetenv(kVariable);
}

const char* CPauseLockFile::Said(Step step)
{
    switch (step) {
    case Step::Looked:
        return "paused:looked";
    case Step::TakenOut:
        return "paused:takenout";
    case Step::Checked:
        return "paused:checked";
    case Step::Marking:
        return "paused:marking";
    }
    return "";
}
