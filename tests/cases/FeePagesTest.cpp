// The fee pages of a case file: the two tariff schedules, one contract fee at
// a time, and the totals in the case's currency.
#include "cases/CaseFeeTerms.h"
#include "cases/Odmena2Page.h"
#include "cases/OdmenaPage.h"
#include "cases/SpisDlg.h"
#include "cases/TarifnaOdmenaDlg.h"
#include "codelists/MenaBox.h"
#include "controls/MultiPageTabCtrl.h"
#include "platform/sys/OleDate.h"
#include "tests/cases/CaseDialogsFixture.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

TEST(TariffFee, BothSchedulesWithTheirBounds)
{
    struct Case
    {
        // The first argument of TariffFee, the same number that picks the dialog's ScheduleButton.
        int schedule;
        double value;
        double fee;
    };
    // Values on both sides of a step show where it lies: 11000 still costs 410 in the old
    // schedule, 11001 already 420. Above 200000 its rows fit 10 more for every started 10000:
    // 200001 gives 2310, and 123456789012345 gives 2300 + 12345678882 * 10 = 123456791120.
    const Case cases[] = {
        // From 1 April 2002.
        {1, 0, 500},
        {1, 1000, 500},
        {1, 5000, 500},
        {1, 10000, 750},
        {1, 12345, 870},
        {1, 20000, 1250},
        {1, 100000, 3650},
        {1, 200000, 6650},
        {1, 1000000, 14650},
        {1, 1005000, 14660},
        // Before.
        {0, 1000, 200},
        {0, 1001, 300},
        {0, 5000, 300},
        {0, 10000, 400},
        {0, 10500, 410},
        {0, 11000, 410},
        {0, 11001, 420},
        {0, 200000, 2300},
        {0, 200001, 2310},
        {0, 1000000, 3100},
        // The largest values the dialog takes (15 digits) are computed exactly.
        {0, 123456789012345, 123456791120},
        {0, 999999999999999, 1000000002100},
        {1, 999999999999999, 2000000012650},
    };
    // Comparing doubles with == works here because whole numbers of up to 15 digits are
    // represented exactly.
    for (const Case& c : cases)
        EXPECT_EQ(TariffFee(c.schedule, c.value), c.fee)
            << "schedule " << c.schedule << ", value " << c.value;
    // Beyond a 64-bit integer the fee still grows with the value, never negative.
    EXPECT_GE(TariffFee(0, 1e20), 1e17);
}

TEST(TariffFee, AValueOfMoreThanFifteenDigitsIsRefusedWithAMessage)
{
    CTarifnaOdmenaDlg dlg;
    dlg.ScheduleButton(0)->setChecked(true);
    dlg.ValueEdit()->setText(QStringLiteral("12345678901234567890"));
    // A fee that is already there, to show that a refused value leaves it alone.
    dlg.FeeEdit()->setText(QStringLiteral("870"));
    {
        // The scripted message lives just for this one call; the computation further down expects
        // none.
        CScriptedMessages messages;
        messages.Expect(QStringLiteral("Hodnota veci môže mať najviac 15 číslic."));
        dlg.OnCompute();
    }
    EXPECT_EQ(dlg.FeeEdit()->text(), QStringLiteral("870")) << "nothing computed";
    // Leading zeros are no digits of the value.
    dlg.ValueEdit()->setText(QStringLiteral("00000999999999999999"));
    // Twenty characters again, but only the fifteen nines count, so the fee is the one in the
    // table for 999999999999999 by schedule 0.
    dlg.OnCompute();
    EXPECT_EQ(dlg.FeeEdit()->text(), QStringLiteral("1000000002100"));
}

