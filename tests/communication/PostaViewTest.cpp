// The communication list: its bar's condition, bar × search → rows, the
// cell texts, bold unread rows and the export without repeated rows.
#include "communication/PostaView.h"
#include "communication/CommunicationRegistration.h"
#include "communication/PostaBar.h"
#include "communication/PostaDlg.h"
#include "core/SqlHelpers.h"
#include "tests/communication/PostaFixture.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/office/ListHost.h"

#include <QRegularExpression>

namespace {

// The using lines make FieldText and GetRowStyle callable from the tests, and the two overrides
// let Export run to its end without a dialog or a real workbook.
class CPostaTestView : public CPostaView
{
public:
    using CPostaView::CPostaView;
    using CPostaView::FieldText;
    using CPostaView::GetRowStyle;
    // The log lives in the view and not in the sheet, so it can still be read when the export has
    // finished.
    QStringList calls;

protected:
    std::unique_ptr<IExportSheet> StartExport() override { return std::make_unique<CRecordingSheet>(calls); }
    // True stands for a confirmed chooser, so the export goes on with the columns set in the
    // layout.
    bool RunExportChooser() override { return true; }
};

// Adds item 4 to the items 1 to 3 of the base fixture: the only received one, dated ten days after
// the 15.03.2023 of items 1 and 3.
class PostaList : public PostaFixture
{
protected:
    void SetUp() override
    {
        // The base comes first, because the insert below needs its document and open session.
        PostaFixture::SetUp();
        // A received item of another day, read.
        ExecuteSql(m_doc->m_session,
                   QStringLiteral("INSERT INTO Posta (ID, Cislo, Nazov, Datum, ID_Druh, ID_Autor, "
                                  "Nova) VALUES (4, 'D1', 'Došlá', 45010, 4, 1, 0)"));
        m_doc->m_nViewKind = ViewKind::Posta;
    }

