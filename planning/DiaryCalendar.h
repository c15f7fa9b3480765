#pragma once
#include "platform/automation/CalendarStore.h"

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

