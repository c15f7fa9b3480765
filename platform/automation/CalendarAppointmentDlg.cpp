/*
 * Lets the user edit one appointment in a modal window. The constructor builds the rows,
 * OnInitDialog copies the item into the fields, and SaveItem checks the times and copies the
 * fields back. Both work on the item passed to the constructor by reference, and only SaveItem
 * changes it.
 */
#include "platform/automation/CalendarAppointmentDlg.h"

#include "platform/ui/MessageService.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

CCalendarAppointmentDlg::CCalendarAppointmentDlg(CCalendarAppointment& item, QWidget* parent)
    : CCalendarItemDlg(QStringLiteral("Stretnutie"), parent), m_item(item)
{
    m_editLocation = new QLineEdit(this);
    AddRow(QStringLiteral("&Miesto:"), m_editLocation);
    m_start = new CCalendarTimeField(true, false, this);
    AddRow(QStringLiteral("&Začiatok:"), m_start);
    m_end = new CCalendarTimeField(true, false, this);
    AddRow(QStringLiteral("&Koniec:"), m_end);

    auto* reminder = new QWidget(this);
    auto* row = new QHBoxLayout(reminder);
    row->setContentsMargins(0, 0, 0, 0);
    m_checkReminder = new QCheckBox(QStringLiteral("P&ripomenúť"), reminder);
    // The range of four weeks either way is 40320 minutes, and a negative value lies after the
    // start. It has to be set before any value, because a spin box stops at 99 by default and
    // would cut a reminder of one day, 1440 minutes.
    m_spinReminder = new QSpinBox(reminder);
    // A calendar program may have put the reminder after the start: kept as it is.
    m_spinReminder->setRange(-4 * 7 * 24 * 60, 4 * 7 * 24 * 60);
    m_spinReminder->setSuffix(QStringLiteral(" min. pred začiatkom"));
    row->addWidget(m_checkReminder);
    row->addWidget(m_spinReminder);
    row->addStretch(1);
    AddRow(QString(), reminder);
    connect(m_checkReminder, &QCheckBox::toggled, m_spinReminder, &QWidget::setEnabled);

    m_checkPrivate = new QCheckBox(QStringLiteral("&Súkromné"), this);
    AddRow(QString(), m_checkPrivate);
}

bool CCalendarAppointmentDlg::OnInitDialog()
{
    m_editSubject->setText(m_item.strSubject);
    m_editLocation->setText(m_item.strLocation);
    m_start->SetValue(m_item.start);
    m_end->SetValue(m_item.end);
    m_checkReminder->setChecked(m_item.bReminderSet);
    // Without a reminder the field offers 15 minutes, which count only once the box is ticked.
    m_spinReminder->setValue(m_item.bReminderSet ? m_item.nReminderMinutes : 15);
    // Set here as well, since `toggled` is sent only on a change: unticking a box that is already
    // unticked would leave the number enabled.
    m_spinReminder->setEnabled(m_item.bReminderSet);
    m_checkPrivate->setChecked(m_item.bPrivate);
    m_editBody->setPlainText(m_item.strBody);
    return true;
}

bool CCalendarAppointmentDlg::SaveItem()
{
    const QDateTime start = m_start->Value();
    const QDateTime end = m_end->Value();
    // Checked before anything is copied, so a refused save leaves the item untouched. An end equal
    // to the start is accepted.
    if (end < start) {
        Messages().Show(this, QStringLiteral("Koniec stretnutia je pred jeho začiatkom.  "), AppTitle(),
                        mb::OK | mb::ICONWARNING);
        m_end->m_date->setFocus();
        return false;
    }
    m_item.strSubject = m_editSubject->text();
    m_item.strLocation = m_editLocation->text();
    m_item.start = start;
    m_item.end = end;
    m_item.bReminderSet = m_checkReminder->isChecked();
    // Stores 0 when no reminder is set, not the number left in the disabled field.
    m_item.nReminderMinutes = m_item.bReminderSet ? m_spinReminder->value() : 0;
    m_item.bPrivate = m_checkPrivate->isChecked();
    m_item.strBody = m_editBody->toPlainText();
    return true;
}
