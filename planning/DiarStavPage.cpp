/*
 * Hosts a week grid as a page and points it at a date and a handler.
 */
#include "planning/DiarStavPage.h"

#include "planning/DiarGridPage.h"

#include <QFrame>
#include <QVBoxLayout>

CDiarStavPage::CDiarStavPage(CTessaroDoc& doc, QWidget* parent) : CPageDlg(parent)
{
    m_pWeek = new CDiarGridPage(doc, this);
    m_pWeek->setFrameShape(QFrame::StyledPanel);
    m_pWeek->setFrameShadow(QFrame::Sunken);
    m_pWeek->setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pWeek);
}

void CDiarStavPage::ShowWeek(const QDate& date, long handlerId)
{
    // Both are set before Refresh, so the grid is not refreshed for the previous week or handler.
    m_pWeek->m_date = date;
    m_pWeek->m_nVybavujeID = handlerId;
    m_pWeek->Refresh(0);
}
