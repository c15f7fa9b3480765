/*
 * Exercises the dialog that names a caller from the stored telephone numbers. The fixture seeds
 * one client and one contact person belonging to that client; the tests add Telefon rows, open the
 * dialog with a presented number and read its matches or its list. Matches are read after
 * ShowLookedUp, because the lookup finishes some time after the dialog is shown. Closing is part
 * of what is tested: reject() writes a found call to Posta and Diar, and leaves Posta empty for an
 * unknown number.
 */
#include "callcentre/HovorDlg.h"
#include "core/SubsystemRegistry.h"
#include "tests/support/LookCheck.h"
#include "tests/support/LookTests.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/office/OfficeFixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

class HovorDlg : public COfficeFixture
{
protected:
    // The order matters: the base prepares the database the inserts go to, and AttachDocument
    // comes before the first use of m_doc. The contact person is inserted last because the row
    // needs the client's ID.
    void SetUp() override
    {
        COfficeFixture::SetUp();
        AttachDocument();
        m_doc->m_nUserID = 1;
        Exec("DELETE FROM Posta_druh WHERE Akcia = 2");
        Exec("INSERT INTO Partner (Nazov, Mesto, Ulica) VALUES ('Alfa s.r.o.', 'Trnava', 'Hlavná 1')");
        // Reads back the ID of the row just inserted, which holds as long as a new row gets the
        // highest ID.
        m_partner = Scalar("SELECT MAX(ID) FROM Partner").toLongLong();
        Exec("INSERT INTO Kontakt (ID_Partner, Priezvisko, Meno, Mesto) VALUES (?, 'Nováková', 'Jana', 'Nitra')",
             {qint64(m_partner)});
        m_kontakt = Scalar("SELECT MAX(ID) FROM Kontakt").toLongLong();
    }
    // The pair (owner, subjekt) says whose number it is: 1 goes with a Partner ID, while 2 and 3
    // are both used with a Kontakt ID. An ID alone would be ambiguous, since the two tables number
    // their rows separately.
    void Phone(long owner, int subjekt, const char* cislo)
    {
        Exec("INSERT INTO Telefon (ID_Subjekt, Subjekt, Cislo) VALUES (?, ?, ?)",
             {qint64(owner), subjekt, QString::fromUtf8(cislo)});
    }
    // How many of the client and the contact person, both with `stored`, a
    // call presenting `presented` finds.
    size_t Found(const char* stored, const char* presented)
    {
        // Clears the numbers of the previous pair, so that Found can be called in a loop; the
        // client and the contact person stay.
        Exec("DELETE FROM Telefon");
        Phone(m_partner, 1, stored);
        Phone(m_kontakt, 2, stored);
        CHovorDlg dlg(*m_doc, QString::fromUtf8(presented));
        ShowLookedUp(dlg);
        // Gives 2 when both owners match and 0 when neither does. A 1 would mean that clients and
        // contact persons are compared by different rules, and fails every case here.
        const size_t found = dlg.Matches().size();
        dlg.hide();
        return found;
    }
    // Shown, and looked up: the names are read once the number is on the screen.
    static void ShowLookedUp(CHovorDlg& dlg)
    {
        dlg.show();
        ASSERT_TRUE(QTest::qWaitFor([&dlg] { return dlg.LookupDone(); }));
    }
    // Takes the first column of the top-level items in display order, so comparing the result
    // checks the order as well as the texts.
    QStringList Rows(const CHovorDlg& dlg)
    {
        QStringList rows;
        for (int i = 0; i < dlg.List()->topLevelItemCount(); ++i)
            rows << dlg.List()->topLevelItem(i)->text(0);
        return rows;
    }
    long m_partner = 0, m_kontakt = 0;
};

