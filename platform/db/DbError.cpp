/*
 * Turns SQLite result codes into the layer's CAppError. A failing caller hands its code to
 * ThrowDbError, which builds the description in steps, later ones replacing or wrapping earlier
 * ones, and throws. Damage also marks the file in CDataFileState before the throw, so the state is
 * set by the time a handler runs.
 */
#include "platform/db/DbError.h"

#include "platform/db/DataFileState.h"
#include "platform/sys/AppError.h"
#include "platform/sys/SystemCause.h"

#include <QFileInfo>
#include <cerrno>
#include <sqlite3.h>

bool IsLockConflict(int rc)
{
    // The low byte is the primary code, so extended codes match too: SQLITE_BUSY_SNAPSHOT is 517,
    // and 517 & 0xFF is 5, SQLITE_BUSY.
    const int primary = rc & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

long DbResultFromSqlite(int rc)
{
    if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW)
        return 0;
    return IsLockConflict(rc) ? CAppError::kDbLocked : CAppError::kDbError;
}

// SQLite says these in English.
QString DbFileFailureText(sqlite3* db, int rc, const QString& path)
{
    static const struct
    {
        int code;
        const char* failed; // what could not be done with the file
        int cause;          // the system's cause when SQLite names none
        bool systemKnows;   // SQLite keeps the system's own cause
    } kFailures[] = {
        {.code = SQLITE_FULL, .failed = "zapísať", .cause = ENOSPC, .systemKnows = false},
        {.code = SQLITE_IOERR, .failed = "prečítať alebo zapísať", .cause = EIO, .systemKnows = true},
        {.code = SQLITE_READONLY, .failed = "zapísať", .cause = EACCES, .systemKnows = false},
        {.code = SQLITE_CANTOPEN, .failed = "otvoriť", .cause = ENOENT, .systemKnows = true},
        {.code = SQLITE_PERM, .failed = "použiť", .cause = EACCES, .systemKnows = true},
        {.code = SQLITE_NOLFS, .failed = "zapísať", .cause = EFBIG, .systemKnows = false},
        {.code = SQLITE_NOMEM, .failed = "spracovať", .cause = ENOMEM, .systemKnows = false},
    };
    const int primary = rc & 0xFF;
    for (const auto& f : kFailures) {
        if (f.code != primary)
            continue;
        // SQLite's saved errno counts only for rows that allow it; 0 means none was recorded, and
        // the row's own cause is used.
        const int system = db && f.systemKnows ? sqlite3_system_errno(db) : 0;
        // The name is empty for an in-memory or temporary database, so `path` steps in there as
        // well as without a handle.
        const char* opened = db ? sqlite3_db_filename(db, "main") : nullptr;
        const QString file = opened && *opened ? QString::fromUtf8(opened) : path;
        const QString name =
            file.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(QFileInfo(file).fileName());
        // One arg() call fills all three places in a single pass, so a "%2" inside a file name
        // stays as it is.
        return QStringLiteral("Súbor s údajmi%1 sa nepodarilo %2: %3.")
            .arg(name, QString::fromUtf8(f.failed), SystemCauseText(system > 0 ? system : f.cause));
    }
    return QString();
}

void ThrowDbError(sqlite3* db, int rc)
{
    QString text = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
    // The handle holds no error when `rc` did not come from its latest call; the code's generic
    // text is used then.
    if (text.isEmpty() || text == QLatin1String("not an error"))
        text = QString::fromUtf8(sqlite3_errstr(rc));
    if (const QString failure = DbFileFailureText(db, rc); !failure.isEmpty())
        text = failure;
    // Wraps the text so far, keeping SQLite's wording in the brackets.
    if (IsLockConflict(rc))
        text = QStringLiteral("Údaje práve zapisuje iná stanica (%1).").arg(text);
    if (CDataFileState::IsDamageCode(rc)) {
        // From now on the layer writes nothing more into this file.
        CDataFileState::MarkDamaged(CDataFileState::KeyOf(db));
        text = CDataFileState::DamagedText();
    }
    throw CAppError(DbResultFromSqlite(rc), text, QStringLiteral("SQLite"));
}

void ThrowDbError(long hr, const QString& description)
{
    throw CAppError(hr, description, QStringLiteral("SQLite"));
}
