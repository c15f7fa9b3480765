// The invoice lists: kind × bar × search → WHERE and rows, the amounts to
// pay with and without VAT and in a foreign currency, the status band, the
// list report with its sums, sorting by number, the found set, the export,
// and a refused delete.
#include "billing/BillingLists.h"
#include "billing/FakturyView.h"
#include "core/ListKinds.h"
#include "core/SubsystemRegistry.h"
#include "core/Utilities.h"
#include "core/ViewKind.h"
#include "tests/support/ExportedWorkbook.h"
#include "tests/support/FakeShell.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/office/ListHost.h"
#include "tests/support/office/OfficeFixture.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>

namespace {

// Shows invoice lists over a small seeded database and compares what a user would get: rows,
// cells, status band, report text, exported cells and messages. Column layout, bar values and the
// stored search live in the document, so a test sets them first and then calls Build(), which
// makes the view that reads them. From there ListIds and Column() read the shown rows,
// LastReport() the file a print opened, and `cells` or a real workbook the export. Most expected
// figures come from the same five documents, so a change to the seed alters sums in several tests.
class CTestFakturyView : public CFakturyView
{
public:
    using CFakturyView::CFakturyView;
    using CFakturyView::FieldText;
    // Filled by the recording sheet during Export(), one text per title, caption or cell; number
    // cells have "#" after the row number, texts an apostrophe before the value.
    QStringList cells;
    bool intoWorkbook = false; // the export writes the real workbook, not `cells`

protected:
    // Swaps only the target of the export; which columns and values are written is still decided
    // by CFakturyView.
    std::unique_ptr<IExportSheet> StartExport() override
    {
        return intoWorkbook ? CFakturyView::StartExport() : std::make_unique<CRecordingSheet>(cells);
    }
    // Answers the column chooser with yes, so Export() goes on without a dialog and uses the
    // columns set in the layout.
    bool RunExportChooser() override { return true; }
};

// Bar values that add no condition. In the first group of four, 0 in place of the 2 switches the
// issue date on, followed by day, month and year: 0, 1, 6, 2005 means from 1 June 2005. The last
// value, index 16, is the ID of the person handling the invoice, 0 for none.
const std::vector<int> kNoBar{2, -1, -1, -1, 2, -1, -1, -1, 2, -1, -1, -1, 2, -1, -1, -1, 0};

// Five invoicing documents of one case file (S7/2005) and none:
//  1 invoice F1/2005 with VAT: fee 100 + 20 % VAT, an act line 50 (VAT 20 %),
//    overhead 10 (VAT 2): 192.00 to pay, 60 paid;
//  2 invoice F2/2005 without VAT: fee 10 and an expense line 2.26 (its 20 %
//    not charged): 12.26, shown 12.30;
//  3 advance invoice Z1/2006 in euros: fee 100 at rate 30.5, 1000 paid, no
//    case file;
//  4 cost statement "T-5" without a year, only one period date;
//  5 invoice F10/2005: fee 5, no case file.
class InvoiceList : public COfficeFixture
{
protected:
    QString DataScript() const override
    {
        // Turns an ISO date into days since 30 December 1899, the zero of OLE dates: 2005-03-01
        // becomes 38412.
        const auto d = [](const char* iso) {
            return QStringLiteral("(julianday('%1') - julianday('1899-12-30'))").arg(QLatin1String(iso));
        };
        // %3 stands in two rows: documents 1 and 4 both start on 1 January 2005, but only document
        // 1 has an end date. The euro columns are set for document 3 by the closing UPDATE, which
        // keeps them out of the long column list.
        return QStringLiteral(
                   "INSERT INTO Uzivatel (ID, Priezvisko, Meno) VALUES (501, 'Kováč', 'Ján'), (502, 'Hudec', "
                   "'Ivan');"
                   "INSERT INTO Spisy (ID, Prefix, Cislo, Rok, ID_Druh) VALUES (1, 'S', 7, 2005, 1);"
                   "INSERT INTO Faktura (ID, ID_Druh, Prefix, Cislo, Cislo2, Rok, DPH, DPH_Sadzba, "
                   "Zmluvna_odmena, "
                   "Kurz, Vystavene, Splatnost, Datum1, Datum2, ID_Spis, ID_Vybavuje, Odberatel) VALUES "
                   "(1, 1, 'F', 1, '1', 2005, -1, 20, 100, 1, %1, %2, %3, %4, 1, 501, "
                   "'Alfa s.r.o.' || char(13) || char(10) || 'Hlavná 1' || char(10) || 'Bratislava'),"
                   "(2, 1, 'F', 2, '2', 2005, 0, NULL, 10, 1, %5, NULL, NULL, NULL, 1, 501, NULL),"
                   "(3, 2, 'Z', 1, '1', 2006, 0, 20, 100, 30.5, %6, NULL, NULL, NULL, NULL, NULL, 'Beta'),"
                   "(4, 3, NULL, 5, 'T-5', NULL, 0, NULL, NULL, NULL, %7, NULL, %3, NULL, 1, 502, NULL),"
                   "(5, 1, 'F', 10, '10', 2005, 0, NULL, 5, 1, %8, NULL, NULL, NULL, NULL, 502, NULL);"
                   "INSERT INTO Faktura_body (ID_Faktura, Druh, Suma, Kurz, DPH, Rezia) VALUES "
                   "(1, 1, 50, 1, 20, 10), (2, 2, 2.26, NULL, 20, NULL);"
                   "INSERT INTO Faktura_uhrada (ID_Faktura, Typ, Ciastka) VALUES (1, 1, 60), (3, 1, 1000);"
                   "UPDATE Faktura SET ID_Mena = 4, ID_FaktMena = 4, Kurz2 = 30.5, Mnozstvo2 = 1 WHERE ID = "
                   "3;")
            .arg(d("2005-03-01"), d("2005-03-15"), d("2005-01-01"), d("2005-02-28"), d("2005-04-10"),
                 d("2006-01-10"), d("2005-06-01"), d("2005-12-01"));
    }

