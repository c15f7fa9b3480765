// The expense list: the bar's conditions, bar × search → rows and totals,
// the cell texts, the list report, and the record commands New and Show.
#include "billing/BillingLists.h"
#include "billing/VydavkyBar.h"
#include "billing/VydavkyView.h"
#include "billing/VydavokDlg.h"
#include "billing/VydavokPage.h"
#include "controls/DateCtrl.h"
#include "core/SubsystemRegistry.h"
#include "core/Utilities.h"
#include "core/ViewKind.h"
#include "tests/support/ExportedWorkbook.h"
#include "tests/support/FakeShell.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/office/ListHost.h"
#include "tests/support/office/OfficeFixture.h"

#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

namespace {

// Runs the expense list against a small database and compares its rows, cell texts, totals,
// workbook and report with figures worked out by hand. A test puts the bar values and the search
// into the document's filter, then builds the view, which takes its rows from there. The commands
// New, Show and Delete go through the document, which tells its listeners by hints. The subclass
// only makes the field texts readable from a test. Layout, filter and subsystem registry are
// shared state, so the fixture sets them up before each test.
class CTestVydavkyView : public CVydavkyView
{
public:
    using CVydavkyView::CVydavkyView;
    using CVydavkyView::FieldText;
};

using Bar = std::vector<int>;
// Four date limits of four values each, then the author and the currency. Each limit is a state,
// day, month and year, in the order entered from, entered to, paid from, paid to; state 2 means no
// limit and 0 means the date counts. Zero as author or currency adds no condition.
const Bar kNoBar{2, -1, -1, -1, 2, -1, -1, -1, 2, -1, -1, -1, 2, -1, -1, -1, 0, 0};

// The bar is taken by value and returned changed, so the helpers nest, as in WithCurrency(4,
// WithEntryFromMarch2005()), and kNoBar stays as it is.
Bar WithEntryFromMarch2005(Bar bar = kNoBar)
{
    bar[0] = 0;
    bar[1] = 1;
    bar[2] = 3;
    bar[3] = 2005;
    return bar;
}

// Currency 0 is the home currency and adds no condition, so this can narrow the list only to a
// foreign one, such as 4 for the euros.
Bar WithCurrency(long mena, Bar bar = kNoBar)
{
    bar[17] = static_cast<int>(mena);
    return bar;
}

// Three expenses: 1 of the client Alfa and case S7/2005, with 20 % VAT, a
// two-line description; 2 of the contact Ing. Peter Kováč, without VAT
// (stored NULL); 3 in euros at 30, not paid.
class ExpenseList : public COfficeFixture
{
protected:
    QString DataScript() const override
    {
        // Dates are stored as days counted from 30 December 1899, so 2005-02-15 becomes 38398.
        // SQLite works the number out when the script runs.
        const auto d = [](const char* iso) {
            return QStringLiteral("(julianday('%1') - julianday('1899-12-30'))").arg(QLatin1String(iso));
        };
        // The odd values are deliberate inputs: the surname with trailing blanks must be shown
        // without them, the line break is written differently in list, workbook and report, and
        // the note '<b>' must come out escaped in the report. VAT is once NULL and once 0, and the
        // home currency once NULL and once 0, because both forms have to read alike.
        return QStringLiteral(
                   "INSERT INTO Uzivatel (ID, Priezvisko, Meno) VALUES (501, 'Kováč  ', 'Ján'), (502, "
                   "'Hudec', 'Ivan');"
                   "INSERT INTO Forma (ID, Nazov) VALUES (501, 's.r.o.');"
                   "INSERT INTO Titul (ID, Nazov) VALUES (501, 'Ing.');"
                   "INSERT INTO Partner (ID, Nazov, ID_Forma) VALUES (1, 'Alfa', 501);"
                   "INSERT INTO Kontakt (ID, Priezvisko, Meno, ID_Titul) VALUES (2, 'Kováč', 'Peter', 501);"
                   "INSERT INTO Spisy (ID, Prefix, Cislo, Rok, ID_Druh, Vec) VALUES (1, 'S', 7, 2005, 1, "
                   "'Krádež');"
                   "INSERT INTO Vydavky_druh (ID, Nazov) VALUES (1, 'Poštovné');"
                   "INSERT INTO Vydavky (ID, Zapisane, Uhradene, Nazov, Suma, DPH, ID_Mena, Kurz, ID_Autor, "
                   "ID_Druh, ID_Partner, ID_Kontakt, ID_Projekt, Poznamka) VALUES "
                   "(1, %1, %2, 'Kolky' || char(13) || char(10) || 'súd', 100, 20, NULL, 1, 501, 1, 1, NULL, "
                   "1, "
                   "'<b>'),"
                   "(2, %3, %4, 'Cestovné', 50, NULL, 0, 1, 501, NULL, NULL, 2, NULL, NULL),"
                   "(3, %5, NULL, 'Hotel', 10, 0, 4, 30, 502, NULL, NULL, NULL, NULL, NULL);")
            .arg(d("2005-02-15"), d("2005-02-20"), d("2005-03-01"), d("2005-03-05"), d("2005-04-10"));
    }

