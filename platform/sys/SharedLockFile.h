#pragma once
// A lock file beside a shared file of the office (its model: the data file
// for the row locks, the ini for the writes of settings), which every account
// of the office's group opens to lock on it with fcntl. It is made aside with
// the model's group, its kind's mode (or the model's) and a birth mark of its own, and linked into
// place complete; where the file system has no hard links (a FAT volume) it
// is made in its place and given them there before anything is written to
// it. Nothing is locked on an empty one (an older program's gets a birth mark
// first), so an empty lock file is one nobody holds. One the group cannot
// open (its maker killed in that moment, an account's own file put there
// under a umask of 077, one a restore or permissions tool turned so, one of
// its maker's own group) is given them by its owner's program when it opens it. Another account
// that still cannot open it after a moment's wait removes it only when it is
// empty: taken out of its place in one step under a name of that removal's
// own ("<lock file>.removing.<8 hex digits>"), removed only if still that
// empty file, put back otherwise; whoever finds the place empty settles such
// a file before making a new one. A marked one is refused, naming its owner
// and who can give the access back, and so is an empty one this account may
// not move. A link, folder, pipe or device in its own place is refused, never
// followed or locked, and so is a file with a second name (the model itself
// above all): any account of the group can put one there. Its own name made
// aside, which a program that died making it leaves as a second name, is no
// such name: it is removed. Its link count and size are judged on the file
// opened, as a network folder may tell a path's count late.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

// What tells the lock files of one use apart: their words and their failure.
struct LockFileKind
{
    const char* name;    // the lock file in a sentence: "súbor zámkov"
    const char* model;   // the file it is beside: "súbor s údajmi"
    const char* ofModel; // the same after "of": "súboru s údajmi"
    const char* source;  // the source of the errors raised
    // What a lock file at `path` that cannot be opened or made says (errno `err`).
    QString (*failed)(const QString& path, int err);
    // Whether this process has the file (device, inode) open already; none
    // for a use that keeps no lock file open.
    bool (*openHere)(dev_t dev, ino_t ino) = nullptr;
    // The lock file's mode; none: the model's, so what the administrator set stays.
    mode_t mode = 0;
};

struct LockFileId
{
    dev_t dev = 0;
    ino_t ino = 0;
    bool operator==(const LockFileId&) const = default;
};
LockFileId LockFileIdOf(const struct stat& st);
// Of an open file; none when it cannot be looked at.
LockFileId LockFileIdOf(int fd);
// Of the file at `path`, links followed; none when there is none.
LockFileId LockFileIdOf(const QString& path);

// Opens the lock file at `path` beside `model` for reading and writing, made
// when missing, its owner's giving the group its access back. Raises
// CAppError: kAccessDenied, the message naming the file (and its owner when
// it is another account's the group cannot open), when it is refused;
// kFail with `kind.failed`'s message when it cannot be opened or made.
int OpenLockFile(const LockFileKind& kind, const QString& model, const QString& path);
// The refusal of the lock file open as `fd` in its place when it has another
// name too: the model itself, or a file that is something else under its
// other name. Empty for a lock file of one name.
QString LockFileSecondNameText(const LockFileKind& kind, const QString& path, int fd,
                               const LockFileId& model);
// The lock file open as `fd`, this account's, gets its mode and the model's
// group when the group lacks them.
void RestoreLockFileAccess(const LockFileKind& kind, int fd, const QString& model);
// Whether anything may be locked on the open lock file: one without a birth
// mark (an older program's, or one made in its place a moment ago) is given
// one first, and an empty one that still has none may not be used, as a
// removal takes an empty file for one nobody holds (`failed` says why). Its
// birth mark into `mark`: empty for an older program's file left unmarked.
bool MayLockOn(int fd, QByteArray& mark, int& failed);
// Lock files taken out of their place that their removals did not settle
// (they died there): removed when empty, put back when marked. False when
// none was there.
bool SettleTakenOutLockFiles(const QString& path);
// Removes the names the lock file at `path` was made under that a program
// left beside it when it died while making it (older than a minute: a making
// under way is younger). How many went.
int RemoveLockFileNamesLeftAside(const QString& path);

// A write lock (F_WRLCK) or its end (F_UNLCK) of the byte at `offset`.
struct flock LockFileByte(short type, long long offset);

// The steps of the lock file's making and repair, where a slow network folder
// or a busy workstation may pause a program: tests widen each gap through the
// hook. Inert unless one is set.
enum class LockFileStep
{
    Looked,   // a removal looked at the file in place: before it takes it out
    TakenOut, // a removal took it out of its place
    Checked,  // a removal looked at what it took out: before it removes it or puts it back
    Settling, // a program found a file taken out: before it removes it or puts it back
    Making,   // the place found empty and settled: before a new lock file takes it
    Marking,  // before a birth mark is written into it
    Count
};
using LockFileStepHook = void (*)(LockFileStep);
void SetLockFileStepHook(LockFileStepHook hook);
