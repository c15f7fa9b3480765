#pragma once
#include "platform/automation/CalendarStore.h"

class QWidget;

// The windows in which the user fills in a calendar item. Tests install a
// scripted replacement, as they do for message boxes.
class ICalendarEditor
{
public:
    virtual ~ICalendarEditor() = default;
    // Shows the item modally; true when the user saved it, the item then
    // holding what was entered. On false the item is as it was.
    virtual bool EditAppointment(QWidget* owner, CCalendarAppointment& item) = 0;
    virtual bool EditTask(QWidget* owner, CCalendarTask& item) = 0;
    virtual bool EditNote(QWidget* owner, CCalendarNote& item) = 0;
};

ICalendarEditor& CalendarEditor();
// Installs a replacement (tests); nullptr restores the windows. Returns the previous one.
ICalendarEditor* SetCalendarEditor(ICalendarEditor* editor);

// Opens the item whose ID `item` holds, or a new empty one when the ID is
// empty, in its window. True when the user saved it: it is then stored and
// `item` holds its values and its ID. False when the window was closed without
// saving: nothing is written and `item` is unchanged. An ID that names no item,
// or a file that cannot be read or written, raises CAppError
// (AutomationError::kCalendarItemFailed).
bool OpenCalendarAppointment(QWidget* owner, CCalendarAppointment& item, const CCalendarStore& store = {});
bool OpenCalendarTask(QWidget* owner, CCalendarTask& item, const CCalendarStore& store = {});
bool OpenCalendarNote(QWidget* owner, CCalendarNote& item, const CCalendarStore& store = {});
