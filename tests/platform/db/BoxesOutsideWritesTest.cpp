// No box waits while a write transaction is open: every other workstation
// would wait for it, and a write made from the box's event loop would join
// it. A box that only tells shows once the transaction has ended, committed
// or rolled back; a question there is its caller's fault, reported; and a
// write begun from an event loop nested inside an open transaction is
// refused as a lock conflict instead of joining it.
#include "platform/db/Transaction.h"
#include "platform/sys/AppError.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/WriteGate.h"
#include "tests/platform/db/DbFixture.h"
#include "tests/support/ScriptedMessages.h"

#include <QEventLoop>
#include <QTimer>

namespace {

QStringList g_reported;

void Report(const QString& text)
{
    g_reported << text;
}

void Execute(CSession& session, const QString& sql)
{
    CCommand cmd(session);
    cmd.Prepare(sql, CCommand::kNative);
    cmd.Execute();
}

int Count(CSession& session, const QString& sql)
{
    CCommand cmd(session);
    cmd.Prepare(sql, CCommand::kReadOnly);
    const int n = cmd.Step() ? cmd.Value(0).toInt() : -1;
    cmd.Reset();
    return n;
}

TEST(BoxesOutsideWrites, ATellingBoxShowsOnceTheTransactionHasEndedAndAQuestionThereIsReported)
{
    CDbFixture db;
    for (const bool commit : {true, false}) {
        SCOPED_TRACE(commit ? "committed" : "rolled back");
        int titlesWhenShown = -1;
        CScriptedMessages messages;
        messages.Expect(QStringLiteral("Záznam medzitým zmazal"), mb::IDOK, [&] {
            titlesWhenShown = Count(db.session, QStringLiteral("SELECT COUNT(*) FROM Titul"));
        });
        {
            CTransaction transaction(db.session);
            Execute(db.session, QStringLiteral("INSERT INTO Titul (Nazov) VALUES ('PhD.')"));
            EXPECT_EQ(ShowAppMessage(QStringLiteral("Záznam medzitým zmazal iný používateľ."), mb::OK),
                      mb::IDOK);
            EXPECT_TRUE(messages.Shown().empty()) << "shown inside the transaction";
            if (commit)
                transaction.Commit();
        }
        messages.VerifyAllUsed();
        EXPECT_EQ(titlesWhenShown, Count(db.session, QStringLiteral("SELECT COUNT(*) FROM Titul")))
            << "shown after the end, not before";
        Execute(db.session, QStringLiteral("DELETE FROM Titul WHERE Nazov = 'PhD.'"));
    }

    g_reported.clear();
    const BoxInWriteHandler previous = SetBoxInWriteHandler(&Report);
    {
        CScriptedMessages messages;
        messages.Expect(QStringLiteral("Uložiť?"), mb::IDYES);
        CTransaction transaction(db.session);
        Messages().Show(nullptr, QStringLiteral("Uložiť?"), AppTitle(), mb::YESNO);
    }
    SetBoxInWriteHandler(previous);
    EXPECT_EQ(g_reported, QStringList(QStringLiteral("Uložiť?")));
}

TEST(BoxesOutsideWrites, AWriteFromAnEventLoopInsideAnOpenTransactionJoinsNothing)
{
    CDbFixture db;
    long refused = 0;
    {
        CTransaction outer(db.session);
        QEventLoop loop;
        QTimer::singleShot(0, &loop, [&] {
            try {
                CTransaction inner(db.session);
                Execute(db.session, QStringLiteral("INSERT INTO Titul (Nazov) VALUES ('Mgr.')"));
                inner.Commit();
            } catch (const CAppError& e) {
                refused = e.Result();
            }
            loop.quit();
        });
        loop.exec();
        // The same loop level nests as ever.
        CTransaction inner(db.session);
        inner.Commit();
    }
    EXPECT_EQ(refused, CAppError::kDbLocked);
    EXPECT_EQ(Count(db.session, QStringLiteral("SELECT COUNT(*) FROM Titul WHERE Nazov = 'Mgr.'")), 0);
}

} // namespace
