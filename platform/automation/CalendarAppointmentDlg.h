/*
 * Declares the appointment window, which adds place, times, reminder and privacy to the common
 * calendar item window.
 */
#pragma once
#include "platform/automation/CalendarItemDlg.h"
#include "platform/automation/CalendarStore.h"

class QSpinBox;

// "Stretnutie": an appointment's window.
class CCalendarAppointmentDlg : public CCalendarItemDlg
{
    Q_OBJECT
public:
    CCalendarAppointmentDlg(CCalendarAppointment& item, QWidget* parent = nullptr);

    QLineEdit* m_editLocation = nullptr;
    CCalendarTimeField* m_start = nullptr;
    CCalendarTimeField* m_end = nullptr;
    QCheckBox* m_checkReminder = nullptr;
    QSpinBox* m_spinReminder = nullptr;
    QCheckBox* m_checkPrivate = nullptr;

protected:
    bool OnInitDialog() override;
    bool SaveItem() override;

private:
    // Held by reference, so the item must outlive the window; SaveItem writes the result into it.
    CCalendarAppointment& m_item;
};
