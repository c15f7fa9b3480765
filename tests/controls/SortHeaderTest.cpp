// The sort header: which column carries the mark, and that only it changes.
#include "controls/OwnerDrawListCtrl.h"
#include "controls/SortHeaderCtrl.h"

#include <QImage>
#include <QTest>

namespace {

// Grabs the whole header and cuts out one column at its current position and width, so a width
// change also changes the image size.
QImage Section(CSortHeaderCtrl* header, int col)
{
    const QImage img = header->viewport()->grab().toImage();
    return img.copy(header->sectionViewportPosition(col), 0, header->sectionSize(col), header->height());
}

} // namespace

TEST(SortHeaderCtrl, SetSortColumnMovesTheMarkAndDrawsOnlyThatColumn)
{
    COwnerDrawListCtrl list;
    for (int c = 0; c < 3; ++c)
        list.InsertColumn(c, QStringLiteral("Stĺpec %1").arg(c), LVCFMT_LEFT, 110);
    list.resize(400, 100);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    CSortHeaderCtrl* header = list.GetHeaderCtrl();
    EXPECT_EQ(header->m_nSortCol, -1);

    const QImage plain[3] = {Section(header, 0), Section(header, 1), Section(header, 2)};

    struct Step
    {
        int col;
        bool asc;
        int previous;
    };
    QImage ascending1;
    // The third value is the column the step before left behind, starting from -1 for none. The
    // second step stays on column 1 and only turns the direction; the last takes the mark away, so
    // all three columns must match the plain images.
    const Step steps[] = {{1, true, -1}, {1, false, 1}, {2, true, 1}, {-1, true, 2}};
    for (const Step& s : steps) {
        EXPECT_EQ(header->SetSortColumn(s.col, s.asc), s.previous);
        EXPECT_EQ(header->m_nSortCol, s.col);
        EXPECT_EQ(header->m_bSortAsc, s.asc);
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(header->IsOwnerDrawn(c), c == s.col);
            const QImage now = Section(header, c);
            if (c == s.col) {
                EXPECT_NE(now, plain[c]) << "the mark on column " << c;
            } else {
                EXPECT_EQ(now, plain[c]) << "column " << c << " as every header draws it";
            }
        }
        // The first step fills this image and the second compares with it, so the ascending step
        // on column 1 has to come first.
        if (s.col == 1 && s.asc)
            ascending1 = Section(header, 1);
        if (s.col == 1 && !s.asc) {
            EXPECT_NE(Section(header, 1), ascending1) << "the triangle turns";
        }
    }

    // A column too narrow for its caption still shows the mark.
    header->SetSortColumn(0, true);
    list.SetColumnWidth(0, 20);
    const QImage narrow = Section(header, 0);
    // The width stays at 20, so the images can differ only by the mark.
    header->SetSortColumn(-1, true);
    EXPECT_NE(Section(header, 0), narrow);
}
