// The reminders a demo office's users meet at their first login, counted by
// the reminder worker's own round: a few per user, whatever the office's size
// and whether that login comes on the demo's day or weeks after it.
#include "planning/ReminderPass.h"
#include "platform/db/Command.h"
#include "tests/support/office/OfficeFixture.h"

#include <QFile>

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
        ASSERT_TRUE(QFile::remove(DataFile()));
        CreateDataFile(DataFile());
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
            CReminderPass pass(Session(), [&](const ReminderRecord&) { ++handedOn; });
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
        int all = 0, most = 0;
        QStringList counts;
        for (const auto& [user, due] : DueAt(login)) {
            counts << QStringLiteral("%1: %2").arg(user).arg(due);
            most = std::max(most, due);
            all += due;
        }
        EXPECT_LE(most, 10) << "due per user: " << counts.join(QStringLiteral(", ")).toStdString();
        EXPECT_GT(all, 0) << "the demo shows no reminder";
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, DemoReminders, ::testing::Values(300, 2000));

} // namespace
