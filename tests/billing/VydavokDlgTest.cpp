// The expense dialog: the derived amounts and the day's rate, what a load
// and a save keep, a new expense written by OK alone, a save that fails,
// finds its row gone or meets another workstation's change (a second
// connection of the data file), the links through "&Preradiť", and the rights.
#include "billing/VydavokDlg.h"
#include "billing/VydavokPage.h"
#include "billing/VydavokPoznamkaPage.h"
#include "controls/DateCtrl.h"
#include "controls/OwnerDrawListCtrl.h"
#include "controls/PageTabCtrl.h"
#include "frame/SuvisPage.h"
#include "frame/SuvisSheet.h"
#include "platform/db/Session.h"
#include "platform/sys/OleDate.h"
#include "core/SqlHelpers.h"
#include "tests/billing/PickCurrency.h"
#include "tests/support/FieldQuestion.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/WidgetInput.h"
#include "tests/support/office/OfficeFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The ID_Mena of the foreign currency in the cases. AddSheet fills that currency's EUR_ columns,
// and the rows OkWritesBackWhatWasLoaded inserts spell the same ID as a literal 4, so the three
// have to change together.
constexpr int kEUR = 4;
// The one day AddSheet stores a rate for. An expense finds that rate when its Uhradene is this
// day, so the cases that need a rate set both from here.
const QDate kDay(2024, 3, 1);

// Dates go into the data file as OLE day numbers, whole days counted from 30 December 1899: 1
// March 2024 is 45352. Statements bind this number and not a QDate.
double Day(const QDate& d)
{
    return COleDate::FromDate(d).m_dt;
}

// QVariant has no constructor of its own for long, and the width of long differs between
// platforms, so an ID is widened to qlonglong before it is bound.
QVariant Id(long id)
{
    return QVariant::fromValue<qlonglong>(id);
}

// Common ground of the tests: a data file with one row behind each link, an open document, and
// helpers that read the stored row directly, past the dialog. A test queues its steps in a
// CModalScript first and then runs the dialog; the steps act on it while RunNew or Edit is still
// waiting for it to close.
class VydavokDlg : public COfficeFixture
{
protected:
    // The linked rows carry different IDs, 1 to 6, in the order of the link columns of Vydavky. A
    // load or save that mixed up two links would therefore change the values Row returns; with
    // equal IDs it would go unnoticed.
    QString DataScript() const override
    {
        return QStringLiteral(
            "INSERT INTO Uzivatel (ID, Priezvisko, Meno) VALUES (1, 'Admin', 'Adam'), (2, 'Novák', 'Ján');"
            "INSERT INTO Partner (ID, Nazov) VALUES (1, 'Alfa s.r.o.');"
            "INSERT INTO Kontakt (ID, Priezvisko, Meno) VALUES (2, 'Kováč', 'Peter');"
            "INSERT INTO Spisy (ID) VALUES (3); INSERT INTO Dokument (ID) VALUES (4);"
            "INSERT INTO Diar (ID) VALUES (5); INSERT INTO Posta (ID) VALUES (6);"
            "INSERT INTO Vydavky_druh (ID, Nazov) VALUES (1, 'Poštovné');");
    }
    // The base fixture comes first and the document after it, since m_doc is used here as soon as
    // OpenDocument returns.
    void SetUp() override
    {
        COfficeFixture::SetUp();
        OpenDocument();
        m_doc->m_bDph = 1;
    }
    // Stores the sheet of kDay. The rate holds for `units` of the currency, so 25 for 100 units
    // means 0.25 for one.
    void AddSheet(double rate, int units)
    {
        Exec(QStringLiteral("INSERT INTO Kurzovy_listok (Datum, EUR_kurz, EUR_mnoz) VALUES (?, ?, ?)"),
             {Day(kDay), rate, units});
    }
    static void SelectCurrency(CVydavokPage& page, long mena) { PickCurrency(page.m_cbMena, mena); }
    // Sends real key presses, so the page reacts as it does to a user. The text goes in at the
    // cursor beside what the field already holds, which is why a test that replaces an amount
    // calls clear() first.
    static void Type(QWidget* edit, const QString& text) { QTest::keyClicks(edit, text); }
    // A column name cannot be bound as a parameter, so it is put into the statement as text; the
    // ID is bound. A NULL in the row comes back as a null QVariant, which the tests tell apart
    // from 0.
    QVariant Column(long id, const char* column)
    {
        return Scalar(QStringLiteral("SELECT %1 FROM Vydavky WHERE ID = ?").arg(QLatin1String(column)), {Id(id)});
    }
    // Every column but the ID and Kurz (the rate is read again from the sheet).
    QVariantList Row(long id)
    {
        // The order matters to callers: OkWritesBackWhatWasLoaded takes index 0 as the partner,
        // and the test of the deleted client takes the first three as partner, contact and
        // project.
        static const char* const columns[] = {"ID_Partner", "ID_Kontakt", "ID_Projekt", "ID_Dokument", "ID_Diar",
                                              "ID_Posta",   "ID_Autor",   "Zapisane",   "Uhradene",    "Nazov",
                                              "Suma",       "DPH",        "ID_Mena",    "ID_Druh",     "Fakturovat",
                                              "Poznamka"};
        QVariantList values;
        for (const char* c : columns)
            values << Column(id, c);
        return values;
    }
    // Counts the whole table, so a test that expects 0 or 1 has to start from an empty Vydavky.
    long Count() { return Scalar(QStringLiteral("SELECT Count(*) FROM Vydavky")).toLongLong(); }
    // Opens expense `id` as the tab page and the list do; 1 after OK.
    int Edit(long id) { return CVydavokDlg(*m_doc).RunById(id) ? 1 : 0; }
};

