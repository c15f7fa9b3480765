/*
 * Compiles and runs one SQL statement on the session's SQLite connection. Prepare translates and
 * checks the text, Bind fills the parameters, and Step or Execute runs the statement; after a Step
 * that returned true the column methods read the current row. Reset makes the statement ready for
 * another run, while Close gives it up. The lock wait is set from the session's statement budget
 * before compiling and before each step, and SQLite errors leave as exceptions through
 * ThrowDbError.
 */
#include "platform/db/Command.h"

#include "platform/db/DbError.h"
#include "platform/db/JetSql.h"
#include "platform/db/OleDate.h"
#include "platform/db/Session.h"
#include "platform/sys/AppError.h"

#include <sqlite3.h>

// Only a reference is kept, so the session must outlive the command.
CCommand::CCommand(CSession& session) : m_session(session)
{
}

CCommand::~CCommand()
{
    Close();
}

void CCommand::Close()
{
    if (m_stmt) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
}

void CCommand::Fail(int rc)
{
    sqlite3* db = m_session.Handle();
    // Ends the failed run, so the statement holds no lock while the exception travels; it stays
    // prepared for another try.
    if (m_stmt)
        sqlite3_reset(m_stmt);
    ThrowDbError(db, rc);
}

void CCommand::Prepare(const QString& sql, unsigned flags)
{
    Close();
    sqlite3* db = m_session.Handle();
    m_strSql = (flags & kNative) ? sql : TranslateJetSql(sql);
    const QByteArray text = m_strSql.toUtf8();
    const char* tail = nullptr;
    // Compiling may have to read the schema from the file, so it can meet a lock as well.
    m_session.SetBusyBudget(m_session.StatementBudgetMs());
    const int rc = sqlite3_prepare_v2(db, text.constData(), static_cast<int>(text.size()), &m_stmt, &tail);
    if (rc != SQLITE_OK) {
        Close();
        ThrowDbError(db, rc);
    }
    // For a text that is empty or holds only a comment SQLite reports success but gives no
    // statement.
    if (!m_stmt)
        ThrowDbError(CAppError::kDbError, QStringLiteral("Príkaz SQL je prázdny."));
    // The tail is what follows the first statement. Blanks and semicolons may remain, so "SELECT
    // 1; " passes, while "SELECT 1; SELECT 2" stops at the second S. A comment after the semicolon
    // is refused too.
    for (const char* p = tail; p && *p; ++p) {
        if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n' && *p != ';') {
            Close();
            ThrowDbError(CAppError::kDbError, QStringLiteral("Text obsahuje viac ako jeden príkaz SQL."));
        }
    }
    // Checked on the compiled statement before any step, so a refused statement has changed
    // nothing.
    if ((flags & kReadOnly) && !IsReadOnly()) {
        Close();
        ThrowDbError(CAppError::kDbError, QStringLiteral("Dotaz nesmie meniť údaje."));
    }
}

bool CCommand::IsReadOnly() const
{
    // Transaction control counts as read-only for SQLite; not for a query.
    return m_stmt && sqlite3_stmt_readonly(m_stmt) && sqlite3_column_count(m_stmt) > 0;
}

