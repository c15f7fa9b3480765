/*
 * Copies a note's subject and text into the shared window and, on save, back into the caller's own
 * item, held by reference, so it must outlive the window.
 */
#include "platform/automation/CalendarNoteDlg.h"

#include <QLineEdit>
#include <QPlainTextEdit>

CCalendarNoteDlg::CCalendarNoteDlg(CCalendarNote& item, QWidget* parent)
    : CCalendarItemDlg(QStringLiteral("Poznámka"), parent), m_item(item)
{
}

bool CCalendarNoteDlg::OnInitDialog()
{
    m_editSubject->setText(m_item.strSubject);
    m_editBody->setPlainText(m_item.strBody);
    return true;
}

bool CCalendarNoteDlg::SaveItem()
{
    m_item.strSubject = m_editSubject->text();
    m_item.strBody = m_editBody->toPlainText();
    return true;
}
