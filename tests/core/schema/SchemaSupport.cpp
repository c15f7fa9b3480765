/*
 * Sends SQL text exactly as given to a session's raw SQLite handle, so that tests can compare
 * plain numbers, lists and error texts. Scalar, Column and PrepareError each prepare and finalize
 * a statement of their own, while Objects and ColumnsOf only build a query and leave the reading
 * to Column. Statements must therefore be in SQLite's own SQL, with no parameters that need a
 * value.
 */
#include "tests/core/schema/SchemaSupport.h"

#include "platform/db/Session.h"
#include "tests/support/office/OfficeFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace SchemaTest {

void CreateDataFile(const QString& path)
{
    COfficeFixture::CreateDataFile(path);
}

long long Scalar(CSession& session, const QString& sql)
{
    sqlite3* db = session.Handle();
    sqlite3_stmt* stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    EXPECT_EQ(sqlite3_prepare_v2(db, text.constData(), -1, &stmt, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db) << " :: " << text.constData();
    long long value = 0;
    // A failed EXPECT_EQ does not end the function, and a failed prepare leaves stmt null, hence
    // the check before stepping.
    if (stmt && sqlite3_step(stmt) == SQLITE_ROW)
        value = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return value;
}

QStringList Column(CSession& session, const QString& sql)
{
    sqlite3* db = session.Handle();
    sqlite3_stmt* stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    EXPECT_EQ(sqlite3_prepare_v2(db, text.constData(), -1, &stmt, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db) << " :: " << text.constData();
    QStringList out;
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        out << (value ? QString::fromUtf8(value) : QStringLiteral("<null>"));
    }
    sqlite3_finalize(stmt);
    return out;
}

QString PrepareError(CSession& session, const QString& sql)
{
    sqlite3* db = session.Handle();
    sqlite3_stmt* stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(db, text.constData(), -1, &stmt, nullptr);
    // Finalizing the null statement of a failed prepare does nothing, so the message read below is
    // still that of the prepare.
    sqlite3_finalize(stmt);
    return rc == SQLITE_OK ? QString() : QString::fromUtf8(sqlite3_errmsg(db));
}

QStringList Objects(CSession& session, const char* type)
{
    return Column(session,
                  QStringLiteral("SELECT name FROM sqlite_schema WHERE type = '%1' AND name NOT LIKE "
                                 "'sqlite_%' ORDER BY name")
                      .arg(QString::fromLatin1(type)));
}

QStringList ColumnsOf(CSession& session, const QString& table)
{
    // A table that does not exist gives an empty list here, not an error.
    return Column(session,
                  QStringLiteral("SELECT name FROM pragma_table_info('%1') ORDER BY cid").arg(table));
}

QString ToolPath(const char* name)
{
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral("../tools/") + QString::fromLatin1(name));
}

} // namespace SchemaTest
