// The item windows as a user fills them: what is typed is what is stored,
// "Zavrieť" keeps the item as it was, and a wrong order of dates is refused.
#include "platform/automation/CalendarEditor.h"
#include "platform/automation/CalendarAppointmentDlg.h"
#include "platform/automation/CalendarNoteDlg.h"
#include "platform/automation/CalendarTaskDlg.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <gtest/gtest.h>

namespace {

// Enters a value through the widgets of one field. A field without a check box has a null m_check.
// An invalid value only clears the tick where there is one and leaves the date as it was.
void Set(CCalendarTimeField* field, const QDateTime& value)
{
    if (field->m_check)
        field->m_check->setChecked(value.isValid());
    if (!value.isValid())
        return;
    field->m_date->setDate(value.date());
    // A field that takes only a day has no time edit; the time part of the value is then dropped.
    if (field->m_time)
        field->m_time->setTime(value.time());
}

// The tests open a window through the OpenCalendar functions while a script plays the user, then
// load the item and compare it. Store() builds a new object on each call over the same three
// folders, so a load does not go through the object that saved.
class CalendarEditorTest : public ::testing::Test
{
protected:
    CCalendarStore Store() const
    {
        return CCalendarStore(m_dir.filePath("s"), m_dir.filePath("u"), m_dir.filePath("p"));
    }
    // A new folder for each test, removed with its contents afterwards, so no item carries over.
    QTemporaryDir m_dir;
};

TEST_F(CalendarEditorTest, AppointmentWindowStoresWhatWasTyped)
{
    const QDateTime start(QDate(2026, 12, 21), QTime(9, 30));
    CCalendarAppointment item;
    {
        CScriptedMessages msgs;
        // Belongs to the first click on Save below, where the end is a minute before the start.
        msgs.Expect(QStringLiteral("Koniec stretnutia je pred jeho začiatkom."));
        CModalScript script;
        // Queued before the window exists: OpenCalendarAppointment returns only once its window is
        // closed, so the typing and clicking have to come from this step.
        script.Then<CCalendarAppointmentDlg>([&](CCalendarAppointmentDlg& dlg) {
            EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Stretnutie"));
            EXPECT_EQ(dlg.m_start->m_date->displayFormat(), QStringLiteral("d.M.yyyy"));
            // A new appointment has no reminder, so its minutes cannot be edited yet.
            EXPECT_FALSE(dlg.m_spinReminder->isEnabled());
            // iCalendar text gives commas and semicolons a meaning of their own, so they are
            // escaped in the file and must come back plain.
            dlg.m_editSubject->setText(QStringLiteral("Porada, klient; Žilina"));
            dlg.m_editLocation->setText(QStringLiteral("Kancelária"));
            Set(dlg.m_start, start);
            // 9:29 against a start at 9:30.
            Set(dlg.m_end, start.addSecs(-60));
            dlg.m_btnSave->click(); // refused: the window stays
            ASSERT_TRUE(dlg.isVisible());
            // 90 * 60 seconds make 90 minutes, so the end is 11:00 and the next Save goes through.
            Set(dlg.m_end, start.addSecs(90 * 60));
            dlg.m_checkReminder->setChecked(true);
            dlg.m_spinReminder->setValue(15);
            dlg.m_checkPrivate->setChecked(true);
            dlg.m_editBody->setPlainText(QStringLiteral("Priniesť zmluvu"));
            dlg.m_btnSave->click();
        });
        // The new ID comes back in item; the load below depends on it.
        ASSERT_TRUE(OpenCalendarAppointment(nullptr, item, Store()));
        msgs.VerifyAllUsed();
    }
    const CCalendarAppointment stored = Store().LoadAppointment(item.strId);
    EXPECT_EQ(stored.strSubject, QStringLiteral("Porada, klient; Žilina"));
    EXPECT_EQ(stored.strLocation, QStringLiteral("Kancelária"));
    EXPECT_EQ(stored.start, start);
    EXPECT_EQ(stored.end, start.addSecs(90 * 60));
    EXPECT_TRUE(stored.bReminderSet);
    EXPECT_EQ(stored.nReminderMinutes, 15);
    EXPECT_TRUE(stored.bPrivate);
    EXPECT_EQ(stored.strBody, QStringLiteral("Priniesť zmluvu"));

    // Opened again and closed after a change: nothing of the change is kept.
    CCalendarAppointment again;
    // Only the ID is given. The window must show the stored values, which the script checks before
    // it changes the subject.
    again.strId = item.strId;
    CModalScript script;
    script.Then<CCalendarAppointmentDlg>([](CCalendarAppointmentDlg& dlg) {
        EXPECT_EQ(dlg.m_editSubject->text(), QStringLiteral("Porada, klient; Žilina"));
        EXPECT_EQ(dlg.m_spinReminder->value(), 15);
        dlg.m_editSubject->setText(QStringLiteral("Iné"));
        dlg.m_btnClose->click();
    });
    EXPECT_FALSE(OpenCalendarAppointment(nullptr, again, Store()));
    EXPECT_EQ(again.strSubject, QString()) << "the caller's record is untouched";
    EXPECT_EQ(Store().LoadAppointment(item.strId).strSubject, QStringLiteral("Porada, klient; Žilina"));
}

TEST_F(CalendarEditorTest, TaskAndNoteWindowsStoreWhatWasTyped)
{
    CCalendarTask task;
    {
        CModalScript script;
        script.Then<CCalendarTaskDlg>([](CCalendarTaskDlg& dlg) {
            EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Úloha"));
            // A new task has no dates: the optional ones start cleared.
            EXPECT_FALSE(dlg.m_start->m_check->isChecked());
            // With its box cleared, the date cannot be edited.
            EXPECT_FALSE(dlg.m_due->m_date->isEnabled());
            dlg.m_editSubject->setText(QStringLiteral("Podať odvolanie"));
            // Midnight is how a day without a time is held; the same value is expected back from
            // the store.
            Set(dlg.m_due, QDateTime(QDate(2026, 12, 30), QTime(0, 0)));
            Set(dlg.m_reminder, QDateTime(QDate(2026, 12, 29), QTime(8, 45)));
            Set(dlg.m_completed, QDateTime(QDate(2026, 12, 28), QTime(0, 0)));
            dlg.m_btnSave->click();
        });
        ASSERT_TRUE(OpenCalendarTask(nullptr, task, Store()));
    }
    const CCalendarTask stored = Store().LoadTask(task.strId);
    EXPECT_EQ(stored.strSubject, QStringLiteral("Podať odvolanie"));
    // The start was never ticked, so it must come back as no date at all, not as the date its
    // widget happened to show.
    EXPECT_FALSE(stored.start.isValid());
    EXPECT_EQ(stored.due, QDateTime(QDate(2026, 12, 30), QTime(0, 0)));
    // The script ticked no separate flag: filling in the reminder is what sets this, and the date
    // of completion likewise sets bComplete below.
    EXPECT_TRUE(stored.bReminderSet);
    EXPECT_EQ(stored.reminder, QDateTime(QDate(2026, 12, 29), QTime(8, 45)));
    EXPECT_TRUE(stored.bComplete);
    // Only the day is compared; this test does not fix the time of day stored with it.
    EXPECT_EQ(stored.completed.date(), QDate(2026, 12, 28));
    EXPECT_FALSE(stored.bPrivate);

    CCalendarNote note;
    CModalScript script;
    script.Then<CCalendarNoteDlg>([](CCalendarNoteDlg& dlg) {
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Poznámka"));
        dlg.m_editSubject->setText(QStringLiteral("Telefonát"));
        // The line break is escaped in the file and has to return as a real one.
        dlg.m_editBody->setPlainText(QStringLiteral("Klient volal.\nZavolať späť."));
        dlg.m_btnSave->click();
    });
    ASSERT_TRUE(OpenCalendarNote(nullptr, note, Store()));
    EXPECT_EQ(Store().LoadNote(note.strId).strBody, QStringLiteral("Klient volal.\nZavolať späť."));
}

} // namespace
