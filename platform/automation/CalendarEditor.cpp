/*
 * Opens calendar items for editing and stores what the user saved. The OpenCalendar functions pass
 * their load and edit methods to OpenItem, which loads or creates the item, shows it through the
 * current editor and saves it. The editor is a global pointer that SetCalendarEditor can redirect,
 * by default to the real windows.
 */
#include "platform/automation/CalendarEditor.h"

#include "platform/automation/CalendarAppointmentDlg.h"
#include "platform/automation/CalendarNoteDlg.h"
#include "platform/automation/CalendarTaskDlg.h"
#include "platform/ui/MessageService.h"

namespace {

// Each window works on a copy, so closing without saving leaves the item as it was.
template <class Dlg, class Item> bool EditInWindow(QWidget* owner, Item& item)
{
    Item copy = item;
    Dlg dlg(copy, owner);
    if (dlg.DoModal() != mb::IDOK)
        return false;
    item = copy;
    return true;
}

class CWindowEditor : public ICalendarEditor
{
public:
    bool EditAppointment(QWidget* owner, CCalendarAppointment& item) override
    {
        return EditInWindow<CCalendarAppointmentDlg>(owner, item);
    }
    bool EditTask(QWidget* owner, CCalendarTask& item) override
    {
        return EditInWindow<CCalendarTaskDlg>(owner, item);
    }
    bool EditNote(QWidget* owner, CCalendarNote& item) override
    {
        return EditInWindow<CCalendarNoteDlg>(owner, item);
    }
};

CWindowEditor g_windowEditor;
// Never null: SetCalendarEditor puts the windows back when it is given nullptr. The pointer does
// not own the editor, so a replacement must live as long as it is installed.
ICalendarEditor* g_editor = &g_windowEditor;

// A new appointment starts at the next half hour and lasts half an hour.
CCalendarAppointment NewAppointment()
{
    CCalendarAppointment item;
    const QDateTime now = QDateTime::currentDateTime();
    const int minutes = now.time().hour() * 60 + now.time().minute();
    // Whole half hours since midnight, plus one. At 10:15 that is 615 / 30 = 20, so 21 * 30 = 630
    // minutes, or 10:30. At exactly 10:30 it gives 11:00, and from 23:30 on it gives midnight of
    // the next day.
    item.start = QDateTime(now.date(), QTime(0, 0)).addSecs((minutes / 30 + 1) * 30 * 60);
    item.end = item.start.addSecs(30 * 60);
    return item;
}

template <class Item, class Load, class Edit>
bool OpenItem(QWidget* owner, Item& item, const CCalendarStore& store, Load load, Edit edit, Item fresh)
{
    // An empty ID means a new item, which starts from `fresh`; the other values in `item` are then
    // not used.
    Item edited = item.strId.isEmpty() ? fresh : (store.*load)(item.strId);
    if (!(CalendarEditor().*edit)(owner, edited))
        return false;
    // Saved before `item` is assigned, so an exception from Save leaves the caller's item
    // unchanged.
    store.Save(edited);
    item = edited;
    return true;
}

} // namespace

ICalendarEditor& CalendarEditor()
{
    return *g_editor;
}

ICalendarEditor* SetCalendarEditor(ICalendarEditor* editor)
{
    // The previous editor is returned so that the caller can install it again afterwards.
    ICalendarEditor* previous = g_editor;
    g_editor = editor ? editor : &g_windowEditor;
    return previous;
}

bool OpenCalendarAppointment(QWidget* owner, CCalendarAppointment& item, const CCalendarStore& store)
{
    return OpenItem(owner, item, store, &CCalendarStore::LoadAppointment, &ICalendarEditor::EditAppointment,
                    NewAppointment());
}

bool OpenCalendarTask(QWidget* owner, CCalendarTask& item, const CCalendarStore& store)
{
    return OpenItem(owner, item, store, &CCalendarStore::LoadTask, &ICalendarEditor::EditTask,
                    CCalendarTask());
}

bool OpenCalendarNote(QWidget* owner, CCalendarNote& item, const CCalendarStore& store)
{
    return OpenItem(owner, item, store, &CCalendarStore::LoadNote, &ICalendarEditor::EditNote,
                    CCalendarNote());
}