TEST(TariffFee, TheDialogComputesByTheChosenScheduleAndKeepsAFeeTypedByHand)
{
    CTarifnaOdmenaDlg dlg;
    // The newer schedule is chosen when the dialog opens, and the first computation relies on it.
    EXPECT_TRUE(dlg.ScheduleButton(1)->isChecked());
    dlg.ValueEdit()->setText(QStringLiteral("12345"));
    dlg.OnCompute();
    EXPECT_EQ(dlg.FeeEdit()->text(), QStringLiteral("870"));
    dlg.ScheduleButton(0)->setChecked(true);
    dlg.OnCompute();
    // The same value by the old schedule: 400 at 10000, then 10 for each of the three started
    // thousands up to 12345, makes 430.
    EXPECT_EQ(dlg.FeeEdit()->text(), QStringLiteral("430"));
    dlg.FeeEdit()->setText(QStringLiteral("999"));
    CModalScript script;
    script.Then<CTarifnaOdmenaDlg>([](CTarifnaOdmenaDlg& d) {
        d.FeeEdit()->setText(QStringLiteral("1234"));
        // The button's object name is its control ID as text. "1" is the OK button, so DoModal
        // returns IDOK.
        d.findChild<QPushButton*>(QStringLiteral("1"))->click();
    });
    CTarifnaOdmenaDlg modal;
    ASSERT_EQ(modal.DoModal(), mb::IDOK);
    // The fee is taken from its edit at OK. It needs no value and no computation before it.
    EXPECT_EQ(modal.m_dOdmena, 1234);
}

// Stands for a user's typing. QLineEdit::setText does not send textEdited, so handlers that listen
// to that signal would not run unless it is emitted here.
void Type(QLineEdit* edit, const QString& text)
{
    edit->setText(text);
    emit edit->textEdited(text);
}

// OK refused with "Prosím zadajte číslo.": whether the dialog stayed, on the
// fee page, with the focus on `edit`.
struct Refusal
{
    // All three start as false, so a script step that never ran fails the checks instead of
    // passing them.
    bool stayed = false;
    bool onFeeTab = false;
    bool onEdit = false;
};
Refusal RefusedAtOk(CSpisDlg& d, CScriptedMessages& messages, QLineEdit* edit)
{
    // The message has to be expected before the click, since it comes up while click() is still
    // running.
    messages.Expect(QStringLiteral("Prosím zadajte číslo."));
    d.OkButton()->click();
    messages.VerifyAllUsed();
    // Read while the dialog is still open; the caller closes it afterwards. The fee page sits
    // inside two tab controls, so both have to be on it: the case's tab for page 2 and, within
    // that, tab 0 and not the invoices. The edit must be visible too, as focus on a covered page
    // would not help the user.
    return {.stayed = d.isVisible(),
            .onFeeTab = d.Tabs()->GetCurSel() == d.TabOf(2) && d.m_pOdmena->Tabs()->GetCurSel() == 0,
            .onEdit = QApplication::focusWidget() == edit && edit->isVisible()};
}

TEST_F(CaseDialogs, OneContractFeeAtATime)
{
    COdmena2Page page(*m_doc);
    page.SetContractFee(OdmenaPausalna, 1500, QStringLiteral("zmluva"));
    // A basis for the hourly fee although the case has a lump sum: its edit has to stay disabled.
    page.m_strHodinovaPodla = QStringLiteral("x");
    page.ShowValues();
    EXPECT_EQ(page.Edit(1482)->text(), QStringLiteral("1500"));
    EXPECT_FALSE(page.Edit(1484)->isEnabled()) << "no hourly amount, no basis";

    // The decimal sign is a comma, and "80,5" is read as 80.5. Typing into the hourly amount also
    // makes it the case's kind of fee, which clears the lump sum of 1500 and its basis "zmluva".
    Type(page.Edit(1481), QStringLiteral("80,5"));
    EXPECT_EQ(page.m_nOdmenaDruh, OdmenaHodinova);
    EXPECT_EQ(page.m_dHodinova, 80.5);
    EXPECT_EQ(page.m_dPausalna, 0);
    EXPECT_EQ(page.Edit(1482)->text(), QString());
    EXPECT_EQ(page.Edit(1485)->text(), QString());
    EXPECT_TRUE(page.Edit(1484)->isEnabled());
    EXPECT_FALSE(page.Edit(1485)->isEnabled());

    Type(page.Edit(1484), QStringLiteral("hod."));
    // An empty amount means no contract fee, so the kind goes back to 0.
    Type(page.Edit(1481), QString());
    EXPECT_EQ(page.m_nOdmenaDruh, 0);
    EXPECT_EQ(page.Edit(1484)->text(), QString()) << "emptying the amount clears its basis";

    // A lump sum of 0 shows "0", the other amounts nothing.
    page.SetContractFee(OdmenaPausalna, 0, QString());
    // The kind tells a fee of 0 from no fee at all: with the lump sum chosen its amount is shown
    // even when it is 0, while the hourly edit stays empty.
    page.ShowValues();
    EXPECT_EQ(page.Edit(1482)->text(), QStringLiteral("0"));
    EXPECT_EQ(page.Edit(1481)->text(), QString());

    CScriptedMessages messages;
    messages.Expect(QStringLiteral("Prosím zadajte číslo."));
    // The message comes from the handler at this change. The share fee is not taken over, and the
    // lump sum set above stays the kind.
    Type(page.Edit(1483), QStringLiteral("1a"));
    EXPECT_EQ(page.m_nOdmenaDruh, OdmenaPausalna) << "a text that is no number changes nothing";
}

