// The kinds' numbering and the delete cascade of a communication item on a
// real data file.
#include "communication/PostaRecord.h"
#include "communication/PostaDlg.h"
#include "core/Queries.h"
#include "platform/db/Session.h"
#include "platform/db/Transaction.h"
#include "tests/communication/PostaFixture.h"

namespace {

using PostaNumbering = PostaFixture;

// Each take runs in a committed transaction and the counter is read back afterwards. The text
// carries the value from before the step, so kind 1 gives "P7/x" and its counter then stands at 8.
TEST_F(PostaNumbering, ANumberedKindGivesItsNumberAndAdvancesOthersGiveNone)
{
    const struct
    {
        long druh;
        bool taken;
        const char* text;
        long counterAfter;
    } cases[] = {
        {1, true, "P7/x", 8}, // prefix, number, postfix
        {2, true, "3", 4},    // empty prefix and postfix: the bare number
        {3, false, "", 5},    // not numbered: its counter stays
        {99, false, "", 0},   // gone
    };
    for (const auto& c : cases) {
        CTransaction transaction(Session());
        const PostaNumber n = TakePostaNumber(Session(), c.druh);
        transaction.Commit();
        EXPECT_EQ(n.bTaken, c.taken) << c.druh;
        EXPECT_EQ(n.strText, QString::fromUtf8(c.text)) << c.druh;
        // Kind 99 has no row to read a counter from, so its zero in the table is never compared.
        if (c.druh != 99) {
            EXPECT_EQ(DruhCislo(c.druh), c.counterAfter) << c.druh;
        }
    }
    // The import's kind filter takes from the first kind it names.
    CTransaction transaction(Session());
    EXPECT_FALSE(TakePostaNumberWhere(Session(), QString::fromLatin1(CPostaDruhQuery::kMailReceived)).bTaken);
}

TEST_F(PostaNumbering, TwoConnectionsTakingFromOneKindNeverGiveANumberTwice)
{
    // Kind 1 starts at 7, so forty takes must leave 47. A lower counter would mean two takes had
    // read the same value.
    const auto all =
        TakeOnTwoConnections([](CSession& session) { return TakePostaNumber(session, 1).strText; });
    EXPECT_EQ(all.size(), 40u);
    EXPECT_EQ(DruhCislo(1), 47);
}

using PostaDeleting = PostaFixture;

TEST_F(PostaDeleting, AnItemGoesWithItsExpensesAndItemsAndLeavesDocumentsAndPlanning)
{
    // Item 3 owns three item rows and one expense. Posta_polozky therefore ends empty, while one
    // expense of another owner remains. The Diar row survives and still holds 3 in ID_Posta.
    ASSERT_TRUE(CPostaDlg(*m_doc).DeleteRecord(3));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Posta WHERE ID = 3")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Posta_polozky")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Vydavky")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Dokument")), 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT ID_Posta FROM Diar WHERE ID = 1")), 3);
    // An ID that is not there deletes nothing and succeeds.
    EXPECT_TRUE(CPostaDlg(*m_doc).DeleteRecord(77));
}

TEST_F(PostaDeleting, AFailingStepDeletesNothingAlsoInsideACallersTransaction)
{
    // SQLite's ABORT undoes only the failing statement, so rows already deleted from the other
    // tables would stay deleted unless DeleteRecord took them back itself.
    Session().ExecuteScript(QStringLiteral(
        "CREATE TRIGGER NoDelete BEFORE DELETE ON Posta BEGIN SELECT RAISE(ABORT, 'nie'); END;"));
    EXPECT_FALSE(CPostaDlg(*m_doc).DeleteRecord(3));
    {
        CTransaction outer(Session());
        Exec(QStringLiteral("UPDATE Posta SET Nazov = 'iná' WHERE ID = 1"));
        EXPECT_FALSE(CPostaDlg(*m_doc).DeleteRecord(3));
        // The caller commits after the failed delete. Its own update must be kept, and no
        // half-done delete may be committed with it.
        outer.Commit();
    }
    EXPECT_EQ(Text(QStringLiteral("SELECT Nazov FROM Posta WHERE ID = 1")), QStringLiteral("iná"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Posta_polozky WHERE ID_Posta = 3")), 3);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Vydavky WHERE ID_Posta = 3")), 1);
}

} // namespace
