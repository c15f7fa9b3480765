// The SQL helpers and opening the office's data file.
#include "core/SqlHelpers.h"
#include "core/DataFile.h"
#include "core/SchemaMigration.h"
#include "platform/db/DbPropSet.h"
#include "platform/db/Transaction.h"
#include "platform/sys/AppError.h"
#include "tests/platform/db/DbFixture.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/office/OfficeFixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <functional>

// One fixture database serves every step in order, so later checks rest on earlier statements. The
// two rows counted at the end are what remains after partners 4 and 3 are deleted.
TEST(SqlHelpers, ScalarsAndStatements)
{
    CDbFixture db;
    long count = -1;
    QueryScalar(DbType::I4, &count, db.session,
                QStringLiteral("SELECT COUNT(*) FROM Uzivatel WHERE ID_Skupina = %1").arg(1));
    EXPECT_EQ(count, 1);
    QueryScalar(DbType::I4, &count, db.session,
                QStringLiteral("SELECT COUNT(*) FROM Uzivatel WHERE ID_Skupina = 9"));
    // COUNT(*) yields a row even when nothing matches, so this is a value of 0 and not the empty
    // result that raises further down.
    EXPECT_EQ(count, 0);
    QueryScalar(DbType::I4, &count, db.session,
                QStringLiteral("SELECT COUNT(*) FROM Partner WHERE Nazov LIKE ?"), {QStringLiteral("č%")});
    EXPECT_EQ(count, 1);
    // Sum over no rows gives one row holding NULL. Starting from 7 shows that the helper wrote
    // nothing, which a start value of 0 would hide.
    long sum = 7;
    QueryScalar(DbType::R8, &sum, db.session,
                QStringLiteral("SELECT Sum(Odmena) FROM Diar WHERE ID_Projekt = 99"));
    EXPECT_EQ(sum, 7); // NULL leaves the variable as it was
    double total = 0;
    QueryScalarDouble(DbType::R8, &total, db.session,
                      QStringLiteral("SELECT Sum(Suma*Kurz) FROM Vydavky WHERE ID_Projekt = 5"));
    EXPECT_EQ(total, 200.0);
    double first = 0;
    QueryScalarDouble(DbType::Date, &first, db.session, QStringLiteral("SELECT Min(Zaciatok) FROM Diar"));
    EXPECT_DOUBLE_EQ(first, 38047.354166666664);
    // Without an aggregate, no match means no row at all, and that raises. The try block, instead
    // of EXPECT_THROW, lets the test check the error code too.
    try {
        QueryScalar(DbType::I4, &count, db.session, QStringLiteral("SELECT ID FROM Partner WHERE ID = 99"));
        ADD_FAILURE() << "an empty result did not raise";
    } catch (const CAppError& e) {
        EXPECT_EQ(e.m_hr, CAppError::kDbNoRow);
    }
    // The first statement fails on its syntax, the second is well formed but names a table that
    // does not exist. Both end in the same exception type.
    EXPECT_THROW(QueryScalar(DbType::I4, &count, db.session, QStringLiteral("SELEC 1")), CAppError);
    EXPECT_THROW(ExecuteSql(db.session, QStringLiteral("DELETE FROM Nikde")), CAppError);
    // The values bind to the question marks from left to right: Nitra to Mesto, 3 to ID.
    ExecuteSql(db.session, QStringLiteral("UPDATE Partner SET Mesto = ? WHERE ID = ?"),
               {QStringLiteral("Nitra"), 3});
    EXPECT_EQ(db.Rows(QStringLiteral("SELECT Mesto FROM Partner WHERE ID = 3")), QStringLiteral("Nitra"));

    CScriptedMessages msgs;
    // No delete can report -5 rows, so finding it unchanged after the refusal proves the count was
    // not touched.
    long affected = -5;
    msgs.Expect(QStringLiteral("Naozaj vymazať?"), mb::IDNO);
    EXPECT_EQ(ExecuteSqlConfirm(db.session, QStringLiteral("DELETE FROM Partner"),
                                QStringLiteral("Naozaj vymazať?  "), &affected),
              1);
    EXPECT_EQ(affected, -5);
    // An empty question skips the box: no message is scripted for this call, and the delete runs
    // and returns 0.
    EXPECT_EQ(ExecuteSqlConfirm(db.session, QStringLiteral("DELETE FROM Partner WHERE ID = 4"), QString(),
                                &affected),
              0);
    EXPECT_EQ(affected, 1);
    // Unlike ExecuteSql, the confirming form hands a database failure back as its return value
    // instead of throwing.
    EXPECT_EQ(ExecuteSqlConfirm(db.session, QStringLiteral("DELETE FROM Nikde"), QString()),
              CAppError::kDbError);
    msgs.Expect(QStringLiteral("zvolenú položku"), mb::IDYES);
    EXPECT_EQ(ExecuteSqlConfirmRes(db.session, QStringLiteral("DELETE FROM Partner WHERE ID = 3"), &affected,
                                   true, 254),
              0);
    EXPECT_EQ(db.Rows(QStringLiteral("SELECT COUNT(*) FROM Partner")), QStringLiteral("2"));
    msgs.VerifyAllUsed();
}

