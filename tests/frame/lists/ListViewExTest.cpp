// The list view base over a real data file: columns and sort from the layout,
// rows read in windows as they are painted, headings, hints and positioning.
#include "controls/SortHeaderCtrl.h"
#include "platform/ui/MessageService.h"
#include "tests/frame/lists/ListFixture.h"
#include "tests/support/ScriptedMessages.h"

#include <QScrollBar>

namespace {

QString Rows(CKlientListView& view, int from, int to, int col = 0)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << view.GetItemText(i, col);
    return out.join(QLatin1Char('|'));
}

void ClickHeading(COwnerDrawListCtrl& list, int nCol)
{
    QHeaderView* h = list.horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(nCol) + 10, 5));
}

} // namespace

TEST(ListViewEx, ReadsAFewThousandRowsInWindowsAndScrollsToTheEnd)
{
    CListOffice db(3000);
    auto table = DefaultKlientLayout();
    CKlientListView view(db.doc, table);
    view.resize(500, 300);
    view.show();
    view.OnInitialUpdate();
    QApplication::processEvents();

    ASSERT_EQ(view.GetItemCount(), 3000);
    EXPECT_EQ(view.CountText(), QStringLiteral("Počet položiek : 3000/3000"));
    EXPECT_EQ(db.doc.m_bListHasItems[0], 1);
    ASSERT_EQ(view.GetColumnCount(), 3);
    EXPECT_EQ(view.ListModel()->GetColumnCaption(1), QStringLiteral("Mesto"));
    EXPECT_EQ(view.GetColumnWidth(2), 120);
    EXPECT_EQ(view.GetSortColumn(), 0);
    EXPECT_EQ(view.GetHeaderCtrl()->m_nSortCol, 0);
    EXPECT_EQ(view.GetNextItem(-1, LVNI_SELECTED), 0);

    // Painting the first screen asks for the rows on it, not for the result.
    view.grab();
    EXPECT_LT(view.m_asked.size(), 40u);
    EXPECT_EQ(*view.m_asked.rbegin(), view.GetCountPerPage());

    // The end: the last screen is painted from the rows at the end only.
    view.m_asked.clear();
    view.scrollToBottom();
    view.grab();
    ASSERT_FALSE(view.m_asked.empty());
    EXPECT_EQ(*view.m_asked.rbegin(), 2999);
    EXPECT_GT(*view.m_asked.begin(), 2999 - 40);
    const QRect last = view.visualRect(view.model()->index(2999, 0));
    EXPECT_GE(last.top(), 0);
    EXPECT_LE(last.bottom(), view.viewport()->height());

    // Every row in the data file's order (the Slovak collation, ties by ID),
    // read forwards, backwards and at random: the windows from either end meet exactly.
    const QStringList expected = db.Column(QStringLiteral("SELECT Nazov FROM Klient ORDER BY Nazov, ID"));
    const QStringList ids = db.Column(QStringLiteral("SELECT ID FROM Klient ORDER BY Nazov, ID"));
    ASSERT_EQ(expected.size(), 3000);
    for (int i = 2999; i >= 0; --i)
        ASSERT_EQ(view.GetItemText(i, 0), expected[i]) << i;
    view.RedrawItems(0, 2999); // forgets the texts, so the rows are read again
    for (int i = 0; i < 3000; i += 1)
        ASSERT_EQ(view.GetItemText(i, 0), expected[i]) << i;
    view.RedrawItems(0, 2999);
    for (int i : {2500, 10, 1700, 2999, 0, 1499, 1500, 2001})
        EXPECT_EQ(view.MoveToItem(i), i);
    EXPECT_EQ(view.CurrentRecordId(), ids[2001].toLong());
    EXPECT_EQ(view.GetItemText(1500, 0), expected[1500]);
}

