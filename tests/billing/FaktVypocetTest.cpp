// The amount due ("K úhrade"): the sums of the whole case file and of a
// period with the rate rule, the refused periods, the ticks and the states
// they enable, the conversion into the invoice currency, what OK hands back,
// and a sum that fails.
#include "billing/FaktVypocetDlg.h"
#include "controls/DateCtrl.h"
#include "core/TessaroDoc.h"
#include "platform/sys/OleDate.h"
#include "tests/billing/PickCurrency.h"
#include "tests/support/LookCheck.h"
#include "tests/support/LookTests.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/Shots.h"
#include "tests/support/office/OfficeFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Checks the amount due that CFaktVypocetDlg computes from billable acts and expenses, both
// directly on its members and through its controls. SetUp fills one set of rows which the tests
// share, so the same sums come back throughout: 700 in fees, 180 in overheads and 900 in expenses
// for the whole case file, 100, 30 and 300 for March 2024. A test sets the dialog's members before
// showing it, computes, and then reads labels, ticks and the state of OK. A change of period, tick
// or fee makes the result stale until the next computation.
constexpr long kEUR = 4;
constexpr long kUSD = 13;
// AddSheet dates its exchange sheet with this same day, so a dialog made for kDay finds the rate.
const QDate kDay(2024, 4, 5); // the tax-point day

// Gives a moment as the OLE date number that the data file stores: whole days with the time as the
// fraction. Midnight of 1 April 2024 is 45383, and a second earlier is just below it, which the
// period test relies on.
double At(int y, int m, int d, int h = 0, int min = 0, int s = 0)
{
    return COleDate::FromDateTime(QDateTime(QDate(y, m, d), QTime(h, min, s))).m_dt;
}

class FaktVypocet : public COfficeFixture
{
protected:
    // Both case files are there before SetUp adds acts and expenses to them; the second exists so
    // that its large amounts would show up in a sum that ignored the case.
    QString DataScript() const override
    {
        return QStringLiteral("INSERT INTO Spisy (ID, ID_Druh) VALUES (1, 2), (2, 2);");
    }
    void SetUp() override
    {
        COfficeFixture::SetUp();
        OpenDocument();
        // Makes the office one that bills VAT, on which the constructor's VAT preset and the VAT
        // in the total depend.
        m_doc->m_bDph = 1;
        // The dialog is not told its case file by the constructor; it takes the current one from
        // the document's context, so this must be set before a computation.
        m_doc->m_Context[OwnerLinkIds::CurrentSpisId] = 1;
        // Billable acts ending on the last day of March at 23:59:59, at 0:00 the
        // next day and in February; one not billable, one of another case file.
        const QString act = QStringLiteral(
            "INSERT INTO Diar (ID_Projekt, Fakturovat, Koniec, Odmena, Rezia) VALUES (?, ?, ?, ?, ?)");
        // Parameters in order: case file, billable (-1 for yes), end, fee, overheads. The amounts
        // differ enough that a wrong row in a sum can be recognised: 100 + 200 + 400 = 700 and 30
        // + 60 + 90 = 180.
        Exec(act, {1, -1, At(2024, 3, 31, 23, 59, 59), 100.0, 30.0});
        Exec(act, {1, -1, At(2024, 4, 1), 200.0, 60.0});
        Exec(act, {1, -1, At(2024, 2, 29, 12), 400.0, 90.0});
        Exec(act, {1, 0, At(2024, 3, 10), 1000.0, 1000.0});
        Exec(act, {2, -1, At(2024, 3, 10), 5000.0, 5000.0});
        // Expenses: paid on the first day of March (10 at 30 = 300 at home), in February.
        const QString expense = QStringLiteral(
            "INSERT INTO Vydavky (ID_Projekt, Fakturovat, Uhradene, Suma, Kurz) VALUES (?, ?, ?, ?, ?)");
        // An expense counts at home as its sum times its own rate, so this one gives 300 and, with
        // the 600 of February, 900 for the whole case.
        Exec(expense, {1, -1, At(2024, 3, 1), 10.0, 30.0});
        Exec(expense, {1, -1, At(2024, 2, 29), 600.0, 1.0});
        Exec(expense, {1, 0, At(2024, 3, 1), 999.0, 1.0});
        Exec(expense, {2, -1, At(2024, 3, 1), 888.0, 1.0});
    }
    void AddSheet(const char* currency, double rate, int units)
    {
        // The currency is part of the column names, EUR_kurz and EUR_mnoz, and a column name
        // cannot be bound as a parameter; hence the text is put together here.
        Exec(QStringLiteral("INSERT INTO Kurzovy_listok (Datum, %1_kurz, %1_mnoz) VALUES (?, ?, ?)")
                 .arg(QLatin1String(currency)),
             {COleDate::FromDate(kDay).m_dt, rate, units});
    }
    static void Show(QWidget& w)
    {
        w.show();
        QApplication::processEvents();
    }
    // Controls are found by object name, which is their numeric id as text. The check is an EXPECT
    // because GoogleTest's ASSERT cannot be used in a function that returns a value; after a
    // failure the caller gets null.
    template <class T> static T* Ctrl(QWidget& dlg, int id)
    {
        T* w = dlg.findChild<T*>(QString::number(id));
        EXPECT_NE(w, nullptr) << id;
        return w;
    }
    static QString Text(QWidget& dlg, int id) { return Ctrl<QLabel>(dlg, id)->text(); }
    static bool OkEnabled(QWidget& dlg) { return Ctrl<QPushButton>(dlg, 1)->isEnabled(); }
    // click() does nothing on a disabled button, so a test has to check the enabled state on its
    // own.
    static void Click(QWidget& dlg, int id) { Ctrl<QAbstractButton>(dlg, id)->click(); }
    static void SelectCurrency(CFaktVypocetDlg& dlg, long mena)
    {
        PickCurrency(*static_cast<CDbComboBox*>(Ctrl<QComboBox>(dlg, 1392)), mena);
    }
};

