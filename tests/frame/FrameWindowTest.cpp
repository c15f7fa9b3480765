/*
 * Drives a real main window through its document, the command router and the stored settings, and
 * checks what a user would see: placement, bars, list switching, quick search and menus. Most
 * tests fill the subsystem registry first and call MakeFrame afterwards, so the window finds its
 * factories when it builds its parts. They then act through Select, SwitchView or the router and
 * read the result back from the frame, the document's flags or the recording test list. Pending
 * events are run before sizes and positions are measured. The FramePlacement tests need no window,
 * as they pass plain rectangles to static functions.
 */
#include "frame/MenuTable.h"
#include "frame/NeutralPane.h"
#include "core/ListKinds.h"
#include "resources/CommandIds.h"
#include "tests/frame/FrameTestViews.h"
#include "tests/support/LookCheck.h"
#include "tests/support/LookTests.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/Shots.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QToolBar>
#include <functional>
#include <map>

namespace {

using FrameWindowTest = FrameFixture;

// Reads one value of the saved placement. The fixture removes the whole MainWnd group before each
// test, so what is read here was written during the test. No check expects 0, which is what
// toInt() makes of an empty QVariant, so a missing value cannot pass for a stored one.
QVariant Stored(const char* key)
{
    return RegistrySettings()->value(QStringLiteral("MainWnd/") + QLatin1String(key));
}

// Whether the window, with the frame the window manager puts around it, lies on the primary screen.
bool OnTheScreen(const QWidget& window)
{
    // geometry() leaves out the window manager's frame, so the assumed margins are added first;
    // without them a title bar above the top edge would go unnoticed. availableGeometry() also
    // excludes panels and docks.
    return QGuiApplication::primaryScreen()->availableGeometry().contains(
        window.geometry().marginsAdded(CMainFrame::AssumedFrameMargins()));
}

// Runs several window lifetimes against the same settings: first start, normal close, maximised
// close, and a stored position far outside the screen. Each stage relies on what the one before it
// stored, so the order of the blocks matters.
TEST_F(FrameWindowTest, PlacementIsSavedOnCloseAndRestored)
{
    MakeFrame();
    // First start: a share of the screen, the title bar inside it.
    EXPECT_EQ(frame->geometry(),
              CMainFrame::FirstStartGeometry(QGuiApplication::primaryScreen()->availableGeometry()));
    // Checked on its own because the comparison above uses the same function as the window, and
    // would hold even if that function placed the title bar off the screen.
    EXPECT_TRUE(OnTheScreen(*frame)) << frame->geometry().y();
    frame->show();
    frame->setGeometry(100, 120, 600, 400);
    frame->close();
    EXPECT_EQ(Stored("Left").toInt(), 100);
    EXPECT_EQ(Stored("Top").toInt(), 120);
    EXPECT_EQ(Stored("Width").toInt(), 600);
    EXPECT_EQ(Stored("High").toInt(), 400);
    // Status is 1 after closing in the normal state and 3 after closing maximised, as checked
    // further down.
    EXPECT_EQ(Stored("Status").toInt(), 1);

    // The next window opens where the last one was; maximised it stores its
    // maximised size but the restored position.
    MakeFrame();
    EXPECT_EQ(frame->geometry(), QRect(100, 120, 600, 400));
    frame->showMaximized();
    // The change of window state may arrive through events, so they are run before the state and
    // size are read.
    QCoreApplication::processEvents();
    ASSERT_TRUE(frame->isMaximized());
    const QSize maximised = frame->size();
    // If the maximised size happened to be 600 x 400, the width and height checks below could not
    // tell the two sizes apart.
    ASSERT_NE(maximised, QSize(600, 400));
    frame->close();
    // Position and size come from different states here: 100, 120 is where the window returns to
    // when restored, while the width and height are those it had while maximised.
    EXPECT_EQ(Stored("Left").toInt(), 100);
    EXPECT_EQ(Stored("Top").toInt(), 120);
    EXPECT_EQ(Stored("Width").toInt(), maximised.width());
    EXPECT_EQ(Stored("High").toInt(), maximised.height());
    EXPECT_EQ(Stored("Status").toInt(), 3);
    MakeFrame();
    // The last close left Status at 3, and this call has to turn it into a maximised window.
    frame->ShowByStatus();
    EXPECT_TRUE(frame->isMaximized());

    // A placement from a screen that is no longer there comes back onto this one.
    frame.reset();
    // The old window is destroyed before these writes, so nothing it does on its way out can
    // replace them. Status stays 3, but the checks below read the geometry without calling
    // ShowByStatus.
    RegistrySettings()->setValue(QStringLiteral("MainWnd/Left"), -4000);
    RegistrySettings()->setValue(QStringLiteral("MainWnd/Top"), 9000);
    RegistrySettings()->setValue(QStringLiteral("MainWnd/Width"), 640);
    RegistrySettings()->setValue(QStringLiteral("MainWnd/High"), 420);
    MakeFrame();
    // Only the position may be corrected: the stored size has to survive, which presumes a screen
    // with room for 640 x 420 plus the frame.
    EXPECT_EQ(frame->size(), QSize(640, 420));
    EXPECT_TRUE(OnTheScreen(*frame)) << frame->geometry().x() << "," << frame->geometry().y();
}

// Screens are given as plain rectangles, so the results do not depend on the machine running the
// test.
TEST(FramePlacement, TheWindowWithItsFrameFitsInsideAScreen)
{
    // Left, top, right, bottom: the 30 pixels on top are the title bar.
    const QMargins frame(4, 30, 4, 4);
    const QRect primary(0, 0, 1920, 1040);
    const QRect second(1920, 0, 1280, 1024);
    const QRect topPanel(0, 40, 1920, 1000);
    struct C
    {
        const char* name;
        QRect window;
        // The order counts: a window that touches none of the areas goes to the first one. With an
        // empty list the window is returned as it came.
        QList<QRect> areas;
        QRect expected;
    };
    // The expected values follow from area and margins. The second screen ends at 1920 + 1280 =
    // 3200, so the largest x is 3200 - 4 - 690 = 2506. The lowest y on the primary is 1040 - 4 -
    // 470 = 566. An oversized window shrinks to 1920 - 4 - 4 = 1912 by 1040 - 30 - 4 = 1006.
    const C cases[] = {
        {"first start: the title bar comes down", {10, 10, 690, 470}, {primary}, {10, 30, 690, 470}},
        {"a panel along the top", {10, 10, 690, 470}, {topPanel}, {10, 70, 690, 470}},
        {"already inside stays", {100, 120, 600, 400}, {primary, second}, {100, 120, 600, 400}},
        {"off every screen: onto the primary",
         {-3000, -3000, 690, 470},
         {primary, second},
         {4, 30, 690, 470}},
        {"partly off the second screen stays on it",
         {3000, 100, 690, 470},
         {primary, second},
         {2506, 100, 690, 470}},
        {"below the bottom", {50, 900, 690, 470}, {primary}, {50, 566, 690, 470}},
        {"larger than the screen is made smaller", {0, 0, 3000, 2000}, {primary}, {4, 30, 1912, 1006}},
        {"no screen known: unchanged", {10, 10, 690, 470}, {}, {10, 10, 690, 470}},
    };
    for (const C& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect fitted = CMainFrame::FitToScreens(c.window, frame, c.areas);
        EXPECT_EQ(fitted, c.expected)
            << fitted.x() << "," << fitted.y() << " " << fitted.width() << "x" << fitted.height();
    }
}

LOOK_TEST_F(FrameWindowTest, LayoutBandsAndStatusPanes)
{
    // Counts calls of the partner bar's refill callback over the whole test, the start of the
    // window included.
    int refills = 0;
    // Makes a filter bar that is just a label. The second member is the refill callback, left null
    // here and set afterwards for the partner bar alone.
    auto bar = [](const char* text) {
        return FilterBarClass{[text](QWidget* parent, CTessaroDoc&) { return new QLabel(text, parent); },
                              nullptr};
    };
    FilterBarClass partner = bar("Partner filter");
    partner.refill = [&](QWidget*) { ++refills; };
    CSubsystemRegistry::Instance().RegisterFilterBar(FrameBar::PartnerBar, partner);
    CSubsystemRegistry::Instance().RegisterFilterBar(FrameBar::DiarBar, bar("Diar filter"));
    CSubsystemRegistry::Instance().RegisterFilterBar(FrameBar::DiarTreeBar, bar("Tree filter"));
    MakeFrame();

    // After start: the toolbar, the quick search and the client filter bar.
    std::vector<FrameBar> shown;
    // Collects every visible bar in enum order, so the comparison below also proves that no other
    // bar is up.
    for (int i = 0; i < static_cast<int>(FrameBar::Count); ++i)
        if (frame->IsControlBarVisible(static_cast<FrameBar>(i)))
            shown.push_back(static_cast<FrameBar>(i));
    EXPECT_EQ(shown, (std::vector<FrameBar>{FrameBar::ToolBar, FrameBar::NajdiBar, FrameBar::PartnerBar}));
    EXPECT_EQ(frame->toolBarArea(frame->m_wndToolBar), Qt::TopToolBarArea);
    EXPECT_EQ(frame->toolBarArea(frame->m_wndNajdiBar), Qt::BottomToolBarArea);
    EXPECT_EQ(frame->toolBarArea(frame->Bar(FrameBar::FakturyBar)), Qt::BottomToolBarArea);
    QStringList toolbar;
    for (QAction* a : frame->m_wndToolBar->actions())
        toolbar << QString::number(a->data().toUInt());
    // Each action carries its command ID as data, so this checks both the set of buttons and their
    // order.
    EXPECT_EQ(toolbar, (QStringList{"32778", "32780", "32776", "32781", "32799", "32779"}));
    ASSERT_NE(frame->StatusValue(1429), nullptr);
    EXPECT_TRUE(frame->StatusValue(1429)->font().bold());
    EXPECT_EQ(frame->StatusValue(1302)->parentWidget()->parentWidget(), frame->m_wndProjektStatus);

    // Tree over calendar on the left, the list on the right.
    frame->show();
    // Splitter sizes are settled only when the window has been shown and laid out.
    QCoreApplication::processEvents();
    EXPECT_EQ(frame->m_wndSplitter->widget(0), frame->m_wndLeftSplitter);
    EXPECT_EQ(frame->m_wndLeftSplitter->widget(0), frame->LeftView());
    // At least the usual 210 pixels, and wide enough for the longest item.
    EXPECT_EQ(frame->m_wndSplitter->sizes().value(0), std::max(210, frame->LeftView()->NeededWidth()));
    EXPECT_GE(frame->LeftView()->NeededWidth(),
              frame->LeftView()->fontMetrics().horizontalAdvance("Nesporová obchodná agenda") + 2 * 20 + 16);

    // The document's toggles act on the bar only while its list is shown.
    struct Step
    {
        int kind;
        unsigned command;
        int flagBefore;
        FrameBar bar;
        bool barAfter;
        int flagAfter;
    };
    // Flag 1 means shown; toggling turns 1 into 0 and anything else into 1, so 2 also becomes 1.
    // The flag changes even where the bar cannot follow, as in the first step, where another list
    // is open. cmd::DiarBar acts on a different bar in each of the two diary lists but keeps one
    // shared flag. Bar visibility carries over from step to step, so the rows are not independent.
    const Step steps[] = {
        {ViewKind::Partner, cmd::ProjektStatus, 1, FrameBar::ProjektStatus, false, 0},
        {ViewKind::Trestne, cmd::ProjektStatus, 0, FrameBar::ProjektStatus, true, 1},
        {ViewKind::Trestne, cmd::ProjektStatus, 1, FrameBar::ProjektStatus, false, 0},
        {ViewKind::Trestne, cmd::ProjektStatus, 2, FrameBar::ProjektStatus, true, 1},
        {ViewKind::DiarTree, cmd::DiarBar, 0, FrameBar::DiarTreeBar, true, 1},
        {ViewKind::DiarList, cmd::DiarBar, 0, FrameBar::DiarBar, true, 1},
        {ViewKind::DiarList, cmd::DiarBar, 1, FrameBar::DiarBar, false, 0},
        {ViewKind::Partner, cmd::PartnerBar, 1, FrameBar::PartnerBar, false, 0},
        {ViewKind::Partner, cmd::PartnerBar, 0, FrameBar::PartnerBar, true, 1},
        {ViewKind::StartPage, cmd::ToolBar, 1, FrameBar::ToolBar, false, 0},
        {ViewKind::Posta, cmd::ToolBar, 0, FrameBar::ToolBar, true, 1},
        {ViewKind::Posta, cmd::PostaBar, 0, FrameBar::PostaBar, false, 1}, // no communication bar yet
    };
    // Holds pointers to the document's own integers, so a step can set a flag without running a
    // command. Layout must return references that stay valid for the whole loop.
    std::map<unsigned, int*> flags{{cmd::ProjektStatus, &doc.m_bProjektStatus},
                                   {cmd::DiarBar, &doc.Layout(ListGroup::Diar).filterShown},
                                   {cmd::PartnerBar, &doc.Layout(ListGroup::Partner).filterShown},
                                   {cmd::ToolBar, &doc.m_bStdToolBar},
                                   {cmd::PostaBar, &doc.Layout(ListGroup::Posta).filterShown}};
    // at() throws for a command that has no entry, so a step with a new command needs its flag in
    // the map above.
    auto flagOf = [&](unsigned command) -> int& { return *flags.at(command); };
    CCommandRouter& router = CCommandRouter::Instance();
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.kind << " " << s.command << " " << s.flagBefore);
        // The list is selected before the flag is written, so nothing done during the switch can
        // overwrite the starting value.
        Select(s.kind);
        flagOf(s.command) = s.flagBefore;
        router.Execute(s.command);
        EXPECT_EQ(frame->IsControlBarVisible(s.bar), s.barAfter);
        EXPECT_EQ(flagOf(s.command), s.flagAfter);
        // Update makes the action take its check mark from the flag again; only the value 1 counts
        // as checked.
        router.Update(s.command);
        EXPECT_EQ(router.Action(s.command)->isChecked(), s.flagAfter == 1);
    }
    EXPECT_EQ(refills, 1); // shown again in the client list: its lookup lists reload

    // The quick-search bar has only the frame's own toggle.
    router.Execute(cmd::NajdiBar);
    EXPECT_FALSE(frame->IsControlBarVisible(FrameBar::NajdiBar));
    router.Execute(cmd::NajdiBar);
    EXPECT_TRUE(frame->IsControlBarVisible(FrameBar::NajdiBar));

    // The lists write the item count into pane 1.
    frame->SetPaneText(1, "Počet položiek : 3/10");
    EXPECT_EQ(frame->PaneText(1), QString("Počet položiek : 3/10"));
    // The pane's label is found by its object name, which is its ID written as text.
    auto* pane = frame->findChild<QLabel*>("119");
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->width(), 180);
    // A large count widens the pane so it is read whole.
    const QString large = QStringLiteral("Počet položiek : 100000/100000");
    frame->SetPaneText(1, large);
    // Compares the area left for text, not the label's full width, since frame and margins would
    // otherwise count as room for the text.
    EXPECT_GE(pane->contentsRect().width(), pane->fontMetrics().horizontalAdvance(large));
}

