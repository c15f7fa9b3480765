// The tree grid as the user works it: keys, clicks, in-place edits, drag and drop.
#include "controls/TreeGridCtrl.h"
#include "controls/InPlaceEdit.h"
#include "controls/TreeGridBox.h"
#include "tests/controls/TreeGridFixture.h"
#include "tests/support/LookTests.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWindow>

namespace {

class CTestGrid : public CTreeGridCtrl
{
public:
    using CTreeGridCtrl::CTreeGridCtrl;

    int GetRowColor(CTreeGridNode* pNode) override
    {
        if (!HasChildren(pNode))
            return 2;
        return IsCollapsed(pNode) ? 1 : 0;
    }
    CDiarGridItem* CloneItem(const CDiarGridItem* pItem) override { return CloneCounted(pItem); }
    void OnClickCell(Qt::KeyboardModifiers nFlags, const QPoint& pt, const TreeGridHitInfo& hit) override
    {
        ++m_nClickCells;
        if (m_bEditOnClick)
            CTreeGridCtrl::OnClickCell(nFlags, pt, hit);
    }
    bool AcceptClick(const TreeGridHitInfo&) override { return m_bAccept; }
    bool IsReadOnly() override { return m_bReadOnly; }
    bool CanDeleteNode(CTreeGridNode*, int) override { return m_bCanDelete; }
    void OnExpanded(CTreeGridNode*, int) override { ++m_nExpanded; }
    void OnCollapsed(CTreeGridNode*) override { ++m_nCollapsed; }

    bool m_bAccept = true;
    bool m_bReadOnly = false;
    bool m_bCanDelete = true;
    bool m_bEditOnClick = false;
    int m_nClickCells = 0;
    int m_nExpanded = 0;
    int m_nCollapsed = 0;
};

// The window around the grid: it sees the keys that the grid passes on.
class CHost : public QWidget
{
public:
    std::vector<int> m_keys;

protected:
    void keyPressEvent(QKeyEvent* e) override { m_keys.push_back(e->key()); }
};

class TreeGridCtrl : public testing::Test
{
protected:
    void SetUp() override
    {
        CCountedItem::s_nLive = 0;
        m_host.resize(500, 300);
        g = new CTestGrid(&m_host);
        g->setGeometry(0, 0, 500, 300);
        auto images = std::make_shared<CImageList>();
        images->Create(MakeTestStrip(), QSize(16, 16), qRgb(255, 0, 255));
        g->SetImageList(images, IImageListHost::Small);
        g->m_cxImage = 16;
        g->m_cyImage = 16;
        g->InsertColumn(0, "Názov", Qt::AlignLeft, 200);
        g->InsertColumn(1, "Suma", Qt::AlignRight, 80);
        g->InsertColumn(2, "Poznámka", Qt::AlignLeft, 120);
        // A: a1 (x (z hidden), y), a2; B: b1.
        A = g->InsertRootItem(new CCountedItem("A", {"1,00", "prvý"}));
        a1 = g->InsertItem(A, new CCountedItem("a1", {"2,00", "druhý"}), true);
        x = g->InsertItem(a1, new CCountedItem("x", {"3,00", ""}), true);
        g->InsertItem(x, new CCountedItem("z"), false);
        g->InsertItem(a1, new CCountedItem("y"), true);
        g->InsertItem(A, new CCountedItem("a2"), true);
        B = g->InsertRootItem(new CCountedItem("B"));
        g->InsertItem(B, new CCountedItem("b1"), true);
        m_host.show();
        QApplication::setActiveWindow(&m_host);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_host));
        g->setFocus();
    }

    void TearDown() override
    {
        delete g;
        EXPECT_EQ(CCountedItem::s_nLive, 0) << "items leaked or deleted twice";
    }

    QWindow* Win() { return m_host.windowHandle(); }
    QPoint ToWin(const QPoint& pt) { return g->viewport()->mapTo(&m_host, pt); }
    QPoint BoxPoint(int nRow)
    {
        return CTreeGridBox(16, 16, g->GetRowNode(nRow)->m_nLevel, g->GetItemRect(nRow)).Centre();
    }
    QPoint LabelPoint(int nRow) { return g->GetLabelRect(nRow).center(); }
    void Click(const QPoint& pt) { QTest::mouseClick(Win(), Qt::LeftButton, {}, ToWin(pt)); }
    void DoubleClick(const QPoint& pt) { QTest::mouseDClick(Win(), Qt::LeftButton, {}, ToWin(pt)); }
    void Key(int nKey, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(g, Qt::Key(nKey), mods); }
    static void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    CHost m_host;
    CTestGrid* g = nullptr;
    CTreeGridNode *A = nullptr, *a1 = nullptr, *x = nullptr, *B = nullptr;
};