    // Tests set the layout and the filter before they call this, so that the view opens with them.
    std::unique_ptr<CPostaTestView> Build() { return ShownList<CPostaTestView>(*m_doc); }
};

// The twelve values are read by position: four for the from-date (0 when set, 2 when not, then
// day, month, year), four for the to-date, then author, direction, ID_Rozl and kind. In the last
// four a 0 leaves the part out. Direction is stored one higher than Typ: 1 gives Typ = 0 and 2
// gives Typ = 1.
TEST(PostaBarCondition, OfStoredValues)
{
    // Days are stored day first but written month first, so 1, 3, 2004 becomes #3/1/2004#. The
    // upper bound carries 23:59:59, otherwise an item with a time of day on the last day would
    // drop out. With no part set the result is an empty string, without even the brackets.
    const struct
    {
        const char* what;
        std::vector<int> values;
        const char* condition;
    } cases[] = {
        {"nothing set", {2, -1, -1, -1, 2, -1, -1, -1, 0, 0, 0, 0}, ""},
        {"from-date only, month first",
         {0, 1, 3, 2004, 2, -1, -1, -1, 0, 0, 0, 0},
         " (Posta.Datum >= #3/1/2004# ) "},
        {"one day: the whole of it",
         {0, 1, 3, 2004, 0, 1, 3, 2004, 0, 0, 0, 0},
         " (Posta.Datum >= #3/1/2004#  AND Posta.Datum <= #3/1/2004 23:59:59# ) "},
        {"sent", {2, -1, -1, -1, 2, -1, -1, -1, 0, 1, 0, 0}, " (Posta_druh.Typ = 0 ) "},
        {"everything",
         {0, 9, 12, 2005, 0, 1, 2, 2006, 2, 2, 1, 4},
         " (Posta.Datum >= #12/9/2005#  AND Posta.Datum <= #2/1/2006 23:59:59#  AND Posta.ID_Autor = 2  AND "
         "Posta_druh.Typ = 1  AND Posta.ID_Rozl = 1  AND Posta.ID_Druh = 4 ) "},
        {"a day that does not exist is no bound",
         {0, 31, 2, 2005, 2, -1, -1, -1, 0, 0, 0, 3},
         " (Posta.ID_Druh = 3 ) "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CPostaBar::Condition(c.values), QString::fromUtf8(c.condition)) << c.what;
}

TEST_F(PostaList, BarAndSearchGiveTheirRows)
{
    // A bar with nothing set: both dates switched off by their 2, and the last four values at 0.
    const std::vector<int> none{2, -1, -1, -1, 2, -1, -1, -1, 0, 0, 0, 0};
    const struct
    {
        const char* what;
        int barShown;
        std::vector<int> bar;
        const char* search; // switched on when not empty
        // The ids are compared in list order, not just as a set. Here that is the order of the
        // numbers: items 2 and 3 have none, 4 is D1 and 1 is P1/x/Dôležité. In the case "to a day"
        // item 4 is too late with 25.03.2023, and item 2 has no date to compare.
        std::vector<long> ids;
    } cases[] = {
        {"nothing", 1, none, "", {2, 3, 4, 1}},
        {"sent", 1, {2, -1, -1, -1, 2, -1, -1, -1, 0, 1, 0, 0}, "", {3, 1}},
        {"received", 1, {2, -1, -1, -1, 2, -1, -1, -1, 0, 2, 0, 0}, "", {4}},
        {"to a day", 1, {2, -1, -1, -1, 0, 15, 3, 2023, 0, 0, 0, 0}, "", {3, 1}},
        {"a hidden bar ignores its values", 0, {2, -1, -1, -1, 2, -1, -1, -1, 0, 2, 0, 0}, "", {2, 3, 4, 1}},
        {"search", 1, none, "Posta.ID = 1 OR Posta.ID = 4", {4, 1}},
        // An ORed search keeps its parts together against the bar.
        {"search and bar",
         1,
         {2, -1, -1, -1, 2, -1, -1, -1, 0, 2, 0, 0},
         "Posta.ID = 1 OR Posta.ID = 4",
         {4}},
    };
    for (const auto& c : cases) {
        // Everything is written to the document before the view is built. The bar's values stay
        // stored even when filterShown is 0, and that is the case in which they must have no
        // effect.
        m_doc->Layout(ListGroup::Posta).filterShown = c.barShown;
        m_doc->ListFilter(ViewKind::Posta).barValues = c.bar;
        m_doc->ListFilter(ViewKind::Posta).search = QString::fromUtf8(c.search);
        auto view = Build();
        // The stored search text alone does not filter; it has to be switched on, and only where
        // there is one.
        if (*c.search)
            view->ToggleFilter();
        EXPECT_EQ(ListIds(*view), c.ids) << c.what;
    }
}

TEST_F(PostaList, CellTextsAndBoldUnreadRows)
{
    m_doc->Layout(ListGroup::Posta).filterShown = 0;
    // All columns are put in the layout, and the last value, 1 on the first column only, sorts the
    // list by number. The fixed order is what lets the table below address items by row.
    for (size_t i = 0; i < m_doc->Layout(ListGroup::Posta).columns.size(); ++i)
        m_doc->Layout(ListGroup::Posta).columns[i] = {QString(), static_cast<int>(i) + 1, 50, i == 0 ? 1 : 0};
    auto view = Build();
    // An assert, because the rows below mean something only in this order: row 0 is item 2, row 1
    // is item 3 and row 3 is item 1.
    ASSERT_EQ(ListIds(*view), (std::vector<long>{2, 3, 4, 1}));
    // Empty and zero are told apart: item 3 has a postage of 0 and shows "0.00", while item 2 has
    // none and shows an empty cell.
    const struct
    {
        int row;
        bool bold;
        QStringList texts;
    } rows[] = {
        {0, true, {"", "Prázdna", "", "", "", "", "", "", "", "", ""}},
        {1,
         false,
         {"", "S položkami", "15.03.2023", "E-mail", "Správca", "", "", "0.00", "Alfa s.r.o., Nitra", "",
          ""}},
        {3,
         true,
         {"P1/x/Dôležité", "Plná", "15.03.2023", "List", "Kováč Ján", "Doporučene", "16.03.2023", "1.50",
          "Alfa s.r.o., Nitra", "Malý Peter", ""}},
    };
    for (const auto& r : rows) {
        // FieldText and GetRowStyle take no row and answer for the current record, so the move has
        // to come first.
        view->MoveToItem(r.row);
        QStringList texts;
        for (int f = 0; f < 11; ++f)
            texts << view->FieldText(f);
        EXPECT_EQ(texts, r.texts) << r.row;
        CListRowStyle style;
        view->GetRowStyle(style);
        EXPECT_EQ(style.bBold, r.bold) << r.row;
    }
}

// Four items give two rows. Items 1 and 3 must come out next to each other to be merged into row
// 5, item 4 fills row 6 with an empty client, and item 2 is skipped.
TEST_F(PostaList, ExportWritesEqualConsecutiveRowsOnce)
{
    m_doc->Layout(ListGroup::Posta).filterShown = 0;
    // The number after the caption gives the place of the column in the export: the date first,
    // the client second.
    m_doc->Layout(ListGroup::Posta).exportColumns[2] = {QStringLiteral("Dátum"), 1, 0, 0};
    m_doc->Layout(ListGroup::Posta).exportColumns[8] = {QStringLiteral("Klienti/Subjekty"), 2, 0, 0};
    auto view = Build();
    view->Export();
    // Items 1 and 3 share the day and the client; the item without either is left out.
    const QStringList expected{"title Komunikácia export",
                               "head Dátum",
                               "head Klienti/Subjekty",
                               "5d 15.03.2023",
                               "5 Alfa s.r.o., Nitra",
                               "6d 25.03.2023",
                               "6 "};
    // Blank entries are dropped from a copy of the log, since only the title, the headings and the
    // cells matter here.
    QStringList got = view->calls;
    got.removeIf([](const QString& s) { return s.isEmpty(); });
    EXPECT_EQ(got, expected);
}

// The postage goes into the workbook as an amount, the item's number as a text.
TEST_F(PostaList, ExportHandsThePostageOverAsAnAmount)
{
    m_doc->Layout(ListGroup::Posta).filterShown = 0;
    m_doc->Layout(ListGroup::Posta).exportColumns[0] = {QStringLiteral("Číslo pošty"), 1, 0, 0};
    m_doc->Layout(ListGroup::Posta).exportColumns[7] = {QStringLiteral("Poštovné"), 2, 0, 0};
    auto view = Build();
    view->Export();
    // Only cell entries begin with a digit, so this leaves out the title and the headings. The row
    // numbers are then replaced and the entries sorted, which makes the check independent of the
    // order of the rows; the "#" that marks an amount stays.
    QStringList cells = view->calls.filter(QRegularExpression(QStringLiteral("^\\d")));
    cells.replaceInStrings(QRegularExpression(QStringLiteral("^\\d+")), QStringLiteral("row"));
    cells.sort();
    // Item 2 has neither and is left out; item 4 has no postage.
    EXPECT_EQ(cells, QStringList({"row ", "row D1", "row P1/x/Dôležité", "row# ", "row# 0.00", "row# 1.50"}));
}

TEST_F(PostaList, AFailedDeleteIsReportedAndTheOthersAreDeleted)
{
    // The delete is started from the document and not from the view, so the communication part is
    // registered before the command runs.
    RegisterCommunication(CSubsystemRegistry::Instance());
    // RAISE(ABORT) makes the DELETE of item 3 fail with an error, so the item stays in the table.
    // The WHEN clause leaves the other items deletable.
    Session().ExecuteScript(QStringLiteral("CREATE TRIGGER Zamok BEFORE DELETE ON Posta WHEN OLD.ID = 3 "
                                           "BEGIN SELECT RAISE(ABORT, 'zamknuté'); END;"));
    m_doc->Layout(ListGroup::Posta).filterShown = 0;
    auto view = Build();
    ASSERT_EQ(ListIds(*view), (std::vector<long>{2, 3, 4, 1}));
    // The last argument is the mask of the bits to change, so a state of 0 clears the selection of
    // row 0. Without this a row selected at the start would be counted too, and the question would
    // not say 3.
    view->SetItemState(0, 0, LVIS_SELECTED);
    for (int row : {1, 2, 3}) // items 3 (kept by the trigger), 4 and 1
        view->SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    CListHost host(view.get(), *m_doc);
    {
        // The messages are listed in the order in which they must come. The failure is reported
        // after both questions, and no further question follows it.
        CScriptedMessages messages;
        messages.Expect(QStringLiteral("Počet vybraných položiek: 3"), mb::IDYES)
            .Expect(QStringLiteral("Naozaj vymazať?"), mb::IDYES)
            .Expect(QStringLiteral("Problém pri zrušení záznamu v tabuľke \"Posta\"."));
        m_doc->OnDelete();
    }
    // The document belongs to the fixture and outlives the host and the view, which are locals
    // here, so it must not keep a pointer to its frame.
    m_doc->m_pFrame = nullptr;
    // Item 3 stands before 4 and 1 in the list, so their absence shows that the failure did not
    // stop the run. Item 2 was not selected.
    EXPECT_EQ(Text(QStringLiteral("SELECT group_concat(ID) FROM (SELECT ID FROM Posta ORDER BY ID)")),
              QStringLiteral("2,3"));
}

TEST_F(PostaList, AnItemDeletedElsewhereIsANoticeAndLeavesTheList)
{
    RegisterCommunication(CSubsystemRegistry::Instance());
    m_doc->Layout(ListGroup::Posta).filterShown = 0;
    auto view = Build();
    ASSERT_EQ(ListIds(*view), (std::vector<long>{2, 3, 4, 1}));
    // Sets the selection of all four rows, so that item 3 in row 1 is the only one selected,
    // whatever was selected at the start.
    for (int row = 0; row < 4; ++row)
        view->SetItemState(row, row == 1 ? LVIS_SELECTED : 0, LVIS_SELECTED);
    // Another workstation deletes item 3 before the user opens it.
    Exec(QStringLiteral("DELETE FROM Posta WHERE ID = 3"));
    // The main window as the document sees it: the list, told of every change.
    CListHost host(view.get(), *m_doc);
    // The lambda holds the view by reference, so the listener is removed at the end of the test,
    // while the view still exists.
    const int listener = m_doc->AddViewListener([&](const CUpdateHint& hint) { view->OnUpdate(hint); });
    // The item's dialog must not open at all; the notice takes its place.
    CModalScript script;
    script.Never<CPostaDlg>();
    {
        CScriptedMessages messages;
        messages.Expect(QString::fromUtf8("Problém s najdením ID pošty, položka je nedostupná."));
        m_doc->OnShow();
        // An assert, because the next two lines read the first message by index.
        ASSERT_EQ(messages.Shown().size(), 1u);
        EXPECT_EQ(messages.Shown()[0].caption, QStringLiteral("Oznam"));
        EXPECT_EQ(messages.Shown()[0].style, mb::OK | mb::ICONINFORMATION);
    }
    // The row goes without the test reloading the list: the hint sent during OnShow is enough.
    EXPECT_EQ(ListIds(*view), (std::vector<long>{2, 4, 1}));
    m_doc->RemoveViewListener(listener);
}

// Runs once with the list sorted ascending and once descending, so the added item has to be found
// by its id and not by its place.
TEST_F(PostaList, HintOneSelectsTheAddedItemAlsoInASortedList)
{
    m_doc->Layout(ListGroup::Posta).filterShown = 0;
    for (const int flag : {1, 2}) {
        // By number ascending item 1 is the last row; descending it is not.
        for (ColumnEntry& e : m_doc->Layout(ListGroup::Posta).columns)
            e.flag = 0;
        // The marks of all columns are cleared before this, so that the number is the only column
        // the list is sorted by.
        m_doc->Layout(ListGroup::Posta).columns[0].flag = flag;
        auto view = Build();
        // The 1 is the id of the added item, not a row.
        view->OnUpdate(CUpdateHint::ForAdded(1));
        // MoveToItem(-1) has to land on the selected row. It also makes that row's record the
        // current one, which CurrentRecordId reads next.
        ASSERT_EQ(view->MoveToItem(-1), view->GetFirstSelectedItem());
        EXPECT_EQ(view->CurrentRecordId(), 1) << flag;
    }
}

} // namespace
