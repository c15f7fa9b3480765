#include "core/SchemaMigration.h"

#include "platform/db/DbError.h"
#include "platform/db/Session.h"
#include "platform/db/SlovakCollation.h"
#include "platform/sys/AppError.h"

#include <QFile>

#include <sqlite3.h>

#include <array>

namespace {

// Version 1 is schema.sql itself. A later change appends a step here (and
// grows the array), e.g. {2, "ALTER TABLE Partner ADD COLUMN X TEXT COLLATE
// SLOVAK;"}; CurrentVersion follows the last step.
constexpr int kBaseVersion = 1;
constexpr std::array<SchemaStep, 0> kSteps{};

std::span<const SchemaStep> ShippedSteps()
{
    return std::span<const SchemaStep>(kSteps.data(), kSteps.size());
}

const QString kSource = QStringLiteral("SchemaMigration");

QString ReadResource(const QString& name)
{
    QFile file(QStringLiteral(":/office/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw CAppError(CAppError::kNotFound,
                        QStringLiteral("Súbor \"%1\" chýba v programe.").arg(name), kSource);
    return QString::fromUtf8(file.readAll());
}

// One value of the version row; 0 when the table or the row is missing.
int ReadVersionColumn(CSession& session, const char* column)
{
    sqlite3* db = session.Handle();
    const QByteArray sql = QByteArray("SELECT ") + column + " FROM SchemaVersion WHERE ID = 1";
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        // A file without the table is no data file of this program.
        if (rc == SQLITE_ERROR)
            return 0;
        ThrowDbError(db, rc);
    }
    int value = 0;
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
        value = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        ThrowDbError(db, rc);
    return value;
}

// A write transaction for the duration of one step: BEGIN IMMEDIATE takes
// the write lock at once, so two workstations cannot run the same step.
class CWriteTransaction
{
public:
    explicit CWriteTransaction(CSession& session) : m_session(session)
    {
        m_session.ExecuteScript(QStringLiteral("BEGIN IMMEDIATE"));
    }
    ~CWriteTransaction()
    {
        if (!m_bDone)
            sqlite3_exec(m_session.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    CWriteTransaction(const CWriteTransaction&) = delete;
    CWriteTransaction& operator=(const CWriteTransaction&) = delete;

    void Commit()
    {
        m_session.ExecuteScript(QStringLiteral("COMMIT"));
        m_bDone = true;
    }

private:
    CSession& m_session;
    bool m_bDone = false;
};

void WriteVersionRow(CSession& session, int version, int collationVersion)
{
    session.ExecuteScript(QStringLiteral("UPDATE SchemaVersion SET Version = %1, CollationVersion = %2 WHERE ID = 1")
                              .arg(version)
                              .arg(collationVersion));
}

} // namespace

int CSchemaMigration::CurrentVersion()
{
    const auto steps = ShippedSteps();
    return steps.empty() ? kBaseVersion : steps.back().nVersion;
}

QString CSchemaMigration::SchemaScript()
{
    return ReadResource(QStringLiteral("schema.sql"));
}

QString CSchemaMigration::SeedScript()
{
    return ReadResource(QStringLiteral("seed.sql"));
}

void CSchemaMigration::CreateSchema(CSession& session)
{
    const QString schema = SchemaScript();
    const QString seed = SeedScript();
    CWriteTransaction transaction(session);
    session.ExecuteScript(schema);
    session.ExecuteScript(seed);
    // schema.sql is version 1; the shipped steps bring a new file to the
    // current version exactly as they bring an old one.
    session.ExecuteScript(QStringLiteral("INSERT INTO SchemaVersion (ID, Version, CollationVersion) VALUES (1, %1, %2)")
                              .arg(kBaseVersion)
                              .arg(kSlovakCollationVersion));
    for (const SchemaStep& step : ShippedSteps()) {
        session.ExecuteScript(QString::fromUtf8(step.pszSql));
        WriteVersionRow(session, step.nVersion, kSlovakCollationVersion);
    }
    transaction.Commit();
}

int CSchemaMigration::FileVersion(CSession& session)
{
    return ReadVersionColumn(session, "Version");
}

int CSchemaMigration::FileCollationVersion(CSession& session)
{
    return ReadVersionColumn(session, "CollationVersion");
}

void CSchemaMigration::Migrate(CSession& session)
{
    Migrate(session, ShippedSteps(), CurrentVersion(), kSlovakCollationVersion);
}

void CSchemaMigration::Migrate(CSession& session, std::span<const SchemaStep> steps, int targetVersion,
                               int collationVersion)
{
    const int version = FileVersion(session);
    if (version <= 0)
        throw CAppError(CAppError::kDbError,
                        QStringLiteral("Súbor s údajmi nemá záznam o verzii (nie je to súbor s údajmi Vestoria)."),
                        kSource);
    if (version > targetVersion)
        throw CAppError(CAppError::kDbError,
                        QStringLiteral("Súbor s údajmi je z novšej verzie programu (verzia údajov %1, "
                                       "program pozná verziu %2). Použite novšiu verziu programu.")
                            .arg(version)
                            .arg(targetVersion),
                        kSource);

    for (const SchemaStep& step : steps) {
        if (step.nVersion <= version || step.nVersion > targetVersion)
            continue;
        CWriteTransaction transaction(session);
        // Another workstation may have run this step while we waited.
        if (FileVersion(session) >= step.nVersion)
            continue;
        try {
            session.ExecuteScript(QString::fromUtf8(step.pszSql));
        } catch (const CAppError& e) {
            throw CAppError(e.Result(),
                            QStringLiteral("Úprava súboru s údajmi na verziu %1 sa nepodarila: %2")
                                .arg(step.nVersion)
                                .arg(e.Description()),
                            kSource);
        }
        session.ExecuteScript(
            QStringLiteral("UPDATE SchemaVersion SET Version = %1 WHERE ID = 1").arg(step.nVersion));
        transaction.Commit();
    }

    if (FileCollationVersion(session) != collationVersion) {
        CWriteTransaction transaction(session);
        if (FileCollationVersion(session) != collationVersion) {
            // Indexes on text were ordered by the old rules: rebuild them all.
            session.ExecuteScript(QStringLiteral("REINDEX SLOVAK"));
            session.ExecuteScript(
                QStringLiteral("UPDATE SchemaVersion SET CollationVersion = %1 WHERE ID = 1").arg(collationVersion));
        }
        transaction.Commit();
    }
}
