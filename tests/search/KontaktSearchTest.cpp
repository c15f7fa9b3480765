// The contact and case-file search dialogs: criteria → condition → rows.
#include "cases/SeleProjektDlg.h"
#include "clients/SeleKontaktDlg.h"
#include "core/queries/SpisyListQuery.h"
#include "tests/search/DialogDriver.h"
#include "tests/search/SearchFixture.h"

namespace {

using KontaktSearch = SearchFixture;

// Both tests are tables of cases for one search dialog. A case has a name, a function that fills
// in the controls, the exact condition text expected and the IDs of the rows it should find. The
// function passed last puts the condition into a query and runs it on the fixture's database, so a
// condition must be right as text and also work as SQL. An empty condition stands for no criteria
// and finds all rows.
TEST_F(KontaktSearch, CriteriaGiveTheirConditionsAndRows)
{
    // The texts are compared as they are built, including the space before the closing bracket and
    // the double space before AND. An apostrophe in a typed name is doubled, so D'Art becomes
    // 'D''Art%'. Picking entry 0 of a list is a criterion of its own: it searches for ID 0 and is
    // not the same as leaving the list alone.
    CheckCases<CSeleKontaktDlg>(
        {
            {"employer chosen with ...",
             [](QWidget* d) {
                 // A partner picked in the chooser is searched by its ID, here 1. The longer text
                 // shown in the box, with its IČO and DIČ, does not enter the condition.
                 Relate(d, "1412", ChooseRow(0, "Alfa"));
                 EXPECT_EQ(Ctl<QLineEdit>(d, "1411")->text(), "Klient: Alfa, s.r.o., IČO: 123, DIČ: SK1");
             },
             "(Kontakt.ID_Partner = 1 )", "1,2"},
            {"the chooser cancelled afterwards clears the employer",
             [](QWidget* d) {
                 Relate(d, "1412", ChooseRow(0, "Alfa"));
                 // Cancelling the second chooser does not keep the earlier choice: box and
                 // condition both become empty, so contacts 1, 2 and 3 are found again.
                 Relate(d, "1412", CancelChooser());
                 EXPECT_EQ(Ctl<QLineEdit>(d, "1411")->text(), "");
             },
             "", "1,2,3"},
            {"chosen employer and typed employer name both hold",
             [](QWidget* d) {
                 Relate(d, "1412", ChooseRow(0, "Alfa"));
                 // The typed name adds a second test beside the chosen ID. Alfa does not begin
                 // with Č, so no contact can meet both and the result is empty.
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
                 // Each box matches the beginning of its own column, so j gives LIKE 'j%', and the
                 // four parts are joined with AND.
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
                 // The attributes sit in linking tables, so each one becomes a subquery over
                 // contact IDs. A contact must appear in both to be found.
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
                 // This text is searched anywhere in the column, as '%RYB%', unlike the names,
                 // which match only from their start.
                 Type(d, "1087", "RYB");
                 Pick(d, "1066", 1);
             },
             "(Kontakt.Ine LIKE '%RYB%'  AND Kontakt.ID_Autor = 1 )", "1"},
            {"project, document and planning item",
             [](QWidget* d) {
                 // The three names belong to other tables that point back to the contact. A
                 // contact needs a match in each of them, though not in related rows, and only
                 // contact 2 has all three.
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
            // Without criteria the word WHERE must be left out as well, or the SQL would be
            // invalid. The ordering makes the IDs comparable with a fixed text such as 1,2.
            return Column("SELECT Kontakt.ID FROM Kontakt" + (cond.isEmpty() ? QString() : " WHERE " + cond) +
                          " ORDER BY Kontakt.ID");
        });
}

using ProjektSearch = SearchFixture;

// A party of a case file is either a client, Typ 1, or a contact, Typ 2, and both are entered
// through the same box. The cases check that a choice searches one kind by ID, while typed text
// searches both kinds by name.
TEST_F(ProjektSearch, CriteriaGiveTheirConditionsAndRows)
{
    // The agenda number in the last case is compared whole, not as a part of the text. It is
    // looked up in five columns of the table that fits the agenda, Spisy_trestne for agenda 1 and
    // Spisy_sporova for agenda 2, so files of other agendas cannot match.
    CheckCases<CSeleProjektDlg>(
        {
            {"client party chosen: its name is shown",
             [](QWidget* d) {
                 // The first argument of ChooseRow decides the kind: 0 gives a client with Typ =
                 // 1, 1 a contact with Typ = 2. The ID needs the Typ beside it, because the same
                 // number can occur in both tables.
                 Relate(d, "1412", ChooseRow(0, "Alfa"));
                 EXPECT_EQ(Ctl<QLineEdit>(d, "1411")->text(), "Alfa");
             },
             "(Spisy2Klient.ID_Klient = 1 AND Typ = 1 )", "1"},
            {"contact party chosen", [](QWidget* d) { Relate(d, "1412", ChooseRow(1, "Čer")); },
             "(Spisy2Klient.ID_Klient = 2 AND Typ = 2 )", "2"},
            {"a chosen name edited searches by the name",
             [](QWidget* d) {
                 Relate(d, "1412", ChooseRow(0, "Alfa"));
                 // Editing the text drops the chosen ID. Alf is then searched anywhere in client
                 // names and contact surnames, which still finds file 1.
                 Type(d, "1411", "Alf");
             },
             "(((Typ = 1 AND Partner.Nazov LIKE '%Alf%') OR (Typ = 2 AND Kontakt.Priezvisko LIKE '%Alf%')) )",
             "1"},
            {"the chooser cancelled empties the party",
             [](QWidget* d) {
                 Relate(d, "1412", ChooseRow(0, "Alfa"));
                 // As in the contact search, cancelling removes the earlier choice, so the party
                 // no longer limits the result.
                 Relate(d, "1412", CancelChooser());
                 EXPECT_EQ(Ctl<QLineEdit>(d, "1411")->text(), "");
             },
             "", "1,2,3"},
            {"typed party with an apostrophe", [](QWidget* d) { Type(d, "1411", "'Art"); },
             "(((Typ = 1 AND Partner.Nazov LIKE '%''Art%') OR (Typ = 2 AND Kontakt.Priezvisko LIKE "
             "'%''Art%')) )",
             "1"},
            {"typed party: client or contact", [](QWidget* d) { Type(d, "1411", "č"); },
             "(((Typ = 1 AND Partner.Nazov LIKE '%č%') OR (Typ = 2 AND Kontakt.Priezvisko LIKE '%č%')) )",
             "2"},
            {"agenda", [](QWidget* d) { Pick(d, "1004", 2); }, "(Spisy.ID_Druh = 2 )", "2"},
            {"taken from only", [](QWidget* d) { SetDay(d, "1114", 2004, 5, 1); },
             "(Spisy.Prevzate >= #5/1/2004# )", "2,3"},
            {"taken and closed ranges",
             [](QWidget* d) {
                 // Each date box adds one bound, and a box left empty adds none, so Prevzate has
                 // only an upper limit here. Dates are written month first between # signs: 31
                 // December 2004 becomes #12/31/2004#.
                 SetDay(d, "1021", 2004, 12, 31);
                 SetDay(d, "1116", 2004, 6, 1);
                 SetDay(d, "1033", 2004, 6, 30);
             },
             "(Spisy.Prevzate <= #12/31/2004#  AND Spisy.Ukoncene >= #6/1/2004#  AND Spisy.Ukoncene <= "
             "#6/30/2004# )",
             "2"},
            {"author and handler",
             [](QWidget* d) {
                 // Author and handler are separate columns, and both must match, which leaves file
                 // 3.
                 Pick(d, "1407", 1);
                 Pick(d, "1070", 1);
             },
             "(Spisy.ID_Autor = 1  AND Spisy.ID_Vybavuje = 1 )", "3"},
            {"texts contain",
             [](QWidget* d) {
                 // All three texts are searched anywhere in their columns, so t/12 may stand in
                 // the middle of a file mark.
                 Type(d, "1037", "t/12");
                 Type(d, "1186", "KRÁ");
                 Type(d, "1184", "väz");
             },
             "(Spisy.Znacka LIKE '%t/12%'  AND Spisy.Vec LIKE '%KRÁ%'  AND Spisy.Poznamka LIKE '%väz%' )",
             "1"},
            {"a typed % matches anything", [](QWidget* d) { Type(d, "1186", "%"); },
             "(Spisy.Vec LIKE '%%%' )", "1,2,3"},
            {"agenda number: criminal and civil cases only", [](QWidget* d) { Type(d, "1185", "ČK-100"); },
             "(((Spisy.ID_Druh = 1 AND (Spisy_trestne.CK1 = 'ČK-100' OR Spisy_trestne.CK2 = 'ČK-100' OR "
             "Spisy_trestne.CK3 = 'ČK-100' OR Spisy_trestne.CK4 = 'ČK-100' OR Spisy_trestne.E = 'ČK-100')) "
             "OR "
             "(Spisy.ID_Druh = 2 AND (Spisy_sporova.CK1 = 'ČK-100' OR Spisy_sporova.CK2 = 'ČK-100' OR "
             "Spisy_sporova.CK3 = 'ČK-100' OR Spisy_sporova.CK4 = 'ČK-100' OR Spisy_sporova.E = 'ČK-100'))) "
             ")",
             "1,2"},
        },
        [this](const QString& cond) {
            // The condition may name the party tables, so the query takes its tables from the
            // case-file list's own FROM clause. A file joined to several parties would come back
            // once for each, and DISTINCT reduces that to one ID.
            return Column("SELECT DISTINCT Spisy.ID FROM " + CSpisyListQuery::FromClause() +
                          (cond.isEmpty() ? QString() : " WHERE " + cond) + " ORDER BY Spisy.ID");
        });
}

} // namespace
