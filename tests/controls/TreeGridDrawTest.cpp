// The tree grid's drawing, read back pixel by pixel from a painted small tree.
#include "controls/TreeGridBox.h"
#include "controls/TreeGridCtrl.h"
#include "tests/controls/TreeGridFixture.h"

#include <QApplication>
#include <QTest>

namespace {

const QRgb kLine = qRgb(192, 192, 192);
const QRgb kBoxBorder = qRgb(198, 198, 198);
const QRgb kGlyph = qRgb(0, 0, 0);
const QRgb kBoxInside = qRgb(255, 255, 255);

TEST(TreeGridDraw, LinesBoxesAndSelectionColour)
{
    QWidget host;
    host.resize(400, 200);
    CTreeGridCtrl g(&host);
    g.setGeometry(0, 0, 400, 200);
    auto images = std::make_shared<CImageList>();
    images->Create(MakeTestStrip(), QSize(16, 16), qRgb(255, 0, 255));
    g.SetImageList(images, IImageListHost::Small);
    g.m_cxImage = 16;
    g.m_cyImage = 16;
    g.InsertColumn(0, "Názov", Qt::AlignLeft, 200);
    g.InsertColumn(1, "Suma", Qt::AlignRight, 100);
    // Rows: 0 R (expanded), 1 c1 (collapsed, a hidden child), 2 c2 (last child), 3 S.
    CTreeGridNode* R = g.InsertRootItem(new CDiarGridItem);
    CTreeGridNode* c1 = g.InsertItem(R, nullptr, true);
    g.InsertItem(c1, nullptr, false);
    g.InsertItem(R, nullptr, true);
    g.InsertRootItem(nullptr);
    host.show();
    QApplication::setActiveWindow(&host);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    g.setFocus();
    g.SelectRow(3);

    const QImage image = g.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    auto at = [&](int x, int y) { return image.pixel(x, y) & 0xFFFFFF; };
    auto rgb = [](QRgb c) { return c & 0xFFFFFF; };
    const int h = g.GetRowHeight();
    ASSERT_GT(h, 16);
    auto top = [&](int nRow) { return nRow * h; };
    auto yc = [&](int nRow) { return top(nRow) + (h - 16) / 2 + 8; };

    // The root's box: border, white inside, a minus (no vertical bar) while expanded.
    const CTreeGridBox boxR(16, 16, 1, g.GetItemRect(0));
    const QPoint cR = boxR.Centre();
    EXPECT_EQ(at(boxR.Rect().left(), boxR.Rect().top()), rgb(kBoxBorder));
    EXPECT_EQ(at(boxR.Rect().right(), boxR.Rect().bottom()), rgb(kBoxBorder));
    EXPECT_EQ(at(boxR.Rect().left() + 1, boxR.Rect().top() + 1), rgb(kBoxInside));
    EXPECT_EQ(at(cR.x(), cR.y()), rgb(kGlyph));
    EXPECT_EQ(at(cR.x() - 2, cR.y()), rgb(kGlyph));
    EXPECT_EQ(at(cR.x(), cR.y() - 2), rgb(kBoxInside));
    // From below the root's image a line leads down to its children (x = 24).
    EXPECT_EQ(at(24, top(1) - 1), rgb(kLine));

    // c1 has a later sibling: a T through its whole row; its box shows a plus.
    const CTreeGridBox box1(16, 16, 2, g.GetItemRect(1));
    EXPECT_EQ(box1.Centre().x(), 24);
    EXPECT_EQ(at(24, top(1)), rgb(kLine));
    EXPECT_EQ(at(24, top(2) - 1), rgb(kLine));
    EXPECT_EQ(at(box1.Centre().x(), box1.Centre().y() - 2), rgb(kGlyph));
    EXPECT_EQ(at(box1.Centre().x(), box1.Centre().y() + 2), rgb(kGlyph));

    // c2 is the last child: an L, the line stops at the centre line, the stub goes right.
    EXPECT_EQ(at(24, top(2)), rgb(kLine));
    EXPECT_EQ(at(24, yc(2) - 1), rgb(kLine));
    EXPECT_EQ(at(24, yc(2)), rgb(kLine));
    EXPECT_EQ(at(31, yc(2)), rgb(kLine));
    EXPECT_NE(at(24, top(3) - 1), rgb(kLine));
    EXPECT_NE(at(32, yc(2)), rgb(kLine)) << "the stub is half an indent long";

    // Roots are not joined: nothing at the level-1 line in the root rows.
    EXPECT_NE(at(8, top(3) + 1), rgb(kLine));

    // The selected row's first cell shows the selection colour while the cursor is on it.
    const QRect label = g.GetLabelRect(3);
    EXPECT_EQ(at(label.left() + 3, label.top() + 2), qRgb(192, 0, 0) & 0xFFFFFF);
    g.m_nCurColumn = 1;
    const QImage other = g.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(other.pixel(label.left() + 3, label.top() + 2) & 0xFFFFFF,
              g.palette().color(QPalette::Highlight).rgb() & 0xFFFFFF);
}

TEST(TreeGridDraw, NothingWithoutAnImageList)
{
    CTreeGridCtrl g;
    g.resize(300, 100);
    g.InsertColumn(0, "Názov", Qt::AlignLeft, 200);
    auto* pItem = new CDiarGridItem;
    pItem->m_crBack = QColor(255, 0, 0);
    g.InsertRootItem(pItem);
    const QImage image = g.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_NE(image.pixel(100, g.GetRowHeight() / 2) & 0xFFFFFF, 0xFF0000u);
}

} // namespace
