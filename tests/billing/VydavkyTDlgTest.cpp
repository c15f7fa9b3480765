// The expenses tab of the owner dialogs: which expenses an owner lists, the
// four totals, the page's own search inside them, and the row selected after
// a delete.
#include "billing/VydavkyTDlg.h"
#include "billing/BillingRegistration.h"
#include "billing/VydavokDlg.h"
#include "billing/VydavokPage.h"
#include "clients/PartnerDlg.h"
#include "controls/MultiPageTabCtrl.h"
#include "controls/OwnerDrawListCtrl.h"
#include "core/SubsystemRegistry.h"
#include "platform/sys/OleDate.h"
#include "tests/support/DateCases.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/office/OfficeFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// Checks the expenses page that the owner dialogs show as a tab, mostly on its own and at the end
// inside the client's dialog. A test adds expenses by SQL, puts the owner's IDs into the
// document's context and creates the page, which loads its rows and totals from them. Rows added
// later need a new page, so the tests that go through several cases build one for each. Deletes
// run through the page itself, with the answers to its questions scripted beforehand.
class VydavkyTDlg : public COfficeFixture
{
protected:
    // The client and the case files the expenses are filed under.
    QString DataScript() const override
    {
        return QStringLiteral("INSERT INTO Partner (ID, Nazov) VALUES (1, 'Alfa'), (2, 'Beta');"
                              "INSERT INTO Spisy (ID) VALUES (7), (8);");
    }
    void SetUp() override
    {
        COfficeFixture::SetUp();
        OpenDocument();
    }

public:
    // An expense entered on day `day` of March 2024 (the list shows the newest first).
    void Add(int day, double suma, const char* dph, const char* mena, const char* kurz, const char* links,
             const char* nazov = "")
    {
        // The VAT, currency, rate and links are put into the statement as SQL text, so that a test
        // can pass NULL. The links fill two columns at once, client and case file, as in "1, 7" or
        // "1, NULL". Both dates get the same day.
        Exec(QStringLiteral("INSERT INTO Vydavky (Zapisane, Uhradene, Suma, DPH, ID_Mena, Kurz, ID_Partner, "
                            "ID_Projekt, Nazov) VALUES (?, ?, ?, %1, %2, %3, %4, ?)")
                 .arg(QLatin1String(dph), QLatin1String(mena), QLatin1String(kurz), QLatin1String(links)),
             {Day(day), Day(day), suma, QString::fromUtf8(nazov)});
    }
protected:
    // The stored form of a date, in days since 30 December 1899: 1 March 2024 is 45352.
    static double Day(int day) { return COleDate::FromDate(QDate(2024, 3, day)).m_dt; }
    // The page of an owner showing client `partner` and case file `spis`.
    std::unique_ptr<CVydavkyTDlg> Page(int partner, int spis, const QString& search = QString())
    {
        // Zero means that the page has no owner of that kind. Page(1, 0) lists all expenses of
        // client 1 whatever their case file, and Page(0, 0) lists every expense.
        m_doc->m_Context = {partner, 0, spis, 0, 0, 0};
        auto page = std::make_unique<CVydavkyTDlg>(*m_doc);
        // The search has to be set before Create, which already fills the list and the totals.
        page->m_strSearch = search;
        page->Create(&m_host);
        return page;
    }
    static QStringList Totals(const CVydavkyTDlg& page)
    {
        QStringList texts;
        for (const QLabel* label : page.m_totals)
            texts << label->text();
        return texts;
    }
    static QStringList Column(CVydavkyTDlg& page, int column)
    {
        QStringList texts;
        for (int row = 0; row < page.List()->GetItemCount(); ++row)
            texts << page.List()->GetItemText(row, column);
        return texts;
    }
    // Parent of the pages. As a member of the fixture it outlives the pages that the tests hold as
    // locals.
    QWidget m_host;
};