// Call it before the first Step or after a Reset: SQLite refuses to bind to a statement that is in
// the middle of a run.
void CCommand::Bind(int index, const QVariant& value)
{
    if (!m_stmt)
        ThrowDbError(CAppError::kFail, QStringLiteral("Príkaz SQL nie je pripravený."));
    int rc;
    if (value.isNull() || !value.isValid()) {
        rc = sqlite3_bind_null(m_stmt, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
            // True is -1, the same value a Bool column of a record holds, so comparisons in SQL
            // match.
            rc = sqlite3_bind_int(m_stmt, index, value.toBool() ? -1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::UChar:
        case QMetaType::Char:
        case QMetaType::SChar:
            rc = sqlite3_bind_int64(m_stmt, index, value.toLongLong());
            break;
        case QMetaType::ULong:
        case QMetaType::ULongLong:
            // SQLite integers are signed 64-bit, so values above 9223372036854775807 arrive as
            // negative numbers.
            rc = sqlite3_bind_int64(m_stmt, index, static_cast<sqlite3_int64>(value.toULongLong()));
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(m_stmt, index, value.toDouble());
            break;
        case QMetaType::QDate:
            rc = sqlite3_bind_double(m_stmt, index, OleFromDate(value.toDate()));
            break;
        case QMetaType::QDateTime:
            rc = sqlite3_bind_double(m_stmt, index, OleFromDateTime(value.toDateTime()));
            break;
        case QMetaType::QByteArray: {
            const QByteArray b = value.toByteArray();
            // SQLITE_TRANSIENT makes SQLite take its own copy; the local array is gone before the
            // statement runs.
            rc = sqlite3_bind_blob64(m_stmt, index, b.constData(), static_cast<sqlite3_uint64>(b.size()),
                                     SQLITE_TRANSIENT);
            break;
        }
        // Other types are bound as their text; one that QVariant cannot turn into text becomes an
        // empty text, not NULL.
        default: {
            const QByteArray t = value.toString().toUtf8();
            rc = sqlite3_bind_text64(m_stmt, index, t.constData(), static_cast<sqlite3_uint64>(t.size()),
                                     SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        }
    }
    if (rc != SQLITE_OK)
        Fail(rc);
}

int CCommand::ParameterCount() const
{
    return m_stmt ? sqlite3_bind_parameter_count(m_stmt) : 0;
}

int CCommand::ParameterIndex(const char* name) const
{
    return m_stmt ? sqlite3_bind_parameter_index(m_stmt, name) : 0;
}

bool CCommand::Step()
{
    if (!m_stmt)
        ThrowDbError(CAppError::kFail, QStringLiteral("Príkaz SQL nie je pripravený."));
    m_session.Handle(); // the owning thread only
    // Asked before each step of a writing statement; reading statements skip this check.
    if (!sqlite3_stmt_readonly(m_stmt))
        m_session.RefuseWriteIfDamaged();
    // A plain save waits for other workstations as long as every statement does.
    m_session.SetBusyBudget(m_session.StatementBudgetMs());
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    Fail(rc);
}

long CCommand::Execute()
{
    while (Step()) {
    }
    // SQLite counts the rows of the connection's last finished INSERT, UPDATE or DELETE; other
    // statements, such as a SELECT, leave the earlier number in place.
    const long changes = sqlite3_changes(m_session.Handle());
    Reset();
    return changes;
}

void CCommand::Reset()
{
    // The bound values survive a reset, so the next run uses them again unless they are bound
    // anew.
    if (m_stmt)
        sqlite3_reset(m_stmt);
}

int CCommand::ColumnCount() const
{
    return m_stmt ? sqlite3_column_count(m_stmt) : 0;
}

QString CCommand::ColumnName(int col) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, col));
}

QString CCommand::OriginTable(int col) const
{
    // SQLite offers the origin names only when built with SQLITE_ENABLE_COLUMN_METADATA. For an
    // expression it returns a null pointer, which becomes an empty QString.
    return QString::fromUtf8(sqlite3_column_table_name(m_stmt, col));
}

QString CCommand::OriginColumn(int col) const
{
    return QString::fromUtf8(sqlite3_column_origin_name(m_stmt, col));
}

bool CCommand::IsNull(int col) const
{
    return sqlite3_column_type(m_stmt, col) == SQLITE_NULL;
}

// The case follows the type of the value in the current row, not the declared column type, so one
// column can give qint64 in one row and double in the next. Texts and blobs are copied and stay
// valid after the next Step.
QVariant CCommand::Value(int col) const
{
    switch (sqlite3_column_type(m_stmt, col)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qint64>(sqlite3_column_int64(m_stmt, col)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, col));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, col)),
                                          sqlite3_column_bytes(m_stmt, col)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(m_stmt, col)),
                                   sqlite3_column_bytes(m_stmt, col)));
    default:
        return QVariant();
    }
}
