// The owner-drawn list control: rows with their cells, the selection walk,
// SelectListItem, the in-place edit over a cell and how rows are drawn.
#include "controls/OwnerDrawListCtrl.h"
#include "controls/InPlaceEdit.h"
#include "tests/support/LookTests.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace {

// A list of n rows "r0".."r<n-1>" in two columns, item data 100 + row.
void Fill(COwnerDrawListCtrl& list, int n)
{
    list.InsertColumn(0, QStringLiteral("Priezvisko"), LVCFMT_LEFT, 120);
    list.InsertColumn(1, QStringLiteral("Stop"), LVCFMT_RIGHT, 60);
    // The index equals the row count at every step, so each insert appends; the list must be empty
    // before. Row 3 gets the cells "r3" and "3" and the data 103.
    for (int i = 0; i < n; ++i)
        list.InsertItem(i, QStringList{QStringLiteral("r%1").arg(i), QString::number(i)}, 100 + i);
}

// Joins one column into a single string, so one comparison checks the number of rows, their order
// and their text. An empty cell still takes its place between the commas.
QString Texts(const COwnerDrawListCtrl& list, int col = 0)
{
    QStringList out;
    for (int i = 0; i < list.GetItemCount(); ++i)
        out << list.GetItemText(i, col);
    return out.join(QLatin1Char(','));
}

// Rows 0..n-1 given on demand.
class CRows : public IListDispInfo
{
public:
    void OnGetDispInfo(int nItem, CListDispInfo& info) override
    {
        info.texts = {QStringLiteral("o%1").arg(nItem), QString()};
    }
};

} // namespace

TEST(OwnerDrawListCtrl, ItemModeInsertsSetsAndDeletesRows)
{
    COwnerDrawListCtrl list;
    Fill(list, 4);
    EXPECT_EQ(list.GetItemCount(), 4);
    EXPECT_EQ(Texts(list), QStringLiteral("r0,r1,r2,r3"));
    EXPECT_EQ(list.GetColumnFormat(1), LVCFMT_RIGHT);
    EXPECT_EQ(list.GetColumnWidth(0), 120);

    // Inserting in the middle and past the end; a row of one cell has empty others.
    EXPECT_EQ(list.InsertItem(1, QStringLiteral("nový")), 1);
    // Five rows stand here after the insert before, so index 99 is cut to 5, and the call returns
    // the row really used.
    EXPECT_EQ(list.InsertItem(99, QStringList{QStringLiteral("koniec"), QStringLiteral("x")}, 7), 5);
    EXPECT_EQ(Texts(list), QStringLiteral("r0,nový,r1,r2,r3,koniec"));
    EXPECT_EQ(list.GetItemText(1, 1), QString());
    // r1 was row 1 with the data 101; the row put in before it moved it to 2, and its data went
    // along.
    EXPECT_EQ(list.GetItemData(2), 101);
    EXPECT_EQ(list.GetItemData(5), 7);

    EXPECT_TRUE(list.SetItemText(1, 1, QStringLiteral("áno")));
    EXPECT_EQ(list.GetItemText(1, 1), QStringLiteral("áno"));
    EXPECT_TRUE(list.SetItemData(1, 55));
    EXPECT_EQ(list.GetItemData(1), 55);
    // Outside the list nothing happens.
    EXPECT_FALSE(list.SetItemText(6, 0, QStringLiteral("x")));
    EXPECT_FALSE(list.SetItemText(0, 2, QStringLiteral("x")));
    EXPECT_FALSE(list.DeleteItem(6));
    EXPECT_EQ(list.GetItemText(-1, 0), QString());

    EXPECT_TRUE(list.DeleteItem(0));
    // Without row 0 five rows are left, and "koniec" has moved from 5 to 4.
    EXPECT_TRUE(list.DeleteItem(4));
    EXPECT_EQ(Texts(list), QStringLiteral("nový,r1,r2,r3"));
    EXPECT_EQ(Texts(list, 1), QStringLiteral("áno,1,2,3"));
    EXPECT_EQ(list.GetItemData(0), 55);
    list.DeleteAllItems();
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.GetFirstSelectedItem(), -1);
}

