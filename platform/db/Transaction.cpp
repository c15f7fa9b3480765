/*
 * Runs nested write transactions on a session's SQLite connection: level 1 is a real BEGIN
 * IMMEDIATE, deeper levels are savepoints named after their depth. The session's m_nDepth and each
 * guard's m_nLevel tie the nesting together, and Commit refuses while a deeper guard is open. A
 * count per thread of outermost transactions feeds OpenWritesOnThisThread() and sets off the ended
 * hook when it falls to zero.
 */
#include "platform/db/Transaction.h"

#include "platform/db/DbError.h"
#include "platform/db/OpenWrites.h"
#include "platform/db/Session.h"
#include "platform/sys/AppError.h"

#include <QByteArray>
#include <QScopeGuard>
#include <QThread>

#include <sqlite3.h>

namespace {

// Counts outermost transactions across the thread's sessions; savepoints leave it alone.
thread_local int t_open = 0;
thread_local int t_loopLevel = 0; // where the first open transaction began
void (*g_ended)() = nullptr;

int LoopLevel()
{
    return QThread::currentThread()->loopLevel();
}

// With transactions open on two sessions, the first end takes the count from 2 to 1 silently; the
// second reaches 0 and calls the hook.
void Ended()
{
    if (--t_open == 0 && g_ended)
        g_ended();
}

} // namespace

int OpenWritesOnThisThread()
{
    return t_open;
}

void SetWritesEndedHook(void (*hook)())
{
    g_ended = hook;
}

CTransaction::CTransaction(CSession& session, LockWait wait) : m_session(session)
{
    sqlite3* db = session.Handle();
    const int level = session.m_nDepth + 1;
    if (level == 1) {
        // Depth 0 with autocommit off means a BEGIN issued outside this class, which SQLite would
        // not let us nest.
        if (!sqlite3_get_autocommit(db))
            throw CAppError(CAppError::kFail, QStringLiteral("Na spojení už beží transakcia."),
                            QStringLiteral("Transaction"));
        session.RefuseWriteIfDamaged();
        session.SetBusyBudget(wait == LockWait::Brief ? CSession::kLockTimeoutMs : CSession::StatementWaitMs());
        const int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        // Restored before the result is checked, so a throw does not leave the brief budget on the
        // session.
        session.SetBusyBudget(CSession::StatementWaitMs());
        if (rc != SQLITE_OK)
            ThrowDbError(db, rc);
        if (t_open++ == 0)
            t_loopLevel = LoopLevel();
    } else {
        // A higher level means a nested event loop, such as a dialog's, started after the
        // transaction began; its writes must not join that transaction.
        if (LoopLevel() > t_loopLevel)
            throw CAppError(CAppError::kDbLocked,
                            QStringLiteral("Databázu práve zapisuje iné okno tohto programu."),
                            QStringLiteral("Transaction"));
        const QByteArray sql = "SAVEPOINT vsp" + QByteArray::number(level);
        const int rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            ThrowDbError(db, rc);
    }
    // Set last, so a constructor that throws leaves the session's depth unchanged.
    m_nLevel = level;
    session.m_nDepth = level;
    m_bActive = true;
}

CTransaction::~CTransaction()
{
    if (m_bActive) {
        try {
            Rollback();
        } catch (...) {
            // Closing a session rolls back whatever is left.
        }
    }
}

void CTransaction::Commit()
{
    if (!m_bActive)
        return;
    if (m_session.m_nDepth != m_nLevel)
        throw CAppError(CAppError::kFail, QStringLiteral("Vnorená transakcia ešte nie je ukončená."),
                        QStringLiteral("Transaction"));
    sqlite3* db = m_session.Handle();
    if (m_nLevel == 1 && m_session.IsDamaged()) {
        // Found damaged meanwhile (here or by another session): nothing of it is written.
        Rollback();
        m_session.RefuseWriteIfDamaged();
    }
    const QByteArray sql =
        m_nLevel == 1 ? QByteArray("COMMIT") : "RELEASE vsp" + QByteArray::number(m_nLevel);
    const int rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        ThrowDbError(db, rc);
    // Reached only on success: after a failed COMMIT the guard still owns the transaction.
    m_bActive = false;
    m_session.m_nDepth = m_nLevel - 1;
    if (m_nLevel == 1)
        Ended();
}

void CTransaction::Rollback()
{
    if (!m_bActive)
        return;
    // Cleared before the SQL runs, so the destructor does not repeat a rollback that threw.
    m_bActive = false;
    m_session.m_nDepth = m_nLevel - 1;
    // Ended even where the rollback fails: the connection is rolled back when it closes.
    const auto ended = qScopeGuard([this] {
        if (m_nLevel == 1)
            Ended();
    });
    sqlite3* db = m_session.Handle();
    int rc;
    if (m_nLevel == 1) {
        // SQLite rolls back by itself after some errors; a further ROLLBACK would then fail.
        rc = sqlite3_get_autocommit(db) ? SQLITE_OK : sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    } else {
        const QByteArray n = QByteArray::number(m_nLevel);
        // ROLLBACK TO undoes the changes but keeps the savepoint, so RELEASE must follow.
        const QByteArray sql = "ROLLBACK TO vsp" + n + "; RELEASE vsp" + n;
        rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK)
        ThrowDbError(db, rc);
}