// Fees are summed as stored, while overheads and expenses are kept at home and divided by the rate
// of the case currency: at 30, 180 becomes 6 and 900 becomes 30. With rate 0 there is nothing to
// divide by, and both come out as zero.
TEST_F(FaktVypocet, WholeCaseTakesFeesAsStoredAndDividesHomeAmountsByTheRate)
{
    struct Case
    {
        double kurz;
        double odmena, rezia, vydavky;
    };
    // Billable of case 1: fees 700, overheads 180, expenses 900 at home; the
    // case kept in EUR, without a rate of it in the last.
    const Case cases[] = {{1, 700, 180, 900}, {30, 700, 6, 30}, {0, 700, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kurz);
        CFaktVypocetDlg dlg(*m_doc, kDay, c.kurz, 1);
        dlg.m_nMena = kEUR;
        // Starting values that no case expects: they show that both members are overwritten, also
        // where the result is zero.
        dlg.m_dRezia = dlg.m_dVydavky = 12345;
        dlg.ComputeWholeCase();
        EXPECT_DOUBLE_EQ(dlg.m_dOdmena, c.odmena);
        EXPECT_DOUBLE_EQ(dlg.m_dRezia, c.rezia);
        EXPECT_DOUBLE_EQ(dlg.m_dVydavky, c.vydavky);
    }
    // A case file with nothing billable: zeros and no message.
    m_doc->m_Context[OwnerLinkIds::CurrentSpisId] = 7;
    // No act or expense belongs to case file 7. In SQL a sum over no rows is NULL, which has to
    // arrive as zero.
    CFaktVypocetDlg dlg(*m_doc, kDay, 1, 1);
    dlg.ComputeWholeCase();
    EXPECT_EQ(dlg.m_dOdmena + dlg.m_dRezia + dlg.m_dVydavky, 0);
}

TEST_F(FaktVypocet, ConstructorPresetsTicksAndVatByKind)
{
    for (int druh : {1, 2, 3}) {
        CFaktVypocetDlg dlg(*m_doc, kDay, 1, druh);
        // Kind 3 starts without VAT even though the office bills it; the other ticks are preset
        // alike for all three kinds.
        EXPECT_EQ(dlg.m_bDph, druh != 3) << druh;
        EXPECT_TRUE(dlg.m_bZmluvnaOdmena && dlg.m_bUkony && dlg.m_bRezia && dlg.m_bVydavky);
        EXPECT_EQ(dlg.m_nObdobie, 0);
        EXPECT_FALSE(dlg.PeriodFrom().isValid());
    }
}