// Both links must match, client 1 and case file 7, so the expenses of 2 and 4 March, which match
// only one of them, stay out.
TEST_F(VydavkyTDlg, AnOwnerListsTheExpensesLinkedToAllItsRecordsNewestFirst)
{
    Add(1, 10, "NULL", "NULL", "1", "1, 7", "Kolok\r\nna súd");
    Add(3, 20, "NULL", "NULL", "1", "1, 7", "Cestovné");
    Add(2, 30, "NULL", "NULL", "1", "1, 8");    // another case file of the client
    Add(4, 40, "NULL", "NULL", "1", "NULL, 7"); // the case file without the client
    Add(5, 10, "NULL", "4", "NULL", "1, 7");    // a foreign currency without a rate
    auto page = Page(1, 7);
    EXPECT_EQ(Column(*page, 0), QStringList({"05.03.2024", "03.03.2024", "01.03.2024"}));
    EXPECT_EQ(Column(*page, 1), QStringList({"", "Cestovné", "Kolok na súd"}));
    // The foreign expense without a rate keeps its row but shows no amount, since it can't be
    // converted.
    EXPECT_EQ(Column(*page, 2), QStringList({"", "20.00", "10.00"}));
    EXPECT_EQ(page->List()->GetNextItem(-1, LVNI_SELECTED), 0);
    EXPECT_FALSE(page->IsEmpty());
    // No owner at all: every expense.
    EXPECT_EQ(Page(0, 0)->List()->GetItemCount(), 5);
}

// The paid day pads a short year with blanks; a stored day outside the range
// is read as no day at all and not shown here.
TEST_F(VydavkyTDlg, ThePaidDayPadsAShortYearWithBlanks)
{
    Add(1, 10, "NULL", "NULL", "1", "1, 7");
    for (const StoredDateCase& c : StoredDateCases()) {
        SCOPED_TRACE(c.name);
        if (!c.stored.isNull() && !IsValidOleDate(c.stored.toDouble()))
            continue;
        // No WHERE is needed, as the table holds a single expense. Only the paid day changes,
        // which proves that the first column shows that day and not the day of entry.
        Exec(QStringLiteral("UPDATE Vydavky SET Uhradene = ?"), {c.stored});
        EXPECT_EQ(Column(*Page(1, 7), 0), QStringList{QString::fromUtf8(c.date)});
    }
}