    void SetUp() override
    {
        COfficeFixture::SetUp();
        // The registry is one instance for the whole process. Clearing it here and in TearDown
        // keeps the lists registered by one test from reaching the next.
        CSubsystemRegistry::Instance().Clear();
        OpenDocument();
        // Every column gets a known layout, numbered from 1 in field order, with only the first
        // one's last value set. The tests depend on this order of rows and columns.
        for (size_t i = 0; i < m_doc->Layout(ListGroup::Vydavky).columns.size(); ++i)
            m_doc->Layout(ListGroup::Vydavky).columns[i] = {QString(), static_cast<int>(i) + 1, 50,
                                                            i == 0 ? 1 : 0};
        m_doc->ListFilter(ViewKind::Vydavky).barValues = kNoBar;
        m_doc->Layout(ListGroup::Vydavky).filterShown = 1;
        m_doc->m_nViewKind = ViewKind::Vydavky;
    }
    void TearDown() override
    {
        // This has to come before the base class's TearDown, while the document can still be
        // reached.
        m_doc->m_pFrame = nullptr;
        CSubsystemRegistry::Instance().Clear();
        COfficeFixture::TearDown();
    }

    // Set the filter before calling this. The stored search is applied only after ToggleFilter,
    // while the bar counts from the start.
    std::unique_ptr<CTestVydavkyView> Build() { return ShownList<CTestVydavkyView>(*m_doc); }
};

// The texts are compared to the last blank, so a change of spacing in the condition fails here
// too. The condition is built from the stored values alone, without a document or a window.
TEST(ExpenseListBar, ConditionOfStoredValues)
{
    // All but one of the limits are set at once to show the order of the parts and their joining
    // by AND. The paid-to limit keeps state 2 and so leaves no trace in the expected text.
    Bar everything = WithCurrency(4, WithEntryFromMarch2005());
    everything[4] = 0; // entered up to 2 January 2006
    // Day 2 and month 1 could each be taken for the other, so the expected #1/2/2006 23:59:59#
    // proves that the month goes first. The time makes an upper limit include its whole day.
    everything[5] = 2;
    everything[6] = 1;
    everything[7] = 2006;
    everything[8] = 0; // paid from 31 December 2004
    everything[9] = 31;
    everything[10] = 12;
    everything[11] = 2004;
    everything[16] = 501;
    const struct
    {
        const char* what;
        Bar values;
        const char* condition;
    } cases[] = {
        {"nothing", kNoBar, ""},
        {"entered from 1 March 2005, month first", WithEntryFromMarch2005(),
         " (Vydavky.Zapisane >= #3/1/2005# ) "},
        {"one day of payment: the whole of it",
         {2, -1, -1, -1, 2, -1, -1, -1, 0, 31, 12, 2004, 0, 31, 12, 2004, 0, 0},
         " (Vydavky.Uhradene >= #12/31/2004#  AND Vydavky.Uhradene <= #12/31/2004 23:59:59# ) "},
        {"SK: any currency", WithCurrency(0), ""},
        {"everything", everything,
         " (Vydavky.Zapisane >= #3/1/2005#  AND Vydavky.Zapisane <= #1/2/2006 23:59:59#  AND "
         "Vydavky.Uhradene >= "
         "#12/31/2004#  AND Vydavky.ID_Autor = 501  AND Vydavky.ID_Mena = 4 ) "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CVydavkyBar::Condition(c.values), QString::fromUtf8(c.condition)) << c.what;
}

TEST_F(ExpenseList, ABarDateWritesTheRecordWhenChangedOrItsCalendarCloses)
{
    CVydavkyBar bar(*m_doc, nullptr);
    bar.m_dtZapisaneOd->SetYMD(2005, 3, 1);
    std::vector<int> hints;
    m_doc->AddViewListener([&](const CUpdateHint& h) { hints.push_back(h.m_nCode); });
    // Setting the date in code is followed by the control's signal sent by hand, as it is the
    // signal that makes the bar write its values into the document's filter.
    emit bar.m_dtZapisaneOd->dateTimeChange();
    EXPECT_EQ(m_doc->ListFilter(ViewKind::Vydavky).barValues, WithEntryFromMarch2005());
    // Nothing was changed in this date, yet closing its calendar still sends a hint. That is why
    // two hints are expected, one for each signal.
    emit bar.m_dtUhradeneDo->closeUp();
    EXPECT_EQ(hints, (std::vector<int>{UpdateHint::DeletedMany, UpdateHint::DeletedMany}));
}

TEST_F(ExpenseList, BarAndSearchGiveTheirRowsAndTotals)
{
    using Totals = std::array<QString, 4>;
    // The totals are net, VAT, gross and net with the foreign expenses. For everything that is 100
    // + 50 = 150, 20 % of 100 = 20, 150 + 20 = 170, and 150 + 10 × 30 = 450.
    const struct
    {
        const char* what;
        Bar bar;
        const char* search; // switched on when not empty
        std::vector<long> ids;
        Totals totals;
    } cases[] = {
        // The VAT-free expense counts at its net amount with VAT; the euros at their rate.
        {"everything", kNoBar, "", {1, 2, 3}, {"150.00", "20.00", "170.00", "450.00"}},
        {"entered from March", WithEntryFromMarch2005(), "", {2, 3}, {"50.00", "0.00", "50.00", "350.00"}},
        {"euros", WithCurrency(4), "", {3}, {"0.00", "0.00", "0.00", "300.00"}},
        // An ORed search keeps its parts together against the bar, in the list and the totals.
        {"an ORed search with the bar",
         WithEntryFromMarch2005(),
         "(Vydavky.ID = 1) OR (Vydavky.ID = 3)",
         {3},
         {"0.00", "0.00", "0.00", "300.00"}},
        {"the search alone",
         kNoBar,
         "(Vydavky.ID = 1) OR (Vydavky.ID = 3)",
         {1, 3},
         {"100.00", "20.00", "120.00", "400.00"}},
    };
    // The ORed search with the bar is the case to watch. Without brackets around the search, AND
    // would bind tighter than OR, and expense 3 could enter the home sums with its 10 instead of
    // leaving them at 0.00.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_doc->ListFilter(ViewKind::Vydavky).barValues = c.bar;
        m_doc->ListFilter(ViewKind::Vydavky).search = QString::fromUtf8(c.search);
        auto view = Build();
        if (*c.search)
            view->ToggleFilter();
        EXPECT_EQ(ListIds(*view), c.ids);
        EXPECT_EQ(view->StatusTexts(), c.totals);
        // The first number counts the rows found and the second all expenses in the table, so the
        // search alone gives 2/3.
        EXPECT_EQ(view->CountText(), QStringLiteral("Počet položiek : %1/3").arg(c.ids.size()));
    }
}

TEST_F(ExpenseList, CellTexts)
{
    auto view = Build();
    // The gross in the seventh text is empty when VAT is NULL or 0, not equal to the net. The
    // eighth is the net amount times the rate, 10 × 30 = 300.00 for the hotel, and never includes
    // VAT.
    const QStringList rows[] = {
        {"15.02.2005", "20.02.2005", "Kolky súd", "100.00", "20.00%", "1.00", "120.00", "100.00", "SK",
         "Poštovné", "<b>", "Alfa s.r.o.", "", "S7/2005 Trestné veci - Krádež", "Kováč Ján"},
        {"01.03.2005", "05.03.2005", "Cestovné", "50.00", "", "1.00", "", "50.00", "SK", "", "", "",
         "Ing. Peter Kováč", "", "Kováč Ján"},
        {"10.04.2005", "", "Hotel", "10.00", "", "30.00", "", "300.00", "EUR", "", "", "", "", "",
         "Hudec Ivan"},
    };
    for (int row = 0; row < 3; ++row) {
        // FieldText takes only a field number and reads the current row, so the view has to be
        // moved first.
        view->MoveToItem(row);
        QStringList texts;
        for (int f = 0; f < 15; ++f)
            texts << view->FieldText(f);
        EXPECT_EQ(texts, rows[row]) << row;
    }
}

// The workbook the user gets: amounts and the rate are numbers shown with two
// decimals, "Výška v Sk" adds up to the band's figure; the VAT rate and the
// texts stay texts, an empty amount leaves its cell blank.
TEST_F(ExpenseList, TheWorkbooksAmountsAreNumbersThatAddUpToTheBand)
{
    auto& table = m_doc->Layout(ListGroup::Vydavky).exportColumns;
    // Order 0 keeps a column out of the workbook. All are switched off first, so that only those
    // numbered below are exported.
    for (auto& e : table)
        e.order = 0;
    // Field 2 gets order 1 and lands in column A, field 8 gets order 7 and lands in column G. The
    // letters expected below follow from this.
    for (int i = 2; i <= 8; ++i) // from "Popis výdavku" to "Mena"
        table[static_cast<size_t>(i)].order = i - 1;
    auto view = ShownList<CChosenExport<CVydavkyView>>(*m_doc);
    const auto sheet = ExportedWorkbook(*view);
    ASSERT_TRUE(sheet.valid);
    // The home currency is blank in column G, although the list itself shows "SK" there. The rate
    // "20.00%" is a text because of its percent sign.
    const struct
    {
        const char* column;
        QStringList cells; // a number as written, "'" before a text; empty: blank
    } columns[] = {
        {"A", {"'Kolky \nsúd", "'Cestovné", "'Hotel"}},
        {"B", {"100", "50", "10"}},
        {"C", {"'20.00%", "", ""}},
        {"D", {"1", "1", "30"}},
        {"E", {"120", "", ""}},
        {"F", {"100", "50", "300"}},
        {"G", {"", "", "'EUR"}},
    };
    for (const auto& c : columns) {
        QStringList cells;
        for (const auto& cell : ExportedColumn(sheet, QString::fromLatin1(c.column))) {
            // A cell without a type that has content is a number, and type "s" marks a text. Blank
            // cells have no type either, so they are left out of the check of the format.
            if (cell.type.isEmpty() && !cell.text.isEmpty()) {
                EXPECT_EQ(cell.format, QStringLiteral("0.00")) << c.column;
            }
            cells << (cell.type == u"s" ? QStringLiteral("'") + cell.text : cell.text);
        }
        EXPECT_EQ(cells, c.cells) << c.column;
    }
    double sum = 0;
    for (const auto& cell : ExportedColumn(sheet, QStringLiteral("F")))
        sum += cell.text.toDouble();
    // Column F gives 100 + 50 + 300 = 450, which has to equal the fourth total, the one that
    // includes foreign expenses.
    EXPECT_EQ(AmountText(sum), view->StatusTexts()[3]);
}

TEST_F(ExpenseList, ReportWithoutDatesListsTheViewsRows)
{
    CFakeShell shell;
    // The part between the two B1 marks is repeated for each row. #SPIS# also stands in the
    // heading, outside that part, to show that it is not filled in there.
    m_office.WriteFile(
        QStringLiteral("Sablony/v.htm"),
        "<h1>#SPIS#</h1>\r\n<!--[B1]-->\r\n<tr>#ZAPISANE#|#UHRADENE#|#NAZOV#|#SPIS#|#SUMA#|#DPH#|"
        "#KURZ#|#CELKOM#|#CELKOM_SK#|#MENA#|#DRUH#|#POZNAMKA#|#PARTNER#|#PARTNER_FORMA#|"
        "#KONTAKT_TITUL#|#KONTAKT_MENO#|#KONTAKT_PRIEZVISKO#</tr>\r\n<!--[B1]-->\r\n<p>koniec</p>");
    m_doc->ListFilter(ViewKind::Vydavky).search = QStringLiteral("(Vydavky.ID = 1) OR (Vydavky.ID = 2)");
    auto view = Build();
    view->ToggleFilter();
    // Two empty dates set no period, so the report takes the rows of the view: expenses 1 and 2
    // from the search, without 3.
    view->PrintReport(QStringLiteral("v.htm"), COleDate(), COleDate());
    ASSERT_FALSE(shell.files.isEmpty());
    QFile file(shell.files.last());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(
        QString::fromUtf8(file.readAll()),
        QStringLiteral("<h1>#SPIS#</h1>"
                       "<tr>15.02.2005|20.02.2005|Kolky<br>súd|S7/2005|100.00|20.00|1.00|120.00|100.00||"
                       "Poštovné|&lt;b&gt;|Alfa|s.r.o.|||</tr>"
                       "<tr>01.03.2005|05.03.2005|Cestovné||50.00||1.00||50.00||||||Ing.|Peter|Kováč</tr>"
                       "<p>koniec</p>"));
}

TEST_F(ExpenseList, TheShippedReportLeavesNoPlaceholder)
{
    CFakeShell shell;
    auto view = Build();
    view->PrintReport(QStringLiteral("ZoznamVydavkov.htm"), COleDate(), COleDate());
    ASSERT_FALSE(shell.files.isEmpty());
    QFile file(shell.files.last());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // Expense 1 has a client but no contact, so the contact's cell holds only blanks.
    EXPECT_TRUE(text.contains(QStringLiteral("<td>Alfa s.r.o.</td><td>  </td>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<td>Ing. Peter Kováč</td>")));
    // The pattern needs a closing # after capitals, digits or underscores, so it catches a
    // leftover #SUMA# but not a colour such as #ffffff.
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("#[A-Z0-9_]+#"))));
}

