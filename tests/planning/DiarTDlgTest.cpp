// The planning tab of the owner dialogs: which items an owner lists in a
// period, the count and totals, the sort by header, the delete with its
// descendants and expenses, and the rights the page checks itself.
#include "planning/DiarTDlg.h"
#include "clients/PartnerDlg.h"
#include "codelists/ComboBoxTx.h"
#include "codelists/YearMonthFilter.h"
#include "controls/MultiPageTabCtrl.h"
#include "controls/OwnerDrawListCtrl.h"
#include "core/SubsystemRegistry.h"
#include "planning/PlanningRegistration.h"
#include "platform/db/Command.h"
#include "platform/sys/OleDate.h"
#include "tests/support/DateCases.h"
#include "tests/support/LookCheck.h"
#include "tests/support/LookTests.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/Shots.h"
#include "tests/support/office/OfficeFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>

namespace {

// Gives the day number in which Diar keeps its dates: whole days, with the time as a fraction, so
// noon adds 0.5. Without an hour it is midnight, the first instant of the day, which the period
// bounds are tested with.
double Ole(int y, int m, int d, int h = 0, int min = 0)
{
    return OleFromDateTime(QDateTime(QDate(y, m, d), QTime(h, min)));
}

// Opens an office holding a small, fixed set of planning items and builds the page under test for
// a chosen owner and period. The tests' expected counts, totals and name orders follow from the
// items added in SetUp, so a change there touches most of them.
class DiarTDlg : public COfficeFixture
{
protected:
    void SetUp() override
    {
        COfficeFixture::SetUp();
        // The registry is one instance shared by the whole process, so registrations from another
        // test could still be in it. The test that needs planning registers it itself.
        CSubsystemRegistry::Instance().Clear();
        OpenDocument();
        Exec(QString::fromUtf8("INSERT INTO Uzivatel (ID, Priezvisko, Meno) VALUES (2, 'Kováč', 'Ján'), "
                               "(3, 'Adam', 'Eva')"));
        m_doc->m_session.ExecuteScript(
            QStringLiteral("INSERT INTO Partner (ID, Nazov) VALUES (1, 'Alfa'), (2, 'Beta');"
                           "INSERT INTO Kontakt (ID, ID_Partner) VALUES (5, 2); INSERT INTO Spisy (ID) VALUES (7), (8);"
                           "INSERT INTO Posta (ID) VALUES (9);"));
        // Client 1: three items in March 2024 (names b, c, a), one on 1 April,
        // two in December 2023 and one on 1 January 2024. Item 6 belongs to
        // client 2 with a contact, a case file and a communication item.
        Add(1, 1, "b", Ole(2024, 3, 5, 9), Ole(2024, 3, 5, 10, 30), "100", "2");
        // Lasts 25 hours, past a full day; with the 1:30 of item 1 that makes the 26:30 expected
        // below. The fees add up likewise: 100 + 50.5 = 150.50.
        Add(2, 1, "c", Ole(2024, 3, 20, 8), Ole(2024, 3, 21, 9), "50.5", "3");
        // At 23:00 on the last day, it would be lost if the month ended at midnight of the 31st.
        // It also has no end, fee or author, so the NULLs are covered.
        Add(3, 1, "a", Ole(2024, 3, 31, 23), 0, "NULL", "NULL");
        Add(4, 1, "d", Ole(2024, 4, 1), 0, "NULL", "NULL");
        Add(7, 1, "e", Ole(2023, 12, 1), 0, "NULL", "NULL");
        // One minute before the new year, while item 9 starts exactly on it: December must take
        // the first and leave the second, although its upper bound lies in another year.
        Add(8, 1, "f", Ole(2023, 12, 31, 23, 59), 0, "NULL", "NULL");
        Add(9, 1, "g", Ole(2024, 1, 1), 0, "NULL", "NULL");
        Add(6, 2, "h", Ole(2024, 3, 10), 0, "NULL", "NULL");
        // Add does not set these three links, so they follow here, pointing to the contact, case
        // file and communication item inserted above.
        Exec(QStringLiteral("UPDATE Diar SET ID_Kontakt = 5, ID_Projekt = 7, ID_Posta = 9 WHERE ID = 6"));
    }
    void TearDown() override
    {
        CSubsystemRegistry::Instance().Clear();
        COfficeFixture::TearDown();
    }

