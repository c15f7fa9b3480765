#pragma once
// What another account of the office's group may put in the place of the
// lock file beside the data file, and a look from another process at whether
// anybody holds a lock on a file.
#include "tests/support/ModalScript.h"
#include "tests/support/OutsideFile.h"
#include "tests/support/ScriptedMessages.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

struct CLockFileStandIn
{
    const char* name;
    const char* says; // a part of the refusal's message
    // Puts it at `path` (beside the data file, "<data file>-locks"); the file
    // it leads to or is a name of (empty: none).
    std::function<QString(const QString& path, const COutsideFile& outside)> put;
};

inline const std::vector<CLockFileStandIn>& LockFileStandIns()
{
    static const auto link = [](const QString& target, const QString& path) {
        return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()) == 0
                   ? target
                   : QStringLiteral("(not made)");
    };
    static const auto hardLink = [](const QString& target, const QString& path) {
        return ::link(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()) == 0
                   ? target
                   : QStringLiteral("(not made)");
    };
    static const std::vector<CLockFileStandIn> all = {
        {"link to a file", "\" je symbolický odkaz",
         [](const QString& path, const COutsideFile& outside) { return link(outside.Path(), path); }},
        {"dangling link", "\" je symbolický odkaz",
         [](const QString& path, const COutsideFile& outside) {
             return link(outside.Beside(QStringLiteral("nikde")), path);
         }},
        {"link to /dev/null", "\" je symbolický odkaz",
         [](const QString& path, const COutsideFile&) { return link(QStringLiteral("/dev/null"), path); }},
        {"folder", "\" nie je obyčajný súbor",
         [](const QString& path, const COutsideFile&) {
             return ::mkdir(QFile::encodeName(path).constData(), 0770) == 0 ? QString()
                                                                            : QStringLiteral("(not made)");
         }},
        {"pipe", "\" nie je obyčajný súbor",
         [](const QString& path, const COutsideFile&) {
             return ::mkfifo(QFile::encodeName(path).constData(), 0660) == 0 ? QString()
                                                                             : QStringLiteral("(not made)");
         }},
        // fcntl locks belong to the process and the inode: letting go of a
        // row locked there would let go of the data file's own locks.
        {"a hard link of the data file", "\" je iné meno samotného súboru s údajmi",
         [](const QString& path, const COutsideFile&) {
             return hardLink(path.chopped(int(sizeof "-locks") - 1), path);
         }},
        {"a second name of the lock file", "\" má aj iné meno",
         [](const QString& path, const COutsideFile& outside) { return hardLink(outside.Path(), path); }},
    };
    return all;
}

// Puts each stand-in in turn at `sidecar` (what stood there removed first) and
// runs `use` with it, the outside file and the file it leads to.
inline void ForEachLockFileStandIn(
    const QString& sidecar,
    const std::function<void(const CLockFileStandIn&, const COutsideFile&, const QString& target)>& use)
{
    for (const CLockFileStandIn& standIn : LockFileStandIns()) {
        SCOPED_TRACE(standIn.name);
        QFile::remove(sidecar);
        QDir().rmdir(sidecar);
        const COutsideFile outside("tajné");
        use(standIn, outside, standIn.put(sidecar, outside));
        EXPECT_EQ(outside.Changed(), "");
    }
}

// A new record whose dialog is a TDlg (`runNew` makes one) with each stand-in
// in the lock file's place: the refusal, naming the file, is told once, the
// dialog never opens and nothing is made (`unchanged` checks the data).
template <class TDlg>
void ExpectEachLockFileStandInToldOnce(const QString& sidecar, const std::function<bool()>& runNew,
                                       const std::function<void()>& unchanged)
{
    ForEachLockFileStandIn(sidecar,
                           [&](const CLockFileStandIn& standIn, const COutsideFile&, const QString&) {
                               CScriptedMessages messages;
                               messages.Expect(sidecar + QString::fromUtf8(standIn.says));
                               CModalScript script;
                               script.Never<TDlg>();
                               EXPECT_FALSE(runNew());
                               EXPECT_EQ(messages.Shown().size(), 1u);
                               unchanged();
                           });
}

// The helper's side: says "held=1" when any process holds a lock on any
// byte of the file at `path`, "held=0" when none does ("held=?" when it
// cannot look). From another process, as a process never meets its own locks.
inline QByteArray LocksOn(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return "held=?";
    struct flock fl
    {
    };
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 0; // the whole file
    const int rc = ::fcntl(fd, F_GETLK, &fl);
    ::close(fd);
    return rc != 0 ? "held=?" : fl.l_type == F_UNLCK ? "held=0" : "held=1";
}
