// The found set of the client and contact lists: the commands of menu 215
// through the router, the Filter toggle, Find and the view's rebuild.
#include "tests/clients/ClientListFixture.h"

#include <QAction>
#include <QMenu>

namespace {

using FoundSet = ClientListFixture;

constexpr unsigned kAdd = 32819;
constexpr unsigned kExclude = 32820;

bool Enabled(unsigned id)
{
    CCommandRouter& router = CCommandRouter::Instance();
    QAction* action = router.Action(id);
    router.Update(id);
    return action->isEnabled();
}

void SelectRows(COwnerDrawListCtrl& list, std::initializer_list<int> rows)
{
    for (int i = 0; i < list.GetItemCount(); ++i)
        list.SetItemState(i, 0, LVIS_SELECTED | LVIS_FOCUSED);
    for (int row : rows)
        list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
}

// The router's view target for the life of a test's view.
struct ViewTarget
{
    explicit ViewTarget(CCmdTarget* view)
    {
        CCommandRouter::Instance().SetTarget(CCommandRouter::View, view);
    }
    ~ViewTarget() { CCommandRouter::Instance().SetTarget(CCommandRouter::View, nullptr); }
};

TEST_F(FoundSet, AddThenFilterThenExcludeThroughTheRouter)
{
    auto view = Build<CPartnerView>(); // Čierny 3, Hruška 4, Chrobák 5, Novak 2, Novák 1
    ViewTarget target(view.get());
    EXPECT_TRUE(Enabled(kAdd));
    EXPECT_FALSE(Enabled(kExclude));

    // Several rows: one IN list; the list does not change yet.
    SelectRows(*view, {0, 2, 4});
    ASSERT_TRUE(CCommandRouter::Instance().Execute(kAdd));
    EXPECT_EQ(m_doc->ListFilter(ViewKind::Partner).search, QStringLiteral(" (Partner.ID IN (3, 5, 1)) "));
    EXPECT_TRUE(view->IsSearchDefined());
    EXPECT_FALSE(view->IsSearchApplied());
    EXPECT_EQ(view->GetItemCount(), 5);

    // One more row joins with OR.
    SelectRows(*view, {1});
    CCommandRouter::Instance().Execute(kAdd);
    EXPECT_EQ(m_doc->ListFilter(ViewKind::Partner).search,
              QStringLiteral("( (Partner.ID IN (3, 5, 1)) ) OR  (Partner.ID = 4) "));

    view->ToggleFilter();
    EXPECT_TRUE(view->IsSearchApplied());
    EXPECT_EQ(Ids(*view), (std::vector<long>{3, 4, 5, 1}));
    EXPECT_FALSE(Enabled(kAdd));
    EXPECT_TRUE(Enabled(kExclude));
    // Adding while the search is on does nothing, even when called directly.
    view->OnAddToFound();
    EXPECT_EQ(m_doc->ListFilter(ViewKind::Partner).search,
              QStringLiteral("( (Partner.ID IN (3, 5, 1)) ) OR  (Partner.ID = 4) "));

    // Excluding removes the rows at once and selects the row before the first one.
    SelectRows(*view, {2});
    CCommandRouter::Instance().Execute(kExclude);
    const QString one =
        QStringLiteral("(( (Partner.ID IN (3, 5, 1)) ) OR  (Partner.ID = 4) ) AND  (Partner.ID <> 5) ");
    EXPECT_EQ(view->AppliedSearch(), one);
    EXPECT_EQ(m_doc->ListFilter(ViewKind::Partner).search, one);
    EXPECT_EQ(Ids(*view), (std::vector<long>{3, 4, 1}));
    EXPECT_EQ(view->GetFirstSelectedItem(), 1);
    EXPECT_EQ(view->CountText(), QStringLiteral("Počet položiek : 3/5"));

    SelectRows(*view, {0, 2});
    CCommandRouter::Instance().Execute(kExclude);
    EXPECT_EQ(view->AppliedSearch(),
              QStringLiteral("(") + one + QStringLiteral(") AND  (Partner.ID NOT IN (3, 1)) "));
    EXPECT_EQ(Ids(*view), (std::vector<long>{4}));
    EXPECT_EQ(view->GetFirstSelectedItem(), 0);

    // Off again: every client, the condition kept.
    view->ToggleFilter();
    EXPECT_EQ(view->GetItemCount(), 5);
    EXPECT_TRUE(
        m_doc->ListFilter(ViewKind::Partner).search.endsWith(QStringLiteral("(Partner.ID NOT IN (3, 1)) ")));
}

TEST_F(FoundSet, RightClickOffersTheMenuGreyedByTheState)
{
    auto view = Build<CKontaktView>();
    ViewTarget target(view.get());
    emit view->RClick(-1, QPoint(10, 10));
    EXPECT_EQ(view->ContextMenu(), nullptr) << "not on a row";

    SelectRows(*view, {1});
    emit view->RClick(1, QPoint(10, 10));
    QMenu* menu = view->ContextMenu();
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("&Pridať k vyhľadaným"));
    EXPECT_TRUE(actions[0]->isEnabled());
    EXPECT_FALSE(actions[1]->isEnabled());
    actions[0]->trigger();
    EXPECT_EQ(m_doc->ListFilter(ViewKind::Kontakt).search, QStringLiteral(" (Kontakt.ID = 11) "));
    menu->hide();