    // The registry is one instance for the whole process, so it is emptied before the document
    // opens; a test that needs registered lists adds them itself.
    void SetUp() override
    {
        COfficeFixture::SetUp();
        CSubsystemRegistry::Instance().Clear();
        OpenDocument();
        // The second value is the column's position, counted from 1. The flag 1 on column 0 sorts
        // the lists by invoice number ascending, which gives the order 4, 1, 2, 5, 3 that many
        // tests expect.
        for (size_t i = 0; i < m_doc->Layout(ListGroup::Faktury).columns.size(); ++i)
            m_doc->Layout(ListGroup::Faktury).columns[i] = {QStringLiteral("c%1").arg(i),
                                                            static_cast<int>(i) + 1, 50, i == 0 ? 1 : 0};
        // The kinds keep separate filters, so the four used here are reset one by one.
        for (auto* values : {&m_doc->ListFilter(ViewKind::Fakturacia).barValues,
                             &m_doc->ListFilter(ViewKind::Faktury).barValues,
                             &m_doc->ListFilter(ViewKind::Zalohove).barValues,
                             &m_doc->ListFilter(ViewKind::Trovy).barValues})
            *values = kNoBar;
        m_doc->Layout(ListGroup::Faktury).filterShown = 1;
    }
    // Views and hosts are locals of the test bodies and are gone by now, so the frame pointer is
    // cleared before the base class takes the document down.
    void TearDown() override
    {
        m_doc->m_pFrame = nullptr;
        CSubsystemRegistry::Instance().Clear();
        COfficeFixture::TearDown();
    }

