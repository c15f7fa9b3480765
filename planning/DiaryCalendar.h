#pragma once
#include "platform/automation/CalendarStore.h"

#include <QString>

class CDiarHeader;
class CDiarUkonPage;
class QWidget;

// The calendar items a planning entry can be kept as.
using COutlookAppointmentRec = CCalendarAppointment;
using COutlookNoteRec = CCalendarNote;
using COutlookTaskRec = CCalendarTask;

// Open the item whose ID the record holds (a new one when empty) in its
// window: 0 when the user saved it and the record holds it with its ID, 1
// when it was not saved, or the failure's negative code after its box.
int OutlookOpenAppointment(QWidget* owner, COutlookAppointmentRec& rec, const CCalendarStore& store);
int OutlookOpenNote(QWidget* owner, COutlookNoteRec& rec, const CCalendarStore& store);
int OutlookOpenTask(QWidget* owner, COutlookTaskRec& rec, const CCalendarStore& store);

// A planning item's calendar item (the row's ID_Outlook). An item whose type
// is kept in the calendar is filled in the calendar's window and read back
// into the header's moments and the act page's values.
class CDiarCalendarLink
{
public:
    // Edit's result for a type the calendar does not keep: nothing opened.
    static constexpr int NotKept = 2;

    // The item of `type` in its window, starting from what the dialog shows
    // now: 0 read back (the link is then live), 1 not saved, NotKept, or the
    // failure's negative code after its box.
    int Edit(QWidget* owner, const CCalendarStore& store, long type, CDiarHeader& header,
             CDiarUkonPage& page);
    // A cancel of a linked item asks first whether to leave it.
    bool MayCancel() const;

    QString m_strId;
    bool m_bLinked = false;
};
