// A record save that asks (a field another workstation changed too) asks
// before it writes: while its question is up no write transaction is open, so
// what another window writes meanwhile (a call record, a reminder's answer)
// is written on its own and stays whatever the answer, and every other
// workstation goes on writing.
#include "callcentre/HovorDlg.h"
#include "clients/PartnerDlg.h"
#include "core/SqlHelpers.h"
#include "planning/UpozornenieDlg.h"
#include "platform/db/OleDate.h"
#include "tests/support/FieldQuestion.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/WidgetInput.h"
#include "tests/support/office/OfficeFixture.h"

#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <sqlite3.h>

namespace {

class SaveQuestion : public COfficeFixture
{
protected:
    QString DataScript() const override
    {
        const double reminder = OleFromDateTime(QDateTime::currentDateTime().addSecs(-60));
        return QStringLiteral(
                   "INSERT INTO Partner (ID, Nazov, ICO) VALUES (1, 'Alfa', '100'), (2, 'Beta', NULL);"
                   "INSERT INTO Telefon (ID_Subjekt, Subjekt, Cislo) VALUES (2, 1, '0902328664');"
                   "INSERT INTO Diar (ID, ID_UdalostTyp, ID_Autor, Zaciatok, Upozornenie, "
                   "Neupozornovat, Nazov) VALUES (1, 2, 1, %1, %1, 0, 'Pojednávanie');")
            .arg(reminder, 0, 'f', 8);
    }
    void SetUp() override
    {
        COfficeFixture::SetUp();
        OpenDocument();
        m_other.Open(DataFile());
        // The other workstation waits for nobody: it writes or fails at once.
        sqlite3_busy_timeout(m_other.Handle(), 0);
    }

    CSession m_other;
};

TEST_F(SaveQuestion, WhatIsWrittenWhileTheQuestionIsUpStaysAndOtherWorkstationsWrite)
{
    const struct
    {
        const char* name;
        int answer;
        const char* ico; // stored afterwards
    } cases[] = {
        {"back to the dialog", mb::IDCANCEL, "999"},
        {"keep mine", mb::IDYES, "111"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Exec(QStringLiteral("DELETE FROM Posta"));
        Exec(QStringLiteral("UPDATE Partner SET ICO = '100', DIC = NULL"));
        Exec(QStringLiteral("UPDATE Diar SET Neupozornovat = 0, Reschedule = NULL WHERE ID = 1"));
        int otherWrite = -1;
        CModalScript script;
        script.Then<CPartnerDlg>([&](CPartnerDlg& d) {
            TypeInto(d.Edit(1059), QStringLiteral("111"));
            ExecuteSql(m_other, QStringLiteral("UPDATE Partner SET ICO = '999' WHERE ID = 1"));
            CScriptedMessages messages;
            messages.Expect(
                FieldQuestion(QStringLiteral("IČO"), QStringLiteral("111"), QStringLiteral("999")), c.answer,
                [&] {
                    // A call rang, its window closed, and a reminder snoozed meanwhile.
                    CHovorDlg call(*m_doc, QStringLiteral("0902328664"));
                    call.show();
                    EXPECT_TRUE(QTest::qWaitFor([&call] { return call.LookupDone(); }));
                    call.reject();
                    EXPECT_TRUE(AcknowledgeReminder(*m_doc, 1, ReminderSnooze, 5,
                                                    QDateTime::currentDateTime(),
                                                    QStringLiteral("Pojednávanie")));
                    otherWrite =
                        sqlite3_exec(m_other.Handle(), "UPDATE Partner SET DIC = '2020202020' WHERE ID = 2",
                                     nullptr, nullptr, nullptr);
                });
            d.OkButton()->click();
            messages.VerifyAllUsed();
            if (d.isVisible())
                d.reject();
        });
        CPartnerDlg(*m_doc).RunById(1);
        EXPECT_EQ(otherWrite, SQLITE_OK) << "another workstation writes while the question is up";
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Posta WHERE ID_Partner = 2")).toInt(), 1)
            << "the call record stays";
        EXPECT_EQ(Scalar(QStringLiteral("SELECT Reschedule IS NOT NULL FROM Diar WHERE ID = 1")).toInt(), 1)
            << "the snooze stays";
        EXPECT_EQ(Scalar(QStringLiteral("SELECT DIC FROM Partner WHERE ID = 2")).toString(),
                  QStringLiteral("2020202020"));
        EXPECT_EQ(Scalar(QStringLiteral("SELECT ICO FROM Partner WHERE ID = 1")).toString(),
                  QString::fromLatin1(c.ico));
    }
}

} // namespace