TEST_F(TreeGridCtrl, KeysExpandCollapseDeleteAndCheck)
{
    ASSERT_EQ(DumpRows(*g), "A|-a1|--x+|--y|-a2|B|-b1");
    g->SelectRow(0);
    Key(Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(DumpRows(*g), "A+|B|-b1");
    Key(Qt::Key_Plus); // the main keyboard's plus is no tree key
    EXPECT_EQ(DumpRows(*g), "A+|B|-b1");
    Key(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(DumpRows(*g), "A|-a1+|-a2|B|-b1");
    Key(Qt::Key_Asterisk, Qt::KeypadModifier);
    EXPECT_EQ(DumpRows(*g), "A|-a1|--x|---z|--y|-a2|B|-b1");
    EXPECT_EQ(g->m_nExpanded + g->m_nCollapsed, 0) << "keys do not tell the box hooks";
    EXPECT_TRUE(RowsConsistent(*g));

    // Delete asks first; then the row below takes the selection.
    g->SelectRow(1);
    g->m_bCanDelete = false;
    Key(Qt::Key_Delete);
    EXPECT_EQ(g->GetItemCount(), 8);
    g->m_bCanDelete = true;
    Key(Qt::Key_Delete);
    EXPECT_EQ(DumpRows(*g), "A|-a2|B|-b1");
    EXPECT_EQ(g->GetSelectedRow(), 1);
    EXPECT_EQ(CCountedItem::s_nLive, 4);

    // Space flips the box and the item's flag together.
    Key(Qt::Key_Space);
    EXPECT_FALSE(g->GetNodeItem(g->GetRowNode(1))->m_bCheck) << "no check boxes, no change";
    g->SetCheckBoxes(true);
    Key(Qt::Key_Space);
    EXPECT_TRUE(g->GetCheck(1));
    EXPECT_TRUE(g->GetNodeItem(g->GetRowNode(1))->m_bCheck);
    Key(Qt::Key_Space);
    EXPECT_FALSE(g->GetCheck(1));
    EXPECT_FALSE(g->GetNodeItem(g->GetRowNode(1))->m_bCheck);

    // Up and Down move the selection.
    Key(Qt::Key_Down);
    EXPECT_EQ(g->GetSelectedRow(), 2);
    Key(Qt::Key_Home);
    EXPECT_EQ(g->GetSelectedRow(), 0);
    Key(Qt::Key_Delete); // the first row: nothing stays selected
    EXPECT_EQ(DumpRows(*g), "B|-b1");
    EXPECT_EQ(g->GetSelectedRow(), -1);
    EXPECT_EQ(m_host.m_keys, std::vector<int>{Qt::Key_Plus}) << "only keys the grid has no use for go on";
}

TEST_F(TreeGridCtrl, ColumnCursorAndEnterEditing)
{
    struct Step
    {
        int nKey;
        int nColumn;
    };
    const Step steps[] = {
        {Qt::Key_Left, 0}, {Qt::Key_Right, 1}, {Qt::Key_Right, 2}, {Qt::Key_Right, 2}, {Qt::Key_Left, 1}};
    for (const Step& s : steps) {
        Key(s.nKey);
        EXPECT_EQ(g->m_nCurColumn, s.nColumn);
    }

    // Enter without a selection, or read-only, reaches the window unchanged.
    Key(Qt::Key_Return);
    g->SelectRow(1);
    g->m_bReadOnly = true;
    Key(Qt::Key_Return);
    EXPECT_EQ(m_host.m_keys, (std::vector<int>{Qt::Key_Return, Qt::Key_Return}));
    EXPECT_EQ(g->GetInPlaceEdit(), nullptr);

    // Column 1 is right-aligned: so is its edit, and the text lands in the item and the row.
    g->m_bReadOnly = false;
    Key(Qt::Key_Return);
    QPointer<CInPlaceEdit> pEdit = g->GetInPlaceEdit();
    ASSERT_TRUE(pEdit);
    EXPECT_EQ(pEdit->objectName(), "4660");
    EXPECT_TRUE(pEdit->alignment() & Qt::AlignRight);
    EXPECT_EQ(pEdit->text(), "2,00");
    EXPECT_EQ(pEdit->geometry().left(), g->GetSubItemRect(1, 1).left());
    pEdit->selectAll();
    QTest::keyClicks(pEdit, "7,50");
    QTest::keyClick(pEdit, Qt::Key_Return);
    EXPECT_EQ(g->GetNodeItem(a1)->m_arrTexts[0], "7,50");
    EXPECT_EQ(g->GetItemText(1, 1), "7,50");
    EXPECT_TRUE(g->hasFocus());
    Settle();
    EXPECT_TRUE(pEdit.isNull());

    // The first column edits the label; Escape keeps the old text.
    Key(Qt::Key_Left);
    Key(Qt::Key_Return);
    pEdit = g->GetInPlaceEdit();
    ASSERT_TRUE(pEdit);
    EXPECT_EQ(pEdit->objectName(), "4659");
    EXPECT_EQ(pEdit->geometry(), g->GetLabelRect(1));
    QTest::keyClicks(pEdit, "zz");
    QTest::keyClick(pEdit, Qt::Key_Escape);
    EXPECT_EQ(g->GetNodeItem(a1)->m_strText, "a1");
    Settle();

    // A cell with an image starts its edit after the image; a column past the texts grows them.
    g->GetNodeItem(x)->m_mapImages[1] = 0;
    pEdit = g->EditSubItem(2, 2);
    ASSERT_TRUE(pEdit);
    EXPECT_EQ(pEdit->geometry().left(), g->GetSubItemRect(2, 2).left() + 16);
    pEdit->setText("nová");
    g->setFocus();
    EXPECT_EQ(g->GetNodeItem(x)->GetColumnText(1), "nová");
    pEdit = g->EditSubItem(5, 2); // B has no column texts yet
    ASSERT_TRUE(pEdit);
    pEdit->setText("b");
    g->setFocus();
    EXPECT_EQ(g->GetNodeItem(B)->m_arrTexts, (QStringList{"", "b"}));

    // The last column sized with the header fills the rest of the list.
    g->SetColumnWidth(2, CTreeGridCtrl::kAutoSizeUseHeader);
    EXPECT_EQ(g->GetSubItemRect(0, 2).right() + 1, g->viewport()->width());
}

TEST_F(TreeGridCtrl, ClicksOnBoxesRowsAndEmptySpace)
{
    // The box toggles without selecting and without the cell hook.
    Click(BoxPoint(0));
    EXPECT_EQ(DumpRows(*g), "A+|B|-b1");
    EXPECT_EQ(g->GetSelectedRow(), -1);
    EXPECT_EQ(g->m_nClickCells, 0);
    EXPECT_EQ(g->m_nCollapsed, 1);
    Click(BoxPoint(0));
    EXPECT_EQ(DumpRows(*g), "A|-a1+|-a2|B|-b1");
    EXPECT_EQ(g->m_nExpanded, 1);

    // A click on a cell selects the row, moves the column cursor and calls the hook.
    Click(g->GetSubItemRect(3, 2).center());
    EXPECT_EQ(g->GetSelectedRow(), 3);
    EXPECT_EQ(g->m_nCurColumn, 2);
    EXPECT_EQ(g->m_nClickCells, 1);

    // Empty space below the rows changes nothing.
    Click(QPoint(50, g->GetItemRect(4).bottom() + 30));
    EXPECT_EQ(g->GetSelectedRow(), 3);
    EXPECT_EQ(g->m_nClickCells, 1);

    // A double click on a row toggles it; on the box it toggles twice.
    DoubleClick(LabelPoint(0));
    EXPECT_EQ(DumpRows(*g), "A+|B|-b1");
    g->SelectRow(1); // the box's own toggles, not the selected row's
    DoubleClick(BoxPoint(0));
    EXPECT_EQ(DumpRows(*g), "A+|B|-b1");
    EXPECT_EQ(g->m_nExpanded + g->m_nCollapsed, 5);

    // Refused clicks do nothing at all.
    g->m_bAccept = false;
    const int nClicks = g->m_nClickCells;
    Click(BoxPoint(0));
    DoubleClick(LabelPoint(1));
    Click(LabelPoint(2));
    EXPECT_EQ(DumpRows(*g), "A+|B|-b1");
    EXPECT_EQ(g->GetSelectedRow(), 1);
    EXPECT_EQ(g->m_nClickCells, nClicks);

    // With check boxes, the box before the label flips the row and its item.
    g->m_bAccept = true;
    g->SetCheckBoxes(true);
    Click(g->GetIconRect(2).center());
    EXPECT_TRUE(g->GetCheck(2));
    EXPECT_TRUE(g->GetNodeItem(g->GetRowNode(2))->m_bCheck);

    // The default cell hook edits at once.
    g->m_bEditOnClick = true;
    Click(LabelPoint(1));
    ASSERT_NE(g->GetInPlaceEdit(), nullptr);
    EXPECT_EQ(g->GetInPlaceEdit()->text(), "B");
}

TEST_F(TreeGridCtrl, DragMovesASubtreeOrCancels)
{
    auto drag = [&](int nFrom, int nTo, bool bEscape = false) {
        const QPoint from = ToWin(LabelPoint(nFrom));
        const QPoint to = nTo >= 0 ? ToWin(LabelPoint(nTo)) : ToWin(QPoint(50, 280));
        QTest::mousePress(Win(), Qt::LeftButton, {}, from);
        QTest::mouseMove(Win(), from + QPoint(0, 12));
        EXPECT_TRUE(g->m_bDragging);
        QTest::mouseMove(Win(), to);
        if (bEscape) {
            Key(Qt::Key_Escape);
            QTest::mouseMove(Win(), to + QPoint(1, 0));
            EXPECT_FALSE(g->m_bDragging);
        } else {
            EXPECT_EQ(g->m_nDropRow, nTo);
            EXPECT_TRUE(nTo < 0 || g->GetItemState(nTo, CTreeGridModel::kDropHilited));
        }
        QTest::mouseRelease(Win(), Qt::LeftButton, {}, to);
        EXPECT_FALSE(g->m_bDragging);
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    };

    drag(1, 5, true); // Escape: nothing moves
    EXPECT_EQ(DumpRows(*g), "A|-a1|--x+|--y|-a2|B|-b1");
    drag(5, 0);  // a root stays
    drag(6, 5);  // onto its own parent
    drag(1, 2);  // into its own subtree
    drag(3, -1); // onto no row
    EXPECT_EQ(DumpRows(*g), "A|-a1|--x+|--y|-a2|B|-b1");
    EXPECT_EQ(g->GetItemState(5, CTreeGridModel::kDropHilited), 0u);

    drag(1, 5); // a1 with its subtree under B
    EXPECT_EQ(DumpRows(*g), "A|-a2|B|-b1|-a1+");
    EXPECT_EQ(g->GetSelectedRow(), 2);
    EXPECT_EQ(g->m_nDragRow, -1);
    EXPECT_EQ(CCountedItem::s_nLive, 8);
    EXPECT_TRUE(RowsConsistent(*g));

    // A control without a drag image does not drag.
    struct CNoDrag : CTestGrid
    {
        using CTestGrid::CTestGrid;
        std::unique_ptr<CImageList> CreateDragImage(int) override { return nullptr; }
    };
    CNoDrag other(&m_host);
    other.setGeometry(0, 0, 500, 300);
    other.InsertColumn(0, "Názov");
    other.SetImageList(g->GetImageList(IImageListHost::Small), IImageListHost::Small);
    other.InsertRootItem(nullptr);
    other.show();
    const QPoint from = other.viewport()->mapTo(&m_host, QPoint(60, 5));
    QTest::mousePress(Win(), Qt::LeftButton, {}, from);
    QTest::mouseMove(Win(), from + QPoint(0, 30));
    EXPECT_FALSE(other.m_bDragging);
    QTest::mouseRelease(Win(), Qt::LeftButton, {}, from + QPoint(0, 30));
}

LOOK_TEST(TreeGridText, MakeShortStringCutsWithDots)
{
    CTreeGridCtrl grid;
    const QFontMetrics fm(grid.font());
    const QString text = "Pojednávanie";
    const int w = fm.horizontalAdvance(text);
    const int dots = fm.horizontalAdvance("...");
    EXPECT_EQ(grid.MakeShortString(fm, text, w + 6, 6), text) << "fits exactly: shown whole";
    EXPECT_EQ(grid.MakeShortString(fm, text, 1, 2), "P...") << "the first character always stays";

    // One pixel less: the longest beginning that leaves room for the dots.
    const QString cut = grid.MakeShortString(fm, text, w + 5, 6);
    ASSERT_TRUE(cut.endsWith("..."));
    const QString prefix = cut.chopped(3);
    EXPECT_TRUE(text.startsWith(prefix));
    EXPECT_LT(prefix.size(), text.size());
    EXPECT_LT(dots + 6 + fm.horizontalAdvance(prefix), w + 5);
    EXPECT_GE(dots + 6 + fm.horizontalAdvance(text.left(prefix.size() + 1)), w + 5);
    EXPECT_EQ(grid.MakeShortString(fm, QString(), 0, 6), QString());
}

} // namespace
