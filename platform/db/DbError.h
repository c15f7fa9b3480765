#pragma once
#include <QString>

struct sqlite3;

// SQLite result codes as the layer's result codes: 0 success; SQLITE_BUSY and
// SQLITE_LOCKED (a lock held by another connection or process) as
// CAppError::kDbLocked; every other failure as CAppError::kDbError.
long DbResultFromSqlite(int rc);

// Raises CAppError for a failed SQLite call on `db`: the result code as
// above, SQLite's own message as the description. A damaged file is recorded
// as such (CDataFileState) and described in the user's words.
[[noreturn]] void ThrowDbError(sqlite3* db, int rc);
// The same with a description of the caller's (the translator's errors).
[[noreturn]] void ThrowDbError(long hr, const QString& description);

// SQLite's failure of the data file itself (full, unreadable, not to be
// opened) in the user's words, naming the file and the system's cause; empty
// for a failure of another kind. `path` names the file where `db` cannot
// (a file that could not be opened).
QString DbFileFailureText(sqlite3* db, int rc, const QString& path = QString());

// Whether an SQLite result code is a lock conflict.
bool IsLockConflict(int rc);

// Result codes of the rowset operations, tested as the system's callers do:
// 0 success, positive a success with a remark, negative a failure.
inline constexpr long S_OK = 0;
inline constexpr long S_FALSE = 1;
inline constexpr long DB_S_ENDOFROWSET = 0x00040EC6; // no further row
inline constexpr bool Succeeded(long hr)
{
    return hr >= 0;
}
inline constexpr bool Failed(long hr)
{
    return hr < 0;
}