TEST_F(CaseDialogs, ContractFeesTypedKeyByKeyInEveryAgenda)
{
    // One client for the commercial case, so that OK saves it; today's rate for
    // the criminal case's euro, so that the fee tab asks nothing.
    Exec(QStringLiteral("UPDATE Spisy2Klient SET Klient = 0 WHERE ID_Spis = 3 AND ID_Klient = 2"));
    Exec(QStringLiteral("INSERT INTO Kurzovy_listok (Datum, EUR_kurz, EUR_mnoz) VALUES (?, 30, 1)"),
         {OleFromDate(QDate::currentDate())});
    const struct
    {
        const char* agenda;
        long id;
    } agendas[] = {{"criminal", 1}, {"civil", 2}, {"commercial", 3}, {"citizens", 4}};
    const struct
    {
        int kind;
        int amount, basis; // the edits
        // What is typed, with a decimal comma where needed. `stored` is the same amount as a
        // number: "15,5" becomes 15.5.
        const char* keys;
        double stored;
    } fees[] = {
        {OdmenaHodinova, 1481, 1484, "80", 80},
        {OdmenaPausalna, 1482, 1485, "1000", 1000},
        {OdmenaPodielova, 1483, 1486, "15,5", 15.5},
    };
    // The three kinds are saved one after another in the same case, so from the second on the
    // dialog opens with the previous kind stored and has to replace it.
    for (const auto& a : agendas) {
        for (const auto& f : fees) {
            SCOPED_TRACE(
                QStringLiteral("%1, kind %2").arg(QString::fromUtf8(a.agenda)).arg(f.kind).toStdString());
            CModalScript script;
            script.Then<CSpisDlg>([&](CSpisDlg& d) {
                // The fee page has to be on top before its edit can take the focus and the keys.
                d.Tabs()->setCurrentIndex(d.TabOf(2));
                COdmena2Page& page = *d.m_pOdmena->Odmena2();
                QLineEdit* edit = page.Edit(f.amount);
                edit->setFocus();
                // The edit is emptied by keys, so that the page's handlers run as they do for a
                // user.
                QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(edit, Qt::Key_Delete);
                // Each key at the caret, the caret after it.
                QTest::keyClicks(edit, QStringLiteral("123"));
                EXPECT_EQ(edit->text(), QStringLiteral("123"));
                EXPECT_EQ(edit->cursorPosition(), 3);
                // The caret now stands between 2 and 3, and the 0 typed there must leave it at 3.
                // If the page wrote its text back with setText at a key, the caret would jump to
                // the end, at 4.
                QTest::keyClick(edit, Qt::Key_Left);
                QTest::keyClicks(edit, QStringLiteral("0"));
                EXPECT_EQ(edit->text(), QStringLiteral("1203"));
                EXPECT_EQ(edit->cursorPosition(), 3);
                // Everything is selected, so the first key typed replaces "1203".
                QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(edit, QString::fromUtf8(f.keys));
                EXPECT_EQ(edit->text(), QString::fromUtf8(f.keys));
                // The page follows every key: only the typed kind is left.
                EXPECT_EQ(page.m_nOdmenaDruh, f.kind);
                EXPECT_EQ(page.Amount(f.kind), f.stored);
                for (const auto& other : fees) {
                    EXPECT_EQ(page.Edit(other.basis)->isEnabled(), other.kind == f.kind) << other.basis;
                    if (other.kind != f.kind) {
                        EXPECT_EQ(page.Edit(other.amount)->text(), QString()) << other.amount;
                    }
                }
                // What new acts are priced with.
                d.PublishFees();
                EXPECT_EQ(m_doc->Part<CaseFeeTerms>().nKind, f.kind);
                EXPECT_EQ(m_doc->Part<CaseFeeTerms>().dAmount, f.stored);
                d.OkButton()->click();
                EXPECT_FALSE(d.isVisible()) << "saved";
                // A refused save leaves the dialog open. It has to be closed by hand, or RunById
                // would not return and the test would hang.
                if (d.isVisible())
                    d.reject();
            });
            CSpisDlg(*m_doc).RunById(a.id);
            // QVariant has no constructor for long and the call would be ambiguous, so the ID is
            // passed as a 64-bit integer.
            const QList<QVariant> id{QVariant::fromValue<qlonglong>(a.id)};
            EXPECT_EQ(Scalar(QStringLiteral("SELECT Odmena_druh FROM Spisy WHERE ID = ?"), id).toInt(),
                      f.kind);
            EXPECT_EQ(Scalar(QStringLiteral("SELECT Odmena_zmluvna FROM Spisy WHERE ID = ?"), id).toDouble(),
                      f.stored);
        }
    }
}