// Compares screen positions before and after a totals band appears, so that a band laid out across
// the whole window, pushing the tree down, makes the test fail.
TEST_F(FrameWindowTest, TheTreeStaysPutWhenAListShowsItsTotalsBand)
{
    RegisterTestView(ViewKind::Partner, ViewKind::Trovy);
    MakeFrame();
    frame->resize(1000, 700);
    frame->show();
    QCoreApplication::processEvents();
    CLeftView* tree = frame->LeftView();
    // Where the tree and an item the user points at lie, in screen terms.
    const auto place = [&] {
        // visualItemRect() answers in viewport coordinates, so the item is moved by the viewport's
        // screen position, while the tree itself uses its own.
        const QRect item = tree->visualItemRect(tree->ItemOfKind(ViewKind::Posta));
        return std::make_pair(QRect(tree->mapToGlobal(QPoint(0, 0)), tree->size()),
                              item.translated(tree->viewport()->mapToGlobal(QPoint(0, 0))));
    };
    const auto clientList = place();
    // An item that is not visible has an empty rectangle, and comparing two of those would prove
    // nothing.
    ASSERT_FALSE(clientList.second.isEmpty());
    struct Case
    {
        const char* name;
        int kind;
        FrameBar band;
        const char* shot;
    };
    const Case cases[] = {
        {"case files", ViewKind::Spisy, FrameBar::ProjektStatus, "FrameTotalsCases.png"},
        {"invoices", ViewKind::Faktury, FrameBar::FakturyStatus, "FrameTotalsInvoices.png"},
        {"expenses", ViewKind::Vydavky, FrameBar::VydavkyStatus, "FrameTotalsExpenses.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Select(c.kind);
        // As the real list does when it is shown.
        frame->ShowControlBar(c.band, true);
        // The layout has to run before the band and the tree are measured.
        QCoreApplication::processEvents();
        QToolBar* band = frame->Bar(c.band);
        ASSERT_TRUE(band->isVisible());
        EXPECT_EQ(place(), clientList);
        // The band stands over the list beside the tree, never over the tree.
        const QRect bandRect(band->mapToGlobal(QPoint(0, 0)), band->size());
        // QRect::right() is left + width - 1. A tree at 0 with a width of 210 ends at 209, so a
        // band starting at 210 passes. The bottom edge below is compared in the same way.
        EXPECT_GE(bandRect.left(), clientList.first.right()) << bandRect.left();
        EXPECT_TRUE(frame->RightView()->isVisible());
        EXPECT_LE(bandRect.bottom(), frame->RightView()->mapToGlobal(QPoint(0, 0)).y());
        if (const QString folder = ShotsFolder(); !folder.isEmpty())
            frame->grab().save(folder + QLatin1Char('/') + QLatin1String(c.shot));
        // Hidden again so that the next case measures its own band alone.
        frame->ShowControlBar(c.band, false);
    }
}

TEST_F(FrameWindowTest, TheUsersToolbarChoiceHoldsFromTheLogin)
{
    // Set before the window is built, because the choice has to hold from the first showing.
    doc.m_bStdToolBar = 0;
    MakeFrame();
    EXPECT_FALSE(frame->IsControlBarVisible(FrameBar::ToolBar));
    CCommandRouter::Instance().Update(cmd::ToolBar);
    EXPECT_FALSE(CCommandRouter::Instance().Action(cmd::ToolBar)->isChecked());
    doc.m_bStdToolBar = 1; // the next user's setting
    // The flag is a plain member, written without telling the frame; after RebuildTree the toolbar
    // has to match it.
    doc.RebuildTree();
    EXPECT_TRUE(frame->IsControlBarVisible(FrameBar::ToolBar));
}

TEST_F(FrameWindowTest, SwitchViewKeepsRebuildsOrReportsTheView)
{
    RegisterTestView(ViewKind::Partner, ViewKind::Partner, "CPartnerView");
    // A factory that returns null stands for a list that is registered but cannot be created.
    CSubsystemRegistry::Instance().RegisterView(
        ViewKind::Dokument, ViewKind::Dokument,
        {"CDokumentView", [](QWidget*, CTessaroDoc&, int) { return nullptr; }});
    MakeFrame();
    // A QPointer turns null when its widget is destroyed. That proves the old list is gone, where
    // comparing addresses could be fooled by a new list at the same place.
    QPointer<CTestListView> first = Current();
    ASSERT_TRUE(first);
    frame->SwitchView(ViewKind::Partner, false);
    EXPECT_EQ(Current(), first);
    frame->SwitchView(ViewKind::Partner, true); // a column layout changed: rebuilt
    // No events run between the switch and this check, so the old list must be deleted at once and
    // not left for the event loop.
    EXPECT_TRUE(first.isNull());
    ASSERT_NE(Current(), nullptr);
    // The rebuilt list is a new object, so its count starts at zero and shows exactly one initial
    // update.
    EXPECT_EQ(Current()->m_nInitialUpdates, 1);

    // A list that cannot be made is reported and a notice takes its place.
    {
        CScriptedMessages msgs;
        msgs.Expect("Zoznam „Dokumenty“ sa nepodarilo otvoriť.");
        Select(ViewKind::Dokument);
    }
    auto* pane = dynamic_cast<CNeutralPane*>(frame->RightView());
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->Text(), QString("Zoznam „Dokumenty“ sa nepodarilo otvoriť."));
    {
        CScriptedMessages msgs; // the next switch tries again
        msgs.Expect("sa nepodarilo otvoriť");
        // Asking for the same kind without a rebuild keeps a working list, as checked above, but a
        // failure notice must not be kept in that way.
        frame->SwitchView(ViewKind::Dokument, false);
    }
    // A list without its subsystem: a notice, never a list.
    Select(ViewKind::Vydavky);
    // No factory is registered for this kind, so the notice differs from the one for a failed
    // list, and no message is scripted for it.
    pane = dynamic_cast<CNeutralPane*>(frame->RightView());
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->Text(), QString("Zoznam „Výdavky“ zatiaľ nie je k dispozícii."));
    EXPECT_EQ(frame->CurrentListView(), nullptr);
}