// Each case types a new expense, compares the three derived fields while the dialog is open, then
// confirms it and reads the stored Kurz. The home currency stores 1, a foreign one the rate for a
// single unit, and a day without a sheet stores NULL.
TEST_F(VydavokDlg, DerivedAmountsFollowTheAmountTheRateAndTheDaysSheet)
{
    struct Case
    {
        const char* what;
        const char* suma;
        const char* dph;
        long mena;
        double sheetRate; // 0: no sheet that day
        int sheetUnits;
        // Expected text of the amount with VAT; empty when no rate is typed.
        const char* gross;
        // Expected text of the rate: empty for the home currency, otherwise the sheet's rate with
        // its units, or a word saying that there is none.
        const char* kurz;
        // Expected text of the amount in the home currency; empty when the day has no rate to
        // convert with.
        const char* home;
        // What the row holds after OK; a null QVariant stands for NULL in the column.
        QVariant storedKurz;
    };
    // The sums behind the texts: 10.33 with 20 % is 12.396 and shows 12.40; 0.50 with 10 % is 0.55
    // and shows 0.60; 1000 at 25 per 100 units is 250.00, and the rate stored for one unit is
    // 0.25.
    const Case cases[] = {
        {"19 %", "100", "19", 0, 0, 0, "119.00", "", "100.00", 1.0},
        {"20 % rounds up to tenths", "10.33", "20", 0, 0, 0, "12.40", "", "10.33", 1.0},
        {"a quarter", "0.25", "20", 0, 0, 0, "0.30", "", "0.25", 1.0},
        {"half a tenth in double precision", "0.50", "10", 0, 0, 0, "0.60", "", "0.50", 1.0},
        {"per 100 units", "1000", "", kEUR, 25, 100, "", "25.000/100", "250.00", 0.25},
        {"no sheet that day", "1000", "", kEUR, 0, 0, "", "nezadané", "", QVariant()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one data file. Without this, the sheet of the "per 100 units" case would
        // still be there for "no sheet that day" and give it a rate.
        Exec(QStringLiteral("DELETE FROM Kurzovy_listok"));
        Exec(QStringLiteral("DELETE FROM Vydavky"));
        if (c.sheetRate != 0)
            AddSheet(c.sheetRate, c.sheetUnits);
        CScriptedMessages messages;
        CModalScript script;
        script.Then<CVydavokDlg>([&](CVydavokDlg& d) {
            CVydavokPage& page = *d.m_pPage;
            page.m_ctlUhradene->SetYMD(kDay.year(), kDay.month(), kDay.day());
            // The day is set from code, so the signal that goes with a user's pick is raised by
            // hand. The page then has the day of payment before the currency and the amount
            // arrive.
            emit page.m_ctlUhradene->dateTimeChange();
            if (c.mena != 0)
                SelectCurrency(page, c.mena);
            Type(page.m_editSuma, QString::fromLatin1(c.suma));
            // The foreign currency cases leave the rate out: their VAT box is disabled, as checked
            // below.
            if (*c.dph)
                Type(page.m_cbDph.lineEdit(), QString::fromLatin1(c.dph));
            EXPECT_EQ(page.m_editSDph->text(), c.gross);
            EXPECT_EQ(page.m_editKurz->text(), QString::fromUtf8(c.kurz));
            EXPECT_EQ(page.m_editVSk->text(), c.home);
            // A foreign currency carries no VAT.
            EXPECT_EQ(page.m_cbDph.isEnabled(), c.mena == 0);
            d.accept();
        });
        CVydavokDlg dlg(*m_doc);
        ASSERT_TRUE(dlg.RunNew());
        // Vydavky was emptied at the start of the case, so the highest ID is the row this dialog
        // has just written.
        const long id = Scalar(QStringLiteral("SELECT Max(ID) FROM Vydavky")).toLongLong();
        const QVariant kurz = Column(id, "Kurz");
        EXPECT_EQ(kurz.isNull(), c.storedKurz.isNull());
        if (!c.storedKurz.isNull()) {
            EXPECT_DOUBLE_EQ(kurz.toDouble(), c.storedKurz.toDouble());
        }
    }
}

// The list offers VAT rates by name, but a pick leaves the bare number in the box, and the amount
// with VAT follows from it just as from a typed rate.
TEST_F(VydavokDlg, APickedVatRateShowsAsANumberAndCounts)
{
    Exec(QStringLiteral("INSERT INTO DPH (Nazov, Sadzba) VALUES ('Základná sadzba', 19), ('Znížená sadzba', 10.5)"));
    struct Case
    {
        const char* item;
        const char* text;
        const char* gross;
    };
    // A whole rate shows without decimals and a broken one with two. On an amount of 100 they give
    // 119.00 and 110.50.
    const Case cases[] = {
        {"Základná sadzba", "19", "119.00"},
        {"Znížená sadzba", "10.50", "110.50"},
    };
    CScriptedMessages messages;
    CModalScript script;
    script.Then<CVydavokDlg>([&](CVydavokDlg& d) {
        CVydavokPage& page = *d.m_pPage;
        Type(page.m_editSuma, QStringLiteral("100"));
        // Both picks are made in the same dialog, so the second has to replace the first. The 10.5
        // read from the row at the end is that last pick.
        for (const Case& c : cases) {
            SCOPED_TRACE(c.item);
            const int index = page.m_cbDph.findText(QString::fromUtf8(c.item));
            ASSERT_GE(index, 0);
            page.m_cbDph.setCurrentIndex(index);
            // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so the
            // test raises it. The event loop then runs once, so that work queued by the page is
            // done before the texts are read.
            emit page.m_cbDph.activated(index);
            QApplication::processEvents();
            EXPECT_EQ(page.m_cbDph.currentText(), c.text);
            EXPECT_EQ(page.m_editSDph->text(), c.gross);
        }
        d.accept();
    });
    CVydavokDlg dlg(*m_doc);
    ASSERT_TRUE(dlg.RunNew());
    EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("SELECT DPH FROM Vydavky")).toDouble(), 10.5);
}

