#pragma once
#include <QString>

struct sqlite3;

// SQLite result codes as the layer's result codes: 0 success; SQLITE_BUSY and
// SQLITE_LOCKED (a lock held by another connection or process) as
// CAppError::kDbLocked; every other failure as CAppError::kDbError.
long DbResultFromSqlite(int rc);

// Raises CAppError for a failed SQLite call on `db`: the result code as
// above, SQLite's own message as the description.
[[noreturn]] void ThrowDbError(sqlite3* db, int rc);
// The same with a description of the caller's (the translator's errors).
[[noreturn]] void ThrowDbError(long hr, const QString& description);

// Whether an SQLite result code is a lock conflict.
bool IsLockConflict(int rc);