TEST_F(FaktVypocet, PeriodBoundsActsByTheirEndAndExpensesByTheirPaymentDay)
{
    CFaktVypocetDlg dlg(*m_doc, kDay, 1, 1);
    dlg.m_nObdobie = 1;
    // The last day counts in full: the act at 23:59:59 on 31 March is in, the one at 0:00 on 1
    // April is out. The total checked below is 100 + 30 + 300 = 430.
    dlg.SetPeriod(QDate(2024, 3, 1), QDate(2024, 3, 31));
    Show(dlg);
    EXPECT_TRUE(Ctrl<QWidget>(dlg, 1561)->isEnabled());
    // OK is off until the first computation, so no amounts can be taken over that were not
    // computed for this period.
    EXPECT_FALSE(OkEnabled(dlg));
    dlg.OnCompute();
    EXPECT_TRUE(OkEnabled(dlg));
    // The act at 23:59:59 of the last day is in, the one at 0:00 the next day is not.
    EXPECT_DOUBLE_EQ(dlg.m_dOdmena, 100);
    EXPECT_DOUBLE_EQ(dlg.m_dRezia, 30);
    // The expense paid on the first day.
    EXPECT_DOUBLE_EQ(dlg.m_dVydavky, 300);
    EXPECT_EQ(Text(dlg, 1551), QStringLiteral("430.00 Sk"));

    // Back to the whole case file: the pickers go, OK waits for a new computation.
    Click(dlg, 1560);
    EXPECT_FALSE(Ctrl<QWidget>(dlg, 1561)->isEnabled());
    EXPECT_FALSE(OkEnabled(dlg));
    dlg.OnCompute();
    EXPECT_DOUBLE_EQ(dlg.m_dOdmena, 700);
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.m_nObdobie, 0);
}

TEST_F(FaktVypocet, PeriodWithoutBothDaysOrReversedIsRefused)
{
    struct Case
    {
        QDate od, doDna;
    };
    // The start alone, the end alone, and both days in reverse order.
    const Case cases[] = {
        {QDate(2024, 3, 1), {}}, {{}, QDate(2024, 3, 31)}, {QDate(2024, 3, 31), QDate(2024, 3, 1)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.od.toString().toStdString() + "-" + c.doDna.toString().toStdString());
        CFaktVypocetDlg dlg(*m_doc, kDay, 1, 1);
        dlg.m_nObdobie = 1;
        // A value that a refused computation must leave alone; it is checked again after the
        // message.
        dlg.m_dOdmena = 55;
        dlg.SetPeriod(c.od, c.doDna);
        Show(dlg);
        CScriptedMessages messages;
        messages.Expect(QStringLiteral("Je zadané neplatné obdobie."));
        dlg.OnCompute();
        messages.VerifyAllUsed();
        EXPECT_FALSE(OkEnabled(dlg));
        EXPECT_EQ(dlg.m_dOdmena, 55);
        // Calls accept directly, past the disabled button: the dialog itself has to refuse a
        // result that is not current.
        dlg.accept();
        EXPECT_NE(dlg.result(), QDialog::Accepted) << "a stale result cannot be taken";
    }
}

TEST_F(FaktVypocet, TicksZeroWhatIsNotBilledAndOverheadsGoWithFees)
{
    // With overheads and expenses off, the total is the contract fee of 50 and the fees of 700.
    // Switching fees off also clears the overheads' tick, and switching them on again only enables
    // it.
    CFaktVypocetDlg dlg(*m_doc, kDay, 1, 1);
    dlg.m_dZmluvnaOdmena = 50;
    Show(dlg);
    EXPECT_TRUE(Ctrl<QLineEdit>(dlg, 1470)->isEnabled());
    EXPECT_EQ(Ctrl<QLineEdit>(dlg, 1470)->text(), QStringLiteral("50.00"));

    // Fees off and on again: overheads stay unticked.
    Click(dlg, 1565);
    EXPECT_FALSE(Ctrl<QCheckBox>(dlg, 1566)->isEnabled());
    Click(dlg, 1565);
    EXPECT_TRUE(Ctrl<QCheckBox>(dlg, 1566)->isEnabled());
    EXPECT_FALSE(Ctrl<QCheckBox>(dlg, 1566)->isChecked());
    EXPECT_FALSE(Ctrl<QLabel>(dlg, 1472)->isEnabled());
    Click(dlg, 1567); // no expenses
    dlg.OnCompute();
    EXPECT_DOUBLE_EQ(dlg.m_dOdmena, 700);
    EXPECT_EQ(dlg.m_dRezia, 0);
    EXPECT_EQ(dlg.m_dVydavky, 0);
    EXPECT_FALSE(dlg.m_bRezia);
    EXPECT_FALSE(dlg.m_bVydavky);
    EXPECT_EQ(Text(dlg, 1551), QStringLiteral("750.00 Sk"));

    // Each tick makes the result stale; the contract fee unticked is not billed.
    for (int id : {1543, 1564, 1565, 1566, 1567}) {
        // Computing anew in each round makes OK enabled again, so that the click alone is what
        // disables it. The second click puts the tick back for the next round.
        dlg.OnCompute();
        Click(dlg, id);
        EXPECT_FALSE(OkEnabled(dlg)) << id;
        Click(dlg, id);
    }
    // Unticking the contract fee and computing sets its amount to zero, so the 50 entered at the
    // start is gone and its edit stays disabled.
    Click(dlg, 1564);
    dlg.OnCompute();
    EXPECT_EQ(dlg.m_dZmluvnaOdmena, 0);
    EXPECT_FALSE(Ctrl<QCheckBox>(dlg, 1564)->isChecked());
    EXPECT_FALSE(Ctrl<QLineEdit>(dlg, 1470)->isEnabled());
}