TEST(ListViewEx, HeadingClicksSwitchTheSortAndWidthsAreKept)
{
    CListOffice db(300);
    auto table = DefaultKlientLayout();
    CKlientListView view(db.doc, table);
    view.resize(500, 300);
    view.show();
    view.OnInitialUpdate();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    struct Step
    {
        int click;
        int sortCol;
        bool asc;
        std::array<int, 4> flags;
        const char* sql; // the first column's order as the data file gives it
        int col;
    };
    const Step steps[] = {
        {1, 1, true, {0, 1, 0, 0}, "SELECT Mesto FROM Klient ORDER BY Mesto, ID", 1},
        {1, 1, false, {0, 2, 0, 0}, "SELECT Mesto FROM Klient ORDER BY Mesto DESC, ID", 1},
        {0, 0, true, {1, 0, 0, 0}, "SELECT Nazov FROM Klient ORDER BY Nazov, ID", 0},
        {2, 2, true, {0, 0, 1, 0}, "SELECT Ulica FROM Klient ORDER BY Ulica, ID", 2},
    };
    for (const Step& s : steps) {
        const int before = view.m_nRequeries;
        ClickHeading(view, s.click);
        EXPECT_EQ(view.m_nRequeries, before + 1);
        EXPECT_EQ(view.GetSortColumn(), s.sortCol);
        EXPECT_EQ(view.IsSortAscending(), s.asc);
        EXPECT_EQ(view.GetHeaderCtrl()->m_nSortCol, s.sortCol);
        EXPECT_EQ(view.GetHeaderCtrl()->m_bSortAsc, s.asc);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(table[i].flag, s.flags[i]) << s.click << " entry " << i;
        const QStringList expected = db.Column(QString::fromLatin1(s.sql));
        EXPECT_EQ(Rows(view, 0, 4, s.col), expected.mid(0, 5).join(QLatin1Char('|'))) << s.sql;
        EXPECT_EQ(Rows(view, 295, 299, s.col), expected.mid(295, 5).join(QLatin1Char('|'))) << s.sql;
        EXPECT_EQ(view.GetNextItem(-1, LVNI_SELECTED), 0);
    }

    // A border the user drags is stored in the layout; one the program sets is not a change.
    view.horizontalHeader()->resizeSection(1, 177);
    EXPECT_EQ(table[1].width, 177);
    view.SetColumnWidth(2, 33);
    EXPECT_EQ(table[2].width, 120);

    // The changed layout goes through the user's settings text and comes back as it was left.
    const QString text = ListLayoutText(table);
    auto restored = DefaultKlientLayout();
    ReadListLayoutText(text, restored);
    CKlientListView again(db.doc, restored);
    again.OnInitialUpdate();
    ASSERT_EQ(again.GetColumnCount(), 3);
    const int widths[] = {150, 177, 120};
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(again.ListModel()->GetColumnCaption(c), view.ListModel()->GetColumnCaption(c));
        EXPECT_EQ(again.GetColumnWidth(c), widths[c]);
    }
    EXPECT_EQ(again.GetSortColumn(), 2);
    EXPECT_TRUE(again.IsSortAscending());
    EXPECT_EQ(again.CurrentOrderBy(), QStringLiteral("Ulica ASC "));
}

