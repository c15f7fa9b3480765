/*
 * Holds a helper process at chosen steps of its lock file work until the test lets it go on.
 * CPauseLockFile puts the step names and its own process number into an environment variable; a
 * program started with that variable installs PauseLockFileAt as the lock file's hook during
 * static initialisation. The pause itself is a line on standard output followed by a blocking read
 * of standard input.
 */
#include "tests/support/PauseLockFile.h"

#include <QByteArray>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr const char* kVariable = "VESTORIA_TEST_PAUSE_LOCK_FILE";

const char* Name(CPauseLockFile::Step step)
{
    // Indexed by the step's value: the assertion checks the number of names, so their order must
    // be kept by hand.
    static const char* const names[] = {"looked", "takenout", "checked", "settling", "making", "marking"};
    static_assert(std::size(names) == static_cast<size_t>(LockFileStep::Count));
    return names[static_cast<int>(step)];
}

// A program started to pause meets each step through the lock file's hook.
const bool g_hooked = [] {
    if (std::getenv(kVariable))
        SetLockFileStepHook(&PauseLockFileAt);
    return true;
}();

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
    static bool paused[static_cast<int>(LockFileStep::Count)] = {};
    bool& once = paused[static_cast<int>(step)];
    if (once)
        return;
    once = true;
    // The caller may still need the errno of its own file call, which the output and input below
    // could overwrite.
    const int saved = errno;
    // write() bypasses stdio's buffer, so text printed earlier has to be flushed to come out
    // first.
    std::fflush(stdout);
    const QByteArray said = QByteArray(CPauseLockFile::Said(step)) + '\n';
    [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, said.constData(), said.size());
    // Reading byte by byte leaves later lines for later pauses; end of input or an error also ends
    // the wait.
    for (char c = 0; c != '\n' && ::read(STDIN_FILENO, &c, 1) == 1;) {
    }
    errno = saved;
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
    static const char* const said[] = {"paused:looked",   "paused:takenout", "paused:checked",
                                       "paused:settling", "paused:making",   "paused:marking"};
    return said[static_cast<int>(step)];
}
