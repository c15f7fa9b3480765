#include "platform/db/DbError.h"

#include "platform/db/DataFileState.h"
#include "platform/sys/AppError.h"

#include <sqlite3.h>

bool IsLockConflict(int rc)
{
    const int primary = rc & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

long DbResultFromSqlite(int rc)
{
    if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW)
        return 0;
    return IsLockConflict(rc) ? CAppError::kDbLocked : CAppError::kDbError;
}

void ThrowDbError(sqlite3* db, int rc)
{
    QString text = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
    if (text.isEmpty() || text == QLatin1String("not an error"))
        text = QString::fromUtf8(sqlite3_errstr(rc));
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