    view->ToggleFilter();
    SelectRows(*view, {0});
    emit view->RClick(0, QPoint(10, 10));
    ASSERT_NE(view->ContextMenu(), nullptr);
    EXPECT_FALSE(view->ContextMenu()->actions()[0]->isEnabled());
    EXPECT_TRUE(view->ContextMenu()->actions()[1]->isEnabled());
    view->ContextMenu()->hide();
}

TEST_F(FoundSet, FindAppliesOrLeavesTheListAndARebuildComesBackStoredButOff)
{
    // The search dialog as scripted: the condition it merges and its answer.
    QString merged;
    int answer = 2;
    CSubsystemRegistry::Instance().RegisterSearchDialog(
        ViewKind::Partner, ViewKind::Partner, [&](CTessaroDoc&, QWidget*, QString& condition, int& notEmpty) {
            if (answer == 1) {
                condition = merged;
                notEmpty = merged.isEmpty() ? 0 : 1;
            } else {
                condition = QStringLiteral("garbage of a cancelled dialog");
            }
            return answer;
        });
    m_doc->ListFilter(ViewKind::Partner).search = QStringLiteral("Partner.Mesto = 'Košice'");
    auto view = Build<CPartnerView>();
    EXPECT_TRUE(view->IsSearchDefined());
    EXPECT_FALSE(view->IsSearchApplied());
    ASSERT_EQ(view->GetItemCount(), 5);

    // Cancelled: nothing changes, the list still unfiltered.
    view->Find();
    EXPECT_EQ(view->GetItemCount(), 5);
    EXPECT_EQ(view->m_query.m_strWhere, view->WithoutNewRows(QString()));
    EXPECT_EQ(m_doc->ListFilter(ViewKind::Partner).search, QStringLiteral("Partner.Mesto = 'Košice'"));
    EXPECT_FALSE(view->IsSearchApplied());

    // OK: applied and stored.
    answer = 1;
    merged = QStringLiteral("(Partner.Mesto = 'Košice') OR (Partner.Mesto = 'Nitra')");
    view->Find();
    EXPECT_TRUE(view->IsSearchApplied());
    EXPECT_EQ(Ids(*view), (std::vector<long>{5, 2}));
    EXPECT_EQ(m_doc->ListFilter(ViewKind::Partner).search, merged);

    // Cancelled while on: the applied condition stays.
    answer = 2;
    view->Find();
    EXPECT_EQ(view->AppliedSearch(), merged);
    EXPECT_EQ(view->GetItemCount(), 2);

    // Excluded while on, then the view goes: the applied text is what comes back, stored but off.
    SelectRows(*view, {0});
    view->OnExcludeFromFound();
    const QString applied = view->AppliedSearch();
    view.reset();
    EXPECT_EQ(m_doc->ListFilter(ViewKind::Partner).search, applied);
    auto again = Build<CPartnerView>();
    EXPECT_TRUE(again->IsSearchDefined());
    EXPECT_FALSE(again->IsSearchApplied());
    EXPECT_EQ(again->GetItemCount(), 5);
    again->ToggleFilter();
    EXPECT_EQ(Ids(*again), (std::vector<long>{2}));

    // A dialog that empties the condition leaves no search.
    answer = 1;
    merged.clear();
    again->Find();
    EXPECT_FALSE(again->IsSearchDefined());
    EXPECT_FALSE(again->IsSearchApplied());
    EXPECT_EQ(again->GetItemCount(), 5);
}

} // namespace