// While the user types, an unreadable amount just empties the derived fields. OK is the moment
// that reports it, writes nothing and brings back the page with the faulty field; a corrected
// amount then goes through in the same dialog.
TEST_F(VydavokDlg, AHalfTypedAmountWaitsForOkToComplainAndOkKeepsTheDialogOnThePage)
{
    CScriptedMessages messages;
    messages.Expect(QStringLiteral("Prosím zadajte číslo."));
    CModalScript script;
    script.Then<CVydavokDlg>([&](CVydavokDlg& d) {
        CVydavokPage& page = *d.m_pPage;
        Type(page.m_editSuma, QStringLiteral("12"));
        Type(page.m_cbDph.lineEdit(), QStringLiteral("20"));
        // 12 with 20 % is 14.40. Having a result here shows that the blanks below come from the
        // amount turning unreadable, not from a calculation that had not started.
        EXPECT_EQ(page.m_editSDph->text(), "14.40");
        page.m_editSuma->clear();
        Type(page.m_editSuma, QStringLiteral("1,2,"));
        EXPECT_EQ(page.m_editSDph->text(), "");
        EXPECT_EQ(page.m_editVSk->text(), "");
        EXPECT_EQ(messages.Shown().size(), 0u);
        // The dialog is moved to another tab first; otherwise the check for tab 0 would pass even
        // if OK did not switch back.
        d.Tabs()->setCurrentIndex(1);
        d.accept();
        ASSERT_TRUE(d.isVisible());
        EXPECT_EQ(d.Tabs()->currentIndex(), 0);
        EXPECT_EQ(Count(), 0);
        page.m_editSuma->clear();
        // A comma is accepted as the decimal sign: the row holds 1.25.
        Type(page.m_editSuma, QStringLiteral("1,25"));
        d.accept();
    });
    CVydavokDlg dlg(*m_doc);
    ASSERT_TRUE(dlg.RunNew());
    EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("SELECT Suma FROM Vydavky")).toDouble(), 1.25);
    // The VAT rate was typed before the refused OK and not touched again, so this also shows that
    // the refusal kept it.
    EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("SELECT DPH FROM Vydavky")).toDouble(), 20);
}

