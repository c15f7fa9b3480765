// The reminder worker's round over a real data file with a fixed clock:
// which rows fall due, the order they are handed on, that handing on writes
// nothing (a reminder is given only when answered), and what comes again in
// the same run (postponed, or given back unwritten) and at the next start.
#include "planning/ReminderPass.h"
#include "planning/ReminderThread.h"
#include "platform/db/Command.h"
#include "platform/sys/Event.h"
#include "platform/sys/OleDate.h"
#include "platform/sys/WorkerThread.h"
#include "tests/support/office/OfficeFixture.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <map>

namespace {

const QDateTime kNow(QDate(2024, 3, 5), QTime(9, 0));

QString At(int seconds)
{
    return QString::number(OleFromDateTime(kNow.addSecs(seconds)), 'f', 10);
}

class ReminderPass : public COfficeFixture
{
protected:
    void SetUp() override
    {
        COfficeFixture::SetUp();
        OpenDocument();
        // {ID, author, handler, Upozornenie, Reschedule, Neupozornovat}, times in seconds from now.
        const char* const rows[] = {
            "1, 1, NULL, %m600, NULL, NULL", // due, the column never written
            "2, 5, 1, %m1200, NULL, 0",      // due as the handler
            "3, 1, NULL, %m1800, NULL, -1",  // switched off
            "4, 5, 6, %m2400, NULL, 0",      // another user's
            "5, 1, NULL, %m2400, %p30, 0",   // postponed into the next half minute
            "6, 1, NULL, %p300, NULL, 0",    // later
            "7, 1, NULL, NULL, NULL, 0",     // no reminder
            "8, 1, NULL, %p120, %m60, 0",    // postponed to before its reminder
        };
        for (const char* row : rows) {
            QString values = QString::fromLatin1(row);
            for (int s : {2400, 1800, 1200, 600, 300, 120, 60, 30}) {
                values.replace(QStringLiteral("%m%1").arg(s), At(-s));
                values.replace(QStringLiteral("%p%1").arg(s), At(s));
            }
            Exec(QStringLiteral(
                     "INSERT INTO Diar (ID, ID_Autor, ID_Vybavuje, Upozornenie, Reschedule, "
                     "Neupozornovat, Zaciatok, Nazov, Miesto) VALUES (%1, 1, 'Pojednávanie', 'Súd')")
                     .arg(values));
        }
    }

    // One round for `user`: the rows handed on and the wait.
    std::pair<QString, long long> Round(CReminderPass& pass, long user)
    {
        m_posted.clear();
        const auto wait = pass.Run(user, kNow);
        return {m_posted.join(QLatin1Char(',')), static_cast<long long>(wait.count())};
    }
    CReminderPass::Poster Poster()
    {
        return [this](const ReminderRecord& r, const ReminderGiveBack& giveBack) {
            m_posted << QString::number(r.ID);
            m_giveBack[r.ID] = giveBack;
        };
    }
    QString Marks()
    {
        QStringList marks;
        CCommand cmd(Session());
        cmd.Prepare(QStringLiteral("SELECT ID, Neupozornovat, Reschedule IS NULL, Upozornenie IS NULL, Nazov "
                                   "FROM Diar ORDER BY ID"));
        while (cmd.Step())
            marks << QStringLiteral("%1:%2%3%4%5")
                         .arg(cmd.Value(0).toString(),
                              cmd.Value(1).isNull() ? QStringLiteral("n") : cmd.Value(1).toString(),
                              cmd.Value(2).toBool() ? QStringLiteral("R") : QString(),
                              cmd.Value(3).toBool() ? QStringLiteral("U") : QString(),
                              cmd.Value(4).toString());
        return marks.join(QLatin1Char(' '));
    }
    QStringList m_posted;
    std::map<long, ReminderGiveBack> m_giveBack;
};

TEST_F(ReminderPass, ARoundHandsOnTheUsersDueRowsOnceARunAndWritesNothing)
{
    const QString before = Marks();
    CReminderPass pass(Session(), Poster());
    struct Case
    {
        const char* name;
        long user;
        const char* posted;
        long long waitMs;
    };
    const Case cases[] = {
        {"the user's due rows, earliest first; waits for the postponed one", 1, "2,1,8", 30000},
        {"rows waiting for their answer are not handed on again", 1, "", 30000},
        {"another user's rows after a new login", 5, "4", 60000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [posted, wait] = Round(pass, c.user);
        EXPECT_EQ(posted, QString::fromLatin1(c.posted));
        EXPECT_EQ(wait, c.waitMs);
    }
    // Unanswered reminders stay due in the data file.
    EXPECT_EQ(Marks(), before);

    // Row 2's answer could not be written: handed on again at the next round, once.
    m_giveBack.at(2)();
    EXPECT_EQ(Round(pass, 1).first, QStringLiteral("2"));
    EXPECT_EQ(Round(pass, 1).first, QString());

    // Row 1 answered with a postponement that has come: due anew in the same run.
    Exec(QStringLiteral("UPDATE Diar SET Reschedule = %1 WHERE ID = 1").arg(At(-30)));
    EXPECT_EQ(Round(pass, 1).first, QStringLiteral("1"));
    EXPECT_EQ(Round(pass, 1).first, QString());

    // The next start hands on every row still unanswered.
    CReminderPass nextStart(Session(), Poster());
    EXPECT_EQ(Round(nextStart, 1).first, QStringLiteral("2,8,1"));
}

TEST_F(ReminderPass, TheWorkerHandsDueRowsToTheApplicationThreadUntilItsStop)
{
    // Against the real clock every reminder of the fixture lies in the past.
    std::atomic<int> user{1};
    CEvent stop;
    QStringList posted;
    QEventLoop loop;
    CWorkerThread worker;
    ASSERT_TRUE(worker.Create(
        [&](CWorkerThread& self) {
            RunReminderWorker(self, stop, DataFile(), user,
                              [&](const ReminderRecord& r, const ReminderGiveBack&) {
                                  EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
                                  posted << QString::number(r.ID);
                                  if (posted.size() == 5)
                                      loop.quit();
                              });
        },
        false));
    loop.exec();
    // The worker now waits a full round; the stop ends it.
    stop.Set();
    worker.Join();
    EXPECT_EQ(posted.join(QLatin1Char(',')), QStringLiteral("2,1,8,5,6"));
}

} // namespace