TEST_F(HovorDlg, MatchesStoredNumbersByTheirDigitsWithTheCountryCodeReadAsZero)
{
    struct Case
    {
        const char* stored;
        const char* presented;
        bool matches;
    };
    // Stored and presented numbers are brought to one form and compared whole. "+421 902 328 664"
    // loses its separators and its +421 becomes 0, giving 0902328664; for another country + and 00
    // are equal, so "+43 1 234 5678" equals 004312345678. A missing leading 0 is not supplied.
    // Without a prefix the length decides: the ten digits 4312345678 are read as +4312345678, but
    // the nine digits 431234567 are not read as +431234567.
    const Case cases[] = {
        {"0123 456 789", "0123456789", true},
        {"0123/456789", "0123456789", true},
        {"02/232 86 64", "022328664", true},
        {"0902 328 664", "0902328664", true},
        {"+421 902 328 664", "0902328664", true},
        {"00421 902 328 664", "0902328664", true},
        {" +421-902-328-664", "0902328664", true},
        {"02/232 86 64", "+42122328664", true},
        {"0902/328 664", "+421902328664", true},
        {"0902 328 664", "00421902328664", true},
        {"+421 902 328 664", "00421902328664", true},
        {"+43 1 234 5678", "004312345678", true},
        {"123456789", "0123456789", false},
        {"01234567890", "0123456789", false},
        {"902 328 664", "0902328664", false},
        {"+420 902 328 664", "0902328664", false},
        {"0902 328 664", "+420902328664", false},
        // Digits alone, not starting with 0, and longer than a home number:
        // a country code and number, as "+420 602 123 456" is kept.
        {"420602123456", "+420602123456", true},
        {"420602123456", "00420602123456", true},
        {"420602123456", "420602123456", true},
        {"420 602 123 456", "+420602123456", true},
        {"+420 602 123 456", "420602123456", true},
        {"00420 602 123 456", "420602123456", true},
        {"4312345678", "+4312345678", true},
        {"42122328664", "02/232 86 64", true},
        {"42190232866", "+42190232866", true},
        {"4219023286640", "09023286640", true},
        {"420602123456", "0602123456", false},
        {"420602123456", "+421602123456", false},
        {"0420602123456", "+420602123456", false},
        {"431234567", "+431234567", false},
        {"431234567", "00431234567", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " / " + c.presented);
        EXPECT_EQ(Found(c.stored, c.presented), c.matches ? 2u : 0u);
    }
}

// The phone edits keep digits alone, so "+421 902 328 664" typed there is
// stored as 421902328664: the country code and a home number's nine digits
// are that number's 0 spelling, stored or presented; another country's code
// stays what it is.
TEST_F(HovorDlg, TheCountryCodeWithoutItsPlusBeforeNineDigitsIsReadAsZero)
{
    // Every stored spelling is paired with every presented one, 6 x 4 = 24 pairs, and each pair
    // must match.
    const char* const sameStored[] = {"0902 328 664",      "0902/328 664", "+421 902 328 664",
                                      "00421 902 328 664", "421902328664", "421 902 328 664"};
    const char* const samePresented[] = {"0902328664", "+421902328664", "00421902328664", "421902328664"};
    struct Pair
    {
        const char* stored;
        const char* presented;
    };
    std::vector<Pair> cases;
    for (const char* stored : sameStored)
        for (const char* presented : samePresented)
            cases.push_back({stored, presented});
    // Marks where the matching pairs end. It has to be taken before the pairs that must stay apart
    // are appended: indexes 0 to 23 expect 2 matches, the 7 after them expect 0.
    const size_t matching = cases.size();
    // Near misses. 4219023286640 has ten digits after 421, so it reads as 09023286640, one digit
    // longer than 0902328664; the last pair differs in its final digit only.
    const Pair apart[] = {
        {"4219023286640", "0902328664"},   {"420902328664", "0902328664"},
        {"420902328664", "+421902328664"}, {"+420 902 328 664", "421902328664"},
        {"0902 328 664", "420902328664"},  {"421902328664", "+420902328664"},
        {"421902328664", "0902328665"},
    };
    cases.insert(cases.end(), std::begin(apart), std::end(apart));
    for (size_t i = 0; i < cases.size(); ++i) {
        const Pair& c = cases[i];
        SCOPED_TRACE(std::string(c.stored) + " / " + c.presented);
        EXPECT_EQ(Found(c.stored, c.presented), i < matching ? 2u : 0u);
    }
}