// A row opened and confirmed without an edit must come back unchanged, NULLs, a line break in the
// text and the -1 of the tick included. Kurz is the exception: it is worked out again, so the
// loaded value does not survive.
TEST_F(VydavokDlg, OkWritesBackWhatWasLoaded)
{
    AddSheet(30, 1);
    struct Case
    {
        const char* what;
        const char* values; // the columns after ID, in table order
        QVariant kurz;      // as OK stores it: from the sheet of the row's day
    };
    // QString::number writes a double with six significant digits, enough for the whole day 45352.
    // A day with a time of day would lose its fraction here.
    const QString day = QString::number(Day(kDay));
    // The Kurz given in the rows is wrong on purpose, to show where the stored one comes from: 7.5
    // in the home currency becomes 1, 0.1 on a day with a sheet becomes 30, and 29 without a day
    // of payment becomes NULL.
    const Case cases[] = {
        {"nothing set", "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, NULL, NULL, NULL, NULL, "
                        "0, NULL",
         1.0},
        {"home currency, every link", "1, 2, 3, 4, 5, 6, 2, %1, %1, 'Kolok\nna súd', 15.5, 20, NULL, 7.5, 1, -1, "
                                      "'poznámka'",
         1.0},
        {"foreign currency on a day with a sheet", "1, NULL, NULL, NULL, NULL, NULL, 1, %1, %1, 'Hotel', 100, NULL, "
                                                   "4, 0.1, NULL, 0, NULL",
         30.0},
        {"foreign currency without a day", "NULL, 2, NULL, NULL, NULL, NULL, 1, NULL, NULL, NULL, 10, NULL, 4, 29, "
                                           "NULL, -1, NULL",
         QVariant()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Exec(QStringLiteral("INSERT INTO Vydavky (ID_Partner, ID_Kontakt, ID_Projekt, ID_Dokument, ID_Diar, ID_Posta, "
                            "ID_Autor, Zapisane, Uhradene, Nazov, Suma, DPH, ID_Mena, Kurz, ID_Druh, Fakturovat, "
                            "Poznamka) VALUES (") +
             QString::fromUtf8(c.values).arg(day) + QLatin1Char(')'));
        // Rows of earlier cases stay in the table; the new one has the highest ID.
        const long id = Scalar(QStringLiteral("SELECT Max(ID) FROM Vydavky")).toLongLong();
        const QVariantList before = Row(id);
        // 9 is the ID of none of the linked rows, so the check in the script can tell the row's
        // partner from the caller's, and the last check can tell whether the caller's IDs were
        // restored.
        m_doc->m_Context = {9, 9, 9, 9, 9, 9};
        CScriptedMessages messages;
        CModalScript script;
        script.Then<CVydavokDlg>([&](CVydavokDlg& d) {
            // The links of the row, not the caller's.
            EXPECT_EQ(m_doc->m_Context[OwnerLinkIds::CurrentPartnerId], before[0].isNull() ? 0 : before[0].toInt());
            d.accept();
        });
        ASSERT_EQ(Edit(id), 1);
        EXPECT_EQ(Row(id), before);
        const QVariant kurz = Column(id, "Kurz");
        EXPECT_EQ(kurz.isNull(), c.kurz.isNull());
        if (!c.kurz.isNull()) {
            EXPECT_DOUBLE_EQ(kurz.toDouble(), c.kurz.toDouble());
        }
        // The dialog gave the caller's IDs back.
        EXPECT_EQ(m_doc->m_Context, (std::array<int, OwnerLinkIds::Count>{9, 9, 9, 9, 9, 9}));
    }
}

// A data file whose Vydavky refuses every new row.
class VydavokDlgRefused : public VydavokDlg
{
protected:
    // Adds to the usual rows a trigger that aborts each INSERT into Vydavky. It covers inserts
    // alone and can be dropped in the middle of a test, which lets a later save of the same dialog
    // succeed.
    QString DataScript() const override
    {
        return VydavokDlg::DataScript() +
               QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Vydavky BEGIN SELECT RAISE(ABORT, "
                              "'odmietnuté'); END;");
    }
};

// After the error the dialog stays open with the amount still in its field. Cancel then ends it,
// RunNew reports false and the table is still empty.
TEST_F(VydavokDlgRefused, AFailedSaveWritesNothingAndKeepsWhatWasTyped)
{
    CScriptedMessages messages;
    messages.Expect(QStringLiteral("Problém v tabuľke \"Vydavky\": "));
    CModalScript script;
    script.Then<CVydavokDlg>([&](CVydavokDlg& d) {
        Type(d.m_pPage->m_editSuma, QStringLiteral("50"));
        d.accept();
        ASSERT_TRUE(d.isVisible());
        EXPECT_EQ(d.m_pPage->m_editSuma->text(), "50");
        d.reject();
    });
    CVydavokDlg dlg(*m_doc);
    EXPECT_FALSE(dlg.RunNew());
    EXPECT_EQ(Count(), 0);
}

TEST_F(VydavokDlgRefused, OkAgainAfterAFailedSaveWritesTheExpenseOnce)
{
    CScriptedMessages messages;
    messages.Expect(QStringLiteral("Problém v tabuľke"));
    CModalScript script;
    script.Then<CVydavokDlg>([&](CVydavokDlg& d) {
        Type(d.m_pPage->m_editSuma, QStringLiteral("50"));
        // Two presses of OK in one dialog: the first meets the trigger, the second comes after it
        // has been dropped. RecordId() has to be 0 after the first; an ID kept from the refused
        // insert would make the dialog look like one for an existing row.
        for (const bool refused : {true, false}) {
            SCOPED_TRACE(refused ? "refused" : "accepted");
            if (!refused)
                Exec(QStringLiteral("DROP TRIGGER refuse"));
            d.accept();
            // The refused row went with the rollback: the next OK inserts anew.
            EXPECT_EQ(d.isVisible(), refused);
            EXPECT_EQ(d.RecordId() == 0, refused);
        }
    });
    CVydavokDlg dlg(*m_doc);
    EXPECT_TRUE(dlg.RunNew());
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(Column(dlg.RecordId(), "Suma").toDouble(), 50.0);
}

// The row goes while the dialog is open. OK then gives one message, closes the dialog and still
// counts as not saved, so Edit returns 0; the row is not inserted again.
TEST_F(VydavokDlg, ARowDeletedMeanwhileIsReportedOnceAndNotWritten)
{
    Exec(QStringLiteral("INSERT INTO Vydavky (ID, Suma) VALUES (5, 10)"));
    CScriptedMessages messages;
    messages.Expect(QStringLiteral("Záznam medzitým zmazal iný používateľ"));
    CModalScript script;
    script.Then<CVydavokDlg>([&](CVydavokDlg& d) {
        Exec(QStringLiteral("DELETE FROM Vydavky"));
        d.accept();
        EXPECT_FALSE(d.isVisible()) << "closed";
        // Reached when the expectation above has failed: closes the dialog so that Edit can return
        // and the test can end.
        if (d.isVisible())
            d.reject();
    });
    EXPECT_EQ(Edit(5), 0);
    EXPECT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(Count(), 0);
}

// The two sides change different fields of one row, so there is nothing to ask and both changes
// survive. A save that wrote back every loaded field would put the old empty note over the other
// side's.
TEST_F(VydavokDlg, TheNameTypedHereAndTheNoteSavedElsewhereAreBothKept)
{
    Exec(QStringLiteral("INSERT INTO Vydavky (ID, Suma, Nazov) VALUES (5, 10, 'Kolok')"));
    // A second connection to the same data file plays the other workstation.
    CSession other;
    other.Open(DataFile());
    CModalScript script;
    script.Then<CVydavokDlg>([&](CVydavokDlg& d) {
        d.m_pPage->m_editNazov->setPlainText(QStringLiteral("Súdny poplatok"));
        // Has to run inside the script, after the dialog has loaded the row; done earlier, the
        // note would simply be part of what was loaded.
        ExecuteSql(other, QStringLiteral("UPDATE Vydavky SET Poznamka = 'zaplatené' WHERE ID = 5"));
        d.accept();
    });
    EXPECT_EQ(Edit(5), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Nazov FROM Vydavky WHERE ID = 5")).toString(),
              QStringLiteral("Súdny poplatok"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Poznamka FROM Vydavky WHERE ID = 5")).toString(),
              QStringLiteral("zaplatené"));
}

// Both sides change the description, so OK asks. Yes writes this side's text and closes; No takes
// the other text into the dialog and writes nothing; Cancel changes neither the field nor the row.
// After the last two the dialog is still open.
TEST_F(VydavokDlg, ADescriptionChangedOnBothSidesIsAskedAndEachAnswerDoesWhatItSays)
{
    struct Case
    {
        const char* what;
        int answer;
        bool closed;        // OK closed the dialog
        const char* shown;  // the description the dialog shows afterwards
        const char* stored; // the description in the row afterwards
    };
    const Case cases[] = {
        {"keep mine", mb::IDYES, true, "Súdny poplatok", "Súdny poplatok"},
        {"take the other's: the dialog stays and shows it", mb::IDNO, false, "Kolok 50 €", "Kolok 50 €"},
        {"back to the dialog", mb::IDCANCEL, false, "Súdny poplatok", "Kolok 50 €"},
    };
    CSession other;
    other.Open(DataFile());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Exec(QStringLiteral("DELETE FROM Vydavky"));
        Exec(QStringLiteral("INSERT INTO Vydavky (ID, Suma, Nazov) VALUES (5, 10, 'Kolok')"));
        // Filled in by the script, because the dialog is a temporary inside Edit and no longer
        // exists once Edit returns.
        bool closed = false;
        QString shown;
        CModalScript script;
        script.Then<CVydavokDlg>([&](CVydavokDlg& d) {
            d.m_pPage->m_editNazov->setPlainText(QStringLiteral("Súdny poplatok"));
            // A second change, in a field the other side leaves alone. It shows that an OK ending
            // in No or Cancel does not write part of the record.
            d.m_pPoznamka->m_editPoznamka->setPlainText(QStringLiteral("doklad v spise"));
            ExecuteSql(other, QStringLiteral("UPDATE Vydavky SET Nazov = 'Kolok 50 €' WHERE ID = 5"));
            CScriptedMessages messages;
            messages.Expect(QStringLiteral("Popis výdavku"), c.answer);
            d.accept();
            messages.VerifyAllUsed();
            const QString text = messages.Shown().at(0).text;
            EXPECT_TRUE(text.contains(QStringLiteral("Súdny poplatok")) &&
                        text.contains(QStringLiteral("Kolok 50 €")));
            closed = !d.isVisible();
            shown = d.m_pPage->m_editNazov->toPlainText();
            if (!closed)
                d.reject();
        });
        EXPECT_EQ(Edit(5), c.closed ? 1 : 0);
        EXPECT_EQ(closed, c.closed);
        EXPECT_EQ(shown, QString::fromUtf8(c.shown));
        EXPECT_EQ(Column(5, "Nazov").toString(), QString::fromUtf8(c.stored));
        // The note only this side changed is written only by a save that went through.
        EXPECT_EQ(Column(5, "Poznamka").toString(), c.closed ? QStringLiteral("doklad v spise") : QString());
    }
}

// The question names each field as the page labels it and writes each value
// as the page shows it: a day, a tick, a text, an amount, a kind by its name.
TEST_F(VydavokDlg, AFieldChangedOnBothSidesIsAskedUnderItsLabelWithItsValuesAsShown)
{
    Exec(QStringLiteral("INSERT INTO Vydavky_druh (ID, Nazov) VALUES (2, 'Kolok')"));
    Exec(QStringLiteral("INSERT INTO Vydavky (ID, Zapisane, Suma, Nazov) VALUES (5, ?, 10, 'Poplatok')"),
         {Day(kDay)});
    CSession other;
    other.Open(DataFile());
    CScriptedMessages messages;
    // Five fields collide, so five questions come, each answered with Yes. No text is given here
    // because the full texts are compared below, in order.
    for (int i = 0; i < 5; ++i)
        messages.Expect(QString(), mb::IDYES);
    CModalScript script;
    script.Then<CVydavokDlg>([&](CVydavokDlg& d) {
        CVydavokPage& page = *d.m_pPage;
        page.m_ctlZapisane->SetYMD(2024, 3, 4);
        page.m_checkFakturovat->setChecked(true);
        page.m_editNazov->setPlainText(QStringLiteral("Súdny poplatok"));
        // The field already holds the loaded 10, which has to be replaced and not added to: the
        // question must show 12.50.
        TypeInto(page.m_editSuma, QStringLiteral("12.5"));
        Pick(&page.m_cbDruh, QStringLiteral("Poštovné"));
        ExecuteSql(other,
                   QStringLiteral("UPDATE Vydavky SET Zapisane = ?, Fakturovat = 0, Nazov = 'Kolok 50 €', "
                                  "Suma = 20, ID_Druh = 2 WHERE ID = 5"),
                   {Day(QDate(2024, 3, 11))});
        d.accept();
    });
    EXPECT_EQ(Edit(5), 1);
    messages.VerifyAllUsed();
    EXPECT_EQ(ShownTexts(messages),
              QStringList({FieldQuestion("Zapísané", "04.03.2024", "11.03.2024"),
                           FieldQuestion("Faktúrovať", "áno", "nie"),
                           FieldQuestion("Popis výdavku", "Súdny poplatok", "Kolok 50 €"),
                           FieldQuestion("Výška bez DPH", "12.50", "20"),
                           FieldQuestion("Druh výdavku", "Poštovné", "Kolok")}));
    // Yes keeps this side's kind, 1, over the 2 written by the other connection.
    EXPECT_EQ(Column(5, "ID_Druh").toLongLong(), 1);
}

TEST_F(VydavokDlg, ANewExpenseIsWrittenByOkAloneAndCancelLeavesNothing)
{
    // Cancel goes first because it leaves the table empty; after an OK pass the count of 0 at the
    // start of the next dialog would not hold.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        CScriptedMessages messages;
        CModalScript script;
        script.Then<CVydavokDlg>([&](CVydavokDlg& d) {
            // Nothing is written while the dialog is open.
            EXPECT_EQ(Count(), 0);
            Type(d.m_pPage->m_editSuma, QStringLiteral("30"));
            ok ? d.accept() : d.reject();
        });
        CVydavokDlg dlg(*m_doc);
        EXPECT_EQ(dlg.RunNew(), ok);
        EXPECT_EQ(Count(), ok ? 1 : 0);
        if (ok) {
            EXPECT_EQ(Column(dlg.RecordId(), "Suma").toDouble(), 30.0);
        }
    }
}

