/*
 * Lets Qt make a tab change first, then accepts it or switches back. Each change arrives through
 * currentChanged in OnCurrentChanged, which has the tab being left stored and hands the new index
 * to OnSelChange; an enabled tab is announced with selChange, a disabled one is left again.
 * m_nCurSel holds the last accepted tab, and m_bSwitching silences the handler while the control
 * switches by itself.
 */
#include "controls/PageTabCtrl.h"

#include "platform/ui/Dialog.h"
#include "platform/ui/MessageService.h"

#include <QColor>
#include <QTabBar>

namespace {

// Labels of disabled tabs.
const QColor kDisabledText(128, 128, 128);

// The placeholder a tab gets when its page could not be made, so the tab
// indices the host uses stay right.
QWidget* EmptyPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("emptyPage"));
    return page;
}

} // namespace

CPageTabCtrl::CPageTabCtrl(QWidget* parent) : QTabWidget(parent)
{
    Init();
}

CPageTabCtrl::CPageTabCtrl(QTabBar* pTabBar, QWidget* parent) : QTabWidget(parent)
{
    // The bar goes in before Init, which sets the elide mode on whatever bar is installed; Qt also
    // requires it before the first tab is added.
    setTabBar(pTabBar);
    Init();
}

CPageTabCtrl::~CPageTabCtrl() = default;

void CPageTabCtrl::Init()
{
    tabBar()->setElideMode(Qt::ElideNone);
    connect(this, &QTabWidget::currentChanged, this, &CPageTabCtrl::OnCurrentChanged);
}

void CPageTabCtrl::AddPage(QWidget* pPage, unsigned nIDTemplate, const QString& strLabel)
{
    if (!pPage) {
        ShowErrorBox(this,
                     QStringLiteral("Stránku karty \"%1\" sa nepodarilo vytvoriť.").arg(strLabel.trimmed()),
                     __FILE__, __LINE__);
        pPage = EmptyPage();
    } else {
        if (pPage->objectName().isEmpty())
            pPage->setObjectName(QString::number(nIDTemplate));
        if (auto* dialog = qobject_cast<CDialog*>(pPage))
            dialog->Create(this);
    }
    // Adding the first tab makes Qt emit currentChanged(0) at once; without the flag this would
    // reach the host as a choice of the user.
    m_bSwitching = true;
    addTab(pPage, strLabel);
    m_bSwitching = false;
    m_arrEnabled.push_back(1);
    m_nCurSel = currentIndex();
}

bool CPageTabCtrl::IsTabEnabled(int nTab) const
{
    return IsIndex(nTab) && static_cast<size_t>(nTab) < m_arrEnabled.size() && m_arrEnabled[nTab] != 0;
}

void CPageTabCtrl::EnableTab(int nTab, bool bEnable)
{
    if (!IsIndex(nTab)) {
        qWarning("CPageTabCtrl::EnableTab: no tab %d", nTab);
        return;
    }
    if ((m_arrEnabled[nTab] != 0) == bEnable)
        return;
    m_arrEnabled[nTab] = bEnable ? 1 : 0;
    tabBar()->setTabTextColor(nTab, bEnable ? QColor() : kDisabledText);
    tabBar()->update();
}

bool CPageTabCtrl::SelectTab(int nTab)
{
    if (!IsIndex(nTab)) {
        qWarning("CPageTabCtrl::SelectTab: no tab %d", nTab);
        return false;
    }
    // Comes before the enabled test, so a current tab that was disabled meanwhile still gives
    // true.
    if (nTab == currentIndex())
        return true;
    if (!IsTabEnabled(nTab))
        return false;
    m_bSwitching = true;
    setCurrentIndex(nTab);
    m_bSwitching = false;
    m_nCurSel = nTab;
    return true;
}

void CPageTabCtrl::OnCurrentChanged(int nTab)
{
    if (m_bSwitching || nTab == m_nCurSel)
        return;
    // With tab 0 current and disabled tab 2 clicked, this stores 0 in m_nPrevSel, and
    // OnSelChange(2) goes back to 0; m_nCurSel stays 0 throughout.
    OnSelChanging();
    OnSelChange(nTab);
}

void CPageTabCtrl::OnSelChanging()
{
    m_nPrevSel = m_nCurSel;
}

void CPageTabCtrl::OnSelChange(int nTab)
{
    if (!IsIndex(nTab))
        return;
    if (IsTabEnabled(nTab)) {
        m_nCurSel = nTab;
        emit selChange(nTab);
        return;
    }
    // Back to the tab the user came from, its page shown again; the host hears nothing.
    m_bSwitching = true;
    setCurrentIndex(m_nPrevSel);
    m_bSwitching = false;
}
