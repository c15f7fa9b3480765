/*
 * Checks the navigation tree on the left of the main frame: which items the user's rights leave in
 * it, which list it selects first, and how a selection, a new login and a caller-id message pass
 * through it. The tests set rights and flags on the fixture's document, build the frame with
 * MakeFrame, then compare the tree, the document's view kind and the right-hand pane. Test views,
 * the calendar pane and the mail import have to be registered before MakeFrame, because building
 * the frame already calls on them. A new login is played by changing the document and calling
 * RebuildTree while the frame stays open.
 */
#include "frame/NeutralPane.h"
#include "resources/CommandIds.h"
#include "tests/frame/FrameTestViews.h"
#include "tests/support/ScriptedMessages.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QThread>
#include <thread>

namespace {

using LeftViewTest = FrameFixture;

// The tree as indented lines, in display order.
QStringList TreeLines(QTreeWidget* tree)
{
    QStringList out;
    // A std::function rather than auto, because the lambda calls itself through the captured name.
    // A parent is written before its children, and each level adds two spaces, so an item at depth
    // 2 starts with four.
    std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int depth) {
        out << QString(depth * 2, QLatin1Char(' ')) + item->text(0);
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i), 0);
    return out;
}

// The view kinds whose items exist.
std::vector<int> Kinds(const CLeftView* tree)
{
    std::vector<int> kinds;
    // The result is ascending by kind, whatever the order in the tree, so expected lists have to
    // be written sorted.
    for (int k = 0; k < ViewKind::Count; ++k)
        if (tree->ItemOfKind(k))
            kinds.push_back(k);
    return kinds;
}

TEST_F(LeftViewTest, AdministratorSeesEveryListAndStartsOnTheClients)
{
    MakeFrame();
    CLeftView* tree = frame->LeftView();
    // Seventeen lines, one for each of the kinds 0 to 16 that the rights test below lists as the
    // full tree.
    EXPECT_EQ(TreeLines(tree),
              (QStringList{"Vestoria", "  Klienti/Subjekty", "  Kontakty/Klienti občania", "  Spisy",
                           "    Trestné veci", "    Sporová agenda", "    Nesporová obchodná agenda",
                           "    Nesporová agenda - občania", "  Dokumenty", "  Úkon/Plánovanie",
                           "    Zobraziť zoznam", "  Komunikácia", "  Výdavky", "  Fakturácia", "    Faktúry",
                           "    Zálohové faktúry", "    Trovy"}));
    EXPECT_TRUE(tree->m_hRoot->isExpanded());
    EXPECT_EQ(frame->windowTitle(), QString("Vestoria  (prihlásený užívateľ: Admin)"));
    EXPECT_EQ(tree->currentItem(), tree->ItemOfKind(ViewKind::Partner));
    EXPECT_EQ(doc.m_nViewKind, ViewKind::Partner);
    EXPECT_EQ(tree->ItemOfKind(ViewKind::NesporObch)->text(0), QString("Nesporová obchodná agenda"));
    // The user's font: 11 pixels high, rows of 18.
    EXPECT_EQ(tree->font().pixelSize(), 11);
    EXPECT_EQ(tree->visualItemRect(tree->ItemOfKind(ViewKind::Partner)).height(), 18);
}

