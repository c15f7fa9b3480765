#include "platform/db/Session.h"

#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/sys/AppError.h"

#include <QFileInfo>

#include <sqlite3.h>

#include <chrono>

namespace {

long long NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

CSession::~CSession()
{
    Close();
}

void CSession::Open(const CDataSource& source)
{
    if (!source.IsOpen())
        throw CAppError(CAppError::kFail, QStringLiteral("Súbor s údajmi nie je otvorený."),
                        QStringLiteral("Session"));
    Open(source.Path());
}

void CSession::Open(const QString& path)
{
    Close();
    m_strPath = QFileInfo(path).absoluteFilePath();
    m_db = CDataSource::OpenConnection(m_strPath, false);
    m_owner = std::this_thread::get_id();
    m_nDepth = 0;
    sqlite3_busy_handler(m_db, &CSession::BusyHandler, this);
}

void CSession::Close()
{
    if (!m_db)
        return;
    if (!sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_nDepth = 0;
}

sqlite3* CSession::Handle() const
{
    if (!m_db)
        throw CAppError(CAppError::kFail, QStringLiteral("Spojenie s databázou nie je otvorené."),
                        QStringLiteral("Session"));
    if (std::this_thread::get_id() != m_owner)
        throw CAppError(CAppError::kFail,
                        QStringLiteral("Spojenie s databázou patrí inému vláknu programu."),
                        QStringLiteral("Session"));
    return m_db;
}

int CSession::BusyHandler(void* self, int count)
{
    auto* session = static_cast<CSession*>(self);
    const long long now = NowMs();
    if (count == 0)
        session->m_busyStartMs = now;
    if (now - session->m_busyStartMs >= session->m_nBudgetMs)
        return 0;
    sqlite3_sleep(count < 4 ? 1 : (count < 10 ? 5 : 20));
    return 1;
}

void CSession::ExecSimple(const char* sql)
{
    sqlite3* db = Handle();
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        ThrowDbError(db, rc);
}

void CSession::ExecuteScript(const QString& sql)
{
    sqlite3* db = Handle();
    const QByteArray text = sql.toUtf8();
    m_nBudgetMs = kBusyTimeoutMs;
    const int rc = sqlite3_exec(db, text.constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        ThrowDbError(db, rc);
}
