#pragma once

class CSession;

// A local transaction on a session, for as long as the guard lives: the
// outermost guard runs BEGIN IMMEDIATE (the write lock is taken at once, so
// two writers never deadlock), an inner guard is a SAVEPOINT. Commit() ends it;
// a guard that goes out of scope uncommitted rolls back (an inner one only its
// own part). Another connection or process holding the write lock makes it
// wait as long as any statement waits (CSession::StatementWaitMs()), then raises
// CAppError::kDbLocked. A caller that turns the conflict into the retry
// question (the number series) passes LockWait::Brief and hears of it within
// CSession::kLockTimeoutMs. Never keep a guard across a dialog: use CRowLock
// for that. On a damaged data file no transaction starts or commits.
class CTransaction
{
public:
    enum class LockWait
    {
        Statement, // as long as every statement waits
        Brief,     // the caller asks the user whether to retry
    };

    explicit CTransaction(CSession& session, LockWait wait = LockWait::Statement);
    ~CTransaction();
    CTransaction(const CTransaction&) = delete;
    CTransaction& operator=(const CTransaction&) = delete;

    // Raises CAppError (the outermost commit may meet readers: kDbLocked after
    // the busy timeout; the transaction then stays open until Rollback or the
    // guard's end).
    void Commit();
    void Rollback();
    bool IsActive() const { return m_bActive; }
    // 1 for the outermost guard.
    int Level() const { return m_nLevel; }

private:
    CSession& m_session;
    int m_nLevel = 0;
    bool m_bActive = false;
};