// The contact person's number is stored first and the client's second, so the client can't head
// the list merely by the order of the Telefon rows.
LOOK_TEST_F(HovorDlg, ListsTheClientFirstAndClosingWritesTheCallForTheChosenRow)
{
    Phone(m_kontakt, 2, "0123 456 789");
    Phone(m_partner, 1, "0123456789");
    struct Case
    {
        const char* how;
        int select; // -1: nothing selected
        long partner, kontakt;
        int privat;
    };
    // With no selection the call goes to the client in the first row, with 0 for the contact
    // person and for Privat. Choosing the contact person still records the client's ID, adds the
    // person's own and sets Privat to -1.
    const Case cases[] = {{"nothing selected: the first row", -1, m_partner, 0, 0},
                          {"the contact person chosen", 1, m_partner, m_kontakt, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Each case starts without calls: the queries below read Posta without a WHERE and count
        // on the single row this case writes.
        Exec("DELETE FROM Posta");
        Exec("DELETE FROM Diar");
        CHovorDlg dlg(*m_doc, "0123456789");
        ShowLookedUp(dlg);
        ASSERT_EQ(Rows(dlg),
                  (QStringList{"Alfa s.r.o., Trnava, Hlavná 1",
                               "Jana Nováková, Partner: Alfa s.r.o., Trnava, Hlavná 1, Privat: , Nitra"}));
        EXPECT_TRUE(CutTexts(&dlg).isEmpty()) << CutTexts(&dlg).join(", ").toStdString();
        if (c.select < 0)
            dlg.List()->clearSelection();
        else
            dlg.List()->setCurrentItem(dlg.List()->topLevelItem(c.select));
        dlg.reject(); // "Zrušiť", Esc and the close box alike
        // Joining the columns checks all four at once. A NULL in one of them makes the whole text
        // NULL, so an unset column fails the comparison too.
        EXPECT_EQ(Scalar("SELECT ID_Partner || '|' || ID_Kontakt || '|' || Privat || '|' || SID FROM Posta")
                      .toString(),
                  QString("%1|%2|%3|0123456789").arg(c.partner).arg(c.kontakt).arg(c.privat));
        // The diary entry must point to the new call; a Diar row with another ID_Posta would not
        // be counted.
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Diar WHERE ID_Posta = (SELECT ID FROM Posta)").toLongLong(),
                  1);
    }
}

TEST_F(HovorDlg, AnUnknownNumberListsNobodyAndWritesNothing)
{
    Phone(m_partner, 1, "");
    CHovorDlg dlg(*m_doc, "");
    dlg.show();
    EXPECT_EQ(dlg.findChild<QLabel*>("1117")->text(), QString("neznámeho čísla"));
    EXPECT_EQ(dlg.List()->topLevelItemCount(), 0);
    // Closing is the step that writes the call elsewhere, even with nothing selected, so the empty
    // Posta is checked only after it.
    dlg.reject();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Posta").toLongLong(), 0);
}

TEST_F(HovorDlg, ShowOpensTheChosenPersonAndStaysOpen)
{
    // Stored with subjekt 3, yet the record must open through the handler registered for 2, while
    // the match itself keeps nSubjekt 3.
    Phone(m_kontakt, 3, "0123456789");
    std::vector<std::pair<int, long>> opened;
    CSubsystemRegistry::Instance().RegisterOpenRecord(
        2, [&](CTessaroDoc&, long id) { opened.emplace_back(2, id); });
    CHovorDlg dlg(*m_doc, "0123456789");
    ShowLookedUp(dlg);
    // The button is found by its text, including the & that marks its shortcut key. If the caption
    // changes nothing is clicked, and the comparison of opened below fails.
    for (QPushButton* b : dlg.findChildren<QPushButton*>())
        if (b->text() == "Z&obraziť...")
            b->click();
    EXPECT_EQ(opened, (std::vector<std::pair<int, long>>{{2, m_kontakt}}));
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.Matches().at(0).nSubjekt, 3);
    dlg.grab().save(QStringLiteral("/tmp/callc_hovor.png"));
    // The registry outlives this test and the handler refers to the local vector, so it is taken
    // out before the vector goes.
    CSubsystemRegistry::Instance().RegisterOpenRecord(2, nullptr);
    dlg.reject();
}

} // namespace
