#pragma once
#include <QString>

// An advisory lock on one row, held while a dialog shows it (a number
// series being edited): one byte per (table, row) of a sidecar file beside
// the data file ("<data file>-locks"), locked with fcntl byte-range locks.
// The sidecar is made with the data file's mode and group, so every account
// that writes the data file can lock its rows; it is known by device and
// inode, so any spelling of its path (a linked folder, a second mount) is
// the same lock. A link, folder, pipe or device in the sidecar's own place is
// refused, never followed or locked: any account of the group can put one
// there.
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
    // when something else stands in the sidecar's place, kFail when the
    // sidecar cannot be used otherwise.
    // A lock object holds one row: locking again releases the previous one.
    void Lock(const QString& dataFile, const QString& table, long id);
    // Releases the lock (nothing when none is held).
    void Unlock();
    bool IsLocked() const { return m_nOffset >= 0; }

    // The message naming what stands in the sidecar's place when it is no
    // lock file (a link, folder, pipe or device): Lock would refuse it. Empty
    // for a sidecar that is a regular file or not there yet.
    static QString Refusal(const QString& dataFile);

    // Whether any lock object of this process or any other process holds the
    // row; false when there is no sidecar yet. Raises CAppError as Lock does
    // when the sidecar is refused or cannot be used: never an answer either way.
    static bool IsLockedElsewhere(const QString& dataFile, const QString& table, long id);

    // The byte of (table, row): stable across runs and machines.
    static long long LockOffset(const QString& table, long id);

private:
    unsigned long long m_dev = 0; // the sidecar file held
    unsigned long long m_ino = 0;
    long long m_nOffset = -1;
};
