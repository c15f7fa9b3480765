/*
 * Opens a planning item's calendar counterpart in its own window and copies what was saved there
 * into the header's moments and the act page's values. Three typed wrappers share one template
 * that turns the outcome into a result code. Edit picks the wrapper by event type and marks the
 * link live only after a saved item has been read back.
 */
#include "planning/DiaryCalendar.h"

#include "planning/DiarHeader.h"
#include "planning/DiarItemTable.h"
#include "planning/DiarUkonPage.h"
#include "platform/automation/CalendarEditor.h"
#include "platform/sys/AppError.h"
#include "platform/sys/OleDate.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/StringTable.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <cmath>
#include <limits>

namespace {

constexpr const char* kSource = "DiaryDlg";
// Stands for a missing moment. NaN compares unequal even to itself, so test it with std::isnan,
// not with ==.
constexpr double kNoDate = std::numeric_limits<double>::quiet_NaN();

// A record that comes back without an ID counts as not saved, like a refused window. A failure
// whose own code is not negative is returned as -1, so it can't be mistaken for 0, 1 or NotKept.
template <class Rec, class Open>
int OpenItem(QWidget* owner, Rec& rec, const CCalendarStore& store, Open open)
{
    try {
        if (!open(owner, rec, store))
            return 1;
        return rec.strId.isEmpty() ? 1 : 0;
    } catch (const CAppError& e) {
        ShowErrorBox(owner, e.Description(), kSource, __LINE__);
        return e.Result() < 0 ? static_cast<int>(e.Result()) : -1;
    }
}

double Ole(const QDateTime& t)
{
    return t.isValid() ? OleFromDateTime(t) : kNoDate;
}

} // namespace

int OutlookOpenAppointment(QWidget* owner, COutlookAppointmentRec& rec, const CCalendarStore& store)
{
    return OpenItem(owner, rec, store, &OpenCalendarAppointment);
}

int OutlookOpenNote(QWidget* owner, COutlookNoteRec& rec, const CCalendarStore& store)
{
    return OpenItem(owner, rec, store, &OpenCalendarNote);
}

int OutlookOpenTask(QWidget* owner, COutlookTaskRec& rec, const CCalendarStore& store)
{
    return OpenItem(owner, rec, store, &OpenCalendarTask);
}

int CDiarCalendarLink::Edit(QWidget* owner, const CCalendarStore& store, long type, CDiarHeader& header,
                            CDiarUkonPage& page)
{
    double* moments = header.m_dtValues;
    using W = CDiarHeader::When;
    // What the dialog shows now: the read-back replaces only what the item brings.
    header.ReadMoments();
    page.m_strNazov = page.CurrentName();
    page.m_strMiesto = page.PlaceEdit()->text();
    page.m_strPopis = page.DescriptionEdit()->toPlainText();
    page.m_bDolezite = page.ImportantCheck()->isChecked() ? 1 : 0;
    int result = 0;
    switch (type) {
    case DiarEventAppointment: {
        COutlookAppointmentRec rec;
        rec.strId = m_strId;
        // Leaving here keeps the old ID and link state; the page and header hold what the dialog
        // showed before the window opened.
        if ((result = OutlookOpenAppointment(owner, rec, store)) != 0)
            return result;
        page.m_strMiesto = rec.strLocation;
        page.m_bDolezite = rec.bPrivate ? 1 : 0;
        moments[W::Start] = Ole(rec.start);
        moments[W::End] = Ole(rec.end);
        // The reminder comes as minutes before the start: 10:00 with 15 minutes gives 9:45.
        // Without a valid start there is nothing to count from.
        moments[W::Reminder] = rec.bReminderSet && rec.start.isValid()
                                   ? Ole(rec.start.addSecs(-60LL * rec.nReminderMinutes))
                                   : kNoDate;
        page.m_strNazov = rec.strSubject;
        page.m_strPopis = rec.strBody;
        m_strId = rec.strId;
        break;
    }
    case DiarEventTask: {
        COutlookTaskRec rec;
        rec.strId = m_strId;
        if ((result = OutlookOpenTask(owner, rec, store)) != 0)
            return result;
        page.m_bDolezite = rec.bPrivate ? 1 : 0;
        // A task may come back without a start, and the dialog's own then stays; a missing due
        // date does clear the end.
        if (rec.start.isValid())
            moments[W::Start] = Ole(rec.start);
        moments[W::End] = Ole(rec.due);
        moments[W::Reminder] = rec.bReminderSet ? Ole(rec.reminder) : kNoDate;
        moments[W::Done] = rec.bComplete ? Ole(rec.completed) : kNoDate;
        page.m_strNazov = rec.strSubject;
        page.m_strPopis = rec.strBody;
        m_strId = rec.strId;
        break;
    }
    case DiarEventNote: {
        COutlookNoteRec rec;
        rec.strId = m_strId;
        if ((result = OutlookOpenNote(owner, rec, store)) != 0)
            return result;
        page.m_strNazov = rec.strSubject;
        page.m_strPopis = rec.strBody;
        m_strId = rec.strId;
        break;
    }
    default:
        return NotKept;
    }
    // Whichever type was read, the item leaves with a start: one missing both here and in the
    // calendar becomes the current time.
    if (std::isnan(moments[W::Start]))
        moments[W::Start] = OleFromDateTime(QDateTime::currentDateTime());
    m_bLinked = true;
    return 0;
}

bool CDiarCalendarLink::MayCancel() const
{
    // The question comes up only for a live link with an ID; otherwise the cancel goes ahead
    // unasked.
    return !m_bLinked || m_strId.isEmpty() ||
           ShowAppMessage(LoadAppString(248), mb::YESNO | mb::ICONQUESTION) == mb::IDYES;
}