TEST_F(FrameWindowTest, QuickSearchPassesTheTextWithoutTrailingBlanks)
{
    RegisterTestView(ViewKind::Partner, ViewKind::Trovy);
    MakeFrame();
    struct Case
    {
        int kind;
        const char* typed;
        QStringList searched;
    };
    // Trailing blanks are cut, leading ones stay, and a text that becomes empty is not searched.
    // Typing "ab " gives "a", "ab" and "ab" again, because the third change is "ab " without its
    // blank. For " ab" the first change is only a blank and is skipped.
    const Case cases[] = {
        {ViewKind::Partner, "   ", {}},
        {ViewKind::Partner, "ab ", {"a", "ab", "ab"}},
        {ViewKind::Kontakt, " ab", {" a", " ab"}},
        {ViewKind::DiarList, "Š", {"Š"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Select(c.kind);
        CTestListView* v = Current();
        ASSERT_NE(v, nullptr);
        // Drops whatever was recorded before this case, as several cases may meet the same list.
        v->m_prefixes.clear();
        // Typed one key at a time, as the edit reports each change.
        const QString typed = QString::fromUtf8(c.typed);
        // left(i) cuts a QString, so "Š" counts as one key although it takes two bytes in UTF-8. A
        // line edit reports a change only when the text differs, so the first key of a case must
        // differ from the text left by the case before.
        for (int i = 1; i <= typed.size(); ++i)
            frame->QuickSearchEdit()->setText(typed.left(i));
        EXPECT_EQ(v->m_prefixes, c.searched);
    }
    // The start page searches nothing.
    Select(ViewKind::StartPage);
    // With no list open the text has nowhere to go, and the change must simply pass without
    // effect.
    frame->QuickSearchEdit()->setText("ab");
    EXPECT_EQ(frame->CurrentListView(), nullptr);
}

TEST_F(FrameWindowTest, MenusHoldEveryCommandOnceAndGreyWhatNobodyHandles)
{
    MakeFrame();
    std::map<unsigned, int> seen;
    // Only main menu entries with a command ID are counted; entries with ID 0 carry no command and
    // may repeat.
    for (const MenuItemDef& d : MenuTable())
        if (d.menu == menu::Main && d.id)
            ++seen[d.id];
    for (const auto& [id, count] : seen)
        EXPECT_EQ(count, 1) << id;
    // The commands the menus must offer, by their ids and texts.
    const std::pair<unsigned, const char*> expected[] = {
        {32778, "&Nový..."},
        {32780, "&Zobraziť..."},
        {32776, "&Vymazať"},
        {32801, "&Spoločný dokument..."},
        {32781, "&Hľadať..."},
        {32799, "&Filter"},
        {32779, "&Tlač..."},
        {32800, "P&ohľad pre tlačou"},
        {32808, "&Export..."},
        {32773, "&Prihlásenie..."},
        {32772, "&Užívateľ..."},
        {32802, "&Skupiny..."},
        {32834, "Základné &nastavenie..."},
        {32847, "Čísl&ovanie..."},
        {32851, "Nesporová agenda - &občania..."},
        {32824, "&Spoločné číslovanie"},
        {32844, "Číslovanie &príjmových dokladov..."},
        {221, "&Výdavky..."},
        {59392, "Panel tlači&diel"},
        {229, "Výdavk&y status"},
        {117, "Úkony/Plá&novanie"},
        {32822, "Št&andard"},
        {32823, "&Timesheet"},
        {32818, "&Pošta z poštovej schránky"},
        {225, "Vy&táčať"},
        {216, "&Kurzový lístok..."},
        {32854, "&Tlačové zostavy..."},
        {224, "&Call Centrum..."},
        {32826, "&Typy udalostí..."},
        {222, "&DPH..."},
        {32837, "F&orma úhrady..."},
        {32833, "Nesporová agenda - &občania..."},
        {32815, "&Klienti/Subjekty"},
        {32819, "&Pridať k vyhľadaným"},
        {57664, "&Info"},
    };
    CCommandRouter& router = CCommandRouter::Instance();
    for (const auto& [id, text] : expected) {
        EXPECT_TRUE(router.HasAction(id)) << id;
        // The texts are compared with their & signs, so a moved access key fails here too.
        EXPECT_EQ(router.Action(id)->text(), QString::fromUtf8(text)) << id;
    }
    EXPECT_EQ(router.Action(cmd::Find)->shortcut(), QKeySequence("Ctrl+F"));
    EXPECT_EQ(router.Action(cmd::Delete)->shortcut(), QKeySequence(Qt::Key_Delete));

    // Popups are reached by key, never by position.
    ASSERT_NE(frame->MenuPopup("Cislovanie"), nullptr);
    EXPECT_EQ(frame->MenuPopup("Cislovanie")->actions().size(), 4);
    EXPECT_TRUE(frame->MenuPopup("Nastavenia")->actions().contains(router.Action(cmd::Settings)));
    // Built without a parent, so the unique_ptr is its sole owner.
    std::unique_ptr<QMenu> popup(BuildPopupMenu(menu::OpenRecord, nullptr, router));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->actions().size(), 3);

    // Nobody here handles the common document: grey. Once handled, enabled.
    router.UpdateAll();
    EXPECT_FALSE(router.Action(cmd::CommonDocument)->isEnabled());
    EXPECT_TRUE(router.Action(cmd::AppExit)->isEnabled());
    // An empty handler is enough, since the enabled state depends on a handler being there and not
    // on what it does. Update is needed for the action to take notice.
    doc.OnCommand(cmd::CommonDocument, [] {});
    router.Update(cmd::CommonDocument);
    EXPECT_TRUE(router.Action(cmd::CommonDocument)->isEnabled());
}

} // namespace

