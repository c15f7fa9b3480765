#pragma once
#include <QTabWidget>

#include <vector>

// The tab control of the record dialogs: one page per tab, only the page of
// the current tab visible. Tabs can be disabled (from the user's rights): a
// disabled tab is drawn grey and the user cannot enter it, by mouse or keys;
// such a change is undone before anyone hears of it. The host hears of an
// accepted change through selChange (never through currentChanged, which also
// fires for a change that is undone); SelectTab tells nobody.
//
// Pages become children of the control and go with it; a page held by value
// must therefore be declared after the control.
class CPageTabCtrl : public QTabWidget
{
    Q_OBJECT
public:
    explicit CPageTabCtrl(QWidget* parent = nullptr);
    ~CPageTabCtrl() override;

    // Adds a tab showing pPage; the first page added is the visible one. A page
    // derived from CDialog is created as a child dialog and initialised at once.
    // nIDTemplate names the page (its objectName) when it has no name yet.
    void AddPage(QWidget* pPage, unsigned nIDTemplate, const QString& strLabel);
    // Greys a tab out or back. The current tab and its page stay as they are.
    void EnableTab(int nTab, bool bEnable);
    // Makes the tab current without telling the host; false for a disabled tab
    // (other than the current one) or an index out of range.
    bool SelectTab(int nTab);

    int GetCurSel() const { return currentIndex(); }
    int GetItemCount() const { return count(); }
    QWidget* GetPage(int nTab) const { return widget(nTab); }
    bool IsTabEnabled(int nTab) const;

    // One entry per tab: 1 enabled, 0 disabled.
    std::vector<unsigned char> m_arrEnabled;
    // The tab that was current when the last change by the user began.
    int m_nPrevSel = 0;

signals:
    // The user made another tab current; its page is already shown.
    void selChange(int nTab);

protected:
    // For variants with a tab bar of their own.
    CPageTabCtrl(QTabBar* pTabBar, QWidget* parent);

    void OnSelChanging();
    void OnSelChange(int nTab);

private:
    void Init();
    void OnCurrentChanged(int nTab);
    bool IsIndex(int nTab) const { return nTab >= 0 && nTab < count(); }

    // The tab whose page is shown.
    int m_nCurSel = -1;
    // A change made by the control itself, not by the user.
    bool m_bSwitching = false;
};
