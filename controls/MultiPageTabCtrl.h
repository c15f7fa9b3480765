#pragma once
#include "controls/PageTabCtrl.h"

#include <QRect>

class CMultiRowTabBar;

// The page tab control for dialogs with more tabs than one row holds: the tabs
// wrap into rows filling the width, and the row of the current tab lies next
// to the page.
class CMultiPageTabCtrl : public CPageTabCtrl
{
    Q_OBJECT
public:
    explicit CMultiPageTabCtrl(QWidget* parent = nullptr);
    ~CMultiPageTabCtrl() override;

    // Rows the tabs take at the control's present width.
    int GetRowCount() const;
    // Where the tab is drawn, in the control's coordinates; empty for no such tab.
    QRect GetTabRect(int nTab) const;

private:
    CMultiRowTabBar* m_pBar;
};