// Horizontally the window is centred: (1920 - 1523) / 2 gives 198 and (800 - 690) / 2 gives 55.
// Vertically it sits 12 pixels below the centre in both cases: (1040 - 800) / 2 + 12 = 132 and
// (600 - 470) / 2 + 12 = 77.
TEST(FramePlacement, FirstStartTakesAShareOfTheScreen)
{
    // Four fifths of a large screen, centred below the title bar.
    EXPECT_EQ(CMainFrame::FirstStartGeometry(QRect(0, 0, 1920, 1040)), QRect(198, 132, 1523, 800));
    // A small screen still gets the least usable size.
    EXPECT_EQ(CMainFrame::FirstStartGeometry(QRect(0, 0, 800, 600)), QRect(55, 77, 690, 470));
}

namespace {

// Every list with its bars, and the main menu's popups, uncut (and written out for a look).
LOOK_TEST_F(FrameWindowTest, EveryListsWindowAndTheMenusShowUncut)
{
    RegisterTestView(ViewKind::Partner, ViewKind::Trovy);
    // Covers the enum from PartnerBar to its end, so a bar added after PartnerBar is included
    // without a change here.
    for (int i = static_cast<int>(FrameBar::PartnerBar); i < static_cast<int>(FrameBar::Count); ++i) {
        // The number in the text identifies the slot, which lets the check below notice a widget
        // placed in the wrong bar. The factory keeps its own copy, as it may run after this loop
        // step is over.
        const QString text = QStringLiteral("Filter %1").arg(i);
        CSubsystemRegistry::Instance().RegisterFilterBar(
            static_cast<FrameBar>(i),
            FilterBarClass{[text](QWidget* parent, CTessaroDoc&) { return new QLabel(text, parent); },
                           nullptr});
    }
    MakeFrame();
    frame->resize(900, 600);
    frame->show();
    // Pictures are written only when this variable names a folder; the checks run either way.
    const QString shots = qEnvironmentVariable("VESTORIA_SHOTS");
    if (!shots.isEmpty())
        QDir().mkpath(shots);
    for (int kind = ViewKind::Partner; kind < ViewKind::Count; ++kind) {
        Select(kind);
        // The list's own filter bar alone, in its slot.
        const FrameBar own = ListKind(kind).filterBar;
        // Sets every bar explicitly, so nothing shown for the previous list remains.
        for (int i = static_cast<int>(FrameBar::PartnerBar); i < static_cast<int>(FrameBar::Count); ++i)
            frame->ShowControlBar(static_cast<FrameBar>(i), static_cast<FrameBar>(i) == own);
        QApplication::processEvents();
        ASSERT_TRUE(frame->IsControlBarVisible(own)) << kind;
        // Reads the label's text through its Qt property, so no cast from the general widget type
        // is needed.
        EXPECT_EQ(frame->FilterBarWidget(own)->property("text").toString(),
                  QStringLiteral("Filter %1").arg(static_cast<int>(own)));
        EXPECT_EQ(frame->FilterBarWidget(own)->parentWidget(), frame->Bar(own));
        if (!shots.isEmpty())
            frame->grab().save(shots +
                               QStringLiteral("/window-kind%1.png").arg(kind, 2, 10, QLatin1Char('0')));
    }
    // Each popup with its submenus.
    int n = 0;
    // A std::function, because the lambda has to call itself for submenus. Menus are numbered in
    // the order visited, each parent before its children: menu00, menu01 and so on.
    std::function<void(QMenu*)> look = [&](QMenu* popup) {
        // popup() returns at once, unlike exec(), so the open menu can be examined. It is closed
        // before its submenus are opened, so they are looked at one at a time.
        popup->popup(QPoint(0, 0));
        ExpectNothingCut(popup, QStringLiteral("menu%1").arg(n++, 2, 10, QLatin1Char('0')));
        popup->close();
        for (QAction* a : popup->actions())
            if (a->menu())
                look(a->menu());
    };
    for (QAction* a : frame->menuBar()->actions())
        if (a->menu())
            look(a->menu());
}

} // namespace