// Client Alfa is deleted on another workstation before the expense typed on
// its tab is confirmed: OK is refused naming the gone client, with what was
// typed kept, "&Preradiť" is offered and files it under Gama, and OK stores it
// there once; nothing is stored under the gone client.
TEST_F(VydavokDlg, ANewExpenseOfAClientDeletedMeanwhileIsRefusedAndFiledElsewhere)
{
    Exec(QStringLiteral("INSERT INTO Partner (ID, Nazov) VALUES (7, 'Gama')"));
    // The expense opens with client 1 and project 3 as its links; the client is the one deleted
    // below.
    m_doc->m_Context = {1, 0, 3, 0, 0, 0};
    CSession other;
    other.Open(DataFile());
    // Taken down while the dialog is open and checked after RunNew has returned.
    bool greyAtFirst = false, offered = false, openAfterRefusal = false;
    QString kept;
    CScriptedMessages messages;
    CModalScript script;
    script
        .Then<CVydavokDlg>([&](CVydavokDlg& d) {
            greyAtFirst = !d.m_btnPreradit->isEnabled();
            Type(d.m_pPage->m_editNazov, QStringLiteral("Kolky"));
            Type(d.m_pPage->m_editSuma, QStringLiteral("30"));
            ExecuteSql(other, QStringLiteral("DELETE FROM Partner WHERE ID = 1"));
            messages.Expect(QStringLiteral("medzitým zmazal iný používateľ. Záznam sa neuložil."));
            d.OkButton()->click();
            messages.VerifyAllUsed();
            openAfterRefusal = d.isVisible();
            kept = d.m_pPage->m_editNazov->toPlainText();
            offered = d.m_btnPreradit->isEnabled();
            // Opens the link chooser, which the second step of the script handles while this step
            // is still waiting in click(). The steps therefore have to stand in this order.
            d.m_btnPreradit->click();
            d.OkButton()->click();
            if (d.isVisible())
                d.reject();
        })
        .Then<CSuvisSheet>([](CSuvisSheet& sheet) {
            COwnerDrawListCtrl& list = *sheet.GetPage(0)->m_wndList;
            // The row is looked up by name, so the test does not depend on how the list is sorted.
            for (int row = 0; row < list.GetItemCount(); ++row)
                if (list.GetItemText(row, 0).startsWith(QStringLiteral("Gama")))
                    SelectListItem(list, row);
            sheet.accept();
        });
    CVydavokDlg dlg(*m_doc);
    EXPECT_TRUE(dlg.RunNew());
    EXPECT_TRUE(greyAtFirst) << "a new expense keeps the links it was opened with";
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(kept, QStringLiteral("Kolky"));
    EXPECT_TRUE(offered);
    EXPECT_EQ(messages.Shown().size(), 1u) << "the second OK stores it without a word";
    EXPECT_EQ(Count(), 1);
    // Client 7 alone is left: project 3, which the expense was opened with, is gone too, because
    // the confirmed chooser replaces the whole set of links.
    EXPECT_EQ(Row(dlg.RecordId()).mid(0, 3), (QVariantList{7, QVariant(), QVariant()}));
    EXPECT_EQ(Column(dlg.RecordId(), "Nazov"), QVariant(QStringLiteral("Kolky")));
    EXPECT_EQ(Column(dlg.RecordId(), "Suma").toDouble(), 30.0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Nove_zaznamy")).toLongLong(), 0);
}

// The chooser changes the links the open dialog works with, and the row gets them when OK saves.
// Confirming the chooser with nothing picked clears every link, so OK stores NULL for partner and
// contact, while Cancel leaves 1 and 2 in the row.
TEST_F(VydavokDlg, TheLinkChooserChangesTheLinksOnlyForOk)
{
    struct Case
    {
        const char* what;
        bool ok;
        QVariant partner;
    };
    const Case cases[] = {
        {"Cancel after the chooser", false, 1},
        {"OK after the chooser confirmed with nothing picked", true, QVariant()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Exec(QStringLiteral("DELETE FROM Vydavky"));
        Exec(QStringLiteral("INSERT INTO Vydavky (ID, ID_Partner, ID_Kontakt, Suma) VALUES (5, 1, 2, 10)"));
        // Differs from the row's own links, partner 1 and contact 2, so the check after Edit shows
        // that the caller's set came back and not the row's.
        m_doc->m_Context = {1, 0, 3, 0, 0, 0};
        CScriptedMessages messages;
        CModalScript script;
        script
            .Then<CVydavokDlg>([&](CVydavokDlg& d) {
                EXPECT_TRUE(d.m_btnPreradit->isEnabled());
                d.OnReassign();
                // While the dialog is open the document's context holds the expense's links, so
                // the cleared choice is visible there at once. The button checked next is disabled
                // when no link is left.
                EXPECT_EQ(m_doc->m_Context, (std::array<int, OwnerLinkIds::Count>{}));
                EXPECT_FALSE(d.m_btnPrepni->isEnabled());
                c.ok ? d.accept() : d.reject();
            })
            .Then<CSuvisSheet>([](CSuvisSheet& sheet) {
                EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Priradenie výdavku"));
                EXPECT_EQ(sheet.GetPageCount(), 6);
                sheet.accept();
            });
        EXPECT_EQ(Edit(5), c.ok ? 1 : 0);
        EXPECT_EQ(m_doc->m_Context, (std::array<int, OwnerLinkIds::Count>{1, 0, 3, 0, 0, 0}));
        EXPECT_EQ(Column(5, "ID_Partner"), c.partner);
        EXPECT_EQ(Column(5, "ID_Kontakt").isNull(), c.ok);
    }
}

// A new expense needs the add right and an existing one the edit right; neither stands in for the
// other. The author box is open to user 1 in these cases and closed to user 2.
TEST_F(VydavokDlg, OkFollowsTheAddOrEditRightAndOnlyTheAdministratorPicksTheAuthor)
{
    Exec(QStringLiteral("INSERT INTO Vydavky (ID, Suma) VALUES (5, 10)"));
    struct Case
    {
        const char* what;
        long user;
        short rights;
        bool existing;
        bool ok;
        bool author;
    };
    constexpr short kView = AccessRight::View, kEdit = AccessRight::Edit, kAdd = AccessRight::Add;
    const Case cases[] = {
        {"new, add right", 2, kView | kAdd, false, true, false},
        {"new, edit right alone", 2, kView | kEdit, false, false, false},
        {"existing, edit right", 2, kView | kEdit, true, true, false},
        {"existing, add right alone", 2, kView | kAdd, true, false, false},
        {"the administrator", 1, kView | kEdit | kAdd, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every area starts with the administrator's rights and the word for expenses alone is
        // replaced, so a disabled OK can be put down to that word.
        RightsWords rights = AdministratorRights();
        rights[RightsArea::Vydavky] = c.rights;
        m_doc->m_Rights = rights;
        m_doc->m_nUserID = static_cast<int>(c.user);
        CScriptedMessages messages;
        CModalScript script;
        script.Then<CVydavokDlg>([&](CVydavokDlg& d) {
            EXPECT_EQ(d.m_btnOk->isEnabled(), c.ok);
            EXPECT_EQ(d.m_pPage->m_cbAutor.isEnabled(), c.author);
            // A new expense keeps the links it was opened with.
            EXPECT_EQ(d.m_btnPreradit->isEnabled(), c.existing);
            // Each case ends with Cancel, so row 5 stays as inserted for the next one and the
            // results of Edit and RunNew carry no information here.
            d.reject();
        });
        if (c.existing) {
            Edit(5);
        } else {
            CVydavokDlg dlg(*m_doc);
            dlg.RunNew();
        }
    }
}

} // namespace