    // An end of 0 is stored as NULL. Fee and author are pieces of SQL put into the statement as
    // they are, which lets a caller pass "NULL"; the other values are bound.
    void Add(long id, long partner, const char* name, double start, double end, const char* fee,
             const char* author)
    {
        // Ten decimals of a day are about 9 microseconds, so writing the end as text does not
        // shift its minute.
        Exec(QStringLiteral(
                 "INSERT INTO Diar (ID, ID_UdalostTyp, ID_Partner, Nazov, Zaciatok, Koniec, Odmena, "
                 "ID_Autor) VALUES (?, 2, ?, ?, ?, %1, %2, %3)")
                 .arg(end == 0 ? QStringLiteral("NULL") : QString::number(end, 'f', 10), QLatin1String(fee),
                      QLatin1String(author)),
             {QVariant::fromValue<qlonglong>(id), QVariant::fromValue<qlonglong>(partner),
              QString::fromLatin1(name), start});
    }

    // The page of an owner with these IDs {partner, kontakt, spis, posta}, showing a period.
    std::unique_ptr<CDiarTDlg> Page(std::array<long, 4> owner, int year = 2024, int month = 3)
    {
        // The owner reaches the page through the document's context, so it is set before the page
        // is made. The fourth and fifth places stay 0; posta is the sixth.
        m_doc->m_Context = {static_cast<int>(owner[0]), static_cast<int>(owner[1]),
                            static_cast<int>(owner[2]), 0, 0, static_cast<int>(owner[3])};
        auto page = std::make_unique<CDiarTDlg>(*m_doc);
        page->Create(&m_host);
        // Setting the period comes before Reload, which then lists by it.
        page->Filter()->SetPeriod(year, month);
        page->Reload();
        return page;
    }
    // The items listed, by the name column.
    static QString Names(CDiarTDlg& page)
    {
        // Names in the fixture are single letters, so joining them shows both the rows and their
        // order: "acb" is a, c, b from the top.
        QString names;
        for (int row = 0; row < page.List()->GetItemCount(); ++row)
            names += page.List()->GetItemText(row, 2);
        return names;
    }
    QString Ids(const QString& sql)
    {
        QStringList ids;
        for (const QVariant& v : Column(sql))
            ids << v.toString();
        return ids.join(QLatin1Char(','));
    }
    // Reads the first column of each row the statement returns, in the statement's order; no rows
    // give an empty list.
    QList<QVariant> Column(const QString& sql)
    {
        QList<QVariant> values;
        CCommand cmd(Session());
        cmd.Prepare(sql);
        while (cmd.Step())
            values << cmd.Value(0);
        return values;
    }
    // Parent widget for the pages. As a fixture member it outlives the pages a test holds in its
    // local pointers.
    QWidget m_host;
};

TEST_F(DiarTDlg, AnOwnerListsItsItemsOfThePeriodWithCountAndTotals)
{
    struct Case
    {
        const char* name;
        // In the order Page takes: partner, kontakt, spis, posta, with 0 for one that does not
        // apply.
        std::array<long, 4> owner;
        int year, month;
        const char* names; // newest first
        // Items listed in the period, then the owner's items in any period: client 1 in March 2024
        // has 3 of 7.
        const char* count;
        // Hours and minutes, then the sum of the fees. The hours run on past 24.
        const char* totals;
    };
    // Several owner IDs narrow the list together. Item 6 has client 2 and case file 7, so {2, 0,
    // 7, 0} finds it, while {1, 0, 7, 0} finds nothing and its second count is 0 as well.
    const Case cases[] = {
        {"a month: the end of the 31st in, 1 April out; over 24 hours",
         {1, 0, 0, 0},
         2024,
         3,
         "acb",
         "3/7",
         "26:30/150.50"},
        {"December runs up to 1 January", {1, 0, 0, 0}, 2023, 12, "fe", "2/7", "0:00/0.00"},
        {"a year alone", {1, 0, 0, 0}, 2024, 0, "dacbg", "5/7", "26:30/150.50"},
        {"no year: every year, a month ignored", {1, 0, 0, 0}, 0, 3, "dacbgfe", "7/7", "26:30/150.50"},
        {"a contact", {0, 5, 0, 0}, 2024, 3, "h", "1/1", "0:00/0.00"},
        {"a case file", {0, 0, 7, 0}, 2024, 3, "h", "1/1", "0:00/0.00"},
        {"a communication item", {0, 0, 0, 9}, 2024, 3, "h", "1/1", "0:00/0.00"},
        {"client and case file together", {2, 0, 7, 0}, 2024, 3, "h", "1/1", "0:00/0.00"},
        {"an owner without items: empty sums are 0", {1, 0, 7, 0}, 2024, 3, "", "0/0", "0:00/0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = Page(c.owner, c.year, c.month);
        EXPECT_EQ(Names(*page), QString::fromLatin1(c.names));
        EXPECT_EQ(page->CountLabel()->text(), QString::fromLatin1(c.count));
        EXPECT_EQ(page->TotalsLabel()->text(), QString::fromLatin1(c.totals));
        // An expected text starting with the terminating zero is empty, so IsEmpty must be true
        // for just the case that lists nothing.
        EXPECT_EQ(page->IsEmpty(), c.names[0] == 0);
    }
    auto page = Page({1, 0, 0, 0});
    // With the order "acb", row 2 is item b and row 0 is item a, whose missing end shows as an
    // empty text.
    EXPECT_EQ(page->List()->GetItemText(2, 0), QStringLiteral("05.03.2024 09:00"));
    EXPECT_EQ(page->List()->GetItemText(2, 1), QStringLiteral("05.03.2024 10:30"));
    EXPECT_EQ(page->List()->GetItemText(0, 1), QString());
    EXPECT_EQ(page->List()->GetItemText(2, 3), QStringLiteral("100.00"));
    EXPECT_EQ(page->List()->GetItemText(2, 4), QString::fromUtf8("Kováč Ján"));
}

TEST_F(DiarTDlg, AnActStoredEndingBeforeItStartsCountsNoTime)
{
    // Case file 8: an hour and a half, and an act stored from 14:00 to 13:00.
    Add(10, 2, "x", Ole(2024, 3, 11, 9), Ole(2024, 3, 11, 10, 30), "NULL", "2");
    // Added as a negative hour, this would bring the total down to 0:30; it must count as nothing
    // and leave 1:30.
    Add(11, 2, "y", Ole(2024, 3, 11, 14), Ole(2024, 3, 11, 13), "NULL", "2");
    Exec(QStringLiteral("UPDATE Diar SET ID_Projekt = 8 WHERE ID IN (10, 11)"));
    EXPECT_EQ(Page({0, 0, 8, 0})->TotalsLabel()->text(), QStringLiteral("1:30/0.00"));
    // Item 1 joins the case file with its 1:30 and its fee of 100, so the total becomes
    // 3:00/100.00 while the reversed act still counts nothing.
    Exec(QStringLiteral("UPDATE Diar SET ID_Projekt = 8 WHERE ID = 1"));
    EXPECT_EQ(Page({0, 0, 8, 0})->TotalsLabel()->text(), QStringLiteral("3:00/100.00"));
}

// A start is never NULL; a day number outside the range writes nothing.
TEST_F(DiarTDlg, TheStartAndTheEndPadAShortYearWithBlanks)
{
    for (const StoredDateCase& c : StoredDateCases()) {
        SCOPED_TRACE(c.name);
        // The same value is bound twice. When it is NULL the end becomes NULL, but COALESCE leaves
        // the start as it was.
        Exec(QStringLiteral("UPDATE Diar SET Koniec = ?, Zaciatok = COALESCE(?, Zaciatok) WHERE ID = 1"),
             {c.stored, c.stored});
        // Year 0 lists items of any date, so the item is found wherever the stored day number
        // falls.
        auto page = Page({1, 0, 0, 0}, 0, 0);
        int row = 0;
        // The row depends on the start just written, so the item is looked up by its name.
        while (row < page->List()->GetItemCount() && page->List()->GetItemText(row, 2) != QStringLiteral("b"))
            ++row;
        ASSERT_LT(row, page->List()->GetItemCount());
        EXPECT_EQ(page->List()->GetItemText(row, 1), QString::fromUtf8(c.blankYearTime));
        // For a NULL the start kept its old value, so there is no blank text to expect in that
        // column.
        if (!c.stored.isNull()) {
            EXPECT_EQ(page->List()->GetItemText(row, 0), QString::fromUtf8(c.blankYearTime));
        }
    }
}

TEST_F(DiarTDlg, TheEmptyYearClearsTheMonthAndAnEmptyTableHasNoYears)
{
    auto page = Page({1, 0, 0, 0});
    CComboBoxTx* years = page->Filter()->YearBox();
    // 2023 and 2024 after the empty item: the years of the whole table.
    ASSERT_EQ(years->count(), 3);
    EXPECT_EQ(years->itemText(1), QStringLiteral("2023"));
    EXPECT_EQ(years->currentText(), QStringLiteral("2024"));
    years->setCurrentIndex(0);
    // Qt sends activated for a choice by the user, not for setCurrentIndex, so the test emits it
    // to make the filter react.
    emit years->activated(0);
    EXPECT_EQ(page->Filter()->Month(), 0);
    EXPECT_EQ(page->Filter()->MonthBox()->currentIndex(), 0);
    EXPECT_EQ(page->CountLabel()->text(), QStringLiteral("7/7"));
    // A month chosen without a year stays unapplied.
    page->Filter()->MonthBox()->setCurrentIndex(3);
    emit page->Filter()->MonthBox()->activated(3);
    EXPECT_EQ(page->Filter()->Month(), 0);
    EXPECT_EQ(page->CountLabel()->text(), QStringLiteral("7/7"));

    // The years offered come from the whole table, so emptying it leaves just the empty item in
    // the box.
    Exec(QStringLiteral("DELETE FROM Diar"));
    auto empty = Page({1, 0, 0, 0});
    EXPECT_EQ(empty->Filter()->YearBox()->count(), 1);
    EXPECT_EQ(empty->TotalsLabel()->text(), QStringLiteral("0:00/0.00"));
}

TEST_F(DiarTDlg, EachHeaderSortsByItsOwnColumn)
{
    auto page = Page({1, 0, 0, 0});
    // Items b (fee 100, Kováč, ends 5.3.), c (50.50, Adam, ends 21.3.), a (no fee, author, end).
    struct Click
    {
        int column;
        const char* names;
    };
    // The clicks act on one page in turn, so each order depends on the click before. The list
    // opens with the latest start first, hence the first click on column 0 reverses it to b, c, a;
    // the second click on column 3 turns "acb" into "bca".
    const Click clicks[] = {
        {0, "bca"},             // the start again: ascending
        {1, "cba"},             // the end, latest first, no end last
        {2, "abc"},             // the name from A
        {3, "acb"},             // the fee, lowest first, none first
        {3, "bca"}, {4, "bca"}, // the author's surname from Z
    };
    for (const Click& c : clicks) {
        SCOPED_TRACE(c.column);
        page->OnHeaderClick(c.column);
        EXPECT_EQ(Names(*page), QString::fromLatin1(c.names));
        // Sorting reorders the rows but must keep the period and the owner's count.
        EXPECT_EQ(page->CountLabel()->text(), QStringLiteral("3/7"));
    }
}

TEST_F(DiarTDlg, WithoutRightsThePageShowsStarsAndChangesNothing)
{
    RightsWords rights = AdministratorRights();
    // Two areas lose their rights while the others stay the administrator's. The words are stored
    // before the page is made, so it loads under them.
    rights[RightsArea::ProjPolozka] = 0;
    rights[RightsArea::Diar] = 0;
    m_doc->m_Rights = rights;
    auto page = Page({1, 0, 0, 0});
    EXPECT_EQ(page->List()->GetItemText(2, 3), QStringLiteral("******"));
    // The money is hidden, but the time total stays readable.
    EXPECT_EQ(page->TotalsLabel()->text(), QStringLiteral("26:30/*****"));
    // No dialog and no box may come up: the scripts fail on any.
    CScriptedMessages messages;
    CModalScript script;
    page->OnNew();
    page->OnChange();
    page->OnDelete();
    // The eight items are those SetUp added: seven of client 1 and one of client 2.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Count(*) FROM Diar")).toInt(), 8);
}

TEST_F(DiarTDlg, DeleteTakesTheItemAndItsDescendantsAndKeepsTheirExpensesOrNothing)
{
    // Item b (1) has a child 11 and a grandchild 12 outside the list; every one has an expense.
    Exec(QStringLiteral(
        "INSERT INTO Diar (ID, ID_Rodic, Zaciatok, Nazov) VALUES (11, 1, 1, 'x'), (12, 11, 1, 'y')"));
    // Expense 4 belongs to item 2, which is not deleted; its link must survive both cases.
    Exec(QStringLiteral(
        "INSERT INTO Vydavky (ID, ID_Diar, Suma) VALUES (1, 1, 5), (2, 11, 5), (3, 12, 5), (4, 2, 5)"));
    struct Case
    {
        const char* name;
        // Null when nothing is to block the delete; box is then null too, as no error is expected.
        const char* trigger;
        const char* box;
        const char* diar;
        const char* expenses; // ID:ID_Diar
    };
    // The order matters: the first case must leave the data untouched, because the second deletes
    // the same tree. The trigger stops item 12 alone, so whatever was already done to 1, 11 and
    // the expenses has to be undone.
    const Case cases[] = {
        {"a failing grandchild keeps everything",
         "CREATE TRIGGER Keep BEFORE DELETE ON Diar WHEN OLD.ID = 12 "
         "BEGIN SELECT RAISE(ABORT, 'kept'); END;",
         "Problém pri mazaní záznamu v tabuľke \"Diar\".", "1,2,3,4,6,7,8,9,11,12", "1:1,2:11,3:12,4:2"},
        {"the tree goes; every one's expense stays without the link", nullptr, nullptr, "2,3,4,6,7,8,9",
         "1:0,2:0,3:0,4:2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.trigger)
            Session().ExecuteScript(QString::fromLatin1(c.trigger));
        auto page = Page({1, 0, 0, 0});
        // The list shows "acb", so row 2 is the item that has the descendants.
        page->SelectRow(2); // b
        {
            CScriptedMessages messages;
            // The question names one item although three rows will go: it counts the rows
            // selected, not their descendants.
            messages.Expect(QString::fromUtf8("Chcete naozaj vymazať zvolených 1 položiek"), mb::IDYES);
            if (c.box)
                messages.Expect(QString::fromUtf8(c.box));
            page->OnDelete();
        }
        // Removed before the next case, which must be able to delete item 12. IF EXISTS covers the
        // round that made no trigger.
        Exec(QStringLiteral("DROP TRIGGER IF EXISTS Keep"));
        EXPECT_EQ(Ids(QStringLiteral("SELECT ID FROM Diar ORDER BY ID")), QString::fromLatin1(c.diar));
        // Joining with NULL gives NULL in SQL, so the expected "1:0" also shows that a cut link is
        // stored as 0.
        EXPECT_EQ(Ids(QStringLiteral("SELECT ID || ':' || ID_Diar FROM Vydavky ORDER BY ID")),
                  QString::fromLatin1(c.expenses));
        // The page must have refreshed itself after the delete, since the test does not call
        // Reload here.
        EXPECT_EQ(Names(*page), c.trigger ? QStringLiteral("acb") : QStringLiteral("ac"));
    }
}

LOOK_TEST_F(DiarTDlg, TheOwnerDialogsHostThePageOnTheirPlanningTab)
{
    // SetUp left the registry empty, so the page has to be registered before RecordPage can find
    // it.
    RegisterPlanning(CSubsystemRegistry::Instance());
    // Owner number and the m_bCaseOwner its page must get; of these four, 284 alone expects true.
    const std::pair<unsigned, bool> owners[] = {{157, false}, {149, false}, {284, true}, {267, false}};
    for (const auto& [owner, caseOwner] : owners) {
        // The second argument is 4 for three of the owners and 4 - 3 = 1 for owner 267.
        const auto* fn = CSubsystemRegistry::Instance().RecordPage(owner, 4 - 3 * (owner == 267));
        ASSERT_NE(fn, nullptr) << owner;
        // The page gets m_host as its parent, yet the pointer deletes it at the end of each round.
        std::unique_ptr<QWidget> widget((*fn)(*m_doc, &m_host));
        auto* page = qobject_cast<CDiarTDlg*>(widget.get());
        ASSERT_NE(page, nullptr) << owner;
        EXPECT_EQ(page->m_bCaseOwner, caseOwner) << owner;
    }
    constexpr int kTab = 4;
    CModalScript script;
    // Only queued here; the steps run once RunById below has opened the dialog.
    script.Then<CPartnerDlg>([&](CPartnerDlg& d) {
        d.Tabs()->setCurrentIndex(kTab);
        auto* page = qobject_cast<CDiarTDlg*>(d.PageWidget(kTab));
        ASSERT_NE(page, nullptr);
        page->Filter()->SetPeriod(2024, 3);
        page->Reload();
        EXPECT_EQ(page->CountLabel()->text(), QStringLiteral("3/7"));
        // Twice: the layout settles, then the list sizes its columns to it.
        QApplication::processEvents();
        QApplication::processEvents();
        // An empty list means that no text on the page is cut off. Checked before the events above
        // are processed, the columns might not have their final widths.
        EXPECT_EQ(CutTexts(page), QStringList());
        if (const QString folder = ShotsFolder(); !folder.isEmpty()) {
            d.grab().save(folder + QStringLiteral("/PartnerDlg-Planovanie.png"));
        }
        // Closes the dialog, so that RunById can return.
        d.reject();
    });
    // Partner 1 is the client with seven items, three of them in March 2024, which gives the 3/7
    // checked in the script.
    CPartnerDlg(*m_doc).RunById(1);
}

} // namespace
