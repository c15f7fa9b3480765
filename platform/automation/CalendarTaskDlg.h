/*
 * Declares the task window, which loads its fields from a task and writes them back on saving.
 */
#pragma once
#include "platform/automation/CalendarItemDlg.h"
#include "platform/automation/CalendarStore.h"

// "Úloha": a task's window.
class CCalendarTaskDlg : public CCalendarItemDlg
{
    Q_OBJECT
public:
    CCalendarTaskDlg(CCalendarTask& item, QWidget* parent = nullptr);

    CCalendarTimeField* m_start = nullptr;
    CCalendarTimeField* m_due = nullptr;
    CCalendarTimeField* m_reminder = nullptr;
    CCalendarTimeField* m_completed = nullptr;
    QCheckBox* m_checkPrivate = nullptr;

protected:
    bool OnInitDialog() override;
    bool SaveItem() override;

private:
    // The caller's own object, not a copy: it must outlive the window.
    CCalendarTask& m_item;
};
