// A write or read that meets another workstation's long write asks whether to
// try again, and runs whole once the data file is free.
#include "core/LockRetry.h"
#include "platform/db/Transaction.h"
#include "platform/sys/AppError.h"
#include "tests/support/HeldDataFile.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/office/OfficeFixture.h"

namespace {

// SetUp attaches the document because WriteTwoTitles opens its transaction on m_doc->m_session.
class LockRetry : public COfficeFixture
{
protected:
    void SetUp() override
    {
        COfficeFixture::SetUp();
        AttachDocument();
    }
    // Two rows that belong together, in one transaction.
    void WriteTwoTitles()
    {
        // Commit is reached only after both inserts; an exception from either leaves before it, so
        // the count taken later is expected to be 2 or 0, never 1.
        CTransaction t(m_doc->m_session);
        Exec(QStringLiteral("INSERT INTO Titul (Nazov) VALUES ('JUDr.')"));
        Exec(QStringLiteral("INSERT INTO Titul (Nazov) VALUES ('Mgr. art.')"));
        t.Commit();
    }
    long Titles() { return Scalar(QStringLiteral("SELECT COUNT(*) FROM Titul WHERE Nazov IN ('JUDr.', 'Mgr. art.')")).toInt(); }
};

TEST_F(LockRetry, AHeldDataFileAsksAgainAndTheWriteGoesThroughOnceWhole)
{
    const QString what = QStringLiteral("titul JUDr.");
    struct Case
    {
        const char* name;
        CHeldDataFile::Hold hold;
        std::vector<int> answers; // to each question; the file is free before the last "Áno"
        bool written;
    };
    const Case cases[] = {
        {"free at the second try", CHeldDataFile::Hold::Writes, {mb::IDYES}, true},
        {"still held once, then free", CHeldDataFile::Hold::All, {mb::IDYES, mb::IDYES}, true},
        {"given up", CHeldDataFile::Hold::All, {mb::IDNO}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Earlier cases commit both rows; left there, they would make the given-up case count 2
        // instead of 0.
        Exec(QStringLiteral("DELETE FROM Titul WHERE Nazov IN ('JUDr.', 'Mgr. art.')"));
        CHeldDataFile held(DataFile(), c.hold);
        CScriptedMessages boxes;
        for (size_t i = 0; i < c.answers.size(); ++i) {
            // Only a last answer of Yes frees the file. With {Yes, Yes} the first question leaves
            // it held, so the second try meets the hold too; with {No} it stays held.
            const bool freeNow = i + 1 == c.answers.size() && c.answers[i] == mb::IDYES;
            boxes.Expect(LockRetryQuestion(LockRetryKind::Write, what), c.answers[i], [&held, freeNow] {
                if (freeNow)
                    held.Release();
            });
        }
        int runs = 0;
        const bool done = RETRY_LOCKED_WRITE(nullptr, what, [&] {
            ++runs;
            WriteTwoTitles();
        });
        boxes.VerifyAllUsed();
        EXPECT_EQ(done, c.written);
        // One run before the first question, then one more for each Yes: {Yes, Yes} gives 2 + 1 =
        // 3, {No} gives 1 + 0 = 1.
        EXPECT_EQ(runs, int(c.answers.size()) + (c.written ? 1 : 0));
        // After giving up, the file is still held and the count would meet the hold. In the
        // written cases this is a second Release.
        held.Release();
        EXPECT_EQ(Titles(), c.written ? 2 : 0) << "both rows or none";
    }
}

TEST_F(LockRetry, AReadWaitsForTheFileAndAnotherFailureIsToldOnce)
{
    {
        CHeldDataFile held(DataFile());
        CScriptedMessages boxes;
        boxes.Expect(QStringLiteral("sa zatiaľ nedá načítať"), mb::IDYES, [&] { held.Release(); });
        // Starts invalid, so isValid() below proves that a run of the lambda got as far as
        // assigning it.
        QVariant count;
        EXPECT_TRUE(RETRY_LOCKED_READ(nullptr, QStringLiteral("volajúci"),
                                      [&] { count = Scalar(QStringLiteral("SELECT COUNT(*) FROM Titul")); }));
        EXPECT_TRUE(count.isValid());
        boxes.VerifyAllUsed();
    }
    // A failure that is no lock is not asked about again.
    CScriptedMessages boxes;
    boxes.Expect(QStringLiteral("Chyba"), mb::IDOK);
    int runs = 0;
    EXPECT_FALSE(RETRY_LOCKED_WRITE(nullptr, QStringLiteral("titul"), [&] {
        ++runs;
        // No file is held here, so the error's own kind must decide: runs stays at 1 and the only
        // box is the one telling it.
        throw CAppError(CAppError::kDbError, QStringLiteral("disk is full"), QStringLiteral("SQLite"));
    }));
    EXPECT_EQ(runs, 1);
    boxes.VerifyAllUsed();
}

} // namespace
