// The planning filter: its condition, the two bars writing it, and the
// planning list it narrows.
#include "planning/DiarBar.h"
#include "codelists/AutorBox.h"
#include "codelists/UdalostTypBox.h"
#include "controls/DateCtrl.h"
#include "core/SubsystemRegistry.h"
#include "core/TessaroDoc.h"
#include "core/UpdateHint.h"
#include "core/ViewKind.h"
#include "planning/DiarView.h"
#include "planning/DiaryDlg.h"
#include "planning/PlanningRegistration.h"
#include "tests/support/ExportedWorkbook.h"
#include "tests/support/ModalScript.h"
#include "tests/support/RecordedExport.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/office/ListHost.h"
#include "tests/support/office/OfficeFixture.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTest>

namespace {

using Values = std::vector<int>;

TEST(PlanningCondition, OfTheFilter)
{
    // Twelve numbers make up a filter: state, day, month and year of the from-date, the same four
    // for the to-date, then author, type, handler and done. In the state, 0 marks a date that is
    // set and 2 one that is not; in the last place 1 means done and 2 open.
    const Values none{2, -1, -1, -1, 2, -1, -1, -1, 0, 0, 0, 0};
    const Values all{0, 9, 12, 2005, 0, 31, 12, 2005, 501, 3, 502, 1};
    // The values hold the day before the month, the condition the month before the day: 0, 9, 12,
    // 2005 is 9 December and becomes #12/9/2005#. The strings are compared whole, so the double
    // spaces before AND and the blanks around the brackets count.
    const struct
    {
        const char* what;
        Values values;
        bool barOn;
        const char* condition;
    } cases[] = {
        {"nothing set", none, true, ""},
        {"everything set but the bar off", all, false, ""},
        {"from-date", {0, 9, 12, 2005, 2, -1, -1, -1, 0, 0, 0, 0}, true, " (Diar.Zaciatok >= #12/9/2005# ) "},
        {"to-date bounds the start to the end of its day",
         {2, -1, -1, -1, 0, 1, 2, 2006, 0, 0, 0, 0},
         true,
         " (Diar.Zaciatok <= #2/1/2006 23:59:59# ) "},
        {"author", {2, 0, 0, 0, 2, 0, 0, 0, 501, 0, 0, 0}, true, " (Diar.ID_Autor = 501 ) "},
        {"type", {2, 0, 0, 0, 2, 0, 0, 0, 0, 3, 0, 0}, true, " (Diar.ID_UdalostTyp = 3 ) "},
        {"handler", {2, 0, 0, 0, 2, 0, 0, 0, 0, 0, 502, 0}, true, " (Diar.ID_Vybavuje = 502 ) "},
        {"done", {2, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 1}, true, " (Diar.Vybavene Is Not Null ) "},
        {"open", {2, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 2}, true, " (Diar.Vybavene Is Null ) "},
        {"an emptied done list adds nothing", {2, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, -1}, true, ""},
        {"all together, in order", all, true,
         " (Diar.Zaciatok >= #12/9/2005#  AND Diar.Zaciatok <= #12/31/2005 23:59:59#  AND Diar.ID_Autor = "
         "501  "
         "AND Diar.ID_UdalostTyp = 3  AND Diar.ID_Vybavuje = 502  AND Diar.Vybavene Is Not Null ) "},
        // A damaged settings row: no bound that would break every requery.
        {"a day that does not exist is no bound", {0, 31, 2, 2005, 2, 0, 0, 0, 0, 0, 0, 0}, true, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlanningFilter::Condition(c.values, c.barOn), QString::fromUtf8(c.condition)) << c.what;
}

// The tests put their filter and column layout into m_doc first and build the view afterwards, so
// that the first query already runs with them.
class DiarBarFixture : public COfficeFixture
{
protected:
    QString DataScript() const override
    {
        // Times are stored as days since 30 December 1899, hence the subtraction: 1 March 2004 at
        // 9:00 becomes 38047.375. Hours are a fraction of a day as well, so 2.25 / 24 stands for
        // 2:15.
        return QStringLiteral(
            "INSERT INTO Uzivatel (ID, Priezvisko, Meno) VALUES (501, 'Kováč', 'Ján'), (502, 'Hudec', NULL);"
            "INSERT INTO Udalost_Typ (ID, Nazov) VALUES (701, 'Pojednávanie'), (702, 'Porada');"
            "INSERT INTO Forma (ID, Nazov) VALUES (501, 's.r.o.');"
            "INSERT INTO Partner (ID, Nazov, ID_Forma) VALUES (1, 'Alfa', 501);"
            "INSERT INTO Spisy (ID, Cislo, ID_Druh, Prefix, Rok, Vec, Znacka) VALUES (1, 7, 1, 'T', 2004, "
            "'Krádež', 'T/7');"
            // 1 done, by 501 for 502; 2 from 9:00 to 10:30 of the next day; 3 with hours set,
            // starting at 23:59 of 3 March; 4 on 4 March at 0:00, open, without owners.
            "INSERT INTO Diar (ID, Nazov, ID_UdalostTyp, ID_Autor, ID_Vybavuje, ID_Partner, ID_Projekt, "
            "Zaciatok, "
            "Koniec, Hodiny, Vybavene) VALUES "
            "(1, 'Pojednávanie Alfa', 701, 501, 502, 1, 1, julianday('2004-03-01 09:00') - "
            "julianday('1899-12-30'), "
            "NULL, NULL, julianday('2004-03-01 12:00') - julianday('1899-12-30')),"
            "(2, 'Porada', 702, 502, 501, NULL, NULL, julianday('2004-03-02 09:00') - "
            "julianday('1899-12-30'), "
            "julianday('2004-03-02 10:30') - julianday('1899-12-30'), NULL, NULL),"
            "(3, 'Cesta', 702, 501, 501, NULL, 0, julianday('2004-03-03 23:59') - julianday('1899-12-30'), "
            "julianday('2004-03-04 01:00') - julianday('1899-12-30'), 2.25 / 24, NULL),"
            "(4, 'Bez termínu', NULL, NULL, NULL, NULL, NULL, julianday('2004-03-04') - "
            "julianday('1899-12-30'), "
            "NULL, NULL, NULL);");
    }

    void SetUp() override
    {
        COfficeFixture::SetUp();
        OpenDocument();
    }

    // Makes a new list from the document's present settings; a later change to them needs another
    // Build or a hint.
    std::unique_ptr<CDiarView> Build()
    {
        m_doc->m_nViewKind = ViewKind::DiarList;
        return ShownList<CDiarView>(*m_doc);
    }

    // Every column shown in kind order; the start sorted ascending.
    void ShowAllColumns()
    {
        // With the order following the index, a header section has the same number as its column
        // kind, which the clicks in ListCellsGreyRowsAndSort rely on.
        for (size_t i = 0; i < m_doc->Layout(ListGroup::Diar).columns.size(); ++i) {
            m_doc->Layout(ListGroup::Diar).columns[i].order = static_cast<int>(i) + 1;
            m_doc->Layout(ListGroup::Diar).columns[i].flag = i == 2 ? 1 : 0;
        }
    }
};

// Gives -1 when no item carries the id. Item 0 is the empty one, so a real entry has an index
// above 0.
int IndexOfId(const QComboBox& box, long id)
{
    return box.findData(QVariant::fromValue<qlonglong>(id));
}

// Both bars work on the same stored values: ShowValues loads them into the controls and
// OnFilterChange writes them back and sends the hint. The second bar therefore starts from what
// the first one wrote.
TEST_F(DiarBarFixture, BarsWriteTheFilterAndUpdateTheirViews)
{
    std::vector<CUpdateHint> hints;
    m_doc->AddViewListener([&](const CUpdateHint& h) { hints.push_back(h); });
    // From 1 March 2004, no to-date, author 501, type 702, no handler, open items only.
    m_doc->ListFilter(ViewKind::DiarTree).barValues = {0, 1, 3, 2004, 2, -1, -1, -1, 501, 702, 0, 2};

    CDiarBar bar(*m_doc, nullptr);
    bar.ShowValues(m_doc->ListFilter(ViewKind::DiarTree).barValues);
    EXPECT_EQ(bar.m_dtOd->m_date.GetDate(), QDate(2004, 3, 1));
    EXPECT_FALSE(bar.m_dtDo->m_date.IsValid());
    EXPECT_EQ(bar.m_boxAutor->currentData().toLongLong(), 501);
    EXPECT_EQ(bar.m_boxTyp->currentData().toLongLong(), 702);
    EXPECT_EQ(bar.m_boxTyp->itemText(0), QString()); // the empty first item, then the types
    EXPECT_GT(IndexOfId(*bar.m_boxTyp, 701), 0);
    EXPECT_EQ(bar.m_boxVybavene->currentText(), QStringLiteral("NIE"));

    // The empty type item drops its part; a to-date and a handler come in; the from-date is cleared.
    bar.m_boxTyp->setCurrentIndex(0);
    bar.m_boxVybavuje->setCurrentIndex(IndexOfId(*bar.m_boxVybavuje, 502));
    bar.m_dtOd->SetDate(COleDate());
    bar.m_dtDo->SetYMD(2004, 3, 31);
    bar.OnFilterChange();
    // The cleared from-date must come back as 2, -1, -1, -1 with nothing left of 1 March, and the
    // emptied type as 0. Author 501 and the open state were not touched and must survive the round
    // trip.
    EXPECT_EQ(m_doc->ListFilter(ViewKind::DiarTree).barValues,
              (Values{2, -1, -1, -1, 0, 31, 3, 2004, 501, 0, 502, 2}));
    // Setting the four controls from code sends nothing by itself; the single hint comes from
    // OnFilterChange.
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0], CUpdateHint::Planning());