// Collecting takes parent IDs as text and returns only their descendants, not the parents.
// Deleting takes a condition, and removes the matching rows together with everything below them.
TEST(SqlHelpers, DiaryTree)
{
    CDbFixture db;
    // 1 has children 2 and 3; 2 has child 4.
    EXPECT_EQ(CollectDiarDescendants(db.session, nullptr, QStringLiteral("1")), QStringLiteral("2,3,4"));
    // No parents and a parent without children both give an empty string, so a caller cannot tell
    // the two apart.
    EXPECT_EQ(CollectDiarDescendants(db.session, nullptr, QString()), QString());
    EXPECT_EQ(CollectDiarDescendants(db.session, nullptr, QStringLiteral("5")), QString());
    // Text that is not a plain ID list raises. Placed in a condition as it stands, this one would
    // match every row.
    EXPECT_THROW(CollectDiarDescendants(db.session, nullptr, QStringLiteral("1) OR (1=1")), CAppError);
    // A cycle is followed once.
    db.Rows(QStringLiteral("UPDATE Diar SET ID_Rodic = 4 WHERE ID = 1"));
    // The walk now goes 1, then 2 and 3, then 4, and back to 1. It ends there, and the starting
    // row is still not listed.
    EXPECT_EQ(CollectDiarDescendants(db.session, nullptr, QStringLiteral("1")), QStringLiteral("2,3,4"));
    // Makes row 1 a root again, so the deletes below work on a plain tree.
    db.Rows(QStringLiteral("UPDATE Diar SET ID_Rodic = 0 WHERE ID = 1"));

    long affected = 0;
    // A condition that matches no row is a success with a count of 0, not an error.
    EXPECT_EQ(DeleteDiarTree(db.session, nullptr, QStringLiteral("ID = 99"), QString(), &affected), 0);
    EXPECT_EQ(affected, 0);
    EXPECT_EQ(DeleteDiarTree(db.session, nullptr, QStringLiteral("ID = 1"), QString(), &affected), 0);
    EXPECT_EQ(affected, 4); // three levels in one statement
    EXPECT_EQ(db.Rows(QStringLiteral("SELECT ID FROM Diar")), QStringLiteral("5"));
    // Expenses stay; one booked on a deleted grandchild loses its link, another keeps its own.
    EXPECT_EQ(db.Rows(QStringLiteral("SELECT ID, ID_Diar FROM Vydavky ORDER BY ID")),
              QStringLiteral("1|0;2|5;3|NULL"));
}

namespace {

// Answers every box after running a probe, while the box is "open".
class CProbingMessages : public IMessageService
{
public:
    // Must be set before a box is shown, since calling an empty std::function throws.
    std::function<void()> probe;
    int answer = mb::IDYES;
    int Show(QWidget*, const QString&, const QString&, unsigned) override
    {
        probe();
        return answer;
    }
    QString AskOpenFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString AskSaveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString AskDirectory(QWidget*, const QString&, const QString&) override { return {}; }
};

} // namespace