TEST_F(ExpenseList, NewMakesAnExpenseWithoutLinksAndShowKeepsTheRow)
{
    RegisterBillingLists(CSubsystemRegistry::Instance());
    auto view = Build();
    CListHost host(view.get(), *m_doc);
    // Passes the document's hints on to the view, which has to show the new row. The listener
    // refers to the local view and is therefore removed at the end of the test.
    const int cookie = m_doc->AddViewListener([&view](const CUpdateHint& h) { view->OnUpdate(h); });
    // The client and case file last opened must not become the new expense's owners.
    m_doc->m_Context[OwnerLinkIds::CurrentPartnerId] = 1;
    m_doc->m_Context[OwnerLinkIds::CurrentSpisId] = 1;
    {
        CModalScript script;
        // The answer is prepared before OnNew, because the dialog is modal and the call returns
        // only once it is closed.
        script.Then<CVydavokDlg>([](CVydavokDlg& d) {
            QTest::keyClicks(d.m_pPage->m_editSuma, QStringLiteral("7"));
            d.accept();
        });
        m_doc->OnNew();
    }
    // The six links are added up with NULL as 0, so a single link taken over from the context
    // would make the sum differ from 0.
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT ifnull(ID_Partner, 0) + ifnull(ID_Kontakt, 0) + ifnull(ID_Projekt, 0) "
                              "+ ifnull(ID_Dokument, 0) + ifnull(ID_Diar, 0) + ifnull(ID_Posta, 0) "
                              "FROM Vydavky WHERE ID = 4"))
            .toInt(),
        0);
    ASSERT_EQ(view->GetItemCount(), 4);
    EXPECT_EQ(view->GetFirstSelectedItem(), 3) << "the new row (hint 1: the last)";

    // No state under the mask LVIS_SELECTED clears the selection of the new row. Otherwise two
    // rows would be selected when Show is called.
    view->SetItemState(3, 0, LVIS_SELECTED);
    SelectListItem(*view, 1);
    {
        CModalScript script;
        script.Then<CVydavokDlg>([](CVydavokDlg& d) {
            // The typed 1 follows the loaded 50, which makes 501. The amount thus also proves that
            // the dialog opened expense 2 with its stored values.
            QTest::keyClicks(d.m_pPage->m_editSuma, QStringLiteral("1"));
            d.accept();
        });
        m_doc->OnShow();
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Suma FROM Vydavky WHERE ID = 2")).toDouble(), 501.0);
    EXPECT_EQ(view->GetFirstSelectedItem(), 1);
    m_doc->RemoveViewListener(cookie);
}

