// The week grid of view kind 9 with its calendar and record commands, and the
// HTML reports of the two planning views.
#include "planning/DiarGrid.h"
#include "controls/DateCtrl.h"
#include "controls/DiarGridItem.h"
#include "controls/TreeGridNode.h"
#include "core/Rights.h"
#include "core/SqlHelpers.h"
#include "core/SubsystemRegistry.h"
#include "core/TessaroDoc.h"
#include "core/UpdateHint.h"
#include "core/ViewKind.h"
#include "frame/FrameRegistration.h"
#include "frame/MainFrame.h"
#include "planning/DatumovnikView.h"
#include "planning/DiarUkonPage.h"
#include "planning/DiarView.h"
#include "planning/DiaryDlg.h"
#include "planning/PlanningRegistration.h"
#include "platform/sys/OleDate.h"
#include "tests/support/DateCases.h"
#include "tests/support/FakeShell.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/Shots.h"
#include "tests/support/office/ListHost.h"
#include "tests/support/office/OfficeFixture.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>

#include <map>

namespace {

// An OLE day number in SQL, as the program writes it.
QString At(const char* when)
{
    const QDateTime dt =
        QDateTime::fromString(QString::fromLatin1(when), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Seventeen significant digits bring any double back unchanged. Times such as 23:59:59 on 7
    // March therefore stay on their own side of midnight when a test compares them with a day's
    // bounds.
    return QString::number(OleFromDateTime(dt.date(), dt.time()), 'g', 17);
}

// Opens a document over eight fixed items and offers helpers that turn the filled grid into short
// strings. The counts and orders the tests expect follow from the rows in DataScript, so changing
// a row there changes expectations in many tests at once.
class DiarGridFixture : public COfficeFixture
{
protected:
    QString DataScript() const override
    {
        // The week of Monday 1 March 2004; 4 opens the next week, 5 closes the one before.
        const struct
        {
            // The texts for type, case file, fee and description go into the SQL as they stand, so
            // they carry their own quotes or the word NULL. Only the name is quoted by the
            // statement below. A null start or end pointer becomes NULL.
            int id;
            const char* name;
            const char* typ;
            int autor;
            const char* start;
            const char* end;
            const char* spis;
            int billable;
            const char* fee;
            const char* popis;
        } items[] = {
            {1, "Pojednávanie", "1", 501, "2004-03-01 09:00:00", "2004-03-01 10:05:00", "1", 1, "100",
             "'Prvý <b>&'"},
            {2, "Porada", "2", 502, "2004-03-02 09:00:00", "2004-03-02 10:30:00", "1", 1, "50.5", "NULL"},
            {3, "Cesta", "2", 501, "2004-03-07 23:59:59", nullptr, "2", 1, "20", "NULL"},
            {4, "Budúci", "NULL", 501, "2004-03-08 00:00:00", nullptr, "2", 1, "7", "NULL"},
            {5, "Minulý", "NULL", 501, "2004-02-29 23:59:59", nullptr, "NULL", 0, "NULL", "NULL"},
            {6, "Nefakturovaný", "1", 502, "2004-03-03 10:00:00", nullptr, "1", 0, "999", "NULL"},
            {7, "Bez klienta", "9", 502, "2004-03-03 11:00:00", nullptr, "3", 1, "333", "NULL"},
            {8, "Bez termínu", "NULL", 501, nullptr, nullptr, "NULL", 0, "NULL", "NULL"},
        };
        // The link rows decide the client of each case. Typ 1 resolves ID_Klient 1 to the partner,
        // Typ 2 to the contact with the same number. Case 3 is linked with Klient 0, and the case
        // statement is expected to leave out its billable item 7. Case 1 has no currency, case 2
        // has currency 4, which the statement prints as SK and EUR.
        QString script = QStringLiteral(
            "INSERT INTO Uzivatel (ID, Priezvisko, Meno) VALUES (501, 'Kováč', 'Ján'), (502, 'Hudec', NULL);"
            "INSERT OR REPLACE INTO Forma (ID, Nazov) VALUES (1, 's.r.o.');"
            "INSERT OR REPLACE INTO Titul (ID, Nazov) VALUES (1, 'JUDr.');"
            "INSERT INTO Partner (ID, Nazov, ID_Forma) VALUES (1, 'Alfa & <b>syn</b>', 1);"
            "INSERT INTO Kontakt (ID, Priezvisko, Meno, ID_Titul) VALUES (1, 'Nový', 'Peter', 1);"
            "INSERT INTO Spisy (ID, Cislo, Prefix, Rok, Vec, ID_Mena) VALUES (1, 7, 'T', 2004, 'Krádež', "
            "NULL),"
            " (2, 8, NULL, 2004, 'Dlh', 4), (3, 9, NULL, 2004, 'Bez klienta', NULL);"
            "INSERT INTO Spisy2Klient (ID_Spis, ID_Klient, Klient, Typ) VALUES (1, 1, -1, 1), (2, 1, -1, 2),"
            " (3, 1, 0, 1);");
        // Each arg call fills the lowest placeholders still open, so the order of the calls is the
        // order of the columns: %1 the ID, %2 and %3 name and type, %4 the author, and so on to
        // %13. The handler is the other one of the two users, so a filter on the author can't pass
        // by matching the handler. Billable is stored as -1.
        for (const auto& i : items)
            script +=
                QStringLiteral("INSERT INTO Diar (ID, Nazov, ID_UdalostTyp, ID_Autor, ID_Vybavuje, "
                               "ID_Partner, Zaciatok, Koniec, ID_Projekt, Fakturovat, Odmena, Podla, "
                               "Popis) VALUES (%1, '%2', %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13);")
                    .arg(i.id)
                    .arg(QString::fromUtf8(i.name), QString::fromLatin1(i.typ))
                    .arg(i.autor)
                    .arg(i.autor == 501 ? 502 : 501)
                    .arg(i.id == 1 ? QStringLiteral("1") : QStringLiteral("NULL"),
                         i.start ? At(i.start) : QStringLiteral("NULL"),
                         i.end ? At(i.end) : QStringLiteral("NULL"), QString::fromLatin1(i.spis))
                    .arg(i.billable ? -1 : 0)
                    .arg(QString::fromLatin1(i.fee),
                         i.id == 1 ? QStringLiteral("'hodinová'") : QStringLiteral("NULL"),
                         QString::fromUtf8(i.popis));
        return script;
    }

    void SetUp() override
    {
        // The base setup and OpenDocument come first because everything below writes into the
        // layouts and filters of m_doc.
        COfficeFixture::SetUp();
        OpenDocument();
        // The registry is one instance shared by the whole process. It is emptied before the
        // planning views register, so entries left from elsewhere don't mix with them.
        CSubsystemRegistry::Instance().Clear();
        RegisterPlanning(CSubsystemRegistry::Instance());
        // Name, start, case file; a gap before the handler; sorted by the start.
        for (ColumnEntry& e : m_doc->Layout(ListGroup::Diar).columns)
            e = {e.caption, 0, 90, 0};
        // An entry holds caption, order, width and flag. Order 0 hides a column, so after the loop
        // only the four columns given an order here are shown. Index 8 is the name, 2 the start,
        // 11 the case file and 6 the handler.
        m_doc->Layout(ListGroup::Diar).columns[8].order = 1;
        // The last value, flag 1, makes the start the ascending sort column. The tests rely on it
        // for item 6 at 10:00 standing before item 7 at 11:00.
        m_doc->Layout(ListGroup::Diar).columns[2] = {m_doc->Layout(ListGroup::Diar).columns[2].caption, 2,
                                                     120, 1};
        m_doc->Layout(ListGroup::Diar).columns[11].order = 3;
        m_doc->Layout(ListGroup::Diar).columns[6].order = 5;
        // Position 8 holds the author's ID. With 0 there the bar lets the items of both users
        // through, although it is switched on in the next line.
        m_doc->ListFilter(ViewKind::DiarTree).barValues = {2, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0};
        m_doc->Layout(ListGroup::Diar).filterShown = 1;
        m_doc->ListFilter(ViewKind::DiarTree).search.clear();
    }
    void TearDown() override
    {
        // Runs before the base teardown, the reverse of SetUp, and leaves no registrations behind
        // for the next test.
        CSubsystemRegistry::Instance().Clear();
        COfficeFixture::TearDown();
    }

    // Builds the view and fills it for the week that contains the given date. The default is a
    // Sunday, the last day of the week from 1 to 7 March 2004, so a week counted from Sunday would
    // show up at once.
    std::unique_ptr<CDiarTree> Tree(const QDate& date = QDate(2004, 3, 7))
    {
        m_doc->m_nViewKind = ViewKind::DiarTree;
        auto tree = std::make_unique<CDiarTree>(*m_doc);
        tree->resize(900, 500);
        // The date is set before OnInitialUpdate, which does the first fill. Callers can read the
        // days without calling Refresh.
        tree->Grid().m_date = date;
        tree->OnInitialUpdate();
        return tree;
    }

    // Per day "Caption:ID,ID".
    static QString Days(CDiarGrid& grid)
    {
        QStringList days;
        // Children are read in the order the grid holds them, so a comparison checks the sorting
        // as well as which items are there. A day without items gives its caption and a bare
        // colon.
        for (CTreeGridNode* day : grid.GetRoots()) {
            QStringList ids;
            for (CTreeGridNode* item : day->m_listChildren)
                ids << QString::number(item->m_pItem->m_nID);
            days << day->m_pItem->m_strText + QLatin1Char(':') + ids.join(QLatin1Char(','));
        }
        return days.join(QLatin1Char('|'));
    }

    // Gives -1 when no row is selected and 0 on a day row, because day rows carry the ID 0.
    static long SelectedId(CDiarGrid& grid)
    {
        const CTreeGridNode* node = grid.GetRowNode(grid.GetSelectedRow());
        return node ? node->m_pItem->m_nID : -1;
    }

    // Searches day rows and item rows alike and gives -1 when the ID isn't in the grid. Only item
    // IDs make sense here, as 0 would find the first day.
    static int RowOf(CDiarGrid& grid, long id)
    {
        for (int row = 0; row < grid.GetItemCount(); ++row)
            if (grid.GetRowNode(row)->m_pItem->m_nID == id)
                return row;
        return -1;
    }

    // The search dialog answers with `condition` (null: cancelled).
    void SearchAnswers(const char* condition)
    {
        // Registering again replaces the answer given before, so one test can script several
        // searches in turn. The lambda keeps the bare pointer, so the condition must outlive it;
        // the string literals passed by the tests do.
        CSubsystemRegistry::Instance().RegisterSearchDialog(
            ViewKind::DiarTree, ViewKind::DiarList,
            [condition](CTessaroDoc&, QWidget*, QString& c, int& notEmpty) {
                // The answer 2 stands for a cancelled dialog and leaves both output values
                // untouched; 1 stands for a confirmed one.
                if (!condition)
                    return 2;
                c = QString::fromLatin1(condition);
                notEmpty = c.isEmpty() ? 0 : 1;
                return 1;
            });
    }
};

TEST_F(DiarGridFixture, TheWeekOfADayWithItsFilterSearchAndCount)
{
    auto tree = Tree();
    CDiarGrid& grid = tree->Grid();
    // Items 1, 2, 3, 6 and 7 start within the week. Item 4 starts at midnight of the next Monday,
    // item 5 one second before this one, and item 8 has no start at all.
    const QString all =
        QStringLiteral("Pondelok 01.03.2004 (1 - záznamov):1|Utorok 02.03.2004 (1 - záznamov):2|"
                       "Streda 03.03.2004 (2 - záznamov):6,7|Štvrtok 04.03.2004 (0 - záznamov):|"
                       "Piatok 05.03.2004 (0 - záznamov):|Sobota 06.03.2004 (0 - záznamov):|"
                       "Nedeľa 07.03.2004 (1 - záznamov):3");
    EXPECT_EQ(Days(grid), all) << "a Sunday shows the week it ends; 23:59:59 is its day, 0:00 of Monday not";
    // The first number counts the items shown, the second all rows of the table. It stays 8 under
    // any filter, search or week.
    EXPECT_EQ(grid.m_strCountText, QStringLiteral("Počet položiek : 5/8"));
    EXPECT_EQ(m_doc->m_bListHasItems[size_t(CTessaroDoc::ListFlagIndex(ViewKind::DiarTree))], 1);
    EXPECT_EQ(grid.GetColumnCount(), 4);
    // The texts leave out the first column, so the name isn't among them. Item 1 was written by
    // 501 and is handled by 502, who has no first name, so the surname stands without a trailing
    // blank.
    EXPECT_EQ(grid.GetRoots()[0]->m_listChildren[0]->m_pItem->m_arrTexts,
              (QStringList{QStringLiteral("01.03.2004  09:00"), QStringLiteral("T7/2004  - Krádež"),
                           QStringLiteral("Hudec")}));
    EXPECT_EQ(grid.GetRoots()[0]->m_listChildren[0]->m_pItem->m_nImage, 6) << "type 1";
    EXPECT_EQ(grid.GetRoots()[0]->m_pItem->m_nImage, 5) << "a day";

    // The bar's author, on and off; its dates never bound the grid.
    m_doc->ListFilter(ViewKind::DiarTree).barValues = {0, 2, 3, 2004, 2, 0, 0, 0, 501, 0, 0, 0};
    // Author 501 wrote items 1, 3, 4, 5 and 8, but only 1 and 3 lie in the week, hence 2/8. Item 2
    // drops out of Tuesday, and the day itself stays.
    grid.Refresh();
    EXPECT_EQ(grid.m_strCountText, QStringLiteral("Počet položiek : 2/8"));
    EXPECT_TRUE(Days(grid).startsWith(QStringLiteral("Pondelok 01.03.2004 (1 - záznamov):1|Utorok")));
    // Hiding the bar lifts its filter although its values, author 501 included, stay stored in the
    // document.
    m_doc->Layout(ListGroup::Diar).filterShown = 0;
    grid.Refresh();
    EXPECT_EQ(Days(grid), all);

    // A search that joined two conditions: each item under its own day only.
    SearchAnswers("(Diar.ID = 1) OR (Diar.ID = 2)");
    // In SQL AND binds tighter than OR. If the condition were joined to a day's date range without
    // parentheses around the whole, item 2 would satisfy it on every day and appear seven times.
    tree->Find();
    EXPECT_TRUE(tree->IsSearchApplied());
    EXPECT_EQ(m_doc->ListFilter(ViewKind::DiarTree).search, QStringLiteral("(Diar.ID = 1) OR (Diar.ID = 2)"));
    EXPECT_EQ(grid.m_strCountText, QStringLiteral("Počet položiek : 2/8"));
    EXPECT_TRUE(Days(grid).startsWith(
        QStringLiteral("Pondelok 01.03.2004 (1 - záznamov):1|Utorok 02.03.2004 (1 - záznamov):2|"
                       "Streda 03.03.2004 (0 - záznamov):|")));
    // Cancelled: the applied search stays.
    SearchAnswers(nullptr);
    tree->Find();
    EXPECT_EQ(grid.m_strCountText, QStringLiteral("Počet položiek : 2/8"));
    // Toggling only suspends the search and keeps its text. The second toggle below brings the
    // same 2/8 back without asking the dialog again.
    tree->ToggleFilter();
    EXPECT_FALSE(tree->IsSearchApplied());
    EXPECT_EQ(Days(grid), all);
    tree->ToggleFilter();
    EXPECT_EQ(grid.m_strCountText, QStringLiteral("Počet položiek : 2/8"));
    // A search that comes back empty drops the applied one.
    SearchAnswers("");
    // An empty answer differs from a cancelled one: confirming with no condition removes the
    // search altogether, so IsSearchDefined turns false and not just IsSearchApplied.
    tree->Find();
    EXPECT_FALSE(tree->IsSearchDefined());
    EXPECT_EQ(Days(grid), all);

    // A week without items.
    grid.m_date = QDate(2004, 1, 14);
    // 14 January 2004 is a Wednesday in a week without items. The seven day rows are built all the
    // same, and only the document's flag for a filled list goes to 0.
    grid.Refresh();
    EXPECT_EQ(grid.GetRoots().size(), 7);
    EXPECT_EQ(grid.m_strCountText, QStringLiteral("Počet položiek : 0/8"));
    EXPECT_EQ(m_doc->m_bListHasItems[size_t(CTessaroDoc::ListFlagIndex(ViewKind::DiarTree))], 0);
}

TEST_F(DiarGridFixture, HeaderSortsWithinDaysAndQuickSearchWalksAllRows)
{
    auto tree = Tree();
    CDiarGrid& grid = tree->Grid();
    // Sort columns are counted by display position. The start has order 2, so it stands at
    // position 1.
    ASSERT_EQ(grid.m_nSortColumn, 1);
    grid.OnColumnClick(0);
    EXPECT_TRUE(Days(grid).contains(QStringLiteral(":7,6|"))) << "Bez klienta before Nefakturovaný";
    // A second click on the same header turns the order round. The result is written to the stored
    // columns: flag 0 is unsorted, 1 ascending, 2 descending, and the start loses the flag it had.
    grid.OnColumnClick(0);
    EXPECT_TRUE(Days(grid).contains(QStringLiteral(":6,7|")));
    EXPECT_EQ(m_doc->Layout(ListGroup::Diar).columns[8].flag, 2);
    EXPECT_EQ(m_doc->Layout(ListGroup::Diar).columns[2].flag, 0);
    EXPECT_TRUE(Days(grid).startsWith(QStringLiteral("Pondelok"))) << "the days keep their order";
    // The case file does not sort.
    grid.OnColumnClick(2);
    // The click on the case file is ignored completely: the sort stays on the name and the stored
    // column gets no flag.
    EXPECT_EQ(grid.m_nSortColumn, 0);
    EXPECT_EQ(m_doc->Layout(ListGroup::Diar).columns[11].flag, 0);
    // Display position 3 is the handler although its stored position is 5.
    grid.GetHeaderCtrl()->resizeSection(3, 123);
    // The handler has order 5 and the grid closes the gap at 4, so it sits at position 3. A new
    // width must be looked up through the visible columns; taking the order as the position would
    // store it in the wrong entry.
    EXPECT_EQ(m_doc->Layout(ListGroup::Diar).columns[6].width, 123);

    const struct
    {
        const char* text;
        long id; // selected after; 0 a day row
        const char* day;
    } searches[] = {
        {"porada", 2, nullptr},
        {"STREDA", 0, "Streda"},
        {"xyz", 0, "Streda"}, // no match: the row selected before
    };
    for (const auto& s : searches) {
        // The grid is sorted by the name here, so the text is compared with the first column,
        // ignoring case. Day rows take part too, which is why STREDA stops on Wednesday.
        grid.FindByPrefix(QString::fromLatin1(s.text));
        EXPECT_EQ(SelectedId(grid), s.id) << s.text;
        // All seven day rows have the ID 0, so the ID alone can't tell which day is selected. The
        // row's text settles it.
        if (s.day) {
            EXPECT_TRUE(grid.GetItemText(grid.GetSelectedRow(), 0).startsWith(QString::fromLatin1(s.day)));
        }
    }

    // Nothing sorted: the first column is compared.
    for (ColumnEntry& e : m_doc->Layout(ListGroup::Diar).columns)
        e.flag = 0;
    // A grid reads its sort column from the stored flags when it is created. With every flag
    // cleared it reports -1, and the search falls back to the first column.
    auto unsorted = Tree();
    EXPECT_EQ(unsorted->Grid().m_nSortColumn, -1);
    unsorted->FindByPrefix(QStringLiteral("cest"));
    EXPECT_EQ(SelectedId(unsorted->Grid()), 3);
}

TEST_F(DiarGridFixture, RecordCommandsActOnItemRowsAndTheCalendarMovesTheWeek)
{
    // Item 20 is a child of item 6. Its start is OLE day 1, the last day of 1899, so it never
    // shows in the week and can only go together with its parent.
    Exec(QStringLiteral("INSERT INTO Diar (ID, ID_Rodic, Nazov, Zaciatok) VALUES (20, 6, 'pod', 1)"));
    Exec(QStringLiteral("INSERT INTO Vydavky (ID, ID_Diar, Suma) VALUES (1, 6, 5)"));
    auto tree = Tree();
    CDiarGrid& grid = tree->Grid();
    CListHost host(tree.get(), *m_doc);
    // Changes made by the document's commands reach the tree as hints through this listener. The
    // lambda refers to the local tree, so it has to be removed before the test ends.
    const int cookie = m_doc->AddViewListener([&](const CUpdateHint& h) { tree->OnUpdate(h); });

    // A day row: Show opens nothing, Delete deletes nothing.
    grid.SelectRow(0);
    m_doc->OnShow();
    {
        // Both questions would be answered Yes, so a delete that stops here wasn't stopped by a
        // refusal. The count of 9 is the eight items and the sub-item.
        CScriptedMessages boxes;
        boxes.Expect(QString(), mb::IDYES).Expect(QString(), mb::IDYES);
        m_doc->OnDelete();
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Diar")).toInt(), 9);

    // An item row: deleted with its sub-item; its expense stays without the link.
    grid.SelectRow(RowOf(grid, 6));
    {
        CScriptedMessages boxes;
        // The delete asks twice, in this order, and goes ahead only on Yes to both in this script.
        boxes.Expect(QStringLiteral("Určite vymazať"), mb::IDYES).Expect(QStringLiteral("Naozaj"), mb::IDYES);
        m_doc->OnDelete();
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Diar WHERE ID IN (6, 20)")).toInt(), 0);
    // A NULL link and a stored 0 both read as 0, so either way of cutting the link satisfies this
    // line.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ID_Diar FROM Vydavky WHERE ID = 1")).toInt(), 0);
    EXPECT_TRUE(Days(grid).contains(QStringLiteral("Streda 03.03.2004 (1 - záznamov):7|")));

    // A new item in the shown week is selected after the refill.
    {
        // OnNew runs the dialog modally and returns only when it has closed. The script that fills
        // it in and presses OK must therefore be in place before the call.
        CModalScript script;
        script.Then<CDiaryDlg>([](CDiaryDlg& d) {
            d.UkonPage()->NameBox()->setEditText(QStringLiteral("Nový úkon"));
            // Friday 5 March lies in the shown week. With a date outside it the new item would
            // have no row that could be selected.
            d.DateCtrl(CDiaryDlg::Start)->SetYMD(2004, 3, 5);
            d.OkButton()->click();
        });
        m_doc->OnNew();
    }
    // The new record is taken to be the one with the highest ID.
    const long newId = Scalar(QStringLiteral("SELECT MAX(ID) FROM Diar")).toLongLong();
    EXPECT_EQ(SelectedId(grid), newId);
    EXPECT_TRUE(Days(grid).contains(QStringLiteral("Piatok 05.03.2004 (1 - záznamov):%1").arg(newId)));

    // The calendar moves the week under view kind 9 only.
    CDatumovnikView calendar(*m_doc);
    m_doc->m_nViewKind = ViewKind::DiarList;
    // 10 March belongs to the next week, so if the calendar reached the grid under the list view,
    // the unchanged date below would give it away.
    calendar.Calendar()->setSelectedDate(QDate(2004, 3, 10));
    EXPECT_EQ(grid.m_date, QDate(2004, 3, 7));
    m_doc->m_nViewKind = ViewKind::DiarTree;
    // 14 March is a Sunday, so the week runs from 8 to 14 March. Item 4, starting at 0:00 on
    // Monday, was left out of the week before and now opens this one.
    calendar.Calendar()->setSelectedDate(QDate(2004, 3, 14));
    EXPECT_EQ(grid.m_date, QDate(2004, 3, 14));
    EXPECT_TRUE(Days(grid).startsWith(QStringLiteral("Pondelok 08.03.2004 (1 - záznamov):4|")));

    // The document outlives the tree, the host and the calendar, which are locals of this test. It
    // has to let go of the listener and the frame pointer before they are destroyed.
    m_doc->RemoveViewListener(cookie);
    m_doc->m_pFrame = nullptr;
}

// Adds two small report templates and a fake shell to the week grid's data. A report is checked by
// reading back the file that PrintReport handed to the shell.
class DiarReportFixture : public DiarGridFixture
{
protected:
    void SetUp() override
    {
        DiarGridFixture::SetUp();
        // PrintReport is given a bare file name and finds the template in Sablony below this
        // folder. The closing slash belongs to the path.
        m_doc->m_strAppDir = m_office.Path() + QLatin1Char('/');
        // The text between the two B1 marks is repeated for each item, and the markers themselves
        // vanish from the output. The brackets and bars only make the rows easy to take apart.
        m_office.WriteFile(QStringLiteral("Sablony/list.htm"),
                           "H<!--[B1]-->[#NAZOV#|#TYP#|#ZACIATOK#|#HODINY#|#SPIS#|#PARTNER#]<!--[B1]-->T");
        // Block 1 heads a case, 2 is an act, 3 its description, 4 the sum of the case, and 5 is
        // dropped. The letters x between the blocks must not reach the output, while the Typ mark
        // does. Unlike in the list template, the fields are formatted with hours, fee and currency
        // per act.
        m_office.WriteFile(
            QStringLiteral("Sablony/case.htm"),
            "H#DATUM1#|#DATUM2#<!--//[Typ=1]-->\n<!--//1 {-->[C #SPIS#|#KLIENT#|#VEC#|#VYBAVUJE#]<!--//1 }-->"
            "x<!--//2 {-->(#D#|#T#|#UKON#|#PODLA#|#ODMENA#|#MENA#)<!--//2 }-->"
            "x<!--//3 {-->{#POPIS#}<!--//3 }-->x<!--//4 {-->[S #SPOLU# #MENA#]<!--//4 }-->"
            "x<!--//5 {-->unused<!--//5 }-->T");
    }

    std::unique_ptr<CDiarView> List()
    {
        m_doc->m_nViewKind = ViewKind::DiarList;
        return ShownList<CDiarView>(*m_doc);
    }

    // Reads the newest file only, so a report must be fetched before the next one is printed. With
    // no file opened yet the result is an empty string.
    QString LastReport() const
    {
        QFile file(m_shell.files.isEmpty() ? QString() : m_shell.files.last());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    static COleDate Day(int y, int m, int d) { return COleDate::FromDate(QDate(y, m, d)); }

    CFakeShell m_shell;
};

// Only the names of a plain list report's rows.
QString Names(const QString& report)
{
    // The part before the first bracket is dropped, and each row is cut at its first bar.
    // "H[Cesta|...]T" becomes "H:Cesta:T", and a report without rows, "HT", becomes "H::T". An
    // empty report gives "::", so it can't be mistaken for one without rows.
    QStringList names;
    for (const QString& row : report.split(QLatin1Char('['), Qt::SkipEmptyParts).mid(1))
        names << row.section(QLatin1Char('|'), 0, 0);
    return report.left(1) + QLatin1Char(':') + names.join(QLatin1Char(',')) + QLatin1Char(':') +
           report.right(1);
}

TEST_F(DiarReportFixture, PlainListOverTheListAndTheWeekWithTheirWindows)
{
    auto list = List();
    const struct
    {
        // A default date leaves its side open. Item 8 has no start, so it appears first without a
        // window and falls out as soon as either bound is set. A window turned round gives no rows
        // but still a whole page.
        const char* what;
        COleDate from, to;
        const char* names;
    } cases[] = {
        {"no window",
         {},
         {},
         "H:Bez termínu,Minulý,Pojednávanie,Porada,Nefakturovaný,Bez klienta,Cesta,Budúci:T"},
        {"from only", Day(2004, 3, 7), {}, "H:Cesta,Budúci:T"},
        {"to only, to the end of its day", {}, Day(2004, 3, 1), "H:Minulý,Pojednávanie:T"},
        {"both", Day(2004, 3, 2), Day(2004, 3, 3), "H:Porada,Nefakturovaný,Bez klienta:T"},
        {"from after to", Day(2004, 3, 3), Day(2004, 3, 2), "H::T"},
    };
    for (const auto& c : cases) {
        list->PrintReport(QStringLiteral("list.htm"), c.from, c.to);
        EXPECT_EQ(Names(LastReport()), QString::fromUtf8(c.names)) << c.what;
    }
    // The cells, escaped; one blank in the start, the case number alone.
    list->PrintReport(QStringLiteral("list.htm"), Day(2004, 3, 1), Day(2004, 3, 1));
    // From 9:00 to 10:05 is 01:05. The partner's legal form follows the name, and the markup in
    // the name comes out as text.
    EXPECT_EQ(LastReport(), QStringLiteral("H[Pojednávanie|Úkon|01.03.2004 09:00|01:05|T7/2004|"
                                           "Alfa &amp; &lt;b&gt;syn&lt;/b&gt; s.r.o.]T"));

    // The week report: the shown week under the bar's author, never its search.
    auto tree = Tree();
    m_doc->ListFilter(ViewKind::DiarTree).barValues[8] = 501;
    m_doc->ListFilter(ViewKind::DiarTree).search = QStringLiteral("Diar.ID = 3");
    // The search is set in the document and in the grid's own copy, so the grid really applies it:
    // on screen only item 3 is left. The report still lists item 1, which shows that it ignores
    // the search.
    tree->Grid().m_strSearch = m_doc->ListFilter(ViewKind::DiarTree).search;
    tree->Grid().Refresh();
    tree->Grid().PrintReport(QStringLiteral("list.htm"), {}, {});
    EXPECT_EQ(Names(LastReport()), QStringLiteral("H:Pojednávanie,Cesta:T"));
    // The window narrows the week and doesn't replace it. Item 4 also belongs to 501 and starts
    // after 2 March, but it lies beyond Sunday and stays out.
    tree->Grid().PrintReport(QStringLiteral("list.htm"), Day(2004, 3, 2), {});
    EXPECT_EQ(Names(LastReport()), QStringLiteral("H:Cesta:T"));
}

TEST_F(DiarReportFixture, AContactsTitleFollowsTheNamesAfterABlank)
{
    const struct
    {
        // All four items start in the shown week, so the grid, the week report and the list report
        // can be held to the same text. A missing first name, a missing title and a title of
        // blanks must leave no stray blank.
        int diar;
        const char* priezvisko;
        const char* meno;
        const char* titul;
        const char* text;
    } cases[] = {
        {1, "Chalupka", "Martin", "prof. JUDr.", "Chalupka Martin prof. JUDr."},
        {2, "Bielik", "Juraj", nullptr, "Bielik Juraj"},
        {6, "Bielik", nullptr, "PhDr.", "Bielik PhDr."},
        {7, "Chalupka", "Martin", "  ", "Chalupka Martin"},
    };
    // A null pointer becomes an invalid QVariant, which is bound as NULL, while a literal of
    // blanks is stored as it stands.
    auto text = [](const char* value) { return value ? QVariant(QString::fromUtf8(value)) : QVariant(); };
    for (const auto& c : cases) {
        // Items 1, 2, 6 and 7 give the IDs 11, 12, 16 and 17, clear of contact 1 from the base
        // data. The title and the contact share the number.
        const long kontakt = 10 + c.diar;
        Exec(QStringLiteral("INSERT INTO Titul (ID, Nazov) VALUES (?, ?)"),
             {IdParam(kontakt), text(c.titul)});
        Exec(QStringLiteral("INSERT INTO Kontakt (ID, Priezvisko, Meno, ID_Titul) VALUES (?, ?, ?, ?)"),
             {IdParam(kontakt), text(c.priezvisko), text(c.meno), IdParam(kontakt)});
        Exec(QStringLiteral("UPDATE Diar SET ID_Kontakt = ? WHERE ID = ?"), {IdParam(kontakt), c.diar});
    }
    m_office.WriteFile(QStringLiteral("Sablony/kontakt.htm"), "H<!--[B1]-->[#NAZOV#=#KONTAKT#]<!--[B1]-->T");
    // The week grid with the name and the contact.
    for (ColumnEntry& e : m_doc->Layout(ListGroup::Diar).columns)
        e.order = 0;
    // The name comes first and so isn't part of m_arrTexts. The contact is therefore the text at
    // index 0 read below.
    m_doc->Layout(ListGroup::Diar).columns[8].order = 1;
    m_doc->Layout(ListGroup::Diar).columns[10].order = 2;
    auto tree = Tree();
    std::map<long, QString> cells;
    for (CTreeGridNode* day : tree->Grid().GetRoots())
        for (CTreeGridNode* item : day->m_listChildren)
            cells[item->m_pItem->m_nID] = item->m_pItem->m_arrTexts.value(0);
    tree->Grid().PrintReport(QStringLiteral("kontakt.htm"), {}, {});
    const QString week = LastReport();
    List()->PrintReport(QStringLiteral("kontakt.htm"), {}, {});
    const QString list = LastReport();

    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString name =
            Scalar(QStringLiteral("SELECT Nazov FROM Diar WHERE ID = ?"), {c.diar}).toString();
        const QString row = QStringLiteral("[%1=%2]").arg(name, QString::fromUtf8(c.text));
        EXPECT_EQ(cells[c.diar], QString::fromUtf8(c.text));
        EXPECT_TRUE(week.contains(row)) << week.toStdString();
        EXPECT_TRUE(list.contains(row)) << list.toStdString();
    }
    EXPECT_TRUE(list.contains(QStringLiteral("[Cesta=]"))) << "no contact, no text";
}

TEST_F(DiarReportFixture, CaseStatementGroupsBillableActsByCaseFile)
{
    auto list = List();
    list->PrintReport(QStringLiteral("case.htm"), {}, Day(2004, 3, 8));
    // Case 1 adds 100 and 50.50 to 150.50, case 2 adds 20 and 7 to 27.00. Item 6 isn't billable,
    // and item 7 belongs to the case without a client. The description block appears only for item
    // 1, the hours stay blank without an end, and the upper bound takes in item 4 on 8 March. A
    // contact as client has the title in front.
    EXPECT_EQ(LastReport(),
              QStringLiteral("H|08.03.2004<!--//[Typ=1]-->"
                             "[C T7/2004|Alfa &amp; &lt;b&gt;syn&lt;/b&gt; s.r.o.|Krádež|Ján Kováč]"
                             "(01.03.2004|01:05|Pojednávanie|hodinová|100.00|SK){Prvý &lt;b&gt;&amp;}"
                             "(02.03.2004|01:30|Porada||50.50|SK)[S 150.50 SK]"
                             "[C 8/2004|JUDr. Peter Nový|Dlh|Ján Kováč]"
                             "(07.03.2004||Cesta||20.00|EUR)(08.03.2004||Budúci||7.00|EUR)[S 27.00 EUR]T"));

    // Without the right to see the fees: refused, nothing opened.
    const qsizetype before = m_shell.files.size();
    // The right to edit is not enough for the case statement. The number of opened files is
    // compared because LastReport would still return the statement printed before.
    m_doc->m_Rights[RightsArea::ProjPolozka] = AccessRight::Edit;
    CScriptedMessages boxes;
    boxes.Expect(QStringLiteral("Nemáte oprávnenie generovať túto zostavu."));
    list->PrintReport(QStringLiteral("case.htm"), {}, {});
    EXPECT_EQ(m_shell.files.size(), before);
    // Plain lists stay open to that user.
    list->PrintReport(QStringLiteral("list.htm"), {}, {});
    EXPECT_EQ(m_shell.files.size(), before + 1);
}

// An act stored ending an hour before its start (an older version's, an
// import's) counts no time: its row, the list report and the case statement
// say 00:00, as its invoice line and the totals do.
TEST_F(DiarReportFixture, AnActEndingBeforeItsStartShowsNoTimeOnAnyReport)
{
    // Item 2 starts at 9:00 and now ends at 8:00. It showed 01:30 before.
    Exec(QStringLiteral("UPDATE Diar SET Koniec = %1 WHERE ID = 2").arg(At("2004-03-02 08:00:00")));
    auto list = List();
    list->PrintReport(QStringLiteral("list.htm"), Day(2004, 3, 2), Day(2004, 3, 2));
    EXPECT_TRUE(LastReport().contains(QStringLiteral("|02.03.2004 09:00|00:00|T7/2004|")))
        << LastReport().toStdString();
    list->PrintReport(QStringLiteral("case.htm"), {}, Day(2004, 3, 8));
    EXPECT_TRUE(LastReport().contains(QStringLiteral("(02.03.2004|00:00|Porada||50.50|SK)")))
        << LastReport().toStdString();
    bool found = false;
    for (int row = 0; row < list->GetItemCount(); ++row) {
        if (list->MoveToItem(row) == row && list->CurrentRecordId() == 2) {
            // FieldTextOf reads the record the query stands on, so MoveToItem must have reached
            // the row first. The flag found keeps the test from passing when item 2 never turns up
            // in the loop.
            EXPECT_EQ(CDiarView::FieldTextOf(list->m_query, 12), QStringLiteral("00:00"));
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(DiarReportFixture, CaseStatementWritesItsWindowAndTheActsDaysWithTheYearInFourDigits)
{
    auto list = List();
    // Captures the first field of the act whose third field is the name of item 1, which is the
    // day as the statement writes it.
    const QRegularExpression act(QStringLiteral("\\(([^|]*)\\|[^|]*\\|Pojednávanie\\|"));
    for (const StoredDateCase& c : StoredDateCases()) {
        SCOPED_TRACE(c.name);
        // A stored NULL becomes a default date, which PrintReport takes as an open side of the
        // window.
        const COleDate day = c.stored.isNull() ? COleDate() : COleDate(c.stored.toDouble());
        list->PrintReport(QStringLiteral("case.htm"), day, COleDate());
        // The bar or the opening bracket of the next mark is part of the comparison, so a day with
        // anything written after it fails as well.
        EXPECT_TRUE(LastReport().startsWith(QStringLiteral("H%1|<").arg(QString::fromUtf8(c.fourYear))));
        list->PrintReport(QStringLiteral("case.htm"), COleDate(), day);
        EXPECT_TRUE(LastReport().startsWith(QStringLiteral("H|%1<").arg(QString::fromUtf8(c.fourYear))));

        Exec(QStringLiteral("UPDATE Diar SET Zaciatok = ? WHERE ID = 1"), {c.stored});
        list->PrintReport(QStringLiteral("case.htm"), {}, {});
        const QRegularExpressionMatch m = act.match(LastReport());
        // Stops here when the act is missing. A failed match captures an empty string, which could
        // pass for the text of an empty date.
        ASSERT_TRUE(m.hasMatch()) << LastReport().toStdString();
        EXPECT_EQ(m.captured(1), QString::fromUtf8(c.fourYear));
    }
}

} // namespace

namespace {

// The week grid with its bar and calendar, the planning list with a grey done
// row, and the shipped reports, for a person to look at (VESTORIA_SHOTS names the folder).
TEST_F(DiarReportFixture, Pictures)
{
    // Without a folder the test is skipped, so an ordinary run writes no pictures.
    const QString folder = ShotsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "VESTORIA_SHOTS not set";
    RegisterFrame(CSubsystemRegistry::Instance());
    // Order 0 would hide a column, so counting starts at 1 and the pictures show all of them.
    for (size_t i = 0; i < m_doc->Layout(ListGroup::Diar).columns.size(); ++i)
        m_doc->Layout(ListGroup::Diar).columns[i].order = static_cast<int>(i) + 1;
    Exec(QStringLiteral("UPDATE Diar SET Vybavene = Zaciatok WHERE ID = 2"));
    auto frame = std::make_unique<CMainFrame>(m_doc.get());
    frame->resize(1200, 650);
    frame->InitialUpdateFrame();
    frame->show();
    m_doc->m_nViewKind = ViewKind::DiarTree;
    frame->SwitchView(ViewKind::DiarTree, true);
    frame->ShowCalendarPane(true);
    auto* calendar = dynamic_cast<CDatumovnikView*>(frame->CalendarPane());
    ASSERT_NE(calendar, nullptr);
    calendar->Calendar()->setSelectedDate(QDate(2004, 3, 3));
    // Lets pending layout and paint events run before the window is grabbed; otherwise the picture
    // could show the state before the switch.
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame->grab().save(folder + QStringLiteral("/planovanie-tyzden.png")));

    m_doc->m_nViewKind = ViewKind::DiarList;
    frame->SwitchView(ViewKind::DiarList, true);
    frame->ShowCalendarPane(false);
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame->grab().save(folder + QStringLiteral("/planovanie-zoznam.png")));

    for (const char* file : {"ZoznamUkonov.htm", "VyuctovanieUkonov.htm"}) {
        QFile shipped(QStringLiteral(":/office/Sablony/") + QString::fromLatin1(file));
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly)) << file;
        // The shipped template is copied from the resources into the test's Sablony folder,
        // because PrintReport looks for it there.
        m_office.WriteFile(QStringLiteral("Sablony/") + QString::fromLatin1(file), shipped.readAll());
        auto* list = dynamic_cast<CDiarView*>(frame->RightView());
        ASSERT_NE(list, nullptr);
        list->PrintReport(QString::fromLatin1(file), {}, {});
        const QString report = LastReport();
        // A name between two hash signs that is still in the output is a placeholder the report
        // didn't fill.
        EXPECT_FALSE(report.contains(QRegularExpression(QStringLiteral("#[A-Z0-9_]+#")))) << file;
        QTextBrowser browser;
        browser.setHtml(report);
        browser.resize(1100, 600);
        browser.show();
        // Cutting four characters removes ".htm", so ZoznamUkonov.htm gives ZoznamUkonov.png.
        EXPECT_TRUE(browser.grab().save(folder + QLatin1Char('/') + QString::fromLatin1(file).chopped(4) +
                                        QStringLiteral(".png")));
    }
    // The frame is a local and is destroyed before the fixture's document, which must not keep a
    // pointer to it.
    m_doc->m_pFrame = nullptr;
}

} // namespace