// A question may stay open for minutes, so it must come before the transaction starts. The probe
// proves it by starting a transaction on a second connection while the box is up.
TEST(SqlHelpers, DiaryTreeAsksBeforeItLocks)
{
    CDbFixture db;
    CSession other;
    other.Open(db.source);
    CProbingMessages msgs;
    bool otherCouldWrite = false;
    msgs.probe = [&] {
        CTransaction t(other); // raises kDbLocked if the question were asked inside the transaction
        otherCouldWrite = true;
        // Ends the second connection's transaction before the box returns. Left open, it would
        // stand in the way of the delete that follows the answer.
        t.Rollback();
    };
    // The probing service is a local object, so the previous one is put back below, before the
    // scripted messages take over.
    IMessageService* previous = SetMessageService(&msgs);
    long affected = 0;
    const long hr =
        DeleteDiarTree(db.session, nullptr, QStringLiteral("ID = 2"), QStringLiteral("Vymazať?"), &affected);
    msgs.answer = mb::IDNO;
    const long no = DeleteDiarTreeRes(db.session, nullptr, QStringLiteral("ID = 1"), &affected, true, 254);
    SetMessageService(previous);
    EXPECT_TRUE(otherCouldWrite);
    EXPECT_EQ(hr, 0);
    // Row 2 and its child 4. The same variable went to the refused call as well, so this also
    // shows that a No leaves the count alone.
    EXPECT_EQ(affected, 2);
    EXPECT_EQ(no, 1);
    EXPECT_EQ(db.Rows(QStringLiteral("SELECT ID FROM Diar ORDER BY ID")), QStringLiteral("1;3;5"));

    // A condition that fails while collecting: string 249, the failure returned, nothing deleted.
    CScriptedMessages scripted;
    scripted.Expect(QStringLiteral("Položku sa nepodarilo vymazať!"), mb::IDOK);
    EXPECT_EQ(DeleteDiarTree(db.session, nullptr, QStringLiteral("Nikde = 1"), QString(), &affected),
              CAppError::kDbError);
    // The failed call must not leave a transaction open on the session, or later work would run
    // inside it.
    EXPECT_EQ(db.session.TransactionDepth(), 0);
    EXPECT_EQ(db.Rows(QStringLiteral("SELECT COUNT(*) FROM Diar")), QStringLiteral("3"));
    scripted.VerifyAllUsed();
}

TEST(DataFile, OpensTheOfficeDataFileOrSaysWhy)
{
    COffice office;
    CScriptedMessages msgs;
    CDataSource source;
    CSession session;
    CDbPropSet rowset, read;
    // A start outside the office folder names the folder it looked in.
    msgs.Expect(QStringLiteral("Popis: Problém s otvorením databáze \"Vestoria.db\". V priečinku \"%1\" súbor "
                               "s údajmi nie je")
                    .arg(QDir::toNativeSeparators(QDir::currentPath())));
    EXPECT_FALSE(OpenDataFile(source, session, rowset, read));
    EXPECT_TRUE(msgs.Shown().back().text.endsWith(QStringLiteral("  \r\n\r\nRiadok: (TessaroDoc / 393)  ")));
    // A failed open must not create the file, or the next start would find one there and no longer
    // report it missing.
    EXPECT_FALSE(QFile::exists(office.File(QStringLiteral("Vestoria.db"))));
    EXPECT_EQ(msgs.Shown().back().caption, QStringLiteral("Vestoria"));
    EXPECT_EQ(msgs.Shown().back().style, mb::OK | mb::ICONERROR);

    office.WriteFile(QStringLiteral("Vestoria.db"),
                     "this is no database, only text. this is no database, only text.");
    msgs.Expect(QStringLiteral("Súbor s údajmi je poškodený"));
    EXPECT_FALSE(OpenDataFile(source, session, rowset, read));
    // Clears the path so that a real database can be created under the same name.
    QFile::remove(office.File(QStringLiteral("Vestoria.db")));

    {
        // The inner scope closes the session and then its source, so the file is no longer held
        // when OpenDataFile opens it.
        CDataSource maker;
        maker.Create(office.File(QStringLiteral("Vestoria.db")));
        CSession s;
        s.Open(maker);
        CSchemaMigration::CreateSchema(s);
    }
    // The same source and session objects are used after two failures, so a failed open has to
    // leave them fit for another try.
    EXPECT_TRUE(OpenDataFile(source, session, rowset, read));
    EXPECT_TRUE(session.IsOpen());
    EXPECT_EQ(rowset.Properties().size(), 4u);
    EXPECT_EQ(read.Properties().size(), 8u);
    msgs.VerifyAllUsed();
}
