#include "tests/support/NoHardLinks.h"

#include <QCoreApplication>
#include <QDir>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr const char* kVariable = "VESTORIA_TEST_NO_HARD_LINKS";

} // namespace

// Stands in for the C library's call in every program this file is linked
// into or preloaded into: a test program that uses CNoHardLinks, and the
// library CNoHardLinks::Library names.
extern "C" int link(const char* from, const char* to) noexcept
{
    if (std::getenv(kVariable)) {
        errno = EPERM;
        return -1;
    }
    return ::linkat(AT_FDCWD, from, AT_FDCWD, to, 0);
}

CNoHardLinks::CNoHardLinks()
{
    qputenv(kVariable, "1");
}

CNoHardLinks::~CNoHardLinks()
{
    qunsetenv(kVariable);
}

QString CNoHardLinks::Library()
{
    // Built beside the test programs.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libtest_nohardlinks.so"));
}
