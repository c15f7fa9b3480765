#include "platform/db/DataSource.h"

#include "platform/db/DbError.h"
#include "platform/db/SqlFunctions.h"
#include "platform/sys/AppError.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

void ExecPragma(sqlite3* db, const char* sql)
{
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
        if (rc == SQLITE_DONE)
            rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_OK)
        ThrowDbError(db, rc);
}

} // namespace

sqlite3* CDataSource::OpenConnection(const QString& path, bool create, int busyTimeoutMs)
{
    const QByteArray name = QFile::encodeName(path);
    if (create) {
        // O_EXCL: never take over a file that appeared meanwhile.
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0)
            throw CAppError(errno == EEXIST ? CAppError::kAccessDenied : CAppError::kFail,
                            QStringLiteral("Súbor s údajmi \"%1\" sa nepodarilo vytvoriť: %2")
                                .arg(QFileInfo(path).fileName(), QString::fromLocal8Bit(strerror(errno))),
                            QStringLiteral("DataSource"));
        ::close(fd);
    } else if (!QFileInfo(path).isFile()) {
        throw CAppError(CAppError::kNotFound,
                        QStringLiteral("Súbor s údajmi \"%1\" neexistuje.").arg(QFileInfo(path).fileName()),
                        QStringLiteral("DataSource"));
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString text = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        throw CAppError(rc == SQLITE_CANTOPEN ? CAppError::kNotFound : CAppError::kDbError, text,
                        QStringLiteral("DataSource"));
    }
    try {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, busyTimeoutMs);
        rc = RegisterSqlFunctions(db);
        if (rc != SQLITE_OK)
            ThrowDbError(db, rc);
        // The probe: reading the schema fails on a file that is no database or is locked.
        ExecPragma(db, "SELECT count(*) FROM sqlite_schema");
        ExecPragma(db, "PRAGMA journal_mode=DELETE");
        ExecPragma(db, "PRAGMA foreign_keys=ON");
    } catch (...) {
        sqlite3_close_v2(db);
        throw;
    }
    return db;
}

void CDataSource::Open(const QString& path)
{
    Close();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    sqlite3* db = OpenConnection(absolute, false);
    // An empty file opens as an empty database: that is no data file either.
    sqlite3_stmt* stmt = nullptr;
    int tables = 0;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_schema", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        tables = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    sqlite3_close_v2(db);
    if (tables == 0)
        throw CAppError(CAppError::kDbError,
                        QStringLiteral("Súbor \"%1\" nie je súbor s údajmi.").arg(QFileInfo(path).fileName()),
                        QStringLiteral("DataSource"));
    m_strPath = absolute;
    m_bOpen = true;
}

void CDataSource::Create(const QString& path)
{
    Close();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    sqlite3_close_v2(OpenConnection(absolute, true));
    m_strPath = absolute;
    m_bOpen = true;
}

void CDataSource::Close()
{
    m_bOpen = false;
    m_strPath.clear();
}