TEST_F(VydavkyTDlg, TotalsAreInTheHomeCurrencyAndForeignExpensesEnterOnlyTheLastOne)
{
    struct Case
    {
        const char* what;
        std::function<void(VydavkyTDlg&)> add;
        QString search;
        QStringList totals;
    };
    // The cases build on each other, since the rows stay in the table, so their order matters. The
    // foreign 10 at 30 raises only the last total, from 150 to 450; the home 10 without VAT then
    // raises net, gross and last total by 10 each. The 1000 belongs to client 2 and changes
    // nothing, although its case file is the same.
    const Case cases[] = {
        {"two at 20 %",
         [](VydavkyTDlg& t) {
             t.Add(1, 100, "20", "NULL", "1", "1, 7");
             t.Add(2, 50, "20", "0", "1", "1, 7");
         },
         {},
         {"150.00", "30.00", "180.00", "150.00"}},
        {"and a foreign 10 at 30",
         [](VydavkyTDlg& t) { t.Add(3, 10, "NULL", "4", "30", "1, 7"); },
         {},
         {"150.00", "30.00", "180.00", "450.00"}},
        {"and a home 10 without VAT",
         [](VydavkyTDlg& t) { t.Add(4, 10, "NULL", "NULL", "1", "1, 7"); },
         {},
         {"160.00", "30.00", "190.00", "460.00"}},
        {"and another owner's expense",
         [](VydavkyTDlg& t) { t.Add(5, 1000, "20", "NULL", "1", "2, 7"); },
         {},
         {"160.00", "30.00", "190.00", "460.00"}},
        {"a search that adds to the found rows stays inside the owner and the currency",
         [](VydavkyTDlg&) {},
         QStringLiteral("(Vydavky.Suma = 100) OR (Vydavky.Suma = 10) OR (Vydavky.Suma = 1000)"),
         {"110.00", "20.00", "130.00", "410.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.add(*this);
        EXPECT_EQ(Totals(*Page(1, 7, c.search)), c.totals);
    }
}

TEST_F(VydavkyTDlg, ADeleteSelectsTheRowAboveOrTheNewFirstRow)
{
    struct Case
    {
        const char* what;
        int row;
        QStringList left;
        int selected;
    };
    // With the newest first, row 0 is 3 March and row 2 is 1 March. After a delete the selection
    // goes to the row one higher, but never above 0: row 2 gives 1, row 1 gives 0, and row 0 stays
    // 0.
    const Case cases[] = {
        {"the first row", 0, {"02.03.2024", "01.03.2024"}, 0},
        {"a middle row", 1, {"03.03.2024", "01.03.2024"}, 0},
        {"the last row", 2, {"03.03.2024", "02.03.2024"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts again from the same three expenses, as the one before has deleted a
        // row.
        Exec(QStringLiteral("DELETE FROM Vydavky"));
        for (int day : {1, 2, 3})
            Add(day, day, "NULL", "NULL", "1", "1, NULL");
        auto page = Page(1, 0);
        page->SelectRow(c.row);
        CScriptedMessages messages;
        messages.Expect(QStringLiteral("Určite zrušiť položku?"), mb::IDYES);
        page->OnDelete();
        EXPECT_EQ(Column(*page, 0), c.left);
        EXPECT_EQ(page->SelectedRow(), c.selected);
    }
}

TEST_F(VydavkyTDlg, NoDeletesAnsweredNoOrWithoutTheRight)
{
    Add(1, 10, "NULL", "NULL", "1", "1, NULL");
    auto page = Page(1, 0);
    {
        CScriptedMessages messages;
        messages.Expect(QStringLiteral("Určite zrušiť položku?"), mb::IDNO);
        page->OnDelete();
    }
    RightsWords rights = AdministratorRights();
    // The rights are replaced while the page is open, so they have to be looked up at the delete
    // itself. Without the right to delete no question is scripted, and the expense stays.
    rights[RightsArea::Vydavky] = AccessRight::View | AccessRight::Edit;
    m_doc->m_Rights = rights;
    {
        CScriptedMessages messages;
        page->OnDelete();
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Count(*) FROM Vydavky")).toInt(), 1);
}

// A data file whose Vydavky refuses every delete.
class VydavkyTDlgRefused : public VydavkyTDlg
{
protected:
    QString DataScript() const override
    {
        // The trigger comes after the base rows and concerns deletes only, so Add still works.
        return VydavkyTDlg::DataScript() +
               QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON Vydavky BEGIN SELECT RAISE(ABORT, "
                              "'zamknuté'); END;");
    }
};

TEST_F(VydavkyTDlgRefused, AFailedDeleteSaysWhyAndLeavesTheList)
{
    Add(1, 10, "NULL", "NULL", "1", "1, NULL");
    Add(2, 20, "NULL", "NULL", "1", "1, NULL");
    auto page = Page(1, 0);
    page->SelectRow(1);
    CScriptedMessages messages;
    messages.Expect(QStringLiteral("Určite zrušiť položku?"), mb::IDYES).Expect(QStringLiteral("zamknuté"));
    page->OnDelete();
    EXPECT_TRUE(messages.Shown().back().text.startsWith(QStringLiteral("Popis: Problém pri mazaní výdavku")));
    EXPECT_EQ(page->List()->GetItemCount(), 2);
    // The selection stays on row 1. A delete that succeeded would have moved it to row 0.
    EXPECT_EQ(page->SelectedRow(), 1);
}

TEST_F(VydavkyTDlg, TheClientDialogsTabListsTheClientsExpensesAndANewOneIsTheClients)
{
    // Registers the billing parts before the client's dialog is opened, as the dialog has to offer
    // the expenses page among its tabs.
    RegisterBilling(CSubsystemRegistry::Instance());
    Add(1, 10, "NULL", "NULL", "1", "1, NULL");
    Add(2, 20, "NULL", "NULL", "1", "2, NULL");
    constexpr int kTab = 6;
    CScriptedMessages messages;
    CModalScript script;
    // The steps nest: OnPageNew in the first one opens the expense dialog, which the second one
    // fills in and accepts before the first goes on.
    script
        .Then<CPartnerDlg>([&](CPartnerDlg& d) {
            d.Tabs()->setCurrentIndex(kTab);
            auto* page = qobject_cast<CVydavkyTDlg*>(d.PageWidget(kTab));
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(Column(*page, 2), QStringList({"10.00"}));
            d.OnPageNew();
            EXPECT_EQ(Column(*page, 2), QStringList({"5.00", "10.00"}));
            // The client's dialog is cancelled, yet the new expense remains, as the query after it
            // shows. It was saved by its own dialog.
            d.reject();
        })
        .Then<CVydavokDlg>([](CVydavokDlg& d) {
            QTest::keyClicks(d.m_pPage->m_editSuma, QStringLiteral("5"));
            d.accept();
        });
    CPartnerDlg(*m_doc).RunById(1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ID_Partner FROM Vydavky WHERE Suma = 5")).toInt(), 1);
}

} // namespace