    // The week grid's bar has no dates: it leaves them and refreshes with a plain hint.
    CDiarTreeBar tree(*m_doc, nullptr);
    EXPECT_EQ(tree.m_dtOd, nullptr);
    tree.ShowValues(m_doc->ListFilter(ViewKind::DiarTree).barValues);
    EXPECT_EQ(tree.m_boxVybavuje->currentData().toLongLong(), 502);
    tree.m_boxAutor->setCurrentIndex(0);
    tree.m_boxTyp->setCurrentIndex(IndexOfId(*tree.m_boxTyp, 701));
    tree.m_boxVybavene->setCurrentIndex(1);
    tree.OnFilterChange();
    // The first eight numbers are those the other bar left, 31 March included. Handler 502 was
    // only loaded by ShowValues and is written back unchanged.
    EXPECT_EQ(m_doc->ListFilter(ViewKind::DiarTree).barValues,
              (Values{2, -1, -1, -1, 0, 31, 3, 2004, 0, 701, 502, 1}));
    ASSERT_EQ(hints.size(), 2u);
    EXPECT_EQ(hints[1], CUpdateHint::ForRecord(0));
}

TEST_F(DiarBarFixture, ListWhereJoinsSearchAndFilter)
{
    // Author 501 owns items 1 and 3, handler 501 has items 2 and 3, and only item 1 is done; the
    // expected ids follow from these.
    const Values none{2, -1, -1, -1, 2, -1, -1, -1, 0, 0, 0, 0};
    // Item 3 starts at 23:59 on 3 March and item 4 one minute later, so a bound that is off at
    // either side of midnight changes the result.
    const Values toMarch3{2, -1, -1, -1, 0, 3, 3, 2004, 0, 0, 0, 0};
    const Values open{2, -1, -1, -1, 2, -1, -1, -1, 0, 0, 0, 2};
    const Values author501{2, -1, -1, -1, 2, -1, -1, -1, 501, 0, 0, 0};
    const struct
    {
        const char* what;
        Values values;
        int barOn;
        const char* search;
        std::vector<long> ids;
    } cases[] = {
        {"nothing", none, 1, "", {1, 2, 3, 4}},
        {"the to-date takes its whole day, not the next midnight", toMarch3, 1, "", {1, 2, 3}},
        {"open items", open, 1, "", {2, 3, 4}},
        {"the bar off applies nothing", author501, 0, "", {1, 2, 3, 4}},
        {"a search and the bar", author501, 1, "Diar.ID_Vybavuje = 501", {3}},
        // A merged search must not escape the filter through its OR.
        {"a merged search stays inside the filter", author501, 1, "(Diar.ID = 2) OR (Diar.ID = 3)", {3}},
    };
    // Each case writes all three settings, so nothing carries over from the one before. In the
    // merged search, item 2 belongs to author 502: joined without brackets, AND would bind to the
    // second half of the OR alone and let item 2 through.
    for (const auto& c : cases) {
        m_doc->ListFilter(ViewKind::DiarTree).barValues = c.values;
        m_doc->Layout(ListGroup::Diar).filterShown = c.barOn;
        m_doc->ListFilter(ViewKind::DiarTree).search = QString::fromUtf8(c.search);
        auto view = Build();
        // The bar already narrows the list that Build returns; only the cases with a search text
        // switch the view's filter as well.
        if (!m_doc->ListFilter(ViewKind::DiarTree).search.isEmpty())
            view->ToggleFilter();
        EXPECT_EQ(ListIds(*view), c.ids) << c.what;
    }
}

