// The reminders a demo office's users meet at their first login, counted by
// the reminder worker's own round: a few per user, whatever the office's size
// and whether that login comes on the demo's day or weeks after it.
#include "planning/ReminderPass.h"
#include "platform/db/Command.h"
#include "tests/support/office/OfficeFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <map>

namespace {

const QDate kDemoDay(2026, 12, 16);

class DemoReminders : public COfficeFixture, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        COfficeFixture::SetUp();
        // An office as a user makes it, with its seed rows and its administrator.
        QTemporaryDir made;
        QProcess newOffice;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VESTORIA_ADMIN_PASSWORD"), QStringLiteral("heslo"));
        newOffice.setProcessEnvironment(env);
        newOffice.start(
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../tools/newoffice")),
            {made.filePath(QStringLiteral("o"))});
        ASSERT_TRUE(newOffice.waitForFinished(60000) && newOffice.exitCode() == 0)
            << newOffice.readAllStandardError().toStdString();
        ASSERT_TRUE(QFile::remove(DataFile()));
        ASSERT_TRUE(QFile::copy(made.filePath(QStringLiteral("o/Vestoria.db")), DataFile()));
        ASSERT_TRUE(RunDemoData({QStringLiteral("--clients"), QString::number(GetParam()),
                                 QStringLiteral("--date"), kDemoDay.toString(Qt::ISODate), DataFile()}));
        AttachDocument();
    }

    // Per user, the reminders one round hands on at `login` (a round writes
    // nothing, so each count sees the rows as demodata left them).
    std::map<long, int> DueAt(const QDateTime& login)
    {
        std::map<long, int> due;
        CCommand users(Session());
        users.Prepare(QStringLiteral("SELECT ID FROM Uzivatel ORDER BY ID"));
        std::vector<long> ids;
        while (users.Step())
            ids.push_back(users.Value(0).toInt());
        for (long user : ids) {
            int handedOn = 0;
            CReminderPass pass(Session(),
                               [&](const ReminderRecord&, const ReminderGiveBack&) { ++handedOn; });
            pass.Run(user, login);
            due[user] = handedOn;
        }
        return due;
    }
};

TEST_P(DemoReminders, AFewAreDueForEachUserAtTheFirstLogin)
{
    const QDateTime logins[] = {QDateTime(kDemoDay, QTime(8, 0)), QDateTime(kDemoDay, QTime(23, 59)),
                                QDateTime(kDemoDay.addDays(60), QTime(8, 0))};
    for (const QDateTime& login : logins) {
        SCOPED_TRACE(login.toString(Qt::ISODate).toStdString());
        int most = 0;
        QStringList counts;
        const std::map<long, int> due = DueAt(login);
        for (const auto& [user, n] : due) {
            counts << QStringLiteral("%1: %2").arg(user).arg(n);
            most = std::max(most, n);
        }
        EXPECT_LE(most, 10) << "due per user: " << counts.join(QStringLiteral(", ")).toStdString();
        // The administrator is the one account a new office can log in with.
        EXPECT_GT(due.at(1), 0) << "due per user: " << counts.join(QStringLiteral(", ")).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, DemoReminders, ::testing::Values(300, 2000));

} // namespace
