/*
 * Edits one task in a window: the constructor builds the rows, OnInitDialog copies the caller's
 * item into them, and SaveItem checks the dates and copies the fields back. Nothing here writes to
 * disk; the item changes only in memory.
 */
#include "platform/automation/CalendarTaskDlg.h"

#include "platform/ui/MessageService.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

CCalendarTaskDlg::CCalendarTaskDlg(CCalendarTask& item, QWidget* parent)
    : CCalendarItemDlg(QStringLiteral("Úloha"), parent), m_item(item)
{
    m_start = new CCalendarTimeField(false, true, this);
    AddRow(QStringLiteral("&Začiatok:"), m_start);
    m_due = new CCalendarTimeField(false, true, this);
    AddRow(QStringLiteral("&Termín:"), m_due);
    m_reminder = new CCalendarTimeField(true, true, this);
    AddRow(QStringLiteral("P&ripomenúť:"), m_reminder);
    m_completed = new CCalendarTimeField(false, true, this, QStringLiteral("&Dokončená"));
    AddRow(QString(), m_completed);
    m_checkPrivate = new QCheckBox(QStringLiteral("&Súkromné"), this);
    AddRow(QString(), m_checkPrivate);
}

bool CCalendarTaskDlg::OnInitDialog()
{
    m_editSubject->setText(m_item.strSubject);
    m_start->SetValue(m_item.start);
    m_due->SetValue(m_item.due);
    m_reminder->SetValue(m_item.bReminderSet ? m_item.reminder : QDateTime());
    // A task marked complete without a completion date is shown as completed now, since an invalid
    // value here would stand for a task not done.
    m_completed->SetValue(m_item.bComplete
                              ? (m_item.completed.isValid() ? m_item.completed : QDateTime::currentDateTime())
                              : QDateTime());
    m_checkPrivate->setChecked(m_item.bPrivate);
    m_editBody->setPlainText(m_item.strBody);
    return true;
}

bool CCalendarTaskDlg::SaveItem()
{
    const QDateTime start = m_start->Value();
    const QDateTime due = m_due->Value();
    // Checked before the first assignment to m_item, so a refused save leaves the item as it was.
    // A missing start or due date passes.
    if (start.isValid() && due.isValid() && due < start) {
        Messages().Show(this, QStringLiteral("Termín úlohy je pred jej začiatkom.  "), AppTitle(),
                        mb::OK | mb::ICONWARNING);
        m_due->m_date->setFocus();
        return false;
    }
    // Days the user did not touch keep the time a calendar program gave them.
    const auto keep = [](const QDateTime& before, const QDateTime& now) {
        // A stored due of 14 May 15:30 survives while the field still says 14 May; with 15 May the
        // field's value wins. An invalid value on either side also yields the field's, so a
        // cleared date is cleared in the item.
        return before.isValid() && now.isValid() && before.toLocalTime().date() == now.date() ? before : now;
    };
    m_item.strSubject = m_editSubject->text();
    m_item.start = keep(m_item.start, start);
    m_item.due = keep(m_item.due, due);
    m_item.bReminderSet = m_reminder->IsSet();
    m_item.reminder = m_reminder->Value();
    m_item.completed = m_completed->IsSet() ? keep(m_item.completed, m_completed->Value()) : QDateTime();
    m_item.bComplete = m_completed->IsSet();
    m_item.bPrivate = m_checkPrivate->isChecked();
    m_item.strBody = m_editBody->toPlainText();
    return true;
}