    // The kind is set on the document as well as passed to the view, so that both agree on whose
    // filter applies.
    std::unique_ptr<CTestFakturyView> Build(int kind)
    {
        m_doc->m_nViewKind = kind;
        return ShownList<CTestFakturyView>(*m_doc, kind);
    }

    // The cells of one field from top to bottom, joined by "|". FieldText reads the current row,
    // hence the MoveToItem before it. Empty cells keep their place: "|15.03.2005|||" is five rows
    // with a date in the second.
    static QString Column(CTestFakturyView& view, int field)
    {
        QStringList texts;
        for (int i = 0; i < view.GetItemCount(); ++i) {
            view.MoveToItem(i);
            texts << view.FieldText(field);
        }
        return texts.join(QLatin1Char('|'));
    }

    // The text of the report last opened.
    static QString LastReport(const CFakeShell& shell)
    {
        // last() must not be called on an empty list. A missing or unreadable report gives an
        // empty text, and the comparison in the test then fails with a readable difference.
        if (shell.files.isEmpty())
            return QString();
        QFile file(shell.files.last());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

TEST_F(InvoiceList, KindBarAndSearchGiveTheWhereAndTheRows)
{
    std::vector<int> fromJune = kNoBar;
    fromJune[0] = 0;
    fromJune[1] = 1;
    fromJune[2] = 6;
    fromJune[3] = 2005;
    std::vector<int> kovac = kNoBar;
    kovac[16] = 501;
    // None has no search text, StoredOff has one that is not switched on, and On also calls
    // ToggleFilter() after the list is shown.
    enum Search
    {
        None,
        StoredOff,
        On
    };
    const struct
    {
        const char* what;
        int kind;
        int barShown;
        std::vector<int> bar;
        const char* search;
        Search state;
        const char* where;
        std::vector<long> ids;
        // Shown rows against the rows of that kind without bar and search: "1/3" is one of the
        // three invoices, not of the five documents.
        const char* count;
    } cases[] = {
        {"all", 13, 1, kNoBar, "", None, "", {4, 1, 2, 5, 3}, "5/5"},
        {"invoices", 14, 1, kNoBar, "", None, "Faktura.ID_Druh = 1", {1, 2, 5}, "3/3"},
        {"advance invoices", 15, 1, kNoBar, "", None, "Faktura.ID_Druh = 2", {3}, "1/1"},
        {"cost statements", 16, 1, kNoBar, "", None, "Faktura.ID_Druh = 3", {4}, "1/1"},
        {"issued from June, month first",
         14,
         1,
         fromJune,
         "",
         None,
         " (Faktura.Vystavene >= #6/1/2005 0:0:0# )  AND Faktura.ID_Druh = 1",
         {5},
         "1/3"},
        {"handled by", 13, 1, kovac, "", None, " (Faktura.ID_Vybavuje = 501 ) ", {1, 2}, "2/5"},
        {"a hidden bar ignores its values", 13, 0, kovac, "", None, "", {4, 1, 2, 5, 3}, "5/5"},
        {"a stored search is not applied",
         13,
         1,
         kNoBar,
         "Faktura.ID = 3",
         StoredOff,
         "",
         {4, 1, 2, 5, 3},
         "5/5"},
        {"a search switched on",
         16,
         1,
         kNoBar,
         "Faktura.ID_Spis = 1",
         On,
         "(Faktura.ID_Spis = 1) AND Faktura.ID_Druh = 3",
         {4},
         "1/1"},
        // An ORed found set stays whole against the bar and the kind.
        {"an ORed search with the bar",
         14,
         1,
         kovac,
         "(Faktura.ID = 1) OR (Faktura.ID = 3) OR (Faktura.ID = 5)",
         On,
         "((Faktura.ID = 1) OR (Faktura.ID = 3) OR (Faktura.ID = 5)) AND  (Faktura.ID_Vybavuje = 501 )  AND "
         "Faktura.ID_Druh = 1",
         {1},
         "1/3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_doc->Layout(ListGroup::Faktury).filterShown = c.barShown;
        // Has to precede Build(), since the view takes its condition from the document when it is
        // shown.
        m_doc->ListFilter(c.kind).barValues = c.bar;
        m_doc->ListFilter(c.kind).search = QString::fromUtf8(c.search);
        auto view = Build(c.kind);
        if (c.state == On)
            view->ToggleFilter();
        // The table holds only the part that comes from search, bar and kind; WithoutNewRows adds
        // to the expectation what the list puts into its own condition.
        EXPECT_EQ(view->m_query.m_strWhere, view->WithoutNewRows(QString::fromUtf8(c.where)));
        EXPECT_EQ(ListIds(*view), c.ids);
        EXPECT_EQ(view->CountText(), QStringLiteral("Počet položiek : ") + QString::fromLatin1(c.count));
        // Several cases share kind 13 and one document, so values left here would filter the next
        // case. filterShown needs no reset, as each case sets it.
        m_doc->ListFilter(c.kind).barValues = kNoBar;
        m_doc->ListFilter(c.kind).search = QString();
    }
}

TEST_F(InvoiceList, AmountsToPayCellsAndStatusBand)
{
    auto view = Build(ViewKind::Fakturacia);
    // Fatal, because each joined text below lists its cells in exactly this order.
    ASSERT_EQ(ListIds(*view), (std::vector<long>{4, 1, 2, 5, 3}));
    // Prefix, number, postfix and year run together; these invoices have no postfix, so F, 1 and
    // 2005 read "F12005". Document 4 has no year and shows its number alone.
    EXPECT_EQ(Column(*view, 0), QStringLiteral("T-5|F12005|F22005|F102005|Z12006"));
    // A period needs both dates. Document 4 has only the first one and counts as the whole case
    // file, like those without dates.
    EXPECT_EQ(Column(*view, 1),
              QStringLiteral("celý spis|01.01.2005-28.02.2005|celý spis|celý spis|celý spis"));
    // With VAT; without (12.26 rounded to one decimal); in the home currency.
    EXPECT_EQ(Column(*view, 2), QStringLiteral("0.00|192.00|12.30|5.00|3050.00"));
    EXPECT_EQ(Column(*view, 3), QStringLiteral("01.06.2005|01.03.2005|10.04.2005|01.12.2005|10.01.2006"));
    EXPECT_EQ(Column(*view, 4), QStringLiteral("|15.03.2005|||"));
    EXPECT_EQ(Column(*view, 5), QStringLiteral("Trovy|Faktúra|Faktúra|Faktúra|Zálohová faktúra"));
    // Without a case file the cell reads 0/0 and is not left empty.
    EXPECT_EQ(Column(*view, 6), QStringLiteral("S7/2005|S7/2005|S7/2005|0/0|0/0"));
    // Payments are shown as stored: the 1000 of the euro advance is not multiplied by 30.5, unlike
    // its fee of 100, which becomes 3050.
    EXPECT_EQ(Column(*view, 7), QStringLiteral("0.00|60.00|0.00|0.00|1000.00"));
    // The band adds what the list shows.
    EXPECT_EQ(view->StatusTexts(), (std::array<QString, 3>{"3259.30", "1060.00", "2199.30"}));

    // The band covers this view's kind only: 192.00 + 12.30 + 5.00 = 209.30, less 60.00 paid
    // leaves 149.30. It adds the rounded amounts; with the exact 12.26 the first figure would be
    // 209.26.
    auto invoices = Build(ViewKind::Faktury);
    EXPECT_EQ(invoices->StatusTexts(), (std::array<QString, 3>{"209.30", "60.00", "149.30"}));
}

TEST_F(InvoiceList, TheBandRoundsEachAmountOnItsDecimalValueAsTheListDoes)
{
    // The seeded documents go first, so that the band holds the one amount under test.
    for (const char* table : {"Faktura_uhrada", "Faktura_body", "Faktura"})
        Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    // 82.72 + 334.33 is 417.04999999999995 in doubles: 417.05, shown 417.10.
    Exec(QStringLiteral("INSERT INTO Faktura (ID, ID_Druh, Prefix, Cislo, Cislo2, Rok, DPH, Zmluvna_odmena, Kurz) "
                        "VALUES (7, 1, 'F', 7, '7', 2005, 0, 82.72, 1)"));
    // The line has no rate and still counts in full.
    Exec(QStringLiteral("INSERT INTO Faktura_body (ID_Faktura, Druh, Suma) VALUES (7, 2, 334.33)"));
    auto view = Build(ViewKind::Faktury);
    // Rounding the double as it stands would give 417.00; the sum has to be taken as 417.05 first
    // and then rounded up.
    EXPECT_EQ(Column(*view, 2), QStringLiteral("417.10"));
    EXPECT_EQ(view->StatusTexts(), (std::array<QString, 3>{"417.10", "0.00", "417.10"}));
}

TEST_F(InvoiceList, ReportRowsTheirTotalsAndTheSums)
{
    // Takes the files the print opens; LastReport() reads them from it.
    CFakeShell shell;
    // The part between the two B1 marks is repeated for each row, and the marks do not reach the
    // output. The names ending in _S are sums over the printed rows, and SALDO is the first sum
    // less the second.
    m_office.WriteFile(
        QStringLiteral("Sablony/f.htm"),
        "<h1>#DATUM1#-#DATUM2#</h1>\r\n<!--[B1]-->\r\n<tr>#CISLO#|#OBDOBIE#|#K_UHRADE#|#VYSTAVENE#|"
        "#SPLATNOST#|#DRUH#|#SPIS#|#UHRADENE#|#ODBERATEL#</tr>\r\n<!--[B1]-->\r\n"
        "<p>#K_UHRADE_S#|#UHRADENE_S#|#SALDO#</p>");
    auto view = Build(ViewKind::Fakturacia);
    COleDate from, to, longAgo;
    from.SetDate(2005, 3, 1);
    to.SetDate(2005, 4, 30);
    longAgo.SetDate(1990, 1, 1);
    const struct
    {
        const char* what;
        // Compared with the issue date. The first day belongs to the period: invoice 1, issued on
        // 1 March, is printed.
        COleDate od, doo;
        const char* text;
    } cases[] = {
        // Each row states what the list shows and the print asks; the sums of the two rows.
        {"two rows", from, to,
         "<h1>01.03.2005-30.04.2005</h1>"
         "<tr>F12005|01.01.2005-28.02.2005|192.00|01.03.2005|15.03.2005|Faktúra|S7/2005|60.00|"
         "Alfa s.r.o., Hlavná 1, Bratislava</tr>"
         "<tr>F22005|celý spis|12.30|10.04.2005||Faktúra|S7/2005||</tr>"
         "<p>204.30|60.00|144.30</p>"},
        {"no row", longAgo, longAgo, "<h1>01.01.1990-01.01.1990</h1><p>0.00|0.00|0.00</p>"},
    };
    // The first case prints 192.00 + 12.30 = 204.30, less 60.00 leaves 144.30. An unpaid invoice
    // has an empty paid cell, while the sums of an empty report still read 0.00.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        view->PrintReport(QStringLiteral("f.htm"), c.od, c.doo);
        EXPECT_EQ(LastReport(shell), QString::fromUtf8(c.text));
    }
    // No dates: the whole list, and empty texts for the dates. The advance
    // invoice without VAT states its fee alone, in Sk as listed.
    view->PrintReport(QStringLiteral("f.htm"), COleDate(), COleDate());
    const QString all = LastReport(shell);
    EXPECT_TRUE(all.startsWith(QStringLiteral("<h1>-</h1><tr>T-5|")));
    EXPECT_TRUE(all.contains(
        QStringLiteral("<tr>Z12006|celý spis|3050.00|10.01.2006||Zálohová faktúra|0/0|1000.00|Beta</tr>")));
    // The same three figures as the status band of this list, so the two must be changed together.
    EXPECT_TRUE(all.endsWith(QStringLiteral("<p>3259.30|1060.00|2199.30</p>")));
}

TEST_F(InvoiceList, TheShippedReportLeavesNoPlaceholder)
{
    CFakeShell shell;
    auto view = Build(ViewKind::Fakturacia);
    COleDate from;
    // Only the start is given: the missing end prints as nothing after "do:". No document is older
    // than this day, so the sum covers the whole list.
    from.SetDate(2005, 1, 1);
    view->PrintReport(QStringLiteral("ZoznamFaktur.htm"), from, COleDate());
    const QString text = LastReport(shell);
    EXPECT_TRUE(text.contains(QStringLiteral("Vystavené od: 01.01.2005 do: </p>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<th class=\"suma\">3259.30</th>"))) << "the row totals summed";
    // Looks for any name in capitals between two # signs, which catches a placeholder of the
    // template that the print does not fill.
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("#[A-Z0-9_]+#"))));
}

