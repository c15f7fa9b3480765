/*
 * Holds one SQLite connection bound to the thread that opened it, and decides how long its
 * statements wait for locks. Open sets the owner thread and installs BusyHandler, which SQLite
 * calls whenever a lock is taken elsewhere; the handler measures the wait against m_nBudgetMs, so
 * the budget has to be set before a statement runs. Handle is the checked way to the connection.
 * The damage state is looked up by file key, not kept in the session.
 */
#include "platform/db/Session.h"

#include "platform/db/DataFileState.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/sys/AppError.h"

#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>

namespace {

// The steady clock keeps a change of the system time from stretching or cutting a lock wait.
long long NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Shared by the sessions of all threads; 0 or less means kBusyTimeoutMs. It guards no other data,
// so relaxed access is enough.
std::atomic<int> g_statementWaitMs{0};

} // namespace

int CSession::StatementBudgetMs() const
{
    // The smaller value applies, so a brief wait never lengthens a shorter setting: with 100 ms
    // set, the result is 100 and not 300.
    return m_nBriefWaits > 0 ? std::min(kLockTimeoutMs, StatementWaitMs()) : StatementWaitMs();
}

int CSession::StatementWaitMs()
{
    const int ms = g_statementWaitMs.load(std::memory_order_relaxed);
    return ms > 0 ? ms : kBusyTimeoutMs;
}

void CSession::SetStatementWaitMs(int ms)
{
    g_statementWaitMs.store(ms, std::memory_order_relaxed);
}

CSession::~CSession()
{
    Close();
}

void CSession::Open(const CDataSource& source)
{
    if (!source.IsOpen())
        throw CAppError(CAppError::kFail, QStringLiteral("Súbor s údajmi nie je otvorený."),
                        QStringLiteral("Session"));
    Open(source.Path());
}

void CSession::Open(const QString& path)
{
    // Closing first means that a failed open leaves the session closed rather than on the previous
    // file.
    Close();
    m_strPath = QFileInfo(path).absoluteFilePath();
    m_db = CDataSource::OpenConnection(m_strPath, false);
    m_strFileKey = CDataFileState::KeyOf(m_strPath);
    m_owner = std::this_thread::get_id();
    m_nDepth = 0;
    // SQLite keeps the `this` pointer, so the session must stay at its address while the
    // connection is open.
    sqlite3_busy_handler(m_db, &CSession::BusyHandler, this);
}

void CSession::Close()
{
    if (!m_db)
        return;
    // Autocommit is off exactly while a transaction is open, including one begun by a script and
    // not counted in m_nDepth.
    if (!sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_nDepth = 0;
}

sqlite3* CSession::Handle() const
{
    if (!m_db)
        throw CAppError(CAppError::kFail, QStringLiteral("Spojenie s databázou nie je otvorené."),
                        QStringLiteral("Session"));
    if (std::this_thread::get_id() != m_owner)
        throw CAppError(CAppError::kFail, QStringLiteral("Spojenie s databázou patrí inému vláknu programu."),
                        QStringLiteral("Session"));
    return m_db;
}

int CSession::BusyHandler(void* self, int count)
{
    auto* session = static_cast<CSession*>(self);
    const long long now = NowMs();
    // SQLite restarts `count` at 0 for each new lock wait, which starts the clock again. Returning
    // 0 gives up, and the waiting call then fails with SQLITE_BUSY.
    if (count == 0)
        session->m_busyStartMs = now;
    if (now - session->m_busyStartMs >= session->m_nBudgetMs)
        return 0;
    // Short sleeps catch a quick commit, longer ones spare the processor: four of 1 ms, six of 5
    // ms, then 20 ms each. The budget is checked before sleeping, so a wait can overrun it by one
    // sleep.
    sqlite3_sleep(count < 4 ? 1 : (count < 10 ? 5 : 20));
    return 1;
}

bool CSession::IsDamaged() const
{
    return m_db && CDataFileState::IsDamaged(m_strFileKey);
}

void CSession::RefuseWriteIfDamaged() const
{
    if (IsDamaged())
        throw CAppError(CAppError::kDbError, CDataFileState::DamagedText(), QStringLiteral("SQLite"));
}

void CSession::ExecSimple(const char* sql)
{
    sqlite3* db = Handle();
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        ThrowDbError(db, rc);
}

void CSession::ExecuteScript(const QString& sql)
{
    sqlite3* db = Handle();
    RefuseWriteIfDamaged();
    const QByteArray text = sql.toUtf8();
    m_nBudgetMs = StatementWaitMs();
    // The script may create or drop tables, so the cached answers of IsTable no longer hold.
    m_tables.clear();
    const int rc = sqlite3_exec(db, text.constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        try {
            // The error is raised before the rollback because a further statement on the
            // connection would replace SQLite's message. Inside a CTransaction (m_nDepth above 0)
            // the transaction is left to its guard.
            ThrowDbError(db, rc);
        } catch (...) {
            // A script that opened its own transaction leaves nothing half-done.
            if (!sqlite3_get_autocommit(db) && m_nDepth == 0)
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }
}

bool CSession::IsTable(const QString& name)
{
    const QString key = name.toLower();
    const auto it = m_tables.constFind(key);
    if (it != m_tables.constEnd())
        return it.value();
    sqlite3* db = Handle();
    QString bare = name;
    if (bare.startsWith(QLatin1Char('[')) && bare.endsWith(QLatin1Char(']')))
        bare = bare.mid(1, bare.size() - 2);
    sqlite3_stmt* stmt = nullptr;
    bool table = false;
    int rc = sqlite3_prepare_v2(db, "SELECT type FROM sqlite_schema WHERE name = ?1 COLLATE NOCASE", -1,
                                &stmt, nullptr);
    if (rc == SQLITE_OK) {
        const QByteArray n = bare.toUtf8();
        sqlite3_bind_text(stmt, 1, n.constData(), static_cast<int>(n.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW)
            table = qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "table") == 0;
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        ThrowDbError(db, rc);
    // Only names that were found are cached, a view as false; an unknown name is looked up again,
    // as it may be created later.
    if (rc == SQLITE_ROW)
        m_tables.insert(key, table);
    return table;
}
