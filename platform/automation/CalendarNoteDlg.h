#pragma once
#include "platform/automation/CalendarItemDlg.h"
#include "platform/automation/CalendarStore.h"

// "Poznámka": a note's window, the subject and the text alone.
class CCalendarNoteDlg : public CCalendarItemDlg
{
    Q_OBJECT
public:
    CCalendarNoteDlg(CCalendarNote& item, QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;
    bool SaveItem() override;

private:
    CCalendarNote& m_item;
};
