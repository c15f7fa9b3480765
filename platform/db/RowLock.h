#pragma once
#include "platform/sys/SharedLockFile.h"

#include <QByteArray>
#include <QString>

// An advisory lock on one row, held while a dialog shows it (a number
// series being edited): one byte per (table, row) of a sidecar file beside
// the data file ("<data file>-locks"), locked with fcntl byte-range locks.
// The sidecar is made aside with the data file's mode and group and a birth
// mark of its own, and linked into place complete, so every account that
// writes the data file can lock its rows; where the file system has no hard
// links (a FAT volume) it is made in its place and given them there before
// anything is written to it. A sidecar without a birth mark (an older
// program's) gets one when first opened, and no row is locked on one that is
// still empty: an empty sidecar is one nobody holds a row on. One the group
// cannot open (its maker killed in that moment, an account's own file put
// there under a umask of 077, one a restore or permissions tool turned so) is
// given the group's access by its owner's program when it opens or uses it.
// Another account that still cannot open it after a moment's wait removes it
// only when it is empty: taken out of its place in one step under a name of
// that removal's own ("<sidecar>.removing.<8 hex digits>"), removed only if
// still that empty file, put back otherwise; whoever finds the place empty
// settles such a file before making a new one, so none is made while a
// marked one stands aside. A marked one is refused, naming its owner (or the
// administrator, when its owner's program cannot give the group its access),
// and so is an empty one this account may not move. It is known by device
// and inode, so any spelling of its path (a linked folder, a second mount) is
// the same lock. A link, folder, pipe or device in the sidecar's own place is
// refused, never followed or locked, and so is a file with a second name (the
// data file itself above all: fcntl locks belong to the process and the
// inode, and letting go of a row would let go of the data file's own locks):
// any account of the group can put one there. Its own name made aside, which
// a program that died making it leaves as a second name, is no such name: it
// is removed. Its link count and size are judged on the file opened, as a
// network folder may tell a path's count late.
// Any account can remove or replace the sidecar too, while rows are held on
// it: a process that finds another file in its place (at its next lock,
// unlock, look or Confirm) takes the locks it holds again on that one; a row
// another program took there meanwhile is lost, and Confirm says so. A row
// just locked on a sidecar no longer in its place is let go there at once and
// locked on the one in place.
// The operating system releases the locks of a program that dies. Locks are
// per process, so a second lock on the same row from this process is found
// by the lock table of the process and refused as well.
//
// The lock does not stop a plain write: code that writes such a row tests
// IsLockedElsewhere first (or takes the lock itself).
class CRowLock
{
public:
    CRowLock() = default;
    ~CRowLock();
    CRowLock(const CRowLock&) = delete;
    CRowLock& operator=(const CRowLock&) = delete;

    // Takes the lock; raises CAppError::kDbLocked when another lock object or
    // another process holds it, kAccessDenied (the message naming the file)
    // when something else stands in the sidecar's place or it is another
    // account's that the group cannot open, kFail (naming it too) when the
    // sidecar cannot be used otherwise (its birth mark cannot be written).
    // A lock object holds one row: locking again releases the previous one.
    void Lock(const QString& dataFile, const QString& table, long id);
    // Releases the lock (nothing when none is held).
    void Unlock();
    bool IsLocked() const { return m_nOffset >= 0; }
    // Before what the lock was taken for is written (a number issued, a
    // record saved): makes sure the row is held on the sidecar in place,
    // taking it again there when the sidecar was replaced. Raises
    // CAppError::kDbLocked when another program took it meanwhile (the row
    // is then lost: nothing is held), as Lock does when the sidecar in place
    // is refused.
    void Confirm();
    // The birth mark of the sidecar the lock is held on now (empty for one
    // made without it, or when nothing is held). Each sidecar made has a mark
    // of its own, so a row locked on a sidecar that is gone is told from one
    // locked on the one in place.
    QByteArray FileMark() const;
    // The number of that sidecar on its file system (its inode, in decimal;
    // empty when nothing is held): a copy put in its place carries its birth
    // mark, never its number. The device is left out: each workstation
    // numbers a shared folder's mount its own way.
    QByteArray FileNumber() const;

    // What Lock would say, naming the sidecar, when it cannot lock there at
    // all: something else stands in its place, or it cannot be opened or
    // made. Empty when it can (a row held elsewhere is no such case).
    static QString Refusal(const QString& dataFile);

    // Whether any lock object of this process or any other process holds the
    // row; false when there is no sidecar yet. Raises CAppError as Lock does
    // when the sidecar is refused or cannot be used: never an answer either way.
    static bool IsLockedElsewhere(const QString& dataFile, const QString& table, long id);

    // At a start: removes the names the lock file was made under that a
    // program left beside it when it died while making it (older than a
    // minute: a making under way is younger). How many went.
    static int RemoveNamesLeftAside(const QString& dataFile);
    // At a start: this account's sidecar that the group cannot open gets the
    // group's access back (nothing when there is none, or another's).
    static void ShareOwnSidecar(const QString& dataFile);

    // The byte of (table, row): stable across runs and machines.
    static long long LockOffset(const QString& table, long id);

private:
    void Forget();

    long m_nFile = 0; // the process's entry of the sidecar held
    long long m_nOffset = -1;
};
