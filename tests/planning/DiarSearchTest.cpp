// The planning search dialog: criteria → condition → rows, the time pickers
// and the relation sheet.
#include "planning/SeleDiarDlg.h"
#include "tests/frame/search/SearchDriver.h"
#include "tests/frame/search/SearchFixture.h"

namespace {

// The time of day goes straight into the QTimeEdit with this control id, as no keys are typed.
// When Ctl finds no such control, nothing is set and the steps run on.
void SetTime(QWidget* dlg, const char* id, int hour, int minute)
{
    if (auto* t = Ctl<QTimeEdit>(dlg, id))
        t->setTime(QTime(hour, minute));
}

using DiarSearch = SearchFixture;

// A case holds a label, the steps done on the dialog, the exact condition text and the IDs that
// condition must select. The lambda at the end turns a condition into those IDs by running it on
// the Diar table.
TEST_F(DiarSearch, CriteriaGiveTheirConditionsAndRows)
{
    CheckCases<CSeleDiarDlg>(
        *m_doc,
        {
            {"untouched lists add nothing", nullptr, "", "1,2,3"},
            {"name, people and lists",
             [](QWidget* d) {
                 Type(d, "1194", "poj");
                 Pick(d, "1066", 1);
                 // The number picked is the one the condition compares with: 2 in list 1434 gives
                 // ID_Vybavuje = 2.
                 Pick(d, "1434", 2);
                 Pick(d, "1433", 1);
                 Pick(d, "1463", 1);
             },
             "(Diar.Nazov LIKE 'poj%'  AND Diar.ID_Autor = 1  AND Diar.ID_Vybavuje = 2  AND "
             "Diar.ID_UdalostTyp = 1  "
             "AND Diar.ID_Kategoria = 1 )",
             "1"},
            {"place and description contain",
             [](QWidget* d) {
                 // Place and description get a % on both sides, whereas the name above gets one at
                 // the end and so matches from its beginning.
                 Type(d, "1195", "žil");
                 Type(d, "1442", "PRV");
             },
             "(Diar.Miesto LIKE '%žil%'  AND Diar.Popis LIKE '%PRV%' )", "1"},
            {"\"Dôležité\" is the column Privatna", [](QWidget* d) { Tick(d, "1196", Qt::Unchecked); },
             "((Diar.Privatna = False OR Diar.Privatna IS NULL) )", "2,3"},
            {"a start bound carries the time beside it",
             [](QWidget* d) {
                 // Day and time sit in two controls but make one literal, month first: 1 March
                 // 2004 and 8:30 give #03/01/2004 08:30#. Both bounds are inclusive.
                 SetDay(d, "1446", 2004, 3, 1);
                 SetTime(d, "1447", 8, 30);
                 SetDay(d, "1448", 2004, 3, 1);
                 SetTime(d, "1449", 10, 0);
             },
             "(Diar.Zaciatok >= #03/01/2004 08:30#  AND Diar.Zaciatok <= #03/01/2004 10:00# )", "1,2"},
            {"a date emptied again drops its bound",
             [](QWidget* d) {
                 SetDay(d, "1446", 2004, 3, 1);
                 // With the start bound gone, the end bound must stand alone, without a leftover
                 // AND.
                 ClearDay(d, "1446");
                 SetDay(d, "1450", 2004, 3, 1);
                 SetTime(d, "1451", 11, 0);
             },
             "(Diar.Koniec >= #03/01/2004 11:00# )", "2,3"},
            {"handled and reminder bounds",
             [](QWidget* d) {
                 // Midnight is still written out as 00:00. No row meets both bounds, so the
                 // expected ID list is empty.
                 SetDay(d, "1454", 2004, 3, 2);
                 SetTime(d, "1455", 0, 0);
                 SetDay(d, "1460", 2004, 3, 1);
                 SetTime(d, "1461", 8, 0);
             },
             "(Diar.Vybavene >= #03/02/2004 00:00#  AND Diar.Upozornenie <= #03/01/2004 08:00# )", ""},
            {"a contact from the relation sheet",
             [](QWidget* d) {
                 // The first number goes with the kind of record obtained: 0 gives a client, 1 a
                 // contact and 2 a case file.
                 Relate(d, "1441", ChooseRow(1, "Nov"));
                 EXPECT_EQ(Ctl<QLineEdit>(d, "1443")->text(),
                           "Obcan: Ing. Ján Novák, Krátka 3 Žilina  01001, SR");
             },
             "(Diar.ID_Kontakt = 1 )", ""},
            {"a case file; cancel keeps it",
             [](QWidget* d) {
                 Relate(d, "1441", ChooseRow(2, "2"));
                 // The cancelled run must leave both the text and ID_Projekt = 2 from the choice
                 // before it.
                 Relate(d, "1441", CancelChooser());
                 EXPECT_EQ(Ctl<QLineEdit>(d, "1443")->text(), "Spis: 2/S/2004 5C/1/04 Náhrada škody");
             },
             "(Diar.ID_Projekt = 2 )", "3"},
            {"OK with nothing selected clears the relation",
             [](QWidget* d) {
                 // A client is related first; otherwise the empty condition at the end would not
                 // show that anything was cleared.
                 Relate(d, "1441", ChooseRow(0, "Alfa"));
                 EXPECT_EQ(Ctl<QLineEdit>(d, "1443")->text(), "Klient: Alfa, s.r.o., IČO: 123, DIČ: SK1");
                 Relate(d, "1441", ChooseRow(0, "nikto"));
                 EXPECT_EQ(Ctl<QLineEdit>(d, "1443")->text(), "");
             },
             "", "1,2,3"},
        },
        [this](const QString& cond) {
            // An empty condition must leave out WHERE too, or the statement would not parse. The
            // ORDER BY makes the IDs comparable with a fixed text.
            return Column("SELECT Diar.ID FROM Diar" + (cond.isEmpty() ? QString() : " WHERE " + cond) +
                          " ORDER BY Diar.ID");
        });
}

TEST_F(DiarSearch, ATimePickerIsUsedOnlyBesideADate)
{
    CSeleDiarDlg dlg(*m_doc);
    QString condition;
    int notEmpty = 0;
    RunSearch(dlg, condition, notEmpty, [](QWidget* d) {
        auto* time = Ctl<QTimeEdit>(d, "1453");
        EXPECT_FALSE(time->isEnabled());
        EXPECT_EQ(time->displayFormat(), "HH:mm");
        SetDay(d, "1452", 2004, 3, 1);
        // Setting the day enables the picker, and clearing it disables the picker again.
        EXPECT_TRUE(time->isEnabled());
        ClearDay(d, "1452");
        EXPECT_FALSE(time->isEnabled());
    });
    // The day was cleared last, so the picker's time alone must add no bound.
    EXPECT_EQ(condition, "");
}

TEST_F(DiarSearch, TypedTextsTakeNoMoreThanTheirColumnsHold)
{
    CSeleDiarDlg dlg(*m_doc);
    // The three controls fill Nazov, Miesto and Popis in the conditions above, hence the limits
    // 100, 100 and 255.
    ExpectTypedTextLimits(&dlg, {{"1194", 100}, {"1195", 100}, {"1442", 255}});
}

} // namespace
