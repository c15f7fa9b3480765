#pragma once
#include "core/FrameHost.h"

#include <QDate>
#include <QWidget>

class CTessaroDoc;
class QCalendarWidget;

// The month calendar under the navigation tree (304): weeks from Monday,
// with their numbers. Choosing a day moves the week grid to its week while
// the week grid is the current view; otherwise the calendar only keeps its
// own choice.
class CDatumovnikView : public QWidget, public IPaneView
{
    Q_OBJECT
public:
    CDatumovnikView(CTessaroDoc& doc, QWidget* parent = nullptr);

    void OnSelChange();
    QCalendarWidget* Calendar() const { return m_calendar; }

    QDate m_date;

private:
    CTessaroDoc& m_doc;
    QCalendarWidget* m_calendar;
};
