#include "platform/db/DataSource.h"

#include "platform/db/DataFileState.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlFunctions.h"
#include "platform/sys/AppError.h"
#include "platform/sys/OfficeFile.h"
#include "platform/sys/SystemCause.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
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

CAppError ReadOnly(const QString& text)
{
    return CAppError(CAppError::kAccessDenied, text, QStringLiteral("DataSource"));
}

[[noreturn]] void Damaged(const QString& key)
{
    CDataFileState::MarkDamaged(key);
    throw CAppError(CAppError::kDbError, CDataFileState::DamagedText(), QStringLiteral("DataSource"));
}

// What the open refuses before anything reads or writes the file: a damaged
// one, and one this user cannot write (SQLite would open it read-only without
// a word, and every save would fail).
void CheckDataFile(sqlite3* db, const QString& absolute, const QString& name)
{
    // An empty file opens as an empty database: no data file is ever empty,
    // so it is a damaged one (cut to nothing), and no schema is made in it.
    const QString key = CDataFileState::KeyOf(absolute);
    sqlite3_stmt* stmt = nullptr;
    int tables = 0;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_schema", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        tables = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    if (tables == 0)
        Damaged(key);

    const QFileInfo info(absolute);
    if (sqlite3_db_readonly(db, "main") == 1 || ::access(QFile::encodeName(absolute).constData(), W_OK) != 0)
        throw ReadOnly(
            QStringLiteral("Súbor s údajmi \"%1\" je pre tohto používateľa iba na čítanie, program "
                           "by doň nemohol nič uložiť. Požiadajte správcu, aby vám k súboru dal "
                           "právo zápisu.")
                .arg(name));
    // The journal is made beside the data file at every write.
    if (::access(QFile::encodeName(info.absolutePath()).constData(), W_OK | X_OK) != 0)
        throw ReadOnly(QStringLiteral("Priečinok kancelárie \"%1\" je pre tohto používateľa iba na čítanie, "
                                      "program by do súboru s údajmi nemohol nič uložiť. Požiadajte správcu, "
                                      "aby vám k priečinku dal právo zápisu.")
                           .arg(info.absolutePath()));

    if (info.size() > CDataSource::kQuickCheckMaxBytes)
        return;
    QString result;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW)
            result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        ThrowDbError(db, rc); // a damaged file is recorded there
    if (result != QLatin1String("ok"))
        Damaged(key);
    CDataFileState::Forget(key);
}

} // namespace

static_assert(CDataSource::kFileMode == kOfficeFileMode, "the data file is an office file like any other");

sqlite3* CDataSource::OpenConnection(const QString& path, bool create, int busyTimeoutMs)
{
    const QByteArray name = QFile::encodeName(path);
    if (create) {
        // O_EXCL: never take over a file that appeared meanwhile.
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kFileMode);
        if (fd < 0)
            throw CAppError(errno == EEXIST ? CAppError::kAccessDenied : CAppError::kFail,
                            QStringLiteral("Súbor s údajmi \"%1\" sa nepodarilo vytvoriť: %2")
                                .arg(QFileInfo(path).fileName(), SystemCauseText(errno)),
                            QStringLiteral("DataSource"));
        // The umask would take the group's write right: the other accounts of the office need it.
        ShareOfficeFile(fd, path);
        ::close(fd);
    } else if (!QFileInfo(path).isFile()) {
        throw CAppError(CAppError::kNotFound,
                        QStringLiteral("Súbor s údajmi \"%1\" neexistuje.").arg(QFileInfo(path).fileName()),
                        QStringLiteral("DataSource"));
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        QString text = DbFileFailureText(db, rc, path);
        if (text.isEmpty())
            text = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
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
        // A list of a large office reads the same index and table pages at
        // every window and count: 64 MiB of page cache per connection keeps
        // them (SQLite's default is 2 MiB). No memory map: measured side by
        // side (bench_all_lists), a map alone gained nothing over the cache
        // and a map beside it cut some times by up to a third without
        // changing any list's ratio to the client list, while a read error
        // of a mapped page (a failing disk, a network folder) would end the
        // program instead of reaching the error box.
        ExecPragma(db, "PRAGMA cache_size=-65536");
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
    try {
        CheckDataFile(db, absolute, QFileInfo(path).fileName());
    } catch (...) {
        sqlite3_close_v2(db);
        throw;
    }
    sqlite3_close_v2(db);
    m_strPath = absolute;
    m_bOpen = true;
}

void CDataSource::Create(const QString& path)
{
    Close();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    sqlite3_close_v2(OpenConnection(absolute, true));
    CDataFileState::Forget(CDataFileState::KeyOf(absolute));
    m_strPath = absolute;
    m_bOpen = true;
}

void CDataSource::Close()
{
    m_bOpen = false;
    m_strPath.clear();
}