// "8O" in an amount of the fee page: OK says so, stays on that page and edit
// wherever the user went meanwhile, and writes nothing of the case.
TEST_F(CaseDialogs, AnAmountThatIsNoNumberKeepsOkOnItsEditInEveryAgenda)
{
    Exec(QStringLiteral("UPDATE Spisy2Klient SET Klient = 0 WHERE ID_Spis = 3 AND ID_Klient = 2"));
    Exec(QStringLiteral("INSERT INTO Kurzovy_listok (Datum, EUR_kurz, EUR_mnoz) VALUES (?, 30, 1)"),
         {OleFromDate(QDate::currentDate())});
    const long agendas[] = {1, 2, 3, 4};
    const struct
    {
        const char* name;
        int edit;
        bool checkedAsTyped; // a handler reads the page at every key
    } amounts[] = {
        {"hodinová", 1481, true}, {"paušálna", 1482, true},          {"podielová", 1483, true},
        {"tarifná", 1488, true},  {"režijný poplatok", 1475, false},
    };
    // All columns that a save could touch are joined into one text. Each needs its IFNULL, because
    // || with a NULL gives NULL, and then the texts before and after would compare equal whatever
    // was written.
    const QString stored =
        QStringLiteral("SELECT IFNULL(Odmena_druh, '') || '|' || IFNULL(Odmena_zmluvna, '') || '|' || "
                       "IFNULL(Odmena_tarifna, '') || '|' || IFNULL(Rezia, '') || '|' || IFNULL(Znacka, '') "
                       "FROM Spisy WHERE ID = ?");
    for (const long id : agendas) {
        for (const auto& a : amounts) {
            // Half of the cases leave for the case's first tab, half for the invoices beside the fees.
            const bool toInvoices = (a.edit + id) % 2 == 0;
            SCOPED_TRACE(QStringLiteral("case %1, %2, %3")
                             .arg(id)
                             .arg(QString::fromUtf8(a.name), toInvoices ? QStringLiteral("from the invoices")
                                                                        : QStringLiteral("from the case"))
                             .toStdString());
            const QList<QVariant> param{QVariant::fromValue<qlonglong>(id)};
            const QString before = Scalar(stored, param).toString();
            Refusal refusal;
            CScriptedMessages messages;
            // Refusal looks at QApplication::focusWidget, which is null unless one of the
            // application's windows is active. The script therefore has to activate the dialog.
            CModalScript script(CModalScript::Focus::Activate);
            script.Then<CSpisDlg>([&](CSpisDlg& d) {
                // Typed so that a save in spite of the refusal would show up in the stored mark.
                d.Edit(1037)->setText(QStringLiteral("nová značka"));
                d.Tabs()->setCurrentIndex(d.TabOf(2));
                COdmena2Page& page = *d.m_pOdmena->Odmena2();
                QLineEdit* edit = page.Edit(a.edit);
                // What a user types key by key: "8" is read, "8O" is not.
                Type(edit, QStringLiteral("8"));
                // Expected only after the "8", which has to pass without a message. The overhead
                // fee, 1475, is not checked as it is typed, so its first message comes at OK.
                if (a.checkedAsTyped)
                    messages.Expect(QStringLiteral("Prosím zadajte číslo."));
                Type(edit, QStringLiteral("8O"));
                // The message at typing has to be used up here, because RefusedAtOk expects the
                // same text once more.
                messages.VerifyAllUsed();
                // The sum of edit and case ID decides. Edit 1481 in case 1 gives 1482, which is
                // even, so the user leaves for the invoices; in case 2 it gives 1483 and the user
                // leaves for the case's first tab. OK has to find the way back from both.
                if (toInvoices)
                    d.m_pOdmena->Tabs()->setCurrentIndex(1);
                else
                    d.Tabs()->setCurrentIndex(0);
                refusal = RefusedAtOk(d, messages, edit);
                d.reject();
            });
            CSpisDlg(*m_doc).RunById(id);
            EXPECT_TRUE(refusal.stayed);
            EXPECT_TRUE(refusal.onFeeTab);
            EXPECT_TRUE(refusal.onEdit);
            EXPECT_EQ(Scalar(stored, param).toString(), before) << "nothing written";
        }
    }
}