// Walks the selection with GetFirstSelectedItem and GetNextSelectedItem while the loop changes the
// very row it was just given. The walk has to keep its own place, because neither the row's
// selection nor its index can be relied on afterwards.
TEST(OwnerDrawListCtrl, SelectionWalkSurvivesDeselectingAndDeletingTheRowItReturned)
{
    enum Action
    {
        Keep,
        Deselect,
        Delete
    };
    struct Case
    {
        Action action;
        bool ownerData;
    };
    for (const Case c :
         {Case{Keep, false}, Case{Deselect, false}, Case{Delete, false}, Case{Deselect, true}}) {
        COwnerDrawListCtrl list;
        CRows rows;
        if (c.ownerData) {
            list.InsertColumn(0, QStringLiteral("A"));
            list.InsertColumn(1, QStringLiteral("B"));
            list.SetOwnerData(&rows);
            list.SetItemCount(10);
        } else {
            Fill(list, 10);
        }
        // 3 and 4 are neighbours: once 3 is deleted, the old 4 takes its index, and a walk going
        // on from the next index would miss it. 9 is the last row, where the walk must end.
        for (int i : {1, 3, 4, 9})
            list.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
        ASSERT_EQ(list.GetSelectedCount(), 4);
        QStringList visited;
        int deleted = 0;
        for (int i = list.GetFirstSelectedItem(); i >= 0; i = list.GetNextSelectedItem()) {
            // The text is read before the row can go. When deleting, the indexes returned are 1,
            // 2, 2 and 6, so only the texts show that the right four rows were met.
            visited << list.GetItemText(i, 0);
            if (c.action == Deselect)
                list.SetItemState(i, 0, LVIS_SELECTED);
            if (c.action == Delete) {
                list.DeleteItem(i);
                ++deleted;
            }
        }
        const QString p = c.ownerData ? QStringLiteral("o") : QStringLiteral("r");
        EXPECT_EQ(visited, (QStringList{p + "1", p + "3", p + "4", p + "9"})) << c.action;
        EXPECT_EQ(list.GetSelectedCount(), c.action == Keep ? 4 : 0);
        EXPECT_EQ(list.GetItemCount(), 10 - deleted);
        // Asking again after the end still gives -1 and does not start over.
        EXPECT_EQ(list.GetNextSelectedItem(), -1);
    }
}

TEST(OwnerDrawListCtrl, SelectListItemSelectsFocusesAndScrolls)
{
    COwnerDrawListCtrl list;
    Fill(list, 200);
    list.resize(300, 120);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));

    // Outside the list: FALSE and nothing moves.
    for (int bad : {-1, 200, 5000})
        EXPECT_FALSE(SelectListItem(list, bad)) << bad;
    EXPECT_EQ(list.GetTopIndex(), 0);
    EXPECT_EQ(list.GetSelectedCount(), 0);

    EXPECT_TRUE(SelectListItem(list, 150));
    EXPECT_EQ(list.GetItemState(150, LVIS_SELECTED | LVIS_FOCUSED), LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_LE(list.GetTopIndex(), 150);
    // With the top row t and p rows to a page, the rows t to t+p-1 are shown in full, so row 150
    // is in view when t <= 150 < t+p.
    EXPECT_GT(list.GetTopIndex() + list.GetCountPerPage(), 150) << "scrolled fully into view";
    // Other rows keep their state in a list of several selected rows...
    EXPECT_TRUE(SelectListItem(list, 3));
    EXPECT_EQ(list.GetSelectedCount(), 2);
    // Rows 150 and 3 are both selected, but the focus belongs to one row and has moved to 3.
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 3);
    // ...while a single-selection list keeps one.
    list.SetSingleSelection(true);
    EXPECT_TRUE(SelectListItem(list, 7));
    EXPECT_EQ(list.GetSelectedCount(), 1);
    EXPECT_EQ(list.GetFirstSelectedItem(), 7);
}

TEST(OwnerDrawListCtrl, InPlaceEditReportsTheTextOrTheCancel)
{
    QWidget window;
    window.resize(400, 200);
    auto* list = new COwnerDrawListCtrl(&window);
    list->setGeometry(0, 0, 400, 160);
    Fill(*list, 5);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    struct Ended
    {
        int item, sub;
        QString text;
        bool cancelled;
    };
    std::vector<Ended> ended;
    QObject::connect(list, &COwnerDrawListCtrl::EndLabelEdit, [&](int i, int s, const QString& t, bool c) {
        ended.push_back({i, s, t, c});
    });
    // Row 5 is one past the last row and column 2 one past the last column: no edit is made, and
    // neither call may add a report to the list.
    EXPECT_EQ(list->EditSubItem(5, 0), nullptr);
    EXPECT_EQ(list->EditSubItem(0, 2), nullptr);

    // The edit may be deleted once it has ended, so it is held in a QPointer, which turns null
    // instead of dangling.
    QPointer<CInPlaceEdit> edit = list->EditSubItem(2, 1);
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->text(), QStringLiteral("2"));
    EXPECT_TRUE(edit->alignment() & Qt::AlignRight) << "the column's alignment";
    EXPECT_EQ(edit->geometry(), list->visualRect(list->model()->index(2, 1)));
    // The 4 goes in front of the 2 and gives "42", so the edit has to open with the cursor at the
    // start and nothing selected.
    QTest::keyClicks(edit, "4");
    QTest::keyClick(edit, Qt::Key_Return);
    // Only one report may come, though the edit also loses the focus to the list as it ends.
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].item, 2);
    EXPECT_EQ(ended[0].sub, 1);
    EXPECT_EQ(ended[0].text, QStringLiteral("42"));
    EXPECT_FALSE(ended[0].cancelled);
    EXPECT_TRUE(list->hasFocus());
    EXPECT_EQ(list->GetItemText(2, 1), QStringLiteral("2")) << "the owner decides what is kept";

    edit = list->EditSubItem(4, 0);
    QTest::keyClicks(edit, "zz");
    QTest::keyClick(edit, Qt::Key_Escape);
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_TRUE(ended[1].cancelled);
    EXPECT_TRUE(ended[1].text.isEmpty());
}

