#pragma once
#include <QString>
#include <QVariant>

class CSession;
struct sqlite3_stmt;

// One statement on a session, with bound parameters ('?' in order, from 1).
// Exactly one statement is prepared: text after it is an error, so a value
// read from the data file (a stored search condition) can never smuggle in a
// second statement. Statements in the system's dialect are translated first
// (JetSql.h). Every failure raises CAppError: kDbLocked for a lock held by
// another connection or process, kDbError with SQLite's message otherwise.
//
// While Step() returns rows the statement holds a read lock that blocks every
// other workstation's commit: read what is needed and Reset() (or let the
// command go) at once; never keep a command stepping across a dialog.
class CCommand
{
public:
    enum Flags : unsigned {
        kNone = 0,
        // The statement must not change the data file (list queries: their
        // stored search conditions are pasted in). A writing statement raises.
        kReadOnly = 1,
        // The text is SQLite already (statements the layer builds itself).
        kNative = 2,
    };

    explicit CCommand(CSession& session);
    ~CCommand();
    CCommand(const CCommand&) = delete;
    CCommand& operator=(const CCommand&) = delete;

    void Prepare(const QString& sql, unsigned flags = kNone);
    // Binds parameter `index` (1-based). A null QVariant is NULL; bool is -1/0;
    // QDate and QDateTime are OLE day numbers; texts are UTF-8.
    void Bind(int index, const QVariant& value);
    int ParameterCount() const;
    // Index of a named parameter (":name"), 0 when there is none.
    int ParameterIndex(const char* name) const;

    // Next row: true when there is one.
    bool Step();
    // Runs the statement to its end; returns the rows it changed.
    long Execute();
    // Ends the reading and keeps the prepared statement for another run.
    void Reset();
    void Close();
    bool IsPrepared() const { return m_stmt != nullptr; }
    bool IsReadOnly() const;

    int ColumnCount() const;
    QString ColumnName(int col) const;
    // Table and column a result column comes from (empty for an expression).
    QString OriginTable(int col) const;
    QString OriginColumn(int col) const;
    // 0-based; NULL is a null QVariant, integers qint64, reals double, texts QString.
    QVariant Value(int col) const;
    bool IsNull(int col) const;

    // The statement as SQLite got it.
    const QString& Sql() const { return m_strSql; }
    sqlite3_stmt* Handle() const { return m_stmt; }
    CSession& Session() const { return m_session; }

private:
    [[noreturn]] void Fail(int rc);

    CSession& m_session;
    sqlite3_stmt* m_stmt = nullptr;
    QString m_strSql;
};
