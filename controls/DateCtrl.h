#pragma once
#include "platform/sys/OleDate.h"

#include <QWidget>

class QCalendarWidget;
class QLineEdit;
class QToolButton;

// The date field of filter bars, search dialogs and record dialogs: a date
// that may also be empty, shown then as "Neurčené". A drop-down calendar
// proposes today when it opens on an empty field; a typed date is read as
// d.M.yyyy (also d. M. yyyy, a two-digit year, or no year for this year)
// whatever the system's locale. Owners read m_date directly; it keeps its value
// after the window is gone.
class CDateCtrl : public QWidget
{
    Q_OBJECT
public:
    explicit CDateCtrl(QWidget* parent = nullptr);
    ~CDateCtrl() override;

    // Shows m_date for the given status; "Neurčené" for anything but valid.
    int UpdateDisplay(int nStatus);
    void SetStatus(int nStatus);
    // True when the new value is not valid.
    bool SetDate(const COleDate& date);
    // The day at 0:00; an impossible date empties the field and gives true.
    bool SetYMD(int nYear, int nMonth, int nDay);
    // The day of the given value (its time dropped); an empty value empties the field.
    void SetDatePart(const COleDate& date);
    void SetDateValue(double dt);
    void SetToday();

    // A typed date at 0:00; status invalid when the text is no date, null when empty.
    static COleDate ParseUserString(const QString& text);
    // "d.M.yyyy"; empty for a value that is not valid.
    static QString FormatDate(const COleDate& date);
    static QString EmptyText();

    COleDate m_date;
    bool m_bDropped = false;
    bool m_bUserString = false;

signals:
    // The user changed the value (typed, or picked in the calendar); m_date holds it.
    void dateTimeChange();
    // The drop-down calendar closed.
    void closeUp();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnUserString(const QString& text);
    void OnDropDown();
    void OnCloseUp();
    void OnDateTimeChange(const QDate& date);
    void OnEditingFinished();
    void PlacePopup();

    QLineEdit* m_pEdit = nullptr;
    QToolButton* m_pDropButton = nullptr;
    QWidget* m_pPopup = nullptr;
    QCalendarWidget* m_pCalendar = nullptr;
};
