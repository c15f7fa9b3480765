#pragma once
#include <QHash>
#include <QString>

#include "platform/db/DataSource.h"

#include <thread>

struct sqlite3;

// One connection on the data file. The document has one session; a second
// session is opened by whoever needs its own (new-case numbering), and every
// worker thread opens its own: a session is used only by the thread that
// opened it (any other thread gets CAppError::kFail).
//
// Locks: in rollback-journal mode a writer needs every reader gone at commit,
// so the layer keeps no statement open between calls. Every wait for another
// workstation's lock (the open, a read, a save, a transaction) lasts up to
// StatementWaitMs() (kBusyTimeoutMs) before CAppError::kDbLocked; only a transaction whose caller
// turns the conflict into the retry question gives up after kLockTimeoutMs
// (CTransaction with LockWait::Brief).
//
// A damaged data file (CDataFileState) gets no more writes from any session:
// they raise CAppError::kDbError with the damage message.
class CSession
{
public:
    static constexpr int kBusyTimeoutMs = CDataSource::kBusyTimeoutMs;
    static constexpr int kLockTimeoutMs = 300;

    CSession() = default;
    ~CSession();
    CSession(const CSession&) = delete;
    CSession& operator=(const CSession&) = delete;

    // Opens a connection on an open data source (never creates the file).
    // Raises CAppError (see CDataSource::Open).
    void Open(const CDataSource& source);
    void Open(const QString& path);
    // Closes the connection; an open transaction is rolled back.
    void Close();
    bool IsOpen() const { return m_db != nullptr; }
    const QString& Path() const { return m_strPath; }

    // The connection, for the layer's commands. Raises CAppError when the
    // session is closed or belongs to another thread.
    sqlite3* Handle() const;

    // Runs a trusted script of several statements (the schema of a new data
    // file, shipped with the program). Never for text read from the data file
    // or typed by a user: use CCommand, one statement per prepare.
    void ExecuteScript(const QString& sql);

    // Nesting depth of CTransaction guards (0 = none open).
    int TransactionDepth() const { return m_nDepth; }

    // Whether `name` is a table (not a view) of the data file; cached.
    bool IsTable(const QString& name);

    // How long the next lock wait may take (ms); the layer sets it per statement.
    void SetBusyBudget(int ms) { m_nBudgetMs = ms; }
    // How long a statement or transaction waits for another workstation's
    // lock: kBusyTimeoutMs, unless a test that holds the data file from a
    // second connection set it shorter (0 restores it). Every session.
    static int StatementWaitMs();
    static void SetStatementWaitMs(int ms);
    // How long this session's next statement waits: StatementWaitMs(), or
    // briefly (kLockTimeoutMs at most) while a CBriefWaits lives.
    int StatementBudgetMs() const;

    // While it lives, the session's statements wait for another
    // workstation's lock only briefly: a caller that tries again later on its
    // own (a look-up given up for now) hears of the lock at once.
    class CBriefWaits
    {
    public:
        explicit CBriefWaits(CSession& session) : m_session(session) { ++m_session.m_nBriefWaits; }
        ~CBriefWaits() { --m_session.m_nBriefWaits; }
        CBriefWaits(const CBriefWaits&) = delete;
        CBriefWaits& operator=(const CBriefWaits&) = delete;

    private:
        CSession& m_session;
    };

    // Whether this run found the data file damaged (by any session).
    bool IsDamaged() const;
    // Raises the damage error when the file is damaged: every write asks first.
    void RefuseWriteIfDamaged() const;

private:
    friend class CTransaction;
    static int BusyHandler(void* self, int count);
    void ExecSimple(const char* sql);

    sqlite3* m_db = nullptr;
    QString m_strPath;
    QString m_strFileKey; // CDataFileState's key of the file
    std::thread::id m_owner;
    int m_nDepth = 0;
    int m_nBudgetMs = kBusyTimeoutMs;
    int m_nBriefWaits = 0;
    long long m_busyStartMs = 0;
    QHash<QString, bool> m_tables;
};
