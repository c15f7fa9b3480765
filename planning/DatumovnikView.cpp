/*
 * Keeps the day chosen in a month calendar and passes it on to the week grid. The grid is reached
 * through the document's frame, and only while the week grid is the document's view kind.
 */
#include "planning/DatumovnikView.h"

#include "core/TessaroDoc.h"
#include "core/ViewKind.h"
#include "planning/DiarGrid.h"

#include <QCalendarWidget>
#include <QVBoxLayout>

CDatumovnikView::CDatumovnikView(CTessaroDoc& doc, QWidget* parent)
    : QWidget(parent), m_date(QDate::currentDate()), m_doc(doc), m_calendar(new QCalendarWidget(this))
{
    setObjectName(QStringLiteral("304"));
    m_calendar->setObjectName(QStringLiteral("1634"));
    m_calendar->setLocale(QLocale(QLocale::Slovak, QLocale::Slovakia));
    m_calendar->setFirstDayOfWeek(Qt::Monday);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    m_calendar->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    m_calendar->setGridVisible(false);
    // Selected before the signal is connected, so building the pane does not run OnSelChange.
    m_calendar->setSelectedDate(m_date);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_calendar);
    connect(m_calendar, &QCalendarWidget::selectionChanged, this, &CDatumovnikView::OnSelChange);
}

void CDatumovnikView::OnSelChange()
{
    // Taken before the early return, so m_date follows the calendar under other views too.
    m_date = m_calendar->selectedDate();
    if (m_doc.m_nViewKind != ViewKind::DiarTree || !m_doc.m_pFrame)
        return;
    if (auto* tree = dynamic_cast<CDiarTree*>(m_doc.m_pFrame->CurrentListView())) {
        tree->Grid().m_date = m_date;
        tree->Grid().Refresh(0);
    }
}
