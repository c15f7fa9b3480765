/*
 * Builds the parts the calendar item windows share: a date field with optional time and check box,
 * and a dialog frame with subject, text and buttons. The field turns its edits into one QDateTime
 * and back, an invalid value standing for no date. The frame's constructor lays out the subject
 * row first, so rows a derived window adds follow it. On OK the derived SaveItem decides whether
 * the window closes.
 */
#include "platform/automation/CalendarItemDlg.h"

#include "platform/automation/CalendarStore.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/MessageService.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

CCalendarTimeField::CCalendarTimeField(bool withTime, bool optional, QWidget* parent,
                                       const QString& checkText)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    if (optional) {
        m_check = new QCheckBox(checkText, this);
        row->addWidget(m_check);
    }
    m_date = new QDateEdit(QDate::currentDate(), this);
    m_date->setDateRange(CCalendarStore::FirstDay(), CCalendarStore::LastDay());
    m_date->setDisplayFormat(QStringLiteral("d.M.yyyy"));
    m_date->setCalendarPopup(true);
    row->addWidget(m_date);
    if (withTime) {
        m_time = new QTimeEdit(QTime(8, 0), this);
        m_time->setDisplayFormat(QStringLiteral("HH:mm"));
        row->addWidget(m_time);
    }
    row->addStretch(1);
    if (m_check) {
        const auto follow = [this](bool on) {
            m_date->setEnabled(on);
            if (m_time)
                m_time->setEnabled(on);
        };
        // A new check box is already clear and emits no toggled signal, so the edits are disabled
        // once by hand.
        connect(m_check, &QCheckBox::toggled, this, follow);
        follow(false);
    }
}

void CCalendarTimeField::SetValue(const QDateTime& value)
{
    const QDateTime local = value.toLocalTime();
    if (m_check)
        m_check->setChecked(value.isValid());
    // The edits keep the date they had; without a check box, Value() then still returns that date.
    if (!value.isValid())
        return;
    m_date->setDate(local.date());
    if (m_time)
        m_time->setTime(local.time());
}

bool CCalendarTimeField::IsSet() const
{
    // A field without a check box counts as set.
    return !m_check || m_check->isChecked();
}

QDateTime CCalendarTimeField::Value() const
{
    if (!IsSet())
        return QDateTime();
    // Without a time edit the time of day is lost: 14:30 put in by SetValue comes back as 0:00.
    return QDateTime(m_date->date(), m_time ? m_time->time() : QTime(0, 0));
}

CCalendarItemDlg::CCalendarItemDlg(const QString& caption, QWidget* parent) : CDialog(parent)
{
    setWindowTitle(caption);
    auto* outer = new QVBoxLayout(this);
    m_grid = new QGridLayout;
    m_grid->setColumnStretch(1, 1);
    outer->addLayout(m_grid);
    m_editSubject = new QLineEdit(this);
    AddRow(QStringLiteral("&Predmet:"), m_editSubject);
    m_editBody = new QPlainTextEdit(this);
    m_editBody->setMinimumHeight(120);
    // The stretch of 1 gives the text the spare height when the window grows.
    outer->addWidget(m_editBody, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_btnSave = new QPushButton(QStringLiteral("&Uložiť a zavrieť"), this);
    m_btnSave->setObjectName(QStringLiteral("1"));
    m_btnSave->setDefault(true);
    m_btnClose = new QPushButton(QStringLiteral("Zavrieť"), this);
    m_btnClose->setObjectName(QStringLiteral("2"));
    buttons->addWidget(m_btnSave);
    buttons->addWidget(m_btnClose);
    outer->addLayout(buttons);
    connect(m_btnSave, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::reject);
    resize(480, 400);
}

void CCalendarItemDlg::AddRow(const QString& label, QWidget* field)
{
    // The subject takes row 0, so a derived window's first row is 1.
    AddLabelledRow(m_grid, m_nextRow++, label, field);
}

void CCalendarItemDlg::OnOK()
{
    if (SaveItem())
        done(mb::IDOK);
}
