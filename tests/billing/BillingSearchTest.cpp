// The expense and invoice search dialogs: criteria → condition → rows and
// the VAT field.
#include "billing/SeleFakturyDlg.h"
#include "billing/SeleVydavkyDlg.h"
#include "tests/frame/search/SearchDriver.h"
#include "tests/frame/search/SearchFixture.h"

#include <QApplication>

namespace {

using VydavkySearch = SearchFixture;

// Picks a VAT rate from the list as a user does; the field shows the rate once
// the list has closed.
void PickRate(QWidget* d, const QString& name)
{
    PickText(d, "1401", name);
    // Lets the work queued by the closing list run. Without it currentText could be read before
    // the rate, such as 19.60, has taken the place of the picked name.
    QApplication::processEvents();
}

TEST_F(VydavkySearch, CriteriaGiveTheirConditionsAndRows)
{
    CheckCases<CSeleVydavkyDlg>(
        *m_doc,
        {
            {"dates",
             [](QWidget* d) {
                 // 1382 and 1386 bound the day of entry, 1384 and 1390 the day of payment; the
                 // upper bounds are given the time 23:59:59 to take in the last day.
                 SetDay(d, "1382", 2004, 3, 1);
                 SetDay(d, "1386", 2004, 3, 31);
                 SetDay(d, "1384", 2004, 3, 2);
                 SetDay(d, "1390", 2004, 3, 2);
             },
             "(Vydavky.Zapisane >= #3/1/2004#  AND Vydavky.Zapisane <= #3/31/2004 23:59:59#  AND "
             "Vydavky.Uhradene >= #3/2/2004#  AND Vydavky.Uhradene <= #3/2/2004 23:59:59# )",
             "1"},
            {"amounts",
             [](QWidget* d) {
                 Type(d, "1389", "10");
                 Type(d, "1395", "50.5");
             },
             "(Vydavky.Suma >= 10.000000  AND Vydavky.Suma <= 50.500000 )", "2,3"},
            {"a rate with decimals picked from the list, compared to the cent",
             [](QWidget* d) {
                 // The range reaches half a cent to each side: 19.60 gives 19.595 up to, but not
                 // including, 19.605. So a stored rate is found despite floating point, and
                 // neighbouring rates a cent apart do not share a value.
                 PickRate(d, "stará");
                 EXPECT_EQ(Ctl<QComboBox>(d, "1401")->currentText(), "19.60");
             },
             "((Vydavky.DPH >= 19.595000 AND Vydavky.DPH < 19.605000) )", "1"},
            {"a whole rate picked",
             [](QWidget* d) {
                 PickRate(d, "základná");
                 EXPECT_EQ(Ctl<QComboBox>(d, "1401")->currentText(), "20");
             },
             "((Vydavky.DPH >= 19.995000 AND Vydavky.DPH < 20.005000) )", "2"},
            {"the empty entry empties the field",
             [](QWidget* d) {
                 // A rate is picked first, so that the empty entry has something to clear.
                 PickRate(d, "základná");
                 PickRate(d, "");
                 EXPECT_EQ(Ctl<QComboBox>(d, "1401")->currentText(), "");
             },
             "", "1,2,3"},
            {"a typed rate with blanks and a percent sign",
             [](QWidget* d) { Ctl<QComboBox>(d, "1401")->setEditText("19.6%  "); },
             "((Vydavky.DPH >= 19.595000 AND Vydavky.DPH < 19.605000) )", "1"},
            {"the home currency adds nothing", [](QWidget* d) { PickText(d, "1392", "SK"); }, "", "1,2,3"},
            {"currency, author and texts",
             [](QWidget* d) {
                 PickText(d, "1392", "EUR");
                 Pick(d, "1407", 2);
                 Type(d, "1042", "EST");
             },
             "(Vydavky.ID_Mena = 4  AND Vydavky.ID_Autor = 2  AND Vydavky.Nazov LIKE '%EST%' )", "2"},
            {"note", [](QWidget* d) { Type(d, "1184", "súd"); }, "(Vydavky.Poznamka LIKE '%súd%' )", "1"},
            {"a case file from the relation sheet",
             [](QWidget* d) {
                 Relate(d, "1412", ChooseRow(2, "T1"));
                 EXPECT_EQ(Ctl<QLineEdit>(d, "1411")->text(), "Projekt:  T1/2004 Krádež 3T/12/04");
             },
             "(Vydavky.ID_Projekt = 1 )", "2,3"},
            {"a client; OK with nothing selected clears it",
             [](QWidget* d) {
                 Relate(d, "1412", ChooseRow(0, "Alfa"));
                 EXPECT_EQ(Ctl<QLineEdit>(d, "1411")->text(), "Partner: Alfa s.r.o.");
                 // No row matches nikto, so OK is pressed with nothing selected: the client chosen
                 // before is dropped and the search finds all three rows again.
                 Relate(d, "1412", ChooseRow(0, "nikto"));
                 EXPECT_EQ(Ctl<QLineEdit>(d, "1411")->text(), "");
             },
             "", "1,2,3"},
        },
        [this](const QString& cond) {
            // An empty condition gets no WHERE, which would be an SQL error, and lists all
            // expenses.
            return Column("SELECT Vydavky.ID FROM Vydavky" + (cond.isEmpty() ? QString() : " WHERE " + cond) +
                          " ORDER BY Vydavky.ID");
        });
}

// The times are minutes over the 1440 of a day: 605 is 10:05 and 1065 is 17:45. The divisor is
// written 1440.0 because SQLite drops the fraction when it divides whole numbers, and 605 / 1440
// would give 0, that is midnight.
TEST_F(VydavkySearch, AOneDayRangeTakesTheWholeDay)
{
    // Expense 1 entered on 1 March 2004 at 10:05 and paid on 2 March at 17:45.
    Exec(QStringLiteral(
        "UPDATE Vydavky SET Zapisane = 38047 + 605 / 1440.0, Uhradene = 38048 + 1065 / 1440.0 WHERE ID = 1"));
    // Expense 1 is stored as about 38047.42; an upper bound at midnight, 38047, would miss it, and
    // 23:59:59 finds it.
    CheckCases<CSeleVydavkyDlg>(
        *m_doc,
        {
            OneDayCase("entered that day", "1382", "1386", QDate(2004, 3, 1),
                       "(Vydavky.Zapisane >= #3/1/2004#  AND Vydavky.Zapisane <= #3/1/2004 23:59:59# )", "1"),
            OneDayCase("paid that day", "1384", "1390", QDate(2004, 3, 2),
                       "(Vydavky.Uhradene >= #3/2/2004#  AND Vydavky.Uhradene <= #3/2/2004 23:59:59# )", "1"),
        },
        [this](const QString& cond) {
            return Column("SELECT Vydavky.ID FROM Vydavky WHERE " + cond + " ORDER BY Vydavky.ID");
        });
}

using FakturySearch = SearchFixture;

// The expected conditions are built from the dialog's own expression, so they follow a change of
// it. What the expression works out is checked by the rows found.
QString Total()
{
    return CSeleFakturyDlg::TotalExpression();
}

// Holds the tables the conditions name. The left joins keep an invoice without a payment, whose
// SumOfCiastka is then null; an inner join would lose it from the search for unpaid ones.
const char* const kFakturyFrom = "((Faktura LEFT JOIN FakturaBody ON Faktura.ID = FakturaBody.ID_Faktura) "
                                 "LEFT JOIN FakturaSuma ON Faktura.ID = FakturaSuma.ID_Faktura) "
                                 "LEFT JOIN FakturaUhrady ON Faktura.ID = FakturaUhrady.ID_Faktura";

TEST_F(FakturySearch, CriteriaGiveTheirConditionsAndRows)
{
    // The lines as an invoice bills them: act fees. Invoice 1 then asks
    // 100 + 23.45 at 20 %: base 123.50, VAT 24.70, 148.20 as printed, and
    // is paid 100 + 48.20.
    Exec(QStringLiteral("UPDATE Faktura_body SET Druh = 1"));
    // Before this change the payments come to 148.14, six cents short of 148.20, and invoice 1
    // would move from the paid to the unpaid ones.
    Exec(QStringLiteral("UPDATE Faktura_uhrada SET Ciastka = 48.2 WHERE Ciastka = 48.14"));
    // These texts have to outlive CheckCases, which is handed pointers into them by c_str().
    const std::string total = Total().toStdString();
    // Half a cent of tolerance: 148.20 < 148.205 counts as paid, and so does 0.1 + 0.2 against
    // 0.3, though the floating point sum is slightly larger.
    const std::string paid = "(" + total + " < FakturaUhrady.SumOfCiastka + 0.005) ";
    const std::string from = "((" + total + " >= 148.140000)  AND (" + total + " <= 200.000000) )";
    const std::string upTo = "((" + total + " <= 50.000000) )";
    const std::string ticked = "(" + paid + ")";
    // With no payment the comparison is null, and Not(null) is null too, so the Is Null tests have
    // to bring such invoices in. Ticked gives 1 and 3, cleared 2 and 4: each of the four falls on
    // one side.
    const std::string cleared = "((FakturaUhrady.SumOfCiastka Is Null Or " + total + " Is Null Or Not(" +
                                total + " < FakturaUhrady.SumOfCiastka + 0.005)) )";
    CheckCases<CSeleFakturyDlg>(
        *m_doc,
        {
            {"customer contains", [](QWidget* d) { Type(d, "1603", "čIE"); },
             "(Faktura.Odberatel LIKE '%čIE%' )", "2"},
            {"customer with an apostrophe", [](QWidget* d) { Type(d, "1603", "O'N"); },
             "(Faktura.Odberatel LIKE '%O''N%' )", "3"},
            {"total from and to",
             [](QWidget* d) {
                 Type(d, "1604", "148.14");
                 Type(d, "1395", "200");
             },
             from.c_str(), "1,4"},
            {"total up to", [](QWidget* d) { Type(d, "1395", "50"); }, upTo.c_str(), "2,3"},
            // Invoice 3: lines of 0.1 and 0.2, one payment of 0.3; invoice 1
            // with VAT, paid in two parts.
            {"paid in full, to the cent", [](QWidget* d) { Tick(d, "1611", Qt::Checked); }, ticked.c_str(),
             "1,3"},
            {"not paid in full, or nothing paid", [](QWidget* d) { Tick(d, "1611", Qt::Unchecked); },
             cleared.c_str(), "2,4"},
            {"handler and subject",
             [](QWidget* d) {
                 Pick(d, "1070", 1);
                 Type(d, "1186", "služ");
             },
             "(Faktura.ID_Vybavuje = 1  AND Faktura.Vec LIKE '%služ%' )", "1"},
            {"one day of issue finds any time of that day",
             [](QWidget* d) {
                 SetDay(d, "1569", 2004, 3, 1);
                 SetDay(d, "1563", 2004, 3, 1);
             },
             "(Faktura.Vystavene >= #3/1/2004 0:0:0#  AND Faktura.Vystavene <= #3/1/2004 23:59:59# )", "1,2"},
            {"due and tax dates",
             [](QWidget* d) {
                 // Both pairs have to hold at once: 1570 and 1564 bound the due date, 1571 and
                 // 1565 the tax date.
                 SetDay(d, "1570", 2004, 4, 1);
                 SetDay(d, "1564", 2004, 5, 1);
                 SetDay(d, "1571", 2004, 3, 10);
                 SetDay(d, "1565", 2004, 4, 1);
             },
             "(Faktura.Splatnost >= #4/1/2004 0:0:0#  AND Faktura.Splatnost <= #5/1/2004 23:59:59#  AND "
             "Faktura.Dan_plnenie >= #3/10/2004 0:0:0#  AND Faktura.Dan_plnenie <= #4/1/2004 23:59:59# )",
             "3,4"},
        },
        [this](const QString& cond) {
            // The condition is added after arg has run, so a % of its LIKE patterns is not taken
            // for a place to fill.
            return Column(QStringLiteral("SELECT Faktura.ID FROM %1").arg(QLatin1String(kFakturyFrom)) +
                          (cond.isEmpty() ? QString() : " WHERE " + cond) + " ORDER BY Faktura.ID");
        });

    // The amount due is the printed one, to the cent: even compared as
    // floating point, invoice 3's lines 0.1 + 0.2 ask the 0.3 paid.
    EXPECT_EQ(
        Column(QStringLiteral("SELECT Faktura.ID FROM %1 WHERE (%2 <= FakturaUhrady.SumOfCiastka) ORDER BY "
                              "Faktura.ID")
                   .arg(QLatin1String(kFakturyFrom), Total())),
        "1,3");
}

TEST_F(VydavkySearch, TypedTextsTakeNoMoreThanTheirColumnsHold)
{
    CSeleVydavkyDlg vydavky(*m_doc);
    // The last list names the amount bounds, which are compared as numbers and have no text column
    // to limit them.
    ExpectTypedTextLimits(&vydavky, {{"1042", 255}, {"1184", 255}}, {"1389", "1395"});
    CSeleFakturyDlg faktury(*m_doc);
    ExpectTypedTextLimits(&faktury, {{"1603", 255}, {"1186", 255}}, {"1604", "1395"});
}

} // namespace
