#pragma once
#include <QString>

// An advisory lock on one row, held while a dialog shows it (a number
// series being edited): one byte per (table, row) of a sidecar file beside
// the data file ("<data file>-locks"), locked with fcntl byte-range locks.
// The sidecar is made with the data file's mode and group, so every account
// that writes the data file can lock its rows; it is known by device and
// inode, so any spelling of its path (a symbolic link, a second mount) is
// the same lock.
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
    // another process holds it, kFail when the sidecar file cannot be used.
    // A lock object holds one row: locking again releases the previous one.
    void Lock(const QString& dataFile, const QString& table, long id);
    // Releases the lock (nothing when none is held).
    void Unlock();
    bool IsLocked() const { return m_nOffset >= 0; }

    // Whether any lock object of this process or any other process holds the
    // row. Raises CAppError::kFail when the sidecar file cannot be used.
    static bool IsLockedElsewhere(const QString& dataFile, const QString& table, long id);

    // The byte of (table, row): stable across runs and machines.
    static long long LockOffset(const QString& table, long id);

private:
    unsigned long long m_dev = 0; // the sidecar file held
    unsigned long long m_ino = 0;
    long long m_nOffset = -1;
};
