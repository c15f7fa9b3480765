#pragma once
#include "platform/automation/CalendarEditor.h"

// The calendar's windows as a user fills them: saved with the values given,
// or closed without saving. An appointment given without an ID keeps the one
// the window was opened on.
class CScriptedCalendar : public ICalendarEditor
{
public:
    CScriptedCalendar() { m_pPrevious = SetCalendarEditor(this); }
    ~CScriptedCalendar() override { SetCalendarEditor(m_pPrevious); }
    CScriptedCalendar(const CScriptedCalendar&) = delete;
    CScriptedCalendar& operator=(const CScriptedCalendar&) = delete;

    bool EditAppointment(QWidget*, CCalendarAppointment& item) override
    {
        ++m_nOpened;
        if (m_bSave) {
            const QString id = item.strId;
            item = m_appointment;
            if (item.strId.isEmpty())
                item.strId = id;
        }
        return m_bSave;
    }
    bool EditTask(QWidget*, CCalendarTask&) override { return false; }
    bool EditNote(QWidget*, CCalendarNote&) override { return false; }

    bool m_bSave = true;
    int m_nOpened = 0;
    CCalendarAppointment m_appointment;

private:
    ICalendarEditor* m_pPrevious;
};