// Makes GetRowStyle callable from the test without overriding it, so the view's own styling is
// what gets checked.
class ShownDiarView : public CDiarView
{
public:
    using CDiarView::CDiarView;
    using CDiarView::GetRowStyle;
};

TEST_F(DiarBarFixture, ListCellsGreyRowsAndSort)
{
    ShowAllColumns();
    m_doc->m_nViewKind = ViewKind::DiarList;
    ShownDiarView view(*m_doc);
    view.resize(900, 400);
    view.OnInitialUpdate();
    ASSERT_EQ(ListIds(view), (std::vector<long>{1, 2, 3, 4}));

    // MoveToItem places the view's one query on the row and FieldTextOf reads from there. The
    // texts are copied out at once because the next call moves the query on.
    const auto cells = [&view](int row) {
        view.MoveToItem(row);
        QStringList texts;
        for (int f = 0; f < 14; ++f)
            texts << CDiarView::FieldTextOf(view.m_query, f);
        return texts;
    };
    const QStringList first = cells(0);
    EXPECT_EQ(first[0], QStringLiteral("Pojednávanie"));
    EXPECT_EQ(first[2], QStringLiteral("01.03.2004  09:00"));
    // Column 4 is the time the item was done, not its end; item 1 has no end.
    EXPECT_EQ(first[4], QStringLiteral("01.03.2004  12:00"));
    EXPECT_EQ(first[6], QStringLiteral("Hudec")); // no first name
    EXPECT_EQ(first[7], QStringLiteral("Kováč Ján"));
    EXPECT_EQ(first[9], QStringLiteral("Alfa s.r.o."));
    // Prefix T, number 7 and year 2004 make the beginning, the subject and the reference the end.
    // The text between them is left unchecked.
    EXPECT_TRUE(first[11].startsWith(QStringLiteral("T7/2004 "))) << first[11].toStdString();
    EXPECT_TRUE(first[11].endsWith(QStringLiteral(" - Krádež T/7"))) << first[11].toStdString();
    EXPECT_EQ(first[12], QString()); // no end, no hours
    EXPECT_EQ(cells(1)[12], QStringLiteral("01:30"));
    // From 23:59 to 1:00 would be 01:01; the stored 2.25 / 24 gives 02:15.
    EXPECT_EQ(cells(2)[12], QStringLiteral("02:15")); // the hours set win over start and end
    EXPECT_EQ(cells(2)[11], QString());               // case file 0 is none
    // A start at midnight still shows its time. The missing type, owners, partner and case file
    // each give an empty text rather than an error.
    EXPECT_EQ(cells(3), QStringList({"", "", "04.03.2004  00:00", "", "", "", "", "", "Bez termínu", "", "",
                                     "", "", ""}));

    // Done rows in grey, open ones in the list's colour.
    std::vector<bool> grey;
    for (int row = 0; row < 4; ++row) {
        // GetRowStyle gets no row number, so the query has to stand on the row first.
        view.MoveToItem(row);
        CListRowStyle style;
        view.GetRowStyle(style);
        grey.push_back(style.clrText == QColor(128, 128, 128));
    }
    // Only item 1 has a done time.
    EXPECT_EQ(grey, (std::vector<bool>{true, false, false, false}));

    // A click on "Spis" keeps the sort; one on "Názov" sorts by name.
    QHeaderView* header = view.horizontalHeader();
    // The position is worked out from the header at the moment of the click, in the middle of the
    // section and so away from its edges, where a drag would resize it.
    const auto click = [header](int col) {
        const QPoint at(header->sectionViewportPosition(col) + header->sectionSize(col) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    };
    view.show();
    click(11);
    EXPECT_EQ(view.GetSortColumn(), 2);
    // The refused click must not leave a sort flag in the stored layout either.
    EXPECT_EQ(m_doc->Layout(ListGroup::Diar).columns[11].flag, 0);
    click(8);
    EXPECT_EQ(view.GetSortColumn(), 8);
    // By name: Bez termínu, Cesta, Pojednávanie Alfa, Porada.
    EXPECT_EQ(ListIds(view), (std::vector<long>{4, 3, 1, 2}));
}

TEST_F(DiarBarFixture, ListAnswersPlanningHintsOnly)
{
    auto view = Build();
    ASSERT_EQ(view->GetItemCount(), 4);
    // The row goes in behind the list's back, so the item count tells whether a hint led to a new
    // query: 4 means it did not, 5 that it did.
    Exec(QStringLiteral("INSERT INTO Diar (ID, Nazov, Zaciatok) VALUES (5, 'Nové', 1)"));
    // A record hint of another list neither requeries nor fails.
    view->OnUpdate(CUpdateHint::ForRecord(UpdateHint::Added));
    // Item 5 is in the table but not yet in the list; asking to select it must not bring it in.
    view->OnUpdate(CUpdateHint::SelectItem(5));
    view->OnUpdate(CUpdateHint::Repaint());
    EXPECT_EQ(view->GetItemCount(), 4);
    view->OnUpdate(CUpdateHint::Planning());
    EXPECT_EQ(view->GetItemCount(), 5);
    EXPECT_EQ(view->CountText(), QStringLiteral("Počet položiek : 5/5"));
}

TEST_F(DiarBarFixture, QuickSearchComparesTheSecondColumn)
{
    // Start first, name second: the name is searched, whatever the sort.
    m_doc->Layout(ListGroup::Diar).columns[2] = {m_doc->Layout(ListGroup::Diar).columns[2].caption, 1, 50, 1};
    m_doc->Layout(ListGroup::Diar).columns[8] = {m_doc->Layout(ListGroup::Diar).columns[8].caption, 2, 50, 0};
    auto view = Build();
    // Sorted by start, row 0 is "Pojednávanie Alfa" and row 1 "Porada". The three letters tell
    // them apart, and the small p shows that case is ignored.
    view->FindByPrefix(QStringLiteral("por"));
    EXPECT_EQ(view->GetNextItem(-1, LVNI_SELECTED), 1);
    view->FindByPrefix(QStringLiteral("xyz")); // no match: the selection stays
    EXPECT_EQ(view->GetNextItem(-1, LVNI_SELECTED), 1);
}

using ExportingDiarView = CRecordedExport<CDiarView>;

TEST_F(DiarBarFixture, ExportWritesChosenColumnsSkippingEmptyAndRepeatedRows)
{
    // Item 5 follows item 2 with the same length: a repeated row.
    Exec(QStringLiteral("INSERT INTO Diar (ID, Nazov, Zaciatok, Koniec) VALUES (5, 'Druhá porada', "
                        "julianday('2004-03-02 11:00') - julianday('1899-12-30'), "
                        "julianday('2004-03-02 12:30') - julianday('1899-12-30'))"));
    // Item 4 has no hours, and this text alone keeps its row from being empty. The trailing blanks
    // must be gone in the export.
    Exec(QStringLiteral("UPDATE Diar SET Popis = 'Poznámka  ' WHERE ID = 4"));
    m_doc->m_nViewKind = ViewKind::DiarList;
    {
        ExportingDiarView view(*m_doc);
        view.OnInitialUpdate();
        view.Export(); // nothing chosen: nothing written, nothing shown
        EXPECT_EQ(view.calls.filter(QStringLiteral("show")), QStringList());
        // Data rows start at sheet row 5, so a call containing a 5 would mean that a row was
        // written.
        EXPECT_EQ(view.calls.filter(QStringLiteral("5")), QStringList());
    }
    // The order numbers decide the sheet's columns, not the indexes: 13 comes before 10.
    m_doc->Layout(ListGroup::Diar).exportColumns[13].order = 1; // "Hodiny"
    m_doc->Layout(ListGroup::Diar).exportColumns[10].order = 2; // "Popis"
    ExportingDiarView view(*m_doc);
    view.OnInitialUpdate();
    view.Export();
    // Item 1 has neither hours nor a note and is skipped as empty. Item 5 lasts from 11:00 to
    // 12:30, the same 01:30 as item 2 just before it, and is skipped as repeated. Items 2, 3 and 4
    // fill rows 5 to 7, as skipped items leave no gap.
    EXPECT_EQ(view.calls,
              QStringList({"title Zoznam úkonov",
                           "head* " + m_doc->Layout(ListGroup::Diar).exportColumns[13].caption,
                           "head " + m_doc->Layout(ListGroup::Diar).exportColumns[10].caption, "5*h 01:30",
                           "5 ", "6*h 02:15", "6 ", "7*h ", "7 Poznámka", "autofit", "show"}));
}

// An act stored ending before it starts (an older version's, an import's)
// exports its hours as the totals count them: a time cell of none.
TEST_F(DiarBarFixture, ExportWritesAnActEndingBeforeItsStartAsNoHours)
{
    // Ends an hour before it starts; a plain subtraction would give a negative time.
    Exec(QStringLiteral("INSERT INTO Diar (ID, Nazov, Zaciatok, Koniec) VALUES (5, 'Naopak', "
                        "julianday('2004-03-05 14:00') - julianday('1899-12-30'), "
                        "julianday('2004-03-05 13:00') - julianday('1899-12-30'))"));
    m_doc->Layout(ListGroup::Diar).exportColumns[13].order = 1; // "Hodiny"
    m_doc->m_nViewKind = ViewKind::DiarList;
    CChosenExport<CDiarView> view(*m_doc);
    view.OnInitialUpdate();
    const auto sheet = ExportedWorkbook(view);
    ASSERT_TRUE(sheet.valid);
    QStringList cells;
    for (const auto& cell : ExportedColumn(sheet, QStringLiteral("A"))) {
        // In a workbook a cell without a type holds a number, so sums can use it; the format then
        // shows it as hours and minutes.
        EXPECT_EQ(cell.type, QString()) << "a number, not the text " << cell.text.toStdString();
        EXPECT_EQ(cell.format, QStringLiteral("[h]:mm"));
        cells << cell.text;
    }
    // Parts of a day: 1.5 / 24 for item 2, 2.25 / 24 for item 3 and 0 for item 5. Items 1 and 4
    // have no hours and give no cell, so an act of no hours differs from one without any.
    EXPECT_EQ(cells, QStringList({"0.0625", "0.09375", "0"}));
}

TEST_F(DiarBarFixture, DeleteRemovesTheSelectedItemsWithTheirSubItemsAndKeepsTheExpenses)
{
    // The registry is one for the whole process, so it is emptied before planning registers and
    // again at the end, or other tests would meet this registration.
    CSubsystemRegistry::Instance().Clear();
    RegisterPlanning(CSubsystemRegistry::Instance());
    // A sub-item of item 1 that is never selected itself. Its start of 40000 lies years after the
    // others and puts it last in the list.
    Exec(QStringLiteral("INSERT INTO Diar (ID, ID_Rodic, Nazov, Zaciatok) VALUES (10, 1, 'pod', 40000)"));
    // One expense on a selected item, one on an item that stays and one on the sub-item.
    Exec(QStringLiteral("INSERT INTO Vydavky (ID, ID_Diar, Suma) VALUES (1, 1, 5), (2, 2, 7), (3, 10, 9)"));
    auto view = Build();
    ASSERT_EQ(ListIds(*view), (std::vector<long>{1, 2, 3, 4, 10}));
    // Rows 0 and 2 are items 1 and 3. The question counts these two, without the sub-item that
    // goes along with item 1.
    view->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    view->SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    CListHost host(view.get(), *m_doc);
    std::vector<CUpdateHint> hints;
    // The list hears the document's hint as the main window passes it on.
    const int cookie = m_doc->AddViewListener([&](const CUpdateHint& h) {
        hints.push_back(h);
        view->OnUpdate(h);
    });
    {
        CScriptedMessages messages;
        messages.Expect(QStringLiteral("Počet vybraných položiek: 2"), mb::IDYES)
            .Expect(QStringLiteral("Naozaj vymazať?"), mb::IDYES);
        m_doc->OnDelete();
    }
    // The listener refers to the local view and hints, so it goes before they do.
    m_doc->RemoveViewListener(cookie);
    // The document outlives this test's local view and host, so its frame pointer is cleared
    // before they are destroyed.
    m_doc->m_pFrame = nullptr;
    CSubsystemRegistry::Instance().Clear();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Diar WHERE ID IN (1, 3, 10)")).toInt(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Diar WHERE ID IN (2, 4)")).toInt(), 2);
    EXPECT_EQ(
        Scalar(QStringLiteral(
                   "SELECT group_concat(e) FROM (SELECT ID || ':' || ID_Diar AS e FROM Vydavky ORDER BY ID)"))
            .toString(),
        QStringLiteral("1:0,2:2,3:0"));
    // One hint for the whole deletion, not one for each item.
    EXPECT_EQ(hints, std::vector<CUpdateHint>{CUpdateHint::Planning()});
    EXPECT_EQ(ListIds(*view), (std::vector<long>{2, 4}));
}

