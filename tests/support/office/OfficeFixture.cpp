/*
 * Gives each test a fresh data file in a temporary office and, on request, a document on it. SetUp
 * creates the schema and runs the fixture's script. A test then calls OpenDocument or
 * AttachDocument before Exec or Scalar, which go through m_doc unless Session() is overridden.
 * TearDown drops the document while the folder still exists; the folder goes with the fixture
 * object.
 */
#include "tests/support/office/OfficeFixture.h"

#include "core/RowReferenceChecks.h"
#include "core/SchemaMigration.h"
#include "core/SubsystemRegistry.h"
#include "core/Utilities.h"
#include "platform/db/Command.h"
#include "platform/db/DataSource.h"
#include "platform/db/Transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include <thread>

COffice::COffice()
{
    SetAppTempFolder(File(QStringLiteral("tmp")));
}

COffice::~COffice()
{
    SetAppTempFolder(QString());
}

::testing::AssertionResult COfficeFixture::RunDemoData(const QStringList& args)
{
    QProcess demo;
    demo.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../tools/demodata")),
               args);
    // The limit is five minutes, in milliseconds. A tool that could not start also ends up here,
    // and errorString() tells the two apart.
    if (!demo.waitForFinished(300000))
        return ::testing::AssertionFailure() << "demodata did not end: " << demo.errorString().toStdString();
    // Exit status comes first because the exit code means nothing after a crash.
    if (demo.exitStatus() != QProcess::NormalExit || demo.exitCode() != 0)
        return ::testing::AssertionFailure() << demo.readAllStandardError().toStdString();
    return ::testing::AssertionSuccess();
}

void COfficeFixture::CreateDataFile(const QString& path, const QString& script)
{
    CDataSource source;
    source.Create(path);
    CSession session;
    session.Open(source);
    CSchemaMigration::CreateSchema(session);
    if (!script.isEmpty())
        WriteAsFound(session, script);
}

void COfficeFixture::WriteAsFound(CSession& session, const QString& script)
{
    RemoveRowReferenceChecks(session);
    session.ExecuteScript(script);
    InstallRowReferenceChecks(session);
}

std::unique_ptr<CTessaroDoc> COfficeFixture::NewDocument(long userId, const RightsWords& rights)
{
    auto doc = std::make_unique<CTessaroDoc>();
    // EXPECT rather than ASSERT, which cannot be used in a function returning a value; the
    // document is handed back even when opening failed.
    EXPECT_TRUE(doc->OpenDatabase());
    doc->m_nUserID = static_cast<int>(userId);
    doc->m_Rights = rights;
    return doc;
}

void COfficeFixture::SetUp()
{
    // DataScript() is virtual, so a derived fixture's rows are written here, before any document
    // opens.
    CreateDataFile(DataFile(), DataScript());
}

void COfficeFixture::TearDown()
{
    // The document's connection closes before the office folder goes.
    m_doc.reset();
    // What a test registered does not reach the next one.
    CSubsystemRegistry::Instance().Clear();
}

void CTwoWorkstationsFixture::SetUp()
{
    COfficeFixture::SetUp();
    // Cleared before OpenDocument, so the document opens with an empty registry.
    CSubsystemRegistry::Instance().Clear();
    OpenDocument();
    m_other.Open(DataFile());
}

void COfficeFixture::OpenDocument(long userId, const RightsWords& rights)
{
    m_doc = NewDocument(userId, rights);
}

void COfficeFixture::AttachDocument()
{
    CDataSource source;
    source.Open(DataFile());
    // OpenDatabase is not called, and user and rights stay as the document's constructor left
    // them.
    m_doc = std::make_unique<CTessaroDoc>();
    m_doc->m_session.Open(source);
}

namespace {

void BindAll(CCommand& cmd, const QList<QVariant>& params)
{
    // SQL parameters count from 1 and the list from 0: params[0] goes to ?1.
    for (int i = 0; i < params.size(); ++i)
        cmd.Bind(i + 1, params[i]);
}

} // namespace

void COfficeFixture::Exec(const QString& sql, const QList<QVariant>& params)
{
    CCommand cmd(Session());
    cmd.Prepare(sql);
    BindAll(cmd, params);
    cmd.Execute();
}

QVariant COfficeFixture::Scalar(const QString& sql, const QList<QVariant>& params)
{
    CCommand cmd(Session());
    cmd.Prepare(sql);
    BindAll(cmd, params);
    // The value is read while the statement still stands on its row, hence before Reset.
    QVariant v = cmd.Step() ? cmd.Value(0) : QVariant();
    cmd.Reset();
    return v;
}

std::set<QString> COfficeFixture::TakeOnTwoConnections(const std::function<QString(CSession&)>& take,
                                                       int perConnection) const
{
    // Each thread fills its own vector, so no lock is needed; they are merged only after both
    // joins.
    std::vector<QString> taken[2];
    auto run = [&](std::vector<QString>& out) {
        CSession session;
        session.Open(DataFile());
        for (int i = 0; i < perConnection; ++i) {
            CTransaction transaction(session);
            out.push_back(take(session));
            transaction.Commit();
        }
    };
    std::thread a(run, std::ref(taken[0]));
    std::thread b(run, std::ref(taken[1]));
    a.join();
    b.join();
    // The set folds equal texts together: with 20 calls per connection, 40 entries mean each text
    // was taken once, and 39 mean one was handed out twice.
    std::set<QString> all(taken[0].begin(), taken[0].end());
    all.insert(taken[1].begin(), taken[1].end());
    return all;
}
