#pragma once
// The office the tests above platform work in: a temporary office, a fresh
// data file of the program's own schema and the document on it.
#include "core/Rights.h"
#include "core/TessaroDoc.h"
#include "platform/db/Session.h"
#include "tests/support/TempOffice.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

// A temporary office the program itself works in: its temporary files go to
// the office's tmp folder too, never to the user's.
class COffice : public CTempOffice
{
public:
    COffice();
    ~COffice();
};

// A temporary office with a fresh data file (the schema, its seed rows and the
// fixture's DataScript()); the document opens on it when a test asks.
class COfficeFixture : public ::testing::Test
{
public:
    // Makes a data file at `path` with the schema, its seed rows and `script`.
    // The rows of `script` are an office as found, rows an older program left
    // naming nothing included (WriteAsFound); what the test then does meets
    // the data file's checks of links.
    static void CreateDataFile(const QString& path, const QString& script = QString());
    // Writes `script` past the data file's checks of links, as an older
    // program wrote rows naming nothing.
    static void WriteAsFound(CSession& session, const QString& script);
    // A document opened as the program does, logged in as `userId` with `rights`.
    static std::unique_ptr<CTessaroDoc> NewDocument(long userId,
                                                    const RightsWords& rights = AdministratorRights());
    // Generated demo data through the tool as a user runs it: its options
    // and the office folder or data file it fills, last.
    static ::testing::AssertionResult RunDemoData(const QStringList& args);

protected:
    void SetUp() override;
    void TearDown() override;

    // Rows a fixture adds to the new data file.
    virtual QString DataScript() const { return QString(); }
    QString DataFile() const { return m_office.File(QStringLiteral("Vestoria.db")); }

    // m_doc: the document as the program opens it, for a logged-in user.
    void OpenDocument(long userId = 1, const RightsWords& rights = AdministratorRights());
    // m_doc with only its connection opened on the data file (nothing else read).
    void AttachDocument();

    // The connection Exec and Scalar use: the document's.
    virtual CSession& Session() { return m_doc->m_session; }
    void Exec(const QString& sql, const QList<QVariant>& params = {});
    // The first column of the first row (null when none).
    QVariant Scalar(const QString& sql, const QList<QVariant>& params = {});
    // Two connections of the data file calling `take` `perConnection` times each
    // at once, every call in its own committed transaction; the distinct texts.
    std::set<QString> TakeOnTwoConnections(const std::function<QString(CSession&)>& take,
                                           int perConnection = 20) const;

    COffice m_office;
    std::unique_ptr<CTessaroDoc> m_doc;
};

// The office with the document open, nothing registered, and a second
// workstation's connection of the data file (`m_other`).
class CTwoWorkstationsFixture : public COfficeFixture
{
protected:
    void SetUp() override;

    CSession m_other;
};
