#include "controls/MultiPageTabCtrl.h"
#include "controls/PageTabCtrl.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Dialog.h"
#include "tests/support/ScriptedMessages.h"

#include <QDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Four pages; tab 2 disabled.
template <class Ctrl> struct Host
{
    explicit Host(int width = 420)
    {
        layout->addWidget(tabs);
        for (int i = 0; i < 4; ++i) {
            pages[i] = new QWidget;
            tabs->AddPage(pages[i], 300 + i, QStringLiteral("Strana %1 ").arg(i));
        }
        tabs->EnableTab(2, false);
        window.resize(width, 240);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QWidget window;
    QVBoxLayout* layout = new QVBoxLayout(&window);
    Ctrl* tabs = new Ctrl;
    QWidget* pages[4] = {};
};

void ClickTab(CPageTabCtrl* tabs, int tab)
{
    if (auto* multi = qobject_cast<CMultiPageTabCtrl*>(tabs))
        QTest::mouseClick(multi->tabBar(), Qt::LeftButton, {},
                          multi->GetTabRect(tab).center() - multi->tabBar()->pos());
    else
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(tab).center());
}

template <class Ctrl> void CheckVetoAndNotification()
{
    Host<Ctrl> host;
    CPageTabCtrl* tabs = host.tabs;
    EXPECT_TRUE(host.pages[0]->isVisible());
    EXPECT_FALSE(host.pages[1]->isVisible());

    // The host hears of an accepted change after the pages were swapped.
    std::vector<int> heard;
    QObject::connect(tabs, &CPageTabCtrl::selChange, [&](int tab) {
        heard.push_back(tab);
        EXPECT_TRUE(host.pages[tab]->isVisible());
        EXPECT_FALSE(host.pages[tabs->m_nPrevSel]->isVisible());
    });
    ClickTab(tabs, 1);
    EXPECT_EQ(tabs->GetCurSel(), 1);
    EXPECT_EQ(heard, std::vector<int>{1});
    EXPECT_EQ(tabs->m_nPrevSel, 0);

    // A disabled tab cannot be entered: back to the previous tab, nobody told.
    ClickTab(tabs, 2);
    EXPECT_EQ(tabs->GetCurSel(), 1);
    EXPECT_TRUE(host.pages[1]->isVisible());
    EXPECT_FALSE(host.pages[2]->isVisible());
    EXPECT_EQ(heard, std::vector<int>{1});

    // SelectTab tells nobody and leaves m_nPrevSel alone.
    EXPECT_TRUE(tabs->SelectTab(3));
    EXPECT_TRUE(host.pages[3]->isVisible());
    EXPECT_FALSE(host.pages[1]->isVisible());
    EXPECT_FALSE(tabs->SelectTab(2));
    EXPECT_EQ(tabs->GetCurSel(), 3);
    EXPECT_FALSE(tabs->SelectTab(7));
    EXPECT_EQ(heard, std::vector<int>{1});
    EXPECT_EQ(tabs->m_nPrevSel, 1);

    // A disabled current tab stays current and shown, and SelectTab on it succeeds.
    tabs->EnableTab(3, false);
    EXPECT_EQ(tabs->GetCurSel(), 3);
    EXPECT_TRUE(host.pages[3]->isVisible());
    EXPECT_TRUE(tabs->SelectTab(3));
    ClickTab(tabs, 0);
    EXPECT_EQ(tabs->GetCurSel(), 0);
    EXPECT_EQ(heard, (std::vector<int>{1, 0}));
    EXPECT_EQ(tabs->m_nPrevSel, 3);

    // Enabled again, the tab can be entered.
    tabs->EnableTab(2, true);
    ClickTab(tabs, 2);
    EXPECT_EQ(tabs->GetCurSel(), 2);
    EXPECT_EQ(heard, (std::vector<int>{1, 0, 2}));
}

TEST(PageTabCtrl, DisabledTabVetoedHostToldOnlyOfAcceptedChanges)
{
    CheckVetoAndNotification<CPageTabCtrl>();
}