TEST(ListViewEx, LayoutOrdersHintsAndTheSelectionWalk)
{
    CListOffice db(250);
    // Shown out of table order, sorted descending by the town; a repeated order still shows both.
    std::array<ColumnEntry, 4> table{{{QStringLiteral("Názov"), 3, 90, 0},
                                      {QStringLiteral("Mesto"), 1, 80, 2},
                                      {QStringLiteral("Ulica"), 3, 70, 0},
                                      {QStringLiteral("Číslo"), 0, 50, 0}}};
    CKlientListView view(db.doc, table);
    view.resize(400, 300);
    view.OnInitialUpdate();
    EXPECT_EQ(view.FieldOfColumn(0), 1);
    EXPECT_EQ(view.FieldOfColumn(1), 0);
    EXPECT_EQ(view.FieldOfColumn(2), 2);
    EXPECT_EQ(view.CurrentOrderBy(), QStringLiteral("Mesto DESC "));
    const QStringList ids = db.Column(QStringLiteral("SELECT ID FROM Klient ORDER BY Mesto DESC, ID"));

    // Hints: 4 row 0, 2 the row selected before, 3 the row before it, 1 the document's record.
    struct Case
    {
        int select; // -1 none
        CUpdateHint hint;
        int expected; // -1 none
    };
    const Case cases[] = {
        {7, CUpdateHint::ForRecord(UpdateHint::DeletedMany), 0},
        {7, CUpdateHint::ForRecord(UpdateHint::Changed), 7},
        {7, CUpdateHint::ForRecord(UpdateHint::Deleted), 6},
        {0, CUpdateHint::ForRecord(UpdateHint::Deleted), 0},
        {-1, CUpdateHint::ForRecord(UpdateHint::Changed), -1},
        {-1, CUpdateHint::ForAdded(ids[201].toLong()), 201},
        {-1, CUpdateHint::ForRecord(UpdateHint::Added), -1}, // no record made: nothing chosen
        {3, CUpdateHint::Planning(1, 2), 3}, // another list's hint: nothing happens
        {3, CUpdateHint::ForRecord(99), 3},
    };
    for (const Case& c : cases) {
        view.SetItemState(-1, 0, LVIS_SELECTED);
        if (c.select >= 0)
            SelectListItem(view, c.select);
        const int before = view.m_nRequeries;
        view.OnUpdate(c.hint);
        const bool acts = c.hint.m_kind == CUpdateHint::Record && c.hint.m_nCode >= 1 && c.hint.m_nCode <= 4;
        EXPECT_EQ(view.m_nRequeries, before + (acts ? 1 : 0)) << c.hint.m_nCode;
        EXPECT_EQ(view.GetNextItem(-1, LVNI_SELECTED), c.expected) << c.hint.m_nCode;
        if (c.expected >= 0) {
            EXPECT_EQ(view.GetSelectedCount(), 1);
        }
    }

    // The document's commands walk the selected rows and read each row's ID.
    view.SetItemState(-1, 0, LVIS_SELECTED);
    for (int i : {2, 3, 40, 249})
        view.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
    std::vector<long> walked;
    for (int r = view.MoveToItem(-1); r >= 0; r = view.MoveToNextSelected())
        walked.push_back(view.CurrentRecordId());
    EXPECT_EQ(walked,
              (std::vector<long>{ids[2].toLong(), ids[3].toLong(), ids[40].toLong(), ids[249].toLong()}));
    view.SetItemState(-1, 0, LVIS_SELECTED);
    EXPECT_LT(view.MoveToItem(-1), 0);
    EXPECT_LT(view.MoveToItem(250), 0);

    // The quick search: the sort column's text from its start, case ignored; no match keeps the row.
    SelectListItem(view, 5);
    view.FindByPrefix(QStringLiteral("čadca"));
    const int found = view.GetNextItem(-1, LVNI_SELECTED);
    ASSERT_GE(found, 0);
    EXPECT_EQ(view.GetItemText(found, 0), QStringLiteral("Čadca"));
    EXPECT_NE(view.GetItemText(found - 1, 0), QStringLiteral("Čadca"));
    view.FindByPrefix(QStringLiteral("Praha"));
    EXPECT_EQ(view.GetNextItem(-1, LVNI_SELECTED), found);
    EXPECT_EQ(view.GetSelectedCount(), 1);
}

TEST(ListViewEx, AFailedQueryIsShownAndLeavesAnEmptyList)
{
    CListOffice db(10);
    auto table = DefaultKlientLayout();
    CKlientListView view(db.doc, table);
    view.m_query.m_strSQL = QStringLiteral("SELECT ID, Nazov, Mesto, Ulica FROM Chyba");
    CScriptedMessages msgs;
    msgs.Expect("Problém s dotazom.", mb::IDOK);
    view.OnInitialUpdate();
    EXPECT_EQ(view.GetItemCount(), 0);
    EXPECT_EQ(db.doc.m_bListHasItems[0], 0);
    EXPECT_EQ(view.CountText(), QStringLiteral("Počet položiek : 0/10"));
    EXPECT_LT(view.MoveToItem(0), 0);
}
