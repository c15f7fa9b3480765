// The client and contact search dialogs: criteria → condition → rows.
#include "clients/SelePartnerDlg.h"
#include "tests/frame/search/SearchDriver.h"
#include "tests/frame/search/SearchFixture.h"
#include "tests/support/ScriptedMessages.h"

namespace {

using PartnerSearch = SearchFixture;

// Each case has a label, the entries made in the dialog, the exact condition expected and the IDs
// of the clients it finds. The text is compared literally, so the double blanks before AND and the
// blank before the closing bracket count. Texts become prefix patterns, except the one for other
// text, which matches anywhere. An apostrophe is doubled, while a typed % stays a wildcard, as in
// '100%%'.
TEST_F(PartnerSearch, CriteriaGiveTheirConditionsAndRows)
{
    CheckCases<CSelePartnerDlg>(
        *m_doc,
        {
            {"name", [](QWidget* d) { Type(d, "1042", "al"); }, "(Partner.Nazov LIKE 'al%' )", "1"},
            {"apostrophe", [](QWidget* d) { Type(d, "1042", "O'N"); }, "(Partner.Nazov LIKE 'O''N%' )", "3"},
            {"typed %", [](QWidget* d) { Type(d, "1042", "100%"); }, "(Partner.Nazov LIKE '100%%' )", "4"},
            {"Slovak letter", [](QWidget* d) { Type(d, "1042", "č"); }, "(Partner.Nazov LIKE 'č%' )", "2"},
            {"no legal form", [](QWidget* d) { Pick(d, "1048", 0); }, "(Partner.ID_Forma = 0 )", "2,4,5"},
            {"legal form", [](QWidget* d) { Pick(d, "1048", 2); }, "(Partner.ID_Forma = 2 )", "3"},
            {"own columns",
             [](QWidget* d) {
                 // Seven columns of the client's own row, joined with AND in a single condition
                 // without sub-selects.
                 Type(d, "1153", "A");
                 Type(d, "1059", "12");
                 Type(d, "1062", "SK");
                 Type(d, "1072", "Hlav");
                 Type(d, "1074", "žil");
                 Type(d, "1075", "010");
                 Type(d, "1078", "S");
             },
             "(Partner.Interne_cislo LIKE 'A%'  AND Partner.ICO LIKE '12%'  AND Partner.DIC LIKE 'SK%'  AND "
             "Partner.Ulica LIKE 'Hlav%'  AND Partner.Mesto LIKE 'žil%'  AND Partner.PSC LIKE '010%'  AND "
             "Partner.Stat LIKE 'S%' )",
             "1"},
            {"bank name and code are separate sub-selects",
             [](QWidget* d) {
                 // As each text has its own sub-select, a client with accounts at two banks can
                 // match the name through one and the code through the other.
                 Type(d, "1228", "Tatra");
                 Type(d, "1231", "09");
             },
             "(Partner.ID IN (SELECT Bank_ucet.ID_Partner FROM Bank_ucet WHERE Bank_ucet.ID_Banka IN (SELECT "
             "Banka.ID "
             "FROM Banka WHERE Banka.Nazov LIKE 'Tatra%'))  AND Partner.ID IN (SELECT Bank_ucet.ID_Partner "
             "FROM "
             "Bank_ucet WHERE Bank_ucet.ID_Banka IN (SELECT Banka.ID FROM Banka WHERE Banka.Kod LIKE '09%')) "
             ")",
             ""},
            {"account", [](QWidget* d) { Type(d, "1234", "001"); },
             "(Partner.ID IN (SELECT Bank_ucet.ID_Partner FROM Bank_ucet WHERE Bank_ucet.Ucet LIKE '001%') )",
             "2"},
            {"author", [](QWidget* d) { Pick(d, "1066", 2); }, "(Partner.ID_Autor = 2 )", "2,4,5"},
            {"attributes",
             [](QWidget* d) {
                 // Two separate code lists, each leading to its own link table; a client must be
                 // found in both.
                 Pick(d, "1099", 1);
                 Pick(d, "1192", 1);
             },
             "(Partner.ID IN (SELECT Vztah.ID_Partner FROM Vztah WHERE Vztah.ID_VztahCis = 1)  AND "
             "Partner.ID IN (SELECT "
             "Zvlastnosti_partnera.ID_Partner FROM Zvlastnosti_partnera WHERE "
             "Zvlastnosti_partnera.ID_ZvlParCis = 1) )",
             "1"},
            {"focus", [](QWidget* d) { Pick(d, "1089", 1); },
             "(Partner.ID IN (SELECT Zameranie.ID_Partner FROM Zameranie WHERE Zameranie.ID_ZamCis = 1) )",
             "2"},
            {"other text contains", [](QWidget* d) { Type(d, "1087", "klient"); },
             "(Partner.Ine LIKE '%klient%' )", "1"},
            {"contact person",
             [](QWidget* d) {
                 // Entry 0 of the list is a criterion of its own and gives ID_Funkcia = 0; a list
                 // left alone adds nothing. The two sub-selects may be met by two different
                 // persons of the same client.
                 Type(d, "1019", "č");
                 Pick(d, "1122", 0);
             },
             "(Partner.ID IN (SELECT Kontakt.ID_Partner FROM Kontakt WHERE Kontakt.Priezvisko LIKE 'č%')  "
             "AND Partner.ID IN "
             "(SELECT Kontakt.ID_Partner FROM Kontakt WHERE Kontakt.ID_Funkcia = 0) )",
             "1"},
            {"specialization", [](QWidget* d) { Pick(d, "1191", 1); },
             "(Partner.ID IN (SELECT Kontakt.ID_Partner FROM Kontakt WHERE Kontakt.ID IN (SELECT "
             "Odbornost.ID_Kontakt "
             "FROM Odbornost WHERE Odbornost.ID_OdborCis = 1)) )",
             "1"},
            {"document and project",
             [](QWidget* d) {
                 // Documents and projects are searched by name in their own tables, each giving
                 // back the clients they belong to.
                 Type(d, "1177", "ža");
                 Type(d, "1149", "Star");
             },
             "(Partner.ID IN (SELECT Dokument.ID_Partner FROM Dokument WHERE Dokument.Nazov LIKE 'ža%')  AND "
             "Partner.ID IN "
             "(SELECT Projekt.ID_Partner FROM Projekt WHERE Projekt.Nazov LIKE 'Star%') )",
             "2"},
        },
        [this](const QString& cond) {
            // Runs the condition for real and gives the matching IDs in order, joined with commas.
            // Without a condition it lists every client.
            return Column("SELECT Partner.ID FROM Partner" + (cond.isEmpty() ? QString() : " WHERE " + cond) +
                          " ORDER BY Partner.ID");
        });
}

TEST_F(PartnerSearch, UntouchedCriteriaModesAndCancel)
{
    {
        // Nothing set: mode 0 clears the search.
        CSelePartnerDlg dlg(*m_doc);
        // A condition and a flag left from an earlier search, so that the test can see both being
        // reset.
        QString condition = "(Partner.ID = 1 )";
        int notEmpty = 1;
        EXPECT_EQ(RunSearch(dlg, condition, notEmpty, nullptr), 1);
        EXPECT_EQ(condition, "");
        EXPECT_EQ(notEmpty, 0);
    }
    {
        // Cancel leaves everything as it was, whatever was entered.
        CSelePartnerDlg dlg(*m_doc);
        // Not a usable condition, but it is never run; it only has to come back unchanged.
        QString condition = "X";
        int notEmpty = 1;
        // The last argument ends the dialog with Cancel, which gives 2 where an accepted search
        // gives 1.
        EXPECT_EQ(RunSearch(
                      dlg, condition, notEmpty, [](QWidget* d) { Type(d, "1042", "A"); }, false),
                  2);
        EXPECT_EQ(condition, "X");
        EXPECT_EQ(notEmpty, 1);
    }
    {
        // Mode 1 adds to the found rows; with nothing found before it changes nothing.
        CSelePartnerDlg dlg(*m_doc);
        QString condition = "(Partner.Nazov LIKE 'al%' )";
        int notEmpty = 1;
        EXPECT_EQ(RunSearch(dlg, condition, notEmpty,
                            [](QWidget* d) {
                                Type(d, "1042", "Č");
                                PickText(d, "1204", "Pridať k vyhľadaným");
                            }),
                  1);
        // Both halves stand in brackets, so the OR cannot pull apart the terms of either. The old
        // half finds client 1 and the new one client 2, which makes "1,2".
        EXPECT_EQ(condition, "((Partner.Nazov LIKE 'al%' )) OR (Partner.Nazov LIKE 'Č%' )");
        EXPECT_EQ(Column("SELECT Partner.ID FROM Partner WHERE " + condition + " ORDER BY Partner.ID"),
                  "1,2");
        CSelePartnerDlg second(*m_doc);
        QString none;
        // With the flag at 0 there are no found rows to add to. The search then returns 2, as
        // after Cancel, and the condition stays empty.
        notEmpty = 0;
        EXPECT_EQ(RunSearch(second, none, notEmpty,
                            [](QWidget* d) {
                                Type(d, "1042", "Č");
                                PickText(d, "1204", "Pridať k vyhľadaným");
                            }),
                  2);
        EXPECT_EQ(none, "");
    }
    {
        // Mode 4 excludes from all rows.
        CSelePartnerDlg dlg(*m_doc);
        // This condition must not survive: excluding from all rows starts from the whole table.
        QString condition = "(Partner.ID = 1 )";
        int notEmpty = 0;
        RunSearch(dlg, condition, notEmpty, [](QWidget* d) {
            Pick(d, "1048", 0);
            PickText(d, "1204", "Vylúčiť zo všetkých");
        });
        // Clients 2, 4 and 5 have no legal form, as the table of cases above shows, so the
        // negation leaves 1 and 3.
        EXPECT_EQ(condition, "NOT(Partner.ID_Forma = 0 )");
        EXPECT_EQ(Column("SELECT Partner.ID FROM Partner WHERE " + condition + " ORDER BY Partner.ID"),
                  "1,3");
    }
}

TEST_F(PartnerSearch, ACodeListThatCannotBeReadLeavesItsFirstEntry)
{
    // The table goes before the dialog is made, so filling that one list fails.
    Exec("DROP TABLE Funkcia");
    CScriptedMessages msgs;
    msgs.Expect("Problém s otvorením tabuľky \"Funkcia\".");
    CSelePartnerDlg dlg(*m_doc);
    // The entries are copied out while the dialog is running, to be compared after it has closed.
    QStringList items;
    QString condition;
    int notEmpty = 0;
    RunSearch(dlg, condition, notEmpty, [&](QWidget* d) {
        auto* c = Ctl<QComboBox>(d, "1122");
        for (int i = 0; i < c->count(); ++i)
            items << c->itemText(i);
        // The remaining entry is offered but not chosen. Were it selected, the search would gain a
        // condition on the function that nobody asked for.
        EXPECT_EQ(c->currentIndex(), -1);
        EXPECT_EQ(Ctl<QComboBox>(d, "1048")->count(), 3); // the other lists fill
    });
    EXPECT_EQ(items, QStringList{"--neuvedená--"});
    EXPECT_EQ(condition, "");
}

TEST_F(PartnerSearch, TypedTextsTakeNoMoreThanTheirColumnsHold)
{
    CSelePartnerDlg dlg(*m_doc);
    // Pairs of a field's control ID and the most characters it may take. Most allow 50; the bank
    // code takes only 10, while other text, document and project names take 255, 150 and 250.
    ExpectTypedTextLimits(&dlg, {{"1042", 50},
                                 {"1153", 50},
                                 {"1059", 50},
                                 {"1062", 50},
                                 {"1072", 50},
                                 {"1074", 50},
                                 {"1075", 50},
                                 {"1078", 50},
                                 {"1228", 50},
                                 {"1231", 10},
                                 {"1234", 50},
                                 {"1087", 255},
                                 {"1019", 50},
                                 {"1177", 150},
                                 {"1149", 250}});
}

} // namespace