LOOK_TEST(OwnerDrawListCtrl, DrawsTheSelectionGridAndTexts)
{
    QWidget window;
    window.resize(400, 200);
    auto* list = new COwnerDrawListCtrl(&window);
    list->setGeometry(0, 0, 300, 150);
    auto* other = new QLineEdit(&window);
    other->setGeometry(0, 160, 100, 20);
    Fill(*list, 3);
    list->SetItemText(2, 0, QStringLiteral("Veľmi dlhý text, ktorý sa do stĺpca nezmestí celý"));
    list->SetItemText(1, 1, QString());
    SelectListItem(*list, 1);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    // A pixel of a cell well inside the text-free part of column 1 and of column 0.
    auto pixel = [&](int row, int col, bool leftEdge = false) {
        const QRect rc = list->visualRect(list->model()->index(row, col));
        // Each call grabs the viewport anew, so it shows the colours and focus of that moment
        // without waiting for a repaint.
        const QImage img = list->viewport()->grab().toImage();
        return QColor(img.pixel(leftEdge ? rc.left() + 1 : rc.center().x() - 10, rc.top() + 2));
    };
    list->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(pixel(1, 1), list->m_clrHighlight) << "the whole row in the highlight";
    EXPECT_EQ(pixel(1, 0, true), list->m_clrHighlight);
    EXPECT_EQ(pixel(0, 1), list->m_clrTextBk);

    // Without the focus: shown in the button face only with show-selection-always.
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(pixel(1, 1), list->m_clrTextBk);
    list->SetShowSelAlways(true);
    EXPECT_EQ(pixel(1, 1), list->m_clrInactiveBk);

    // The grid: the last pixel column of a cell and the last pixel row of a row.
    const QImage img = list->viewport()->grab().toImage();
    const QRect rc = list->visualRect(list->model()->index(0, 0));
    EXPECT_EQ(QColor(img.pixel(rc.right(), rc.center().y())), QColor(224, 224, 224));
    EXPECT_EQ(QColor(img.pixel(rc.center().x(), rc.bottom())), QColor(224, 224, 224));
    // Grid lines would count as ink below, so they go first; this also uncovers the background in
    // the last pixel column.
    list->m_bVertGrid = list->m_bHorzGrid = false;
    const QImage plain = list->viewport()->grab().toImage();
    EXPECT_EQ(QColor(plain.pixel(rc.right(), rc.center().y())), list->m_clrTextBk);

    // An empty cell draws nothing; a long text ends inside its column.
    const QRect empty = list->visualRect(list->model()->index(1, 1)).adjusted(1, 1, -2, -2);
    // Rows 1 and 2 have different backgrounds: row 1 is selected and shown without the focus, so
    // its ink is measured against m_clrInactiveBk, row 2 against m_clrTextBk.
    const QRect full = list->visualRect(list->model()->index(2, 1)).adjusted(1, 1, -2, -2);
    const QRect longCell = list->visualRect(list->model()->index(2, 0));
    int inkEmpty = 0, inkFull = 0, inkPastLong = 0;
    for (int x = empty.left(); x <= empty.right(); ++x)
        for (int y = empty.top(); y <= empty.bottom(); ++y) {
            inkEmpty += QColor(plain.pixel(x, y)) != list->m_clrInactiveBk;
            // The offset from the top of the empty cell is carried over to the full one, so one
            // loop measures both; this needs cells of equal size.
            inkFull += QColor(plain.pixel(x, full.top() + (y - empty.top()))) != list->m_clrTextBk;
        }
    // Only the last three pixel columns of the cell are looked at, over its whole height.
    for (int y = longCell.top(); y <= longCell.bottom(); ++y)
        for (int x = longCell.right() - 2; x <= longCell.right(); ++x)
            inkPastLong += QColor(plain.pixel(x, y)) != list->m_clrTextBk;
    EXPECT_EQ(inkEmpty, 0);
    EXPECT_GT(inkFull, 0);
    EXPECT_EQ(inkPastLong, 0) << "the text is cut with an ellipsis before the column's end";
}