// The minute step of hourly fees bills every hourly act of the case: emptied it
// is refused as a typed 0 is, on its edit, and nothing is written until a step
// is typed. An emptied amount stays what it always meant: no such fee.
TEST_F(CaseDialogs, AnEmptiedMinuteStepIsRefusedOnItsEditAndATypedOneSaved)
{
    Exec(QStringLiteral("INSERT INTO Kurzovy_listok (Datum, EUR_kurz, EUR_mnoz) VALUES (?, 30, 1)"),
         {OleFromDate(QDate::currentDate())});
    const struct
    {
        const char* name;
        int edit;
        const char* keys; // typed into the emptied edit
        // Whether OK is refused at first. Such a case then goes on with 30 typed into the edit,
        // which is why its stored value is "30".
        bool refused;
        const char* column;
        const char* stored; // afterwards, "" for NULL
    } cases[] = {
        {"an emptied step", 1576, "", true, "Delenie_hodiny", "30"},
        {"a step of 0", 1576, "0", true, "Delenie_hodiny", "30"},
        {"an emptied overhead fee: none", 1475, "", false, "Rezia", "0"},
        {"an emptied tariff fee: none", 1488, "", false, "Odmena_tarifna", "0"},
        {"an emptied hourly fee: no contract fee", 1481, "", false, "Odmena_druh", ""},
    };
    const QList<QVariant> id{QVariant::fromValue<qlonglong>(1)};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every round saves the case, so the row is set back first. None of these values equals
        // what the round expects afterwards, so an unchanged column cannot pass.
        Exec(QStringLiteral("UPDATE Spisy SET Delenie_hodiny = 60, Odmena_druh = 1, Odmena_zmluvna = 65, "
                            "Odmena_tarifna = 870, Rezia = 100, Znacka = 'stará' WHERE ID = 1"));
        // A column name cannot be a bound parameter, so it goes into the text while the ID is
        // bound. IFNULL makes a NULL match the "" in the table above.
        const QString column = QStringLiteral("SELECT IFNULL(%1, '') FROM Spisy WHERE ID = ?")
                                   .arg(QString::fromLatin1(c.column));
        Refusal refusal;
        // Starts as true, so the check below fails if the script never reached the query.
        bool writtenMeanwhile = true, closed = false;
        CScriptedMessages messages;
        CModalScript script(CModalScript::Focus::Activate);
        script.Then<CSpisDlg>([&](CSpisDlg& d) {
            d.Edit(1037)->setText(QStringLiteral("nová značka"));
            d.Tabs()->setCurrentIndex(d.TabOf(2));
            QLineEdit* edit = d.m_pOdmena->Odmena2()->Edit(c.edit);
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, QString::fromLatin1(c.keys));
            // The user leaves the fee page with the edit as it is, so a refusal has to bring both
            // the page and the focus back.
            d.Tabs()->setCurrentIndex(0);
            if (c.refused) {
                // After this the dialog is still open, and the mark is read before the second OK.
                // Later it would be written anyway.
                refusal = RefusedAtOk(d, messages, edit);
                writtenMeanwhile =
                    Scalar(QStringLiteral("SELECT Znacka FROM Spisy WHERE ID = 1")).toString() !=
                    QStringLiteral("stará");
                // The user types a step where the focus is.
                QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(edit, QStringLiteral("30"));
            }
            // The second OK for a refused case, the first one for the others. Each of them has to
            // save and close.
            d.OkButton()->click();
            closed = !d.isVisible();
            if (!closed)
                d.reject();
        });
        CSpisDlg(*m_doc).RunById(1);
        if (c.refused) {
            EXPECT_TRUE(refusal.stayed);
            EXPECT_TRUE(refusal.onFeeTab);
            EXPECT_TRUE(refusal.onEdit);
            EXPECT_FALSE(writtenMeanwhile) << "nothing written";
        }
        EXPECT_TRUE(closed) << "saved";
        EXPECT_EQ(Scalar(column, id).toString(), QString::fromLatin1(c.stored));
        EXPECT_EQ(Scalar(QStringLiteral("SELECT Znacka FROM Spisy WHERE ID = 1")).toString(),
                  QStringLiteral("nová značka"));
    }
}

