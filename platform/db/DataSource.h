#pragma once
#include <QString>

struct sqlite3;

// The data file. Opening never creates a missing file: it opens without the
// create flag and runs a probe query, so a missing file, a file that is not a
// database and a file locked by another program all fail here. A new data
// file is made only through Create (the tool that makes a new office folder).
//
// Every connection the layer opens gets: the busy handling of its session, a
// rollback journal (journal_mode=DELETE; WAL needs all processes on one
// host), foreign keys ON, and the SLOVAK collation with the dialect's
// functions (RegisterSqlFunctions).
//
// Several accounts share an office: a new data file is made readable and
// writable by its owner and group and nobody else (kFileMode, whatever the
// umask); SQLite gives its journal the same mode.
class CDataSource
{
public:
    // How long any statement, the open included, waits for another
    // workstation's lock before it reports one (ms).
    static constexpr int kBusyTimeoutMs = 5000;
    // The mode of the files an office is made of (data file, lock file, ini).
    static constexpr unsigned kFileMode = 0660;
    // Files up to this size get SQLite's quick check at open (a damaged file
    // is refused before anything writes into it); larger ones are found out
    // by the first statement that meets the damage. The check reads about
    // 120 MB a second (a generated office of 100,000 clients: 345 MB, 2.9 s;
    // bench/datafile_open.cpp), so this limit adds at most about half a
    // second to the start.
    static constexpr long long kQuickCheckMaxBytes = 64LL * 1024 * 1024;

    // Opens an existing data file; raises CAppError (kNotFound: missing;
    // kDbLocked: held exclusively elsewhere; kAccessDenied: the file or its
    // folder is read-only for this user; kDbError: a damaged file, with
    // CDataFileState::DamagedText(), also one that is empty or no SQLite
    // file at all).
    void Open(const QString& path);
    // Makes a new, empty data file; raises CAppError when the file exists or
    // cannot be made. The schema is loaded afterwards through a session.
    void Create(const QString& path);
    void Close();
    bool IsOpen() const { return m_bOpen; }
    // Absolute path of the data file.
    const QString& Path() const { return m_strPath; }

    // One connection on the file, configured as above. `create`: make the
    // file first (it must not exist). The caller owns the handle
    // (sqlite3_close_v2). Raises CAppError.
    static sqlite3* OpenConnection(const QString& path, bool create, int busyTimeoutMs = kBusyTimeoutMs);

private:
    QString m_strPath;
    bool m_bOpen = false;
};