TEST_F(InvoiceList, SortingByNumberDescendingGoesByYearThenCounter)
{
    auto view = Build(ViewKind::Fakturacia);
    // Column 0 is already sorted ascending, so a click on it turns the order round and its flag
    // goes from 1 to 2.
    emit view->ColumnClick(0);
    EXPECT_EQ(m_doc->Layout(ListGroup::Faktury).columns[0].flag, 2);
    EXPECT_EQ(view->m_query.m_strOrderBy, QStringLiteral("Faktura.Rok DESC , Faktura.Cislo DESC "));
    // "10" before "2": the counter, not the text.
    EXPECT_EQ(ListIds(*view), (std::vector<long>{3, 5, 2, 1, 4}));
    // By the amount to pay, in the database: the VAT-free fee's rate left out.
    emit view->ColumnClick(2);
    // Sorting by another column clears the flag of the former one. The new order starts ascending:
    // 0.00, 5.00, 12.30, 192.00, 3050.00.
    EXPECT_EQ(m_doc->Layout(ListGroup::Faktury).columns[0].flag, 0);
    EXPECT_EQ(ListIds(*view), (std::vector<long>{4, 5, 2, 1, 3}));
}

TEST_F(InvoiceList, FoundSetAddThenFilterThenExclude)
{
    auto view = Build(ViewKind::Fakturacia);
    // Row 0 is deselected first, so that the selection holds just the two rows named below
    // whatever was selected when the list opened.
    view->SetItemState(0, 0, LVIS_SELECTED);
    view->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED); // invoice 1
    view->SetItemState(3, LVIS_SELECTED, LVIS_SELECTED); // invoice 5
    view->OnAddToFound();
    EXPECT_EQ(m_doc->ListFilter(ViewKind::Fakturacia).search, QStringLiteral(" (Faktura.ID IN (1, 5)) "));
    EXPECT_EQ(ListIds(*view), (std::vector<long>{4, 1, 2, 5, 3})) << "adding does not requery";
    // Switching the search on runs the query again, now with the stored condition.
    view->ToggleFilter();
    EXPECT_EQ(ListIds(*view), (std::vector<long>{1, 5}));
    // Row numbers have changed with the filter: row 0 is now invoice 1 and row 1 invoice 5.
    view->SetItemState(1, 0, LVIS_SELECTED);
    view->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    // Unlike adding, excluding shows at once while the search is on. The former condition is put
    // in brackets before the new one is joined with AND, so a search made of ORed parts would keep
    // its meaning.
    view->OnExcludeFromFound();
    EXPECT_EQ(ListIds(*view), (std::vector<long>{5}));
    EXPECT_EQ(m_doc->ListFilter(ViewKind::Fakturacia).search,
              QStringLiteral("( (Faktura.ID IN (1, 5)) ) AND  (Faktura.ID <> 1) "));
}