// A case stored without a step (NULL, or the 0 an emptied step was once saved
// as) is counted in the office's step: shown, priced with, and OK saves the case.
TEST_F(CaseDialogs, ACaseStoredWithoutAStepTakesTheOfficesStep)
{
    // A step that neither case has stored, so a 15 on the page can only come from the office's
    // setting.
    m_doc->m_nDelenieHodiny = 15;
    Exec(QStringLiteral(
        "UPDATE Spisy SET Delenie_hodiny = 0, Odmena_druh = 1, Odmena_zmluvna = 65 WHERE ID = 6"));
    for (const long id : {2L, 6L}) { // NULL, 0
        SCOPED_TRACE(id);
        QString shown;
        // No step can be negative, so a script that did not run is not taken for a result.
        int priced = -1;
        bool closed = false;
        CModalScript script;
        script.Then<CSpisDlg>([&](CSpisDlg& d) {
            shown = d.m_pOdmena->Odmena2()->Edit(1576)->text();
            // Writes the page's terms into the document's CaseFeeTerms, so it has to come before
            // they are read on the next line.
            d.PublishFees();
            priced = m_doc->Part<CaseFeeTerms>().nMinutes;
            d.OkButton()->click();
            closed = !d.isVisible();
            if (!closed)
                d.reject();
        });
        CSpisDlg(*m_doc).RunById(id);
        EXPECT_EQ(shown, QStringLiteral("15"));
        EXPECT_EQ(priced, 15);
        EXPECT_TRUE(closed) << "saved without a word";
    }
}

