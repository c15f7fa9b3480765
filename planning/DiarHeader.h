#pragma once
#include "core/RecordFields.h"

#include <QDate>
#include <QWidget>
#include <limits>
#include <map>

class CAutorBox;
class CDateCtrl;
class CSession;
class QComboBox;
class QTimeEdit;

// The planning item's header above its tabs: type, category, handler and
// author, and the item's four moments as a date and a time each. The moments
// travel between the row and the pickers as OLE day numbers (NaN: no date).
class CDiarHeader : public QWidget
{
    Q_OBJECT
public:
    enum When : int
    {
        Start,
        End,
        Done,
        Reminder,
        WhenCount
    };

    explicit CDiarHeader(QWidget* parent);

    // The types, categories and users; a new item shows the first type, a
    // stored one its own, or none when the type is gone.
    void FillCombos(CSession& session, bool newItem, long type, long category, long handler);
    // m_dtValues into the pickers; a start without a date shows today.
    void ShowMoments();
    // A moment as its row column: NaN is NULL, a NULL read is `none`.
    CFieldRef MomentRef(int which, double none = std::numeric_limits<double>::quiet_NaN());
    // The calendar day of the start (a column that follows the start).
    CFieldRef StartDayRef();
    // The pickers into m_dtValues.
    void ReadMoments();
    // A picker's day with its hour and minute; NaN without a date.
    double Combine(int which) const;
    // The week the state tab lists: the start's, or today's without a start.
    QDate WeekDay() const;
    long TypeId() const;
    long CategoryId() const;
    long HandlerId() const;
    // Whether items of this type are kept in the calendar.
    bool KeptInCalendar(long type) const;
    // What the calendar item owns is not edited here.
    void LockLinked();

    QComboBox* TypeBox() const { return m_boxTyp; }
    QComboBox* CategoryBox() const { return m_boxKategoria; }
    QComboBox* HandlerBox() const { return m_boxVybavuje; }
    CAutorBox* AutorBox() const { return m_boxAutor; }
    CDateCtrl* DateCtrl(int which) const { return m_dates[which]; }
    QTimeEdit* TimeCtrl(int which) const { return m_times[which]; }

    double m_dtValues[WhenCount];

signals:
    // A date picked or cleared (its time follows it).
    void dateChanged(int which);
    // A time of the start or the end: the act's length.
    void durationChanged();

private:
    void OnDateChange(int which);

    QComboBox* m_boxTyp;
    QComboBox* m_boxKategoria;
    QComboBox* m_boxVybavuje;
    CAutorBox* m_boxAutor;
    CDateCtrl* m_dates[WhenCount];
    QTimeEdit* m_times[WhenCount];
    // Each type's flags; bit 0: kept in the calendar.
    std::map<long, unsigned char> m_TypeMailFlags;
};