TEST_F(ExpenseList, AFailedDeleteShowsTheDatabasesWordsAndStops)
{
    RegisterBillingLists(CSubsystemRegistry::Instance());
    Session().ExecuteScript(QStringLiteral("CREATE TRIGGER Zamok BEFORE DELETE ON Vydavky WHEN OLD.ID = 2 "
                                           "BEGIN SELECT RAISE(ABORT, 'zamknuté'); END;"));
    auto view = Build();
    // Expense 1 is deleted, 2 is refused and 3 is never tried, so 2 and 3 remain.
    for (int row : {0, 1, 2}) // expenses 1, 2 (kept by the trigger) and 3
        view->SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    CListHost host(view.get(), *m_doc);
    std::vector<int> hints;
    const int cookie = m_doc->AddViewListener([&hints](const CUpdateHint& h) { hints.push_back(h.m_nCode); });
    {
        CScriptedMessages messages;
        messages.Expect(QStringLiteral("Počet vybraných položiek: 3"), mb::IDYES)
            .Expect(QStringLiteral("Naozaj vymazať?"), mb::IDYES)
            .Expect(QStringLiteral("zamknuté"));
        m_doc->OnDelete();
    }
    m_doc->RemoveViewListener(cookie);
    // One hint is sent even though the delete stopped halfway, because expense 1 is gone and the
    // list must be read again.
    EXPECT_EQ(hints, std::vector<int>{UpdateHint::DeletedMany});
    // The inner query sorts first, so that the joined IDs come in a fixed order.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT group_concat(ID) FROM (SELECT ID FROM Vydavky ORDER BY ID)"))
                  .toString(),
              QStringLiteral("2,3"));
}

} // namespace