TEST_F(InvoiceList, ExportWritesTheListsAmountsUnderItsCaptions)
{
    // The second value sets the place in the sheet, not the index: field 7 goes third and field 6
    // fourth. Fields without an entry here do not appear in the export.
    m_doc->Layout(ListGroup::Faktury).exportColumns[0] = {QStringLiteral("Číslo faktúry"), 1, 0, 1};
    m_doc->Layout(ListGroup::Faktury).exportColumns[2] = {QStringLiteral("K úhrade[Sk]"), 2, 0, 0};
    m_doc->Layout(ListGroup::Faktury).exportColumns[7] = {QStringLiteral("Uhradené[Sk]"), 3, 0, 0};
    m_doc->Layout(ListGroup::Faktury).exportColumns[6] = {QStringLiteral("Číslo spisu"), 4, 0, 0};
    auto view = Build(ViewKind::Fakturacia);
    view->Export();
    // The amounts go as numbers ("#"), the numbers of invoices and case files as texts.
    const QStringList expected{
        "title Faktúry",
        "head Číslo faktúry",
        "head K úhrade[Sk]",
        "head Uhradené[Sk]",
        "head Číslo spisu",
        "5 '5/0",
        "5# 0.00",
        "5# 0.00",
        "5 'S7/2005",
        "6 'F1/2005",
        "6# 192.00",
        "6# 60.00",
        "6 'S7/2005",
        "7 'F2/2005",
        "7# 12.30",
        "7# 0.00",
        "7 'S7/2005",
        "8 'F10/2005",
        "8# 5.00",
        "8# 0.00",
        "8 '0/0",
        "9 'Z1/2006",
        "9# 3050.00",
        "9# 1000.00",
        "9 '0/0",
    };
    // Data starts in row 5 in the list's order. Invoice numbers are built differently from the
    // list's cell: counter, slash and year, so document 4 is "5/0" here and "T-5" on screen.
    EXPECT_EQ(view->cells, expected);
}

