// The case-file search dialog: criteria → condition → rows.
#include "cases/SeleProjektDlg.h"
#include "core/queries/SpisyListQuery.h"
#include "tests/frame/search/SearchDriver.h"
#include "tests/frame/search/SearchFixture.h"

namespace {

using ProjektSearch = SearchFixture;

// Drives the search dialog the way a user would and checks both halves of its result: the SQL
// condition it builds and the cases that condition finds. Each row of the table holds a label, a
// lambda that fills controls by their numeric IDs, the expected condition text and the expected
// case IDs. The closing lambda runs the condition against the FROM clause of the real case list,
// so a condition that reads well but names a table the list does not join fails too. The later
// tests use the same dialog for one-day ranges and for the length limits of its text boxes.
TEST_F(ProjektSearch, CriteriaGiveTheirConditionsAndRows)
{
    CheckCases<CSeleProjektDlg>(
        *m_doc,
        {
            {"client party chosen: its name is shown",
             [](QWidget* d) {
                 Relate(d, "1412", ChooseRow(0, "Alfa"));
                 EXPECT_EQ(Ctl<QLineEdit>(d, "1411")->text(), "Alfa");
             },
             "(Spisy2Klient.ID_Klient = 1 AND Typ = 1 )", "1"},
            {"contact party chosen", [](QWidget* d) { Relate(d, "1412", ChooseRow(1, "Čer")); },
             "(Spisy2Klient.ID_Klient = 2 AND Typ = 2 )", "2"},
            {"a chosen name edited searches by the name",
             [](QWidget* d) {
                 // Choosing a row ties the party to its ID. Changing the name afterwards drops
                 // that ID, so the condition goes back to a LIKE over client names and contact
                 // surnames.
                 Relate(d, "1412", ChooseRow(0, "Alfa"));
                 Type(d, "1411", "Alf");
             },
             "(((Typ = 1 AND Partner.Nazov LIKE '%Alf%') OR (Typ = 2 AND Kontakt.Priezvisko LIKE '%Alf%')) )",
             "1"},
            {"the chooser cancelled empties the party",
             [](QWidget* d) {
                 // Cancelling also clears the party chosen before. The condition is then empty and
                 // all three cases come back.
                 Relate(d, "1412", ChooseRow(0, "Alfa"));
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
                 // A to-date alone sets no lower bound. The upper bound carries 23:59:59, so times
                 // during the last day still count.
                 SetDay(d, "1021", 2004, 12, 31);
                 SetDay(d, "1116", 2004, 6, 1);
                 SetDay(d, "1033", 2004, 6, 30);
             },
             "(Spisy.Prevzate <= #12/31/2004 23:59:59#  AND Spisy.Ukoncene >= #6/1/2004#  AND Spisy.Ukoncene "
             "<= #6/30/2004 23:59:59# )",
             "2"},
            {"author and handler",
             [](QWidget* d) {
                 Pick(d, "1407", 1);
                 Pick(d, "1070", 1);
             },
             "(Spisy.ID_Autor = 1  AND Spisy.ID_Vybavuje = 1 )", "3"},
            {"texts contain",
             [](QWidget* d) {
                 // Each text is wrapped in % on both sides and the three parts are joined by AND,
                 // so a case must match all of them.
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
            // The joined party tables can return a case once for each party, hence DISTINCT. An
            // empty condition must leave out WHERE as well, or the statement would not parse.
            return Column("SELECT DISTINCT Spisy.ID FROM " + CSpisyListQuery::FromClause() +
                          (cond.isEmpty() ? QString() : " WHERE " + cond) + " ORDER BY Spisy.ID");
        });
}

// With the same day in both boxes, a case taken over or closed during that day must be found, not
// only one stamped at midnight.
TEST_F(ProjektSearch, AOneDayRangeTakesTheWholeDay)
{
    // Case 1 taken over on 1 March 2004 at 9:46, case 2 closed on 30 June 2004 at 18:00.
    Exec(QStringLiteral("UPDATE Spisy SET Prevzate = 38047 + (9 * 60 + 46) / 1440.0 WHERE ID = 1"));
    // Dates are stored as day numbers with the time as a fraction: 38168 is 121 days after 38047,
    // which is 1 March, and 0.75 of a day is 18:00. In the statement above, dividing by 1440.0
    // rather than 1440 keeps the fraction; whole-number division would turn 586 / 1440 into 0.
    Exec(QStringLiteral("UPDATE Spisy SET Ukoncene = 38168.75 WHERE ID = 2"));
    CheckCases<CSeleProjektDlg>(
        *m_doc,
        {
            OneDayCase("taken over that day", "1114", "1021", QDate(2004, 3, 1),
                       "(Spisy.Prevzate >= #3/1/2004#  AND Spisy.Prevzate <= #3/1/2004 23:59:59# )", "1"),
            OneDayCase("closed that day", "1116", "1033", QDate(2004, 6, 30),
                       "(Spisy.Ukoncene >= #6/30/2004#  AND Spisy.Ukoncene <= #6/30/2004 23:59:59# )", "2"),
        },
        [this](const QString& cond) {
            return Column("SELECT DISTINCT Spisy.ID FROM " + CSpisyListQuery::FromClause() + " WHERE " +
                          cond + " ORDER BY Spisy.ID");
        });
}

TEST_F(ProjektSearch, TypedTextsTakeNoMoreThanTheirColumnsHold)
{
    // The participant's name searches a client's name or a contact's surname.
    CSeleProjektDlg dlg(*m_doc);
    // Each pair is a text box and the most characters it may take. Box 1411 has one limit for two
    // columns, because its text is compared with both Partner.Nazov and Kontakt.Priezvisko.
    ExpectTypedTextLimits(&dlg, {{"1037", 50}, {"1186", 100}, {"1184", 250}, {"1185", 50}, {"1411", 50}});
}

} // namespace