TEST_F(LeftViewTest, RightsDecideTheItemsAndTheFirstList)
{
    using namespace RightsArea;
    struct Case
    {
        const char* name;
        std::vector<int> noView; // areas without the view right
        std::vector<int> kinds;  // items shown
        int start;               // the list selected first
    };
    const std::vector<int> all{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    // One area can carry several items. Taking Partner away removes only kind 1, while Projekt
    // takes the case files with all their agendas (3 to 7) and Faktury the invoicing group (13 to
    // 16). The start is the first list still allowed, so without clients, contacts, case files and
    // documents it falls to the planning tree.
    const Case cases[] = {
        {"no clients", {Partner}, {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, ViewKind::Kontakt},
        {"no records",
         {Partner, Kontakt, Projekt, Dokument},
         {0, 9, 10, 11, 12, 13, 14, 15, 16},
         ViewKind::DiarTree},
        {"planning neither",
         {Partner, Kontakt, Projekt, Dokument, Diar},
         {0, 11, 12, 13, 14, 15, 16},
         ViewKind::Posta},
        {"no money", {Vydavky, Faktury}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, ViewKind::Partner},
        {"no code lists", {Ciselnik}, all, ViewKind::Partner},
    };
    // The basic settings command, as its subsystem will add it.
    doc.OnCommand(cmd::Settings, [] {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one document, so the bits cleared by the case before have to be restored
        // first.
        doc.m_Rights = AdministratorRights();
        doc.m_nUserID = 2;
        // Only the View bit goes and the area's other bits stay, which shows that the items hang
        // on View alone.
        for (int area : c.noView)
            doc.m_Rights[area] &= ~AccessRight::View;
        MakeFrame();
        EXPECT_EQ(Kinds(frame->LeftView()), c.kinds);
        EXPECT_EQ(doc.m_nViewKind, c.start);
        EXPECT_EQ(frame->LeftView()->currentItem(), frame->LeftView()->ItemOfKind(c.start));
        // Only the last case takes the code lists' view right: its tree stays whole, and the
        // settings command is the one thing that turns off.
        CCommandRouter::Instance().Update(cmd::Settings);
        EXPECT_EQ(CCommandRouter::Instance().Action(cmd::Settings)->isEnabled(),
                  doc.HasRight(Ciselnik, AccessRight::View));
        frame.reset();
    }
}

TEST_F(LeftViewTest, ReloginRebuildsTreeCaptionAndSelection)
{
    // -1 stands for an import that never ran, which a count of 0 items could not tell apart.
    int imports = 0, itemsAtImport = -1;
    CSubsystemRegistry::Instance().RegisterMailImportAtStart([&](CTessaroDoc&, QWidget* owner) {
        ++imports;
        // The cast relies on the tree itself being passed as the owner. Counting its items here
        // shows in what state the import meets it.
        itemsAtImport = Kinds(static_cast<CLeftView*>(owner)).size();
    });
    doc.m_bOutlook = 1;
    MakeFrame();
    EXPECT_EQ(imports, 1);
    // Every build of the tree sets the number-series menu by the common-numbering flag.
    const auto commonSeries = [] {
        return CCommandRouter::Instance().Action(cmd::NumberingSpisy)->isEnabled();
    };
    EXPECT_TRUE(commonSeries());
    // Moves away from the starting list. This user may still see the documents after the new
    // login, so ending on the contacts proves that the rebuild selects afresh.
    Select(ViewKind::Dokument);
    EXPECT_EQ(doc.m_nViewKind, ViewKind::Dokument);

    // Another user logs in: fewer rights, another name.
    doc.m_Rights = AdministratorRights();
    doc.m_Rights[RightsArea::Partner] = 0;
    doc.m_Rights[RightsArea::Faktury] = 0;
    doc.m_strUserName = QStringLiteral("Ľubica Šťastná");
    doc.m_nUserID = 7;
    doc.m_bCommonNumbering = 0;
    doc.RebuildTree();
    EXPECT_EQ(imports, 2);
    // 17 is the previous user's full tree; the new user's has 12 items.
    EXPECT_EQ(itemsAtImport, 17); // the import runs before the tree is filled again
    EXPECT_FALSE(commonSeries());
    EXPECT_EQ(Kinds(frame->LeftView()), (std::vector<int>{0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(frame->windowTitle(), QString("Vestoria  (prihlásený užívateľ: Ľubica Šťastná)"));
    EXPECT_EQ(doc.m_nViewKind, ViewKind::Kontakt);
    // No view is registered for the contacts, so the right side falls back to the neutral pane,
    // which names the missing list.
    auto* pane = dynamic_cast<CNeutralPane*>(frame->RightView());
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->Text(), QString("Zoznam „Kontakty/Klienti občania“ zatiaľ nie je k dispozícii."));

    // Without the import flag the rebuild imports nothing.
    doc.m_bOutlook = 0;
    doc.RebuildTree();
    EXPECT_EQ(imports, 2);
}

TEST_F(LeftViewTest, SelectionSetsTheViewKindBeforeTheSwitch)
{
    RegisterTestView(ViewKind::Partner, ViewKind::Partner, "CPartnerView");
    // One class serves the whole range of case-file kinds, so changing from one agenda to another
    // does not change the class.
    RegisterTestView(ViewKind::Spisy, ViewKind::NesporObcan, "CProjektView");
    int calendars = 0;
    CSubsystemRegistry::Instance().RegisterCalendarPane([&](QWidget* parent, CTessaroDoc&) {
        ++calendars;
        return new QWidget(parent);
    });
    MakeFrame();
    // The client list made with the window stays: same class, not forced.
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(Current(), views[0]);
    EXPECT_EQ(views[0]->m_nInitialUpdates, 1);
    EXPECT_EQ(calendars, 1);
    EXPECT_FALSE(frame->IsCalendarPaneShown());

    // Each agenda rebuilds the one case-file view, which sees its own kind while it is built.
    frame->QuickSearchEdit()->setText("Nov");
    for (int kind : {ViewKind::Trestne, ViewKind::Sporove, ViewKind::Spisy}) {
        SCOPED_TRACE(kind);
        Select(kind);
        CTestListView* v = Current();
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->m_nKind, kind);
        // The kind the document held while the view was being constructed. It equals the new kind
        // only if the document is set before the views are switched.
        EXPECT_EQ(v->m_nDocKindAtCreation, kind);
        EXPECT_EQ(v->m_nInitialUpdates, 1);
        EXPECT_EQ(frame->QuickSearchEdit()->text(), QString());
        EXPECT_FALSE(frame->IsCalendarPaneShown());
    }
    EXPECT_TRUE(views[0].isNull()); // the client list is gone
    // One client list and three case-file views. The kinds selected below have no registered view
    // and add none.
    EXPECT_EQ(views.size(), 4u);

    // The calendar shows with the week view only; the start page hides the item count.
    Select(ViewKind::DiarTree);
    EXPECT_TRUE(frame->IsCalendarPaneShown());
    Select(ViewKind::StartPage);
    EXPECT_FALSE(frame->IsCalendarPaneShown());
    EXPECT_FALSE(frame->IsCountPaneShown());
    EXPECT_EQ(doc.m_nViewKind, ViewKind::StartPage);
    ASSERT_NE(dynamic_cast<CNeutralPane*>(frame->RightView()), nullptr);
    EXPECT_EQ(dynamic_cast<CNeutralPane*>(frame->RightView())->Text(),
              QString("Úvodná stránka zatiaľ nie je k dispozícii."));
    Select(ViewKind::Posta);
    EXPECT_TRUE(frame->IsCountPaneShown());
    EXPECT_EQ(frame->findChild<QLabel*>("119")->width(), 180);
}

TEST_F(LeftViewTest, CallerIdFromAWorkerReachesTheTreeOnTheUiThread)
{
    // One entry for each handler call: true when it ran on the application's own thread.
    std::vector<bool> onUiThread;
    CSubsystemRegistry::Instance().RegisterCallerIdHandler([&](CTessaroDoc&) {
        onUiThread.push_back(QThread::currentThread() == QCoreApplication::instance()->thread());
    });
    std::thread early([] { PostCallerId(); }); // no tree yet: nothing happens
    early.join();
    MakeFrame();
    std::thread worker([] {
        PostCallerId();
        PostCallerId();
    });
    worker.join();
    EXPECT_TRUE(onUiThread.empty()); // queued, never called from the worker
    QCoreApplication::processEvents();
    // Two entries for two posts: queued messages are not merged into one.
    EXPECT_EQ(onUiThread, (std::vector<bool>{true, true}));

    // A message still queued when the tree goes is dropped.
    std::thread late([] { PostCallerId(); });
    late.join();
    frame.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(onUiThread.size(), 2u);
}

} // namespace