TEST_F(CaseDialogs, TheTariffKeepsWhatWasTypedBeside)
{
    COdmena2Page page(*m_doc);
    page.ShowValues();
    // These two are set without textEdited, so no handler has told the page about them. They
    // survive only if the tariff button reads the edits into the page before it shows the new fee.
    page.Edit(1489)->setText(QStringLiteral("§ 14"));
    page.Edit(1475)->setText(QStringLiteral("120"));
    CModalScript script;
    script.Then<CTarifnaOdmenaDlg>([](CTarifnaOdmenaDlg& d) {
        d.ValueEdit()->setText(QStringLiteral("20000"));
        d.OnCompute();
        d.findChild<QPushButton*>(QStringLiteral("1"))->click();
    });
    // The click opens the tariff dialog and returns when that is closed, so the script had to be
    // queued before it.
    page.findChild<QPushButton*>(QStringLiteral("1487"))->click();
    // No schedule is chosen in the script, so the newer one applies: 20000 gives 1250. The
    // overhead fee typed beside it has reached m_dRezia as well.
    EXPECT_EQ(page.m_dTarifna, 1250);
    EXPECT_EQ(page.Edit(1488)->text(), QStringLiteral("1250"));
    EXPECT_EQ(page.Edit(1489)->text(), QStringLiteral("§ 14"));
    EXPECT_EQ(page.m_dRezia, 120);
    EXPECT_EQ(page.Edit(1475)->text(), QStringLiteral("120"));
}

TEST_F(CaseDialogs, TotalsInTheCasesCurrency)
{
    // Case 1: fees 150, overhead fees 60, expenses 300 in the home currency.
    const double today = OleFromDate(QDate::currentDate());
    // Today's rates are 30 for one EUR and 0 for CZK, while AUD gets no rate at all. These are the
    // good, the useless and the absent rate of the cases below.
    Exec(QStringLiteral(
             "INSERT INTO Kurzovy_listok (Datum, EUR_kurz, EUR_mnoz, CZK_kurz, CZK_mnoz) VALUES (?, 30, 1, "
             "0, 1)"),
         {today});
    struct Case
    {
        const char* name;
        long mena;
        bool warning;
        const char* totals[4]; // fees, overhead fees, together, expenses
    };
    // The fees stay at 150 in every currency; the overhead fees and expenses are converted. At 30
    // for one unit, 60 becomes 2 and 300 becomes 10, together 150 + 2 = 152. Without a usable rate
    // both converted sums are shown as 0.00, and the total is the fees alone.
    const Case cases[] = {
        {"home currency", 0, false, {"150.00", "60.00", "210.00", "300.00"}},
        {"30 for 1 unit", 4, false, {"150.00", "2.00", "152.00", "10.00"}},
        {"no rate today", 1, true, {"150.00", "0.00", "150.00", "0.00"}},
        {"a rate of 0", 2, true, {"150.00", "0.00", "150.00", "0.00"}},
    };
    // The page stands here without a case dialog and is given no case ID, so the document's
    // context has to name case 1.
    m_doc->m_Context[OwnerLinkIds::CurrentSpisId] = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        COdmena2Page page(*m_doc);
        page.m_nMena = c.mena;
        // The currency has to be set first, as the page is shown and totalled in it.
        page.ShowValues();
        // New for each case. Where no warning is expected, nothing is queued, so the totals have
        // to come without a message.
        CScriptedMessages messages;
        if (c.warning)
            messages.Expect(QStringLiteral("Dátum: %1  \r\nMena: %2")
                                .arg(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")),
                                     c.mena == 1 ? QStringLiteral("AUD") : QStringLiteral("CZK")));
        page.UpdateTotals();
        // In the order of Case::totals: fees, overhead fees, together, expenses.
        const int ids[] = {1491, 1472, 1492, 1493};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(page.Total(ids[i])->text(), QString::fromUtf8(c.totals[i])) << ids[i];
        if (c.warning) {
            // The message is matched by its text, the date and the currency, so its caption needs
            // a check of its own.
            EXPECT_EQ(messages.Shown().back().caption, QStringLiteral("Kurzový lístok"));
        }
    }
}

} // namespace
