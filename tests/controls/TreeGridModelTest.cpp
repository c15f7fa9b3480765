// The tree grid's bookkeeping without a window: rows follow the tree through every change.
#include "tests/controls/TreeGridFixture.h"

#include <memory>

namespace {

class CCloningModel : public CTreeGridModel
{
public:
    CDiarGridItem* CloneItem(const CDiarGridItem* pItem) override { return CloneCounted(pItem); }
};

CTreeGridNode* Add(CTreeGridModel& m, CTreeGridNode* pParent, const char* text, bool bShow = true)
{
    return m.InsertItem(pParent, new CCountedItem(QString::fromUtf8(text)), bShow);
}

// A: a1 (x (z hidden), y), a2; B: b1 — everything but z shown.
struct Tree
{
    CCloningModel m;
    CTreeGridNode *A, *a1, *x, *z, *y, *a2, *B, *b1;
    Tree()
    {
        A = m.InsertRootItem(new CCountedItem("A"));
        a1 = Add(m, A, "a1");
        x = Add(m, a1, "x");
        z = Add(m, x, "z", false);
        y = Add(m, a1, "y");
        a2 = Add(m, A, "a2");
        B = m.InsertRootItem(new CCountedItem("B"));
        b1 = Add(m, B, "b1");
    }
};

class TreeGridModel : public testing::Test
{
protected:
    void SetUp() override { CCountedItem::s_nLive = 0; }
    void TearDown() override { EXPECT_EQ(CCountedItem::s_nLive, 0) << "items leaked or deleted twice"; }
};

TEST_F(TreeGridModel, InsertExpandCollapseKeepRowsNumbered)
{
    Tree t;
    EXPECT_EQ(DumpRows(t.m), "A|-a1|--x+|--y|-a2|B|-b1");
    EXPECT_TRUE(RowsConsistent(t.m));

    // Children added hidden leave the root collapsed without rows; Expand shows them in order.
    CTreeGridNode* C = t.m.InsertRootItem(new CCountedItem("C"));
    Add(t.m, C, "c1", false);
    CTreeGridNode* c2 = Add(t.m, C, "c2", false);
    EXPECT_EQ(DumpRows(t.m), "A|-a1|--x+|--y|-a2|B|-b1|C+");
    EXPECT_EQ(t.m.Expand(C), 9);
    EXPECT_EQ(t.m.GetNodeRow(c2), 9);
    EXPECT_EQ(DumpRows(t.m), "A|-a1|--x+|--y|-a2|B|-b1|C|-c1|-c2");
    EXPECT_TRUE(RowsConsistent(t.m));

    // Collapsing A removes every descendant row and collapses a1 too: one level comes back.
    t.m.Collapse(t.A);
    EXPECT_EQ(DumpRows(t.m), "A+|B|-b1|C|-c1|-c2");
    EXPECT_TRUE(RowsConsistent(t.m));
    EXPECT_EQ(t.m.GetNodeRow(t.y), -1);
    t.m.Expand(t.A);
    EXPECT_EQ(DumpRows(t.m), "A|-a1+|-a2|B|-b1|C|-c1|-c2");
    EXPECT_TRUE(RowsConsistent(t.m));

    // A node without a row cannot expand; ExpandAll reports the last row it inserted.
    EXPECT_EQ(t.m.Expand(t.x), 0);
    int nLast = -5;
    t.m.ExpandAll(t.A, nLast);
    EXPECT_EQ(DumpRows(t.m), "A|-a1|--x|---z|--y|-a2|B|-b1|C|-c1|-c2");
    EXPECT_EQ(nLast, 3);
    EXPECT_TRUE(RowsConsistent(t.m));
    nLast = -5;
    t.m.ExpandAll(t.b1, nLast);
    EXPECT_EQ(nLast, -5) << "a branch without children keeps the last row";

    // No parent: nothing is added.
    auto* pOrphan = new CCountedItem("orphan");
    EXPECT_EQ(t.m.InsertItem(nullptr, pOrphan, true), nullptr);
    delete pOrphan;

    // A hidden child added under an expanded parent collapses it; no row is shown twice.
    Add(t.m, t.B, "b2", false);
    EXPECT_EQ(DumpRows(t.m), "A|-a1|--x|---z|--y|-a2|B+|C|-c1|-c2");
    t.m.Expand(t.B);
    EXPECT_EQ(DumpRows(t.m), "A|-a1|--x|---z|--y|-a2|B|-b1|-b2|C|-c1|-c2");
    EXPECT_TRUE(RowsConsistent(t.m));

    EXPECT_EQ(t.m.FindNodeRow(t.a2), t.m.GetNodeRow(t.a2));
    EXPECT_EQ(t.m.GetRootIndex(t.B), 1);
    EXPECT_EQ(t.m.GetRootIndex(t.a1), -1);
    EXPECT_TRUE(t.m.IsInSubtree(t.A, t.z));
    EXPECT_FALSE(t.m.IsInSubtree(t.a2, t.z));
}

TEST_F(TreeGridModel, DeleteAtRowRemovesSubtreeAndMovesSelection)
{
    struct Case
    {
        int nRow;
        const char* rows;
        int nSelected;
        int nLiveAfter;
    };
    // Rows: A a1 x y a2 B b1 (z hidden under x); 8 items alive.
    const Case cases[] = {
        {0, "B|-b1", -1, 2},               // the first row: nothing selected after it
        {1, "A|-a2|B|-b1", 1, 4},          // a1 with its subtree, z among it
        {4, "A|-a1|--x+|--y|B|-b1", 4, 7}, // the row below took its place
        {6, "A|-a1|--x+|--y|-a2|B", 5, 7}, // the last row: the row above is selected
    };
    for (const Case& c : cases) {
        Tree t;
        t.m.DeleteNodeAtRow(t.m.GetRowNode(c.nRow), c.nRow);
        EXPECT_EQ(DumpRows(t.m), c.rows) << c.nRow;
        EXPECT_EQ(t.m.GetSelectedRow(), c.nSelected) << c.nRow;
        EXPECT_EQ(CCountedItem::s_nLive, c.nLiveAfter) << c.nRow;
        EXPECT_TRUE(RowsConsistent(t.m)) << c.nRow;
    }

    // A deleted subtree whose child was expanded takes its grandchildren's rows along.
    Tree t;
    t.m.Expand(t.x);
    EXPECT_EQ(DumpRows(t.m), "A|-a1|--x|---z|--y|-a2|B|-b1");
    t.m.DeleteNodeAtRow(t.a1, 1);
    EXPECT_EQ(DumpRows(t.m), "A|-a2|B|-b1");
    EXPECT_TRUE(RowsConsistent(t.m));

    t.m.DeleteAllItems();
    EXPECT_EQ(t.m.GetItemCount(), 0);
    EXPECT_EQ(CCountedItem::s_nLive, 0);

    // The unlinking operations on shown nodes take their rows along.
    Tree u;
    u.m.DeleteChildren(u.a1);
    EXPECT_EQ(DumpRows(u.m), "A|-a1|-a2|B|-b1");
    EXPECT_TRUE(RowsConsistent(u.m));
    EXPECT_TRUE(u.m.RemoveNode(u.b1, true));
    EXPECT_FALSE(u.m.RemoveNode(u.A, true)) << "roots are not below the roots";
    u.m.DeleteRootNode(u.A);
    EXPECT_EQ(DumpRows(u.m), "B");
    EXPECT_TRUE(RowsConsistent(u.m));
    EXPECT_EQ(CCountedItem::s_nLive, 1);
}

TEST_F(TreeGridModel, CheckStatesAndNodeItems)
{
    CTreeGridModel m;
    m.SetCheckBoxes(true);
    CTreeGridNode* pRoot = m.InsertRootItem(new CCountedItem("root", {}, true));
    CTreeGridNode* pShown = m.InsertItem(pRoot, new CCountedItem("shown", {}, true), true);
    CTreeGridNode* pPlain = m.InsertItem(pRoot, new CCountedItem("plain"), true);
    // A root row takes no check state from its item; children shown at once or later do.
    EXPECT_EQ(m.GetStateImage(0), 1);
    EXPECT_TRUE(m.GetCheck(m.GetNodeRow(pShown)));
    EXPECT_FALSE(m.GetCheck(m.GetNodeRow(pPlain)));
    CTreeGridNode* pLater = m.InsertItem(pShown, new CCountedItem("later", {}, true), false);
    m.Expand(pShown);
    EXPECT_TRUE(m.GetCheck(m.GetNodeRow(pLater)));

    // Refreshing with the same item rewrites the texts only.
    const int nRow = m.GetNodeRow(pPlain);
    m.SetItemImage(nRow, 7);
    m.SetCheck(nRow, true);
    CDiarGridItem* pItem = m.GetNodeItem(pPlain);
    pItem->m_strText = "renamed";
    pItem->m_arrTexts = QStringList{"1", "2"};
    m.SetNodeItem(pPlain, pItem, false);
    EXPECT_EQ(m.GetItemText(nRow, 0), "plain");
    m.SetNodeItem(pPlain, pItem, true);
    EXPECT_EQ(CCountedItem::s_nLive, 4);
    EXPECT_EQ(m.GetItemText(nRow, 0), "renamed");
    EXPECT_EQ(m.GetItemText(nRow, 2), "2");
    EXPECT_EQ(m.GetItemImage(nRow), 7);
    EXPECT_TRUE(m.GetCheck(nRow));

    // Another item replaces the old one, which is deleted.
    m.SetNodeItem(pPlain, new CCountedItem("new", {"n1"}), true);
    EXPECT_EQ(CCountedItem::s_nLive, 4);
    EXPECT_EQ(m.GetItemText(nRow, 0), "new");
    EXPECT_EQ(m.GetItemText(nRow, 1), "n1");

    // Unlinking without deleting hands the node over to the caller.
    CTreeGridNode* pGone = m.InsertItem(pRoot, new CCountedItem("gone"), false);
    EXPECT_TRUE(m.RemoveNode(pGone, false));
    EXPECT_FALSE(m.RemoveNode(pGone, false));
    EXPECT_EQ(CCountedItem::s_nLive, 5);
    delete pGone;
    m.DeleteChildren(pShown);
    EXPECT_EQ(CCountedItem::s_nLive, 3);
}

TEST_F(TreeGridModel, DropMovesTheSubtreeUnderItsTarget)
{
    {
        Tree t;
        // a1 with x (z) and y onto B: appended after b1, collapsed below its first level.
        EXPECT_TRUE(t.m.DropRow(t.a1->m_nRow, t.B->m_nRow));
        EXPECT_EQ(DumpRows(t.m), "A|-a2|B|-b1|-a1+");
        EXPECT_TRUE(RowsConsistent(t.m));
        EXPECT_EQ(t.m.GetSelectedRow(), 2);
        EXPECT_EQ(CCountedItem::s_nLive, 8);
        CTreeGridNode* pCopy = t.m.GetRowNode(4);
        t.m.Expand(pCopy);
        t.m.Expand(pCopy->m_listChildren[0]);
        EXPECT_EQ(DumpRows(t.m), "A|-a2|B|-b1|-a1|--x|---z|--y");
        EXPECT_TRUE(RowsConsistent(t.m));
    }
    {
        Tree t;
        // Onto a row above, into a collapsed target: the copy waits hidden as its last child.
        t.m.Collapse(t.A);
        EXPECT_TRUE(t.m.DropRow(t.b1->m_nRow, t.A->m_nRow));
        EXPECT_EQ(DumpRows(t.m), "A+|B");
        EXPECT_EQ(t.m.GetSelectedRow(), 0);
        t.m.Expand(t.A);
        EXPECT_EQ(DumpRows(t.m), "A|-a1+|-a2|-b1|B");
        EXPECT_TRUE(RowsConsistent(t.m));
    }
    {
        Tree t;
        // Onto the grandparent: allowed, the node moves up a level.
        EXPECT_TRUE(t.m.DropRow(t.x->m_nRow, t.A->m_nRow));
        EXPECT_EQ(DumpRows(t.m), "A|-a1|--y|-a2|-x+|B|-b1");
        EXPECT_TRUE(RowsConsistent(t.m));
    }
    {
        // Without a clone the copies get new empty items; the originals are deleted.
        CTreeGridModel m;
        CTreeGridNode* A = m.InsertRootItem(new CCountedItem("A"));
        CTreeGridNode* a = Add(m, A, "a");
        Add(m, a, "aa");
        CTreeGridNode* B = m.InsertRootItem(new CCountedItem("B"));
        EXPECT_TRUE(m.DropRow(a->m_nRow, B->m_nRow));
        EXPECT_EQ(DumpRows(m), "A|B|-+");
        EXPECT_EQ(CCountedItem::s_nLive, 2);
        EXPECT_TRUE(RowsConsistent(m));
    }
}

TEST_F(TreeGridModel, RefusedDropsChangeNothing)
{
    struct Case
    {
        const char* what;
        int nDrag;
        int nDrop;
    };
    // Rows: 0 A, 1 a1, 2 x, 3 y, 4 a2, 5 B, 6 b1.
    const Case cases[] = {
        {"a root", 0, 5},         {"onto its own parent", 2, 1}, {"into its own subtree", 1, 2},
        {"onto itself", 3, 3},    {"onto no row", 3, -1},        {"no dragged row", -1, 5},
        {"past the rows", 3, 42},
    };
    for (const Case& c : cases) {
        Tree t;
        t.m.SelectRow(6);
        EXPECT_TRUE(t.m.IsDropRefused(c.nDrag, c.nDrop)) << c.what;
        EXPECT_FALSE(t.m.DropRow(c.nDrag, c.nDrop)) << c.what;
        EXPECT_EQ(DumpRows(t.m), "A|-a1|--x+|--y|-a2|B|-b1") << c.what;
        EXPECT_EQ(t.m.GetSelectedRow(), 6) << c.what;
        EXPECT_EQ(CCountedItem::s_nLive, 8) << c.what;
    }
}

TEST_F(TreeGridModel, DestroyingTheTreeDeletesEveryItem)
{
    auto pModel = std::make_unique<Tree>();
    pModel->m.Collapse(pModel->A); // hidden subtrees must go as well
    EXPECT_EQ(CCountedItem::s_nLive, 8);
    pModel.reset();
    EXPECT_EQ(CCountedItem::s_nLive, 0);
}

} // namespace
