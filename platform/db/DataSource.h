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
class CDataSource
{
public:
    // Opens an existing data file; raises CAppError (kNotFound: missing;
    // kDbLocked: held exclusively elsewhere; kDbError: not a data file).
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
    static sqlite3* OpenConnection(const QString& path, bool create, int busyTimeoutMs = 3000);

private:
    QString m_strPath;
    bool m_bOpen = false;
};