// The workbook the user gets: the amounts are numbers shown with two decimals
// that add up to the band's figures; the invoice and case numbers are the
// texts the list hands over, without their apostrophe; the issue dates are
// date cells shown as the list shows them.
TEST_F(InvoiceList, TheWorkbooksAmountsAddUpToTheBandAndItsNumbersStayTexts)
{
    auto& table = m_doc->Layout(ListGroup::Faktury).exportColumns;
    table[0] = {QStringLiteral("Číslo faktúry"), 1, 0, 1};
    table[2] = {QStringLiteral("K úhrade[Sk]"), 2, 0, 0};
    table[7] = {QStringLiteral("Uhradené[Sk]"), 3, 0, 0};
    table[6] = {QStringLiteral("Číslo spisu"), 4, 0, 0};
    // Position 5 puts the issue date into column E, which the date check below reads.
    table[3] = {QStringLiteral("Dátum vystavenia"), 5, 0, 0};
    auto view = Build(ViewKind::Fakturacia);
    // Must be set before the export starts, as StartExport() looks at it to choose the sheet.
    view->intoWorkbook = true;
    const auto sheet = ExportedWorkbook(*view);
    ASSERT_TRUE(sheet.valid);

    // Type "s" is a cell that refers to the workbook's shared texts. A number such as "5/0"
    // written without it could be taken for a date or a fraction.
    const auto texts = [&sheet](const char* column) {
        QStringList out;
        for (const auto& cell : ExportedColumn(sheet, QString::fromLatin1(column))) {
            EXPECT_EQ(cell.type, QStringLiteral("s")) << column << " " << cell.text.toStdString();
            out << cell.text;
        }
        return out;
    };
    EXPECT_EQ(texts("A"), QStringList({"5/0", "F1/2005", "F2/2005", "F10/2005", "Z1/2006"}));
    EXPECT_EQ(texts("D"), QStringList({"S7/2005", "S7/2005", "S7/2005", "0/0", "0/0"}));
    QStringList days;
    for (const auto& cell : ExportedColumn(sheet, QStringLiteral("E"))) {
        // A date cell has no type: it holds a plain day count, and only the format makes it a
        // date.
        EXPECT_EQ(cell.type, QString()) << cell.text.toStdString();
        EXPECT_EQ(cell.format, QStringLiteral("dd.mm.yyyy"));
        // 38412 days after 30 December 1899 is 01.03.2005. A count with a time of day would not
        // convert to a whole number and would fail the comparison.
        days << QDate(1899, 12, 30).addDays(cell.text.toLongLong()).toString(QStringLiteral("dd.MM.yyyy"));
    }
    EXPECT_EQ(days, QStringList({"01.06.2005", "01.03.2005", "10.04.2005", "01.12.2005", "10.01.2006"}));

    const struct
    {
        const char* column;
        std::vector<double> values;
        // The band's text for the same column, taken from the view that was exported.
        QString band;
    } amounts[] = {
        {"B", {0, 192, 12.3, 5, 3050}, view->StatusTexts()[0]},
        {"C", {0, 60, 0, 0, 1000}, view->StatusTexts()[1]},
    };
    for (const auto& a : amounts) {
        std::vector<double> values;
        double sum = 0;
        for (const auto& cell : ExportedColumn(sheet, QString::fromLatin1(a.column))) {
            EXPECT_EQ(cell.type, QString()) << a.column << ": a number cell, not " << cell.type.toStdString();
            EXPECT_EQ(cell.format, QStringLiteral("0.00")) << a.column;
            EXPECT_FALSE(cell.formula) << a.column;
            values.push_back(cell.text.toDouble());
            sum += values.back();
        }
        // Compared exactly: the cell must hold the rounded 12.3, and 12.26 merely displayed with
        // fewer decimals would fail.
        EXPECT_EQ(values, a.values) << a.column;
        // 0 + 192 + 12.3 + 5 + 3050 becomes "3259.30"; AmountText also evens out the tiny error of
        // adding doubles.
        EXPECT_EQ(AmountText(sum), a.band) << a.column;
    }
}

