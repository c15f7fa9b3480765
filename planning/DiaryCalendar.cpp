// CDiaryDlg with the calendar: an item whose type is kept in the calendar is
// filled in the calendar's window and read back from it.
#include "planning/DiaryCalendar.h"

#include "controls/DateCtrl.h"
#include "planning/DiarUkonPage.h"
#include "planning/DiaryDlg.h"
#include "platform/automation/CalendarEditor.h"
#include "platform/sys/AppError.h"
#include "platform/sys/OleDate.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/StringTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <cmath>
#include <limits>

namespace {

constexpr const char* kSource = "DiaryDlg";
constexpr double kNoDate = std::numeric_limits<double>::quiet_NaN();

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

int CDiaryDlg::EditInMailClient()
{
    const long type = m_boxTyp->currentIndex() < 0
                          ? 0
                          : static_cast<long>(m_boxTyp->itemData(m_boxTyp->currentIndex()).toLongLong());
    CDiarUkonPage& page = *m_pUkon;
    // What the dialog shows now: the read-back replaces only what the item brings.
    for (int i = 0; i < WhenCount; ++i)
        m_dtValues[i] = Combine(i);
    page.m_strNazov = page.CurrentName();
    page.m_strMiesto = page.PlaceEdit()->text();
    page.m_strPopis = page.DescriptionEdit()->toPlainText();
    page.m_bDolezite = page.ImportantCheck()->isChecked() ? 1 : 0;
    int result = 0;
    switch (type) {
    case DiarEventAppointment: {
        COutlookAppointmentRec rec;
        rec.strId = m_strOutlookId;
        if ((result = OutlookOpenAppointment(this, rec, m_calendar)) != 0)
            return result;
        page.m_strMiesto = rec.strLocation;
        page.m_bDolezite = rec.bPrivate ? 1 : 0;
        m_dtValues[Start] = Ole(rec.start);
        m_dtValues[End] = Ole(rec.end);
        m_dtValues[Reminder] = rec.bReminderSet && rec.start.isValid()
                                   ? Ole(rec.start.addSecs(-60LL * rec.nReminderMinutes))
                                   : kNoDate;
        page.m_strNazov = rec.strSubject;
        page.m_strPopis = rec.strBody;
        m_strOutlookId = rec.strId;
        break;
    }
    case DiarEventTask: {
        COutlookTaskRec rec;
        rec.strId = m_strOutlookId;
        if ((result = OutlookOpenTask(this, rec, m_calendar)) != 0)
            return result;
        page.m_bDolezite = rec.bPrivate ? 1 : 0;
        if (rec.start.isValid())
            m_dtValues[Start] = Ole(rec.start);
        m_dtValues[End] = Ole(rec.due);
        m_dtValues[Reminder] = rec.bReminderSet ? Ole(rec.reminder) : kNoDate;
        m_dtValues[Done] = rec.bComplete ? Ole(rec.completed) : kNoDate;
        page.m_strNazov = rec.strSubject;
        page.m_strPopis = rec.strBody;
        m_strOutlookId = rec.strId;
        break;
    }
    case DiarEventNote: {
        COutlookNoteRec rec;
        rec.strId = m_strOutlookId;
        if ((result = OutlookOpenNote(this, rec, m_calendar)) != 0)
            return result;
        page.m_strNazov = rec.strSubject;
        page.m_strPopis = rec.strBody;
        m_strOutlookId = rec.strId;
        break;
    }
    default:
        return 0;
    }
    if (std::isnan(m_dtValues[Start]))
        m_dtValues[Start] = OleFromDateTime(QDateTime::currentDateTime());
    m_bOutlookLinked = true;
    page.ShowValues();
    OnRecordShown();
    LockLinkedFields();
    UpdateOkButton();
    return 0;
}

void CDiaryDlg::OnTypeCloseUp()
{
    const int index = m_boxTyp->currentIndex();
    if (index < 0)
        return;
    const long type = static_cast<long>(m_boxTyp->itemData(index).toLongLong());
    const auto it = m_TypeMailFlags.find(type);
    if (it == m_TypeMailFlags.end() || (it->second & 1) == 0)
        return;
    // Nothing saved in the calendar: back to the first type, the pages as they were.
    if (EditInMailClient() == 1)
        m_boxTyp->setCurrentIndex(0);
}

void CDiaryDlg::LockLinkedFields()
{
    for (int i : {Start, End, Reminder}) {
        m_dates[i]->setEnabled(false);
        m_times[i]->setEnabled(false);
    }
    m_boxTyp->setEnabled(false);
    if (!m_pUkon->CurrentName().isEmpty())
        m_pUkon->NameBox()->setEnabled(false);
    m_pUkon->PlaceEdit()->setEnabled(false);
    m_pUkon->DescriptionEdit()->setEnabled(false);
    m_pUkon->ImportantCheck()->setEnabled(false);
    m_btnKalendar->setVisible(true);
}

void CDiaryDlg::OnCancel()
{
    if (m_bOutlookLinked && !m_strOutlookId.isEmpty() &&
        ShowAppMessage(LoadAppString(248), mb::YESNO | mb::ICONQUESTION) != mb::IDYES)
        return;
    CRecordDlg::OnCancel();
}