// An invoice stored with overheads ticked but fees not (its lines carry
// overheads only on act lines) bills no overheads: neither the sums taken
// unshown at a new issue date nor those shown in the dialog count them.
TEST_F(FaktVypocet, OverheadsWithoutFeesAreNotBilledShownOrNot)
{
    CFaktVypocetDlg unshown(*m_doc, kDay, 1, 1);
    unshown.m_bUkony = false;
    // ComputeBilled runs here without the dialog ever being shown, so the rule cannot rest on the
    // state of a checkbox. Without fees only the 900 of expenses remain.
    unshown.ComputeBilled();
    EXPECT_EQ(unshown.m_dOdmena + unshown.m_dRezia, 0);
    EXPECT_DOUBLE_EQ(unshown.m_dVydavky, 900);

    CFaktVypocetDlg dlg(*m_doc, kDay, 1, 1);
    dlg.m_bUkony = false;
    Show(dlg);
    EXPECT_FALSE(Ctrl<QCheckBox>(dlg, 1566)->isEnabled());
    dlg.OnCompute();
    EXPECT_EQ(dlg.m_dRezia, 0);
    EXPECT_EQ(Text(dlg, 1551), QStringLiteral("900.00 Sk"));
}

TEST_F(FaktVypocet, FeeThatIsNoNumberKeepsItsValueAndTheComputationGoesOn)
{
    CFaktVypocetDlg dlg(*m_doc, kDay, 1, 1);
    dlg.m_dZmluvnaOdmena = 50;
    Show(dlg);
    auto* fee = Ctrl<QLineEdit>(dlg, 1470);
    fee->clear();
    // Typed key by key, because QLineEdit reports setText as a change but not as an edit by the
    // user.
    QTest::keyClicks(fee, QStringLiteral("12a"));
    CScriptedMessages messages;
    messages.Expect(QStringLiteral("Prosím zadajte číslo."));
    dlg.OnCompute();
    messages.VerifyAllUsed();
    // The fee keeps its last valid value, 50, and the sums are still taken, so a mistyped fee does
    // not block OK.
    EXPECT_EQ(dlg.m_dZmluvnaOdmena, 50);
    EXPECT_DOUBLE_EQ(dlg.m_dOdmena, 700);
    EXPECT_TRUE(OkEnabled(dlg));
    fee->clear();
    // A decimal comma is accepted as well, and typing alone already makes the earlier result
    // stale.
    QTest::keyClicks(fee, QStringLiteral("80,5"));
    EXPECT_FALSE(OkEnabled(dlg));
    dlg.OnCompute();
    EXPECT_EQ(dlg.m_dZmluvnaOdmena, 80.5);
}

TEST_F(FaktVypocet, VatRateIsTheNumberTypedOrTheRatePicked)
{
    // The rate has to be in the table before the dialog is made, so that its list can offer it.
    Exec(QStringLiteral("INSERT INTO DPH (ID, Nazov, Sadzba) VALUES (1, 'Znížená', 10.5)"));
    CFaktVypocetDlg dlg(*m_doc, kDay, 1, 1);
    dlg.m_bDph = true;
    dlg.m_fSadzbaDph = 20.5;
    Show(dlg);
    auto* box = Ctrl<QComboBox>(dlg, 1401);
    EXPECT_EQ(box->currentText(), QStringLiteral("20.50"));
    box->lineEdit()->clear();
    // The number is read from the front of the text and the percent sign ignored; a text without a
    // number, as below, gives the rate 0.
    QTest::keyClicks(box->lineEdit(), QStringLiteral("19.6 %"));
    EXPECT_EQ(dlg.m_fSadzbaDph, 19.6);
    box->lineEdit()->clear();
    QTest::keyClicks(box->lineEdit(), QStringLiteral("bez"));
    EXPECT_EQ(dlg.m_fSadzbaDph, 0);
    const int item = box->findText(QStringLiteral("Znížená"));
    ASSERT_GE(item, 0);
    box->setCurrentIndex(item);
    // Setting the index from code does not emit activated, which Qt sends only for a choice by the
    // user, so the test emits it.
    emit box->activated(item);
    EXPECT_EQ(dlg.m_fSadzbaDph, 10.5);
}