TEST_F(InvoiceList, ARefusedDeleteStopsAndSendsNoHint)
{
    // SetUp left the registry empty, and this is the test that works through the document's own
    // delete command.
    RegisterBillingLists(CSubsystemRegistry::Instance());
    auto view = Build(ViewKind::Faktury);
    ASSERT_EQ(ListIds(*view), (std::vector<long>{1, 2, 5}));
    // The paid invoice comes first in the selection, so invoice 2, which has no payment, shows
    // whether the delete stops or goes on.
    view->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED); // invoice 1, paid
    view->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED); // invoice 2
    CListHost host(view.get(), *m_doc);
    std::vector<int> hints;
    // The listener writes into a local vector by reference, so it is removed again before the test
    // ends.
    const int cookie = m_doc->AddViewListener([&hints](const CUpdateHint& h) { hints.push_back(h.m_nCode); });
    {
        // The questions come in this order: the number of selected rows, the confirmation, then
        // the refusal with the invoice's number.
        CScriptedMessages messages;
        messages.Expect(QStringLiteral("Počet vybraných položiek: 2"), mb::IDYES)
            .Expect(QStringLiteral("Naozaj vymazať?"), mb::IDYES)
            .Expect(QStringLiteral("Faktúra F12005 má zaznamenané platby."));
        m_doc->OnDelete();
    }
    m_doc->RemoveViewListener(cookie);
    // A hint would tell other views of a change, and here nothing was deleted.
    EXPECT_TRUE(hints.empty());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Faktura WHERE ID IN (1, 2)")).toInt(), 2);
}

} // namespace