TEST(MultiPageTabCtrl, SameRulesWithTabsInRows)
{
    CheckVetoAndNotification<CMultiPageTabCtrl>();

    // Eleven tabs do not fit one row of a narrow dialog: they wrap, the current
    // tab's row lies next to the page, and every tab can be clicked.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* tabs = new CMultiPageTabCtrl;
    layout->addWidget(tabs);
    const char* labels[] = {"Podrobnosti ", "Adresy ",  "Telefóny ",        "E-mail ",
                            "Kontakty ",    "Spisy ",   "Úkon/Plánovanie ", "Dokumenty ",
                            "Komunikácia ", "Výdavky ", "Poznámka "};
    for (const char* label : labels)
        tabs->AddPage(new QWidget, 0, QString::fromUtf8(label));
    window.resize(420, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_GE(tabs->GetRowCount(), 2);
    for (int i = 10; i >= 0; --i) {
        SCOPED_TRACE(i);
        ClickTab(tabs, i);
        EXPECT_EQ(tabs->GetCurSel(), i);
        int lowestTop = 0;
        for (int k = 0; k < tabs->GetItemCount(); ++k)
            lowestTop = std::max(lowestTop, tabs->GetTabRect(k).top());
        EXPECT_EQ(tabs->GetTabRect(i).top(), lowestTop) << "the current row lies next to the page";
        EXPECT_LE(tabs->GetTabRect(i).bottom(), tabs->currentWidget()->mapTo(tabs, QPoint(0, 0)).y());
    }
}

// A page made of a dialog: data exchange with a line edit.
class CNotePage : public CDialog
{
public:
    CNotePage()
    {
        auto* layout = new QVBoxLayout(this);
        m_pEdit = new QLineEdit(this);
        layout->addWidget(m_pEdit);
    }
    bool OnInitDialog() override
    {
        ++m_nInits;
        return CDialog::OnInitDialog();
    }
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, m_pEdit, m_strNote); }

    QString m_strNote;
    QLineEdit* m_pEdit;
    int m_nInits = 0;
};

TEST(PageTabCtrl, DialogPagesAreInitialisedAtOnceAndFailedPagesReported)
{
    QDialog host;
    auto* layout = new QVBoxLayout(&host);
    auto* tabs = new CPageTabCtrl;
    layout->addWidget(tabs);
    auto* first = new CNotePage;
    auto* second = new CNotePage;
    second->m_strNote = QStringLiteral("Dôležitá poznámka");
    tabs->AddPage(first, 281, QStringLiteral("Úkon/úloha "));
    tabs->AddPage(second, 282, QStringLiteral("Poznámka "));
    EXPECT_EQ(second->objectName(), QString("282"));

    // A page never shown still holds its data: saving it loses nothing.
    EXPECT_EQ(second->m_nInits, 1);
    EXPECT_EQ(second->m_pEdit->text(), QString("Dôležitá poznámka"));
    EXPECT_TRUE(second->UpdateData(true));
    EXPECT_EQ(second->m_strNote, QString("Dôležitá poznámka"));

    // A page that could not be made: an error box, and the tab indices stay right.
    {
        CScriptedMessages messages;
        messages.Expect("Stav");
        tabs->AddPage(nullptr, 30742, QStringLiteral("Stav "));
    }
    ASSERT_EQ(tabs->GetItemCount(), 3);
    EXPECT_NE(tabs->GetPage(2), nullptr);
    EXPECT_TRUE(tabs->SelectTab(2));

    // Escape in a page ends the host dialog, not the page.
    tabs->SelectTab(0);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    QTest::keyClick(first->m_pEdit, Qt::Key_Escape);
    EXPECT_FALSE(host.isVisible());
    EXPECT_EQ(host.result(), QDialog::Rejected);
    EXPECT_TRUE(first->isVisibleTo(&host));
    EXPECT_EQ(first->m_nInits, 1);
}

} // namespace