TEST_F(FaktVypocet, AdvanceInvoiceSumsNothingAndKeepsItsFeeTick)
{
    CFaktVypocetDlg dlg(*m_doc, kDay, 1, 2);
    // An amount that the case file cannot yield: still being 3 after the computation shows that an
    // advance invoice, kind 2, takes no sums, though OK becomes enabled.
    dlg.m_dOdmena = 3;
    Show(dlg);
    for (int id : {1565, 1566, 1567})
        EXPECT_FALSE(Ctrl<QCheckBox>(dlg, id)->isEnabled()) << id;
    EXPECT_TRUE(Ctrl<QCheckBox>(dlg, 1564)->isChecked());
    dlg.OnCompute();
    EXPECT_EQ(dlg.m_dOdmena, 3);
    EXPECT_TRUE(dlg.m_bZmluvnaOdmena);
    EXPECT_TRUE(OkEnabled(dlg));
}

// Follows one set of amounts through the labels for the expenses, the rate and the converted
// total. It is also a look test, so each case checks that no text in the dialog is cut off.
LOOK_TEST_F(FaktVypocet, TotalConvertedIntoTheInvoiceCurrency)
{
    struct Case
    {
        const char* what;
        long mena, fakt;
        double kurz;      // the invoice's rate of the case currency
        double sheetRate; // 0: no sheet that day
        int sheetUnits;
        const char *odmena, *vydavky, *kurzText, *prepocet;
    };
    // Two worked cases: per 100 units the expenses are 900 / 0.34567 = 2603.64 EUR; from home into
    // EUR the total is 1780 / 30 = 59.33, shown as 59.30. A missing rate of the case currency is
    // shown in words, while a sheet whose rate is 0 leaves the converted total empty.
    const Case cases[] = {
        {"home", 0, 0, 1, 0, 0, "700.00 Sk", "900.00 Sk", "1", "1780.00 Sk"},
        // The expenses at home have no amount in EUR without its rate, nor has the total.
        {"EUR without a sheet, shown in EUR", kEUR, kEUR, 0, 0, 0, "700.00 EUR", "chýba kurz", "1",
         "chýba kurz"},
        {"EUR without a sheet, into Sk", kEUR, 0, 0, 0, 0, "700.00 EUR", "chýba kurz", "nezadané", ""},
        {"EUR per 100 into Sk", kEUR, 0, 0.34567, 34.567, 100, "700.00 EUR", "2603.64 EUR", "34.567/100",
         "1322.00 Sk"}, // converted, then rounded to tenths as the print does
        {"home into EUR per unit", 0, kEUR, 1, 30, 1, "700.00 Sk", "900.00 Sk", "30.000", "59.30 EUR"},
        {"a sheet without a rate", 0, kEUR, 1, 0, 1, "700.00 Sk", "900.00 Sk", "0.000", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases share the data file, and a sheet left from the one before would supply a rate
        // where none is expected.
        Exec(QStringLiteral("DELETE FROM Kurzovy_listok"));
        if (c.sheetUnits != 0)
            AddSheet("EUR", c.sheetRate, c.sheetUnits);
        CFaktVypocetDlg dlg(*m_doc, kDay, c.kurz, 1);
        dlg.m_nMena = c.mena;
        dlg.m_nFaktMena = c.fakt;
        Show(dlg);
        dlg.OnCompute();
        EXPECT_EQ(Text(dlg, 1550), QString::fromUtf8(c.odmena));
        EXPECT_EQ(Text(dlg, 1493), QString::fromUtf8(c.vydavky));
        EXPECT_EQ(Text(dlg, 1552), QString::fromUtf8(c.kurzText));
        EXPECT_EQ(Text(dlg, 1553), QString::fromUtf8(c.prepocet));
        EXPECT_EQ(CutTexts(&dlg), QStringList());
        dlg.accept();
        EXPECT_EQ(dlg.m_nFaktMena, c.fakt);
        // The units of the sheet are compared only where a conversion takes place; without a sheet
        // they have to be 0.
        if (c.mena != c.fakt) {
            EXPECT_EQ(dlg.m_nMnozstvo2, c.sheetUnits);
        }
    }
}

TEST_F(FaktVypocet, ForeignCaseCurrencyConvertsOnlyIntoItselfOrHome)
{
    AddSheet("EUR", 30, 1);
    CFaktVypocetDlg dlg(*m_doc, kDay, 30, 1);
    // At rate 30 the case comes to 700 + 180 / 30 + 900 / 30 = 736 EUR, the amount converted at
    // the end.
    dlg.m_nMena = kEUR;
    dlg.m_nFaktMena = kEUR;
    Show(dlg);
    dlg.OnCompute();
    {
        CScriptedMessages messages;
        messages.Expect(QStringLiteral("Nepodporovaná mena."));
        // The refused choice leaves the rate text at 1, that of EUR into itself, so the invoice
        // currency is still EUR.
        SelectCurrency(dlg, kUSD);
        messages.VerifyAllUsed();
    }
    EXPECT_EQ(Text(dlg, 1552), QStringLiteral("1"));
    SelectCurrency(dlg, 0);
    EXPECT_EQ(Text(dlg, 1552), QStringLiteral("30.000"));
    // 700 + 6 + 30 EUR at 30.
    EXPECT_EQ(Text(dlg, 1553), QStringLiteral("22080.00 Sk"));
    // OK hands back the chosen currency together with the rate and units of the sheet, which is
    // what the invoice is to be converted with.
    dlg.accept();
    EXPECT_EQ(dlg.m_nFaktMena, 0);
    EXPECT_EQ(dlg.m_dKurz2, 30);
    EXPECT_EQ(dlg.m_nMnozstvo2, 1);
}

TEST_F(FaktVypocet, FailedSumShowsTheErrorAndLeavesTheOthers)
{
    CFaktVypocetDlg dlg(*m_doc, kDay, 1, 1);
    Show(dlg);
    dlg.m_dVydavky = 0;
    // Renaming the table makes only the query of the expenses fail; fees and overheads come from
    // Diar and are still summed.
    Exec(QStringLiteral("ALTER TABLE Vydavky RENAME TO Vydavky_x"));
    CScriptedMessages messages;
    messages.Expect(QStringLiteral("FaktVypocetDlg"));
    dlg.OnCompute();
    messages.VerifyAllUsed();
    EXPECT_DOUBLE_EQ(dlg.m_dOdmena, 700);
    EXPECT_DOUBLE_EQ(dlg.m_dRezia, 180);
    EXPECT_EQ(dlg.m_dVydavky, 0);
    // A failed sum does not block OK: the message has been shown, and the expenses stay at the 0
    // set before.
    EXPECT_TRUE(OkEnabled(dlg));
    Exec(QStringLiteral("ALTER TABLE Vydavky_x RENAME TO Vydavky"));
}

LOOK_TEST_F(FaktVypocet, PeriodModeLooksRight)
{
    CFaktVypocetDlg dlg(*m_doc, kDay, 1, 1);
    dlg.m_nObdobie = 1;
    // The total to expect: 1500 + 100 + 30 + 300 = 1930, and 20 % of the contract fee adds 300,
    // which makes 2230.
    dlg.m_dZmluvnaOdmena = 1500;
    dlg.m_fSadzbaDph = 20;
    dlg.SetPeriod(QDate(2024, 3, 1), QDate(2024, 3, 31));
    Show(dlg);
    dlg.OnCompute();
    EXPECT_EQ(CutTexts(&dlg), QStringList());
    EXPECT_EQ(Ctrl<QComboBox>(dlg, 1401)->currentText(), QStringLiteral("20"));
    // 1930.00 and the contract fee's VAT: the office bills VAT.
    EXPECT_TRUE(Text(dlg, 1551).contains(QStringLiteral("2230.00"))) << Text(dlg, 1551).toStdString();
    // The picture is saved only when a folder for it is given; without one the test still makes
    // its checks.
    const QString folder = ShotsFolder();
    if (!folder.isEmpty()) {
        dlg.grab().save(folder + QStringLiteral("/FaktVypocetDlg.png"));
    }
}

} // namespace