TEST_F(DiarBarFixture, ShowSendsItsHintAndReadsAChangedCategory)
{
    CSubsystemRegistry::Instance().Clear();
    RegisterPlanning(CSubsystemRegistry::Instance());
    Exec(QStringLiteral("INSERT INTO Kategoria (ID, Nazov) VALUES (801, 'Súd')"));
    // Type 4 makes item 3, in row 2, the task of the second case.
    Exec(QStringLiteral("UPDATE Diar SET ID_UdalostTyp = 4 WHERE ID = 3"));
    m_doc->Layout(ListGroup::Diar).columns[1].order = 2; // "Kategória" second
    m_doc->Layout(ListGroup::Diar).columns[8].order = 3;
    auto view = Build();
    ASSERT_EQ(ListIds(*view), (std::vector<long>{1, 2, 3, 4}));
    CListHost host(view.get(), *m_doc);
    m_doc->m_bListHasItems[ListGroup::Diar] = 1;
    const struct
    {
        const char* what;
        int row;
        const char* category; // chosen in the dialog; null: none changed
        CUpdateHint hint;
    } cases[] = {
        {"a category chosen: the row read anew, repainted", 1, "Súd", CUpdateHint::Repaint()},
        {"a task: the list requeried", 2, nullptr, CUpdateHint::Planning()},
    };
    for (const auto& c : cases) {
        // A fresh list and listener for each case, so that the hint of one is not counted in the
        // next.
        std::vector<CUpdateHint> hints;
        const int cookie = m_doc->AddViewListener([&](const CUpdateHint& h) { hints.push_back(h); });
        // Also clears the previous case's selection, leaving exactly one row for OnShow to open.
        for (int row = 0; row < view->GetItemCount(); ++row)
            view->SetItemState(row, row == c.row ? LVIS_SELECTED : 0, LVIS_SELECTED);
        {
            // The script has to be ready before OnShow, because the dialog is answered while that
            // call is still running.
            CModalScript script;
            script.Then<CDiaryDlg>([&c](CDiaryDlg& d) {
                if (c.category)
                    d.CategoryBox()->setCurrentIndex(
                        d.CategoryBox()->findText(QString::fromUtf8(c.category)));
                d.OkButton()->click();
            });
            m_doc->OnShow();
        }
        m_doc->RemoveViewListener(cookie);
        EXPECT_EQ(hints, std::vector<CUpdateHint>{c.hint}) << c.what;
        if (c.category) {
            // The query must be put back on the row before reading. The category has to be there
            // after a mere repaint hint, which does not requery the list.
            view->MoveToItem(c.row);
            EXPECT_EQ(CDiarView::FieldTextOf(view->m_query, 1), QString::fromUtf8(c.category)) << c.what;
        }
    }
    m_doc->m_pFrame = nullptr;
    CSubsystemRegistry::Instance().Clear();
}

} // namespace
