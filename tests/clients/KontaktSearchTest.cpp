// The contact search dialog: criteria → condition → rows.
#include "clients/SeleKontaktDlg.h"
#include "tests/frame/search/SearchDriver.h"
#include "tests/frame/search/SearchFixture.h"

namespace {

using KontaktSearch = SearchFixture;

// Each case gives a name, the input into the dialog, the exact condition expected and the ids it
// must find. The condition is compared as text and then run, so a change in its wording, even in a
// space, fails here although the rows stay the same.
TEST_F(KontaktSearch, CriteriaGiveTheirConditionsAndRows)
{
    CheckCases<CSeleKontaktDlg>(
        *m_doc,
        {
            {"employer chosen with ...",
             [](QWidget* d) {
                 Relate(d, "1412", ChooseRow(0, "Alfa"));
                 EXPECT_EQ(Ctl<QLineEdit>(d, "1411")->text(), "Klient: Alfa, s.r.o., IČO: 123, DIČ: SK1");
             },
             "(Kontakt.ID_Partner = 1 )", "1,2"},
            {"the chooser cancelled afterwards clears the employer",
             [](QWidget* d) {
                 // Cancelling is not neutral here: it drops the employer chosen before, so the
                 // condition is empty and all three contacts come back.
                 Relate(d, "1412", ChooseRow(0, "Alfa"));
                 Relate(d, "1412", CancelChooser());
                 EXPECT_EQ(Ctl<QLineEdit>(d, "1411")->text(), "");
             },
             "", "1,2,3"},
            {"chosen employer and typed employer name both hold",
             [](QWidget* d) {
                 // The two criteria are joined by AND and contradict each other: client 1 is Alfa,
                 // whose name does not begin with Č, so no row is left. With OR there would be
                 // rows.
                 Relate(d, "1412", ChooseRow(0, "Alfa"));
                 Type(d, "1042", "Č");
             },
             "(Kontakt.ID_Partner = 1  AND Kontakt.ID_Partner IN (SELECT Partner.ID FROM Partner WHERE "
             "Partner.Nazov "
             "LIKE 'Č%') )",
             ""},
            {"apostrophe in the surname", [](QWidget* d) { Type(d, "1019", "D'Art"); },
             "(Kontakt.Priezvisko LIKE 'D''Art%' )", "3"},
            {"own columns",
             [](QWidget* d) {
                 // Typed texts match from the start of the column and are passed on as typed,
                 // without a change of case.
                 Type(d, "1015", "j");
                 Type(d, "1074", "Žil");
                 Type(d, "1076", "Z");
                 Type(d, "1078", "sr");
             },
             "(Kontakt.Meno LIKE 'j%'  AND Kontakt.Mesto LIKE 'Žil%'  AND Kontakt.Okres LIKE 'Z%'  AND "
             "Kontakt.Stat LIKE 'sr%' )",
             "1"},
            {"no salutation", [](QWidget* d) { Pick(d, "1121", 0); }, "(Kontakt.ID_Oslovenie = 0 )", "2,3"},
            {"no function", [](QWidget* d) { Pick(d, "1122", 0); }, "(Kontakt.ID_Funkcia = 0 )", "2,3"},
            {"attributes",
             [](QWidget* d) {
                 // Each attribute kind has its own link table and its own subselect, so a contact
                 // needs a matching row in both.
                 Pick(d, "1191", 1);
                 Pick(d, "1192", 1);
             },
             "(Kontakt.ID IN (SELECT Odbornost.ID_Kontakt FROM Odbornost WHERE Odbornost.ID_OdborCis = 1)  "
             "AND "
             "Kontakt.ID IN (SELECT Zvlastnosti_kontaktu.ID_Kontakt FROM Zvlastnosti_kontaktu WHERE "
             "Zvlastnosti_kontaktu.ID_ZvlKonCis = 1) )",
             "1"},
            {"contact kind", [](QWidget* d) { Pick(d, "1190", 1); },
             "(Kontakt.ID IN (SELECT Styky.ID_Kontakt FROM Styky WHERE Styky.ID_StykyCis = 1) )", "2"},
            {"other text and author",
             [](QWidget* d) {
                 // The other text is searched anywhere in the column, with % on both sides, unlike
                 // the name fields, which match only the beginning.
                 Type(d, "1087", "RYB");
                 Pick(d, "1066", 1);
             },
             "(Kontakt.Ine LIKE '%RYB%'  AND Kontakt.ID_Autor = 1 )", "1"},
            {"project, document and planning item",
             [](QWidget* d) {
                 // Three fields search a column called Nazov, each in its own table, and lead back
                 // to the contact through ID_Kontakt; contact 2 has a match in all three.
                 Type(d, "1149", "Star");
                 Type(d, "1177", "Ža");
                 Type(d, "1155", "Por");
             },
             "(Kontakt.ID IN (SELECT Projekt.ID_Kontakt FROM Projekt WHERE Projekt.Nazov LIKE 'Star%')  AND "
             "Kontakt.ID "
             "IN (SELECT Dokument.ID_Kontakt FROM Dokument WHERE Dokument.Nazov LIKE 'Ža%')  AND Kontakt.ID "
             "IN (SELECT "
             "Diar.ID_Kontakt FROM Diar WHERE Diar.Nazov LIKE 'Por%') )",
             "2"},
            {"employer's focus", [](QWidget* d) { Pick(d, "1089", 1); },
             "(Kontakt.ID_Partner IN (SELECT ID FROM Partner WHERE Partner.ID IN (SELECT "
             "Zameranie.ID_Partner FROM "
             "Zameranie WHERE Zameranie.ID_ZamCis = 1)) )",
             ""},
        },
        [this](const QString& cond) {
            // An empty condition must leave out WHERE altogether, or the statement would not
            // parse. The ORDER BY keeps the ids in the order the cases list them.
            return Column("SELECT Kontakt.ID FROM Kontakt" + (cond.isEmpty() ? QString() : " WHERE " + cond) +
                          " ORDER BY Kontakt.ID");
        });
}

TEST_F(KontaktSearch, TypedTextsTakeNoMoreThanTheirColumnsHold)
{
    CSeleKontaktDlg dlg(*m_doc);
    // Pairs a control's number with the most characters it takes. The limits of 250, 150 and 100
    // belong to the names of projects, documents and planning items, which differ although the
    // column is called Nazov in each table.
    ExpectTypedTextLimits(&dlg, {{"1019", 50},
                                 {"1015", 50},
                                 {"1074", 50},
                                 {"1076", 50},
                                 {"1078", 50},
                                 {"1087", 255},
                                 {"1149", 250},
                                 {"1177", 150},
                                 {"1155", 100},
                                 {"1042", 50}});
}

} // namespace
