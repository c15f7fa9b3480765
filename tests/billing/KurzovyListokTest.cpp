// The exchange-rate sheets: the presets of a new sheet, one sheet per day,
// what a save keeps, and the list and the rate lookup over the sheets.
#include "billing/KurzListDlg.h"
#include "billing/KurzMenaDlg.h"
#include "controls/OwnerDrawListCtrl.h"
#include "core/Queries.h"
#include "platform/sys/OleDate.h"
#include "tests/support/DateCases.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/office/OfficeFixture.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Turns a calendar day into the number the Datum column holds, whole days counted from 30 December
// 1899. 1 March 2024 gives 45352, with no fraction because no time of day goes in.
double Day(int y, int m, int d)
{
    return COleDate::FromDate(QDate(y, m, d)).m_dt;
}

// Sheets go in here by plain SQL, past the dialogs, so a test can set up states the sheet dialog
// refuses, such as two sheets on one day.
class KurzovyListok : public COfficeFixture
{
protected:
    // The base part runs first because the document is opened on what it prepares. The tests reach
    // that document through m_doc.
    void SetUp() override
    {
        COfficeFixture::SetUp();
        OpenDocument();
    }
    // A sheet with EUR and JPY set (rate, units); the other columns NULL.
    void AddSheet(long id, double day, double eur, int eurUnits, int jpyUnits = 100)
    {
        // The caller picks the ID, so ID order and insertion order can differ from the order of
        // the days. Several tests depend on that. The JPY rate is fixed at 30.5.
        Exec(QStringLiteral("INSERT INTO Kurzovy_listok (ID, Datum, EUR_kurz, EUR_mnoz, JPY_kurz, JPY_mnoz) "
                            "VALUES (?, ?, ?, ?, 30.5, ?)"),
             {QVariant::fromValue<qlonglong>(id), day, eur, eurUnits, jpyUnits});
    }
    // A column name cannot be a bound parameter, so it is spliced into the SQL text and must be a
    // literal from the test. The result stays a QVariant so that NULL can be told from 0.
    QVariant Column(long id, const char* column)
    {
        return Scalar(
            QStringLiteral("SELECT %1 FROM Kurzovy_listok WHERE ID = %2").arg(QLatin1String(column)).arg(id));
    }
    // Row of Mena.ID `mena` in the sheet dialog.
    static int Row(int mena) { return mena - 1; }
    // These are Mena.ID values, counted from 1. They must agree with the order in the codes array
    // of the last test, where EUR is the fourth entry and USD the thirteenth.
    static constexpr int kEUR = 4, kJPY = 5, kHUF = 7, kUSD = 13;
};

// The table is empty here, so there is no earlier sheet to copy units from and the dialog falls
// back on its presets.
TEST_F(KurzovyListok, TheFirstSheetPresetsUnitsAndZeroRatesAndSavesTheDay)
{
    CScriptedMessages messages;
    CModalScript script;
    // The step must be queued before NewSheet is called, because that call returns only once the
    // dialog has closed.
    script.Then<CKurzMenaDlg>([](CKurzMenaDlg& d) {
        for (int mena = 1; mena <= 15; ++mena) {
            SCOPED_TRACE(mena);
            // Two currencies are quoted per hundred units. ID 5 is row 4 and must show "100",
            // while ID 4 is row 3 and must show "1".
            const bool hundred = mena == kJPY || mena == kHUF;
            EXPECT_EQ(d.m_editMnoz[Row(mena)]->text(), hundred ? "100" : "1");
            EXPECT_EQ(d.m_editKurz[Row(mena)]->text(), "0.000");
        }
        EXPECT_EQ(d.m_dtDatum->date(), QDate::currentDate());
        d.accept();
    });
    CKurzMenaDlg dlg(*m_doc);
    // The queries below have no WHERE clause. They depend on this call having stored exactly one
    // sheet, so the test stops if it did not.
    ASSERT_TRUE(dlg.NewSheet());
    // The day alone, no time of day: the rate lookup compares whole days.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Datum FROM Kurzovy_listok")).toDouble(),
              COleDate::FromDate(QDate::currentDate()).m_dt);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT JPY_mnoz FROM Kurzovy_listok")).toInt(), 100);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT USD_kurz FROM Kurzovy_listok")).toDouble(), 0.0);
}

// Date order and ID order are opposed: sheet 1 has the later day, and sheet 2 the higher ID and
// the selection. Copying by ID, by insertion or by selection would give 10 units for JPY instead
// of 1000.
TEST_F(KurzovyListok, ANewSheetCopiesTheNewestSheetsUnitsNotTheSelectedOnes)
{
    AddSheet(1, Day(2024, 3, 2), 30.1, 1, 1000); // the newest, added first
    AddSheet(2, Day(2024, 3, 1), 30.0, 1, 10);
    // This covers both sheets, so the "1" expected for USD below can come only from the preset.
    Exec(QStringLiteral("UPDATE Kurzovy_listok SET USD_mnoz = NULL"));
    CScriptedMessages messages;
    CModalScript script;
    script.Then<CKurzListDlg>([](CKurzListDlg& d) {
        ASSERT_EQ(d.m_list->GetItemCount(), 2);
        EXPECT_EQ(d.m_list->GetFirstSelectedItem(), 1); // the newest
        // Row 0 is the older sheet, 1 March, since the list runs by ascending day. The selection
        // now disagrees with the newest sheet.
        SelectListItem(*d.m_list, 0);
        // The click opens the sheet dialog, which the second step of the script answers. It
        // returns only after that dialog is gone, so the list can be closed next.
        d.m_btnAdd->click();
        d.reject();
    });
    script.Then<CKurzMenaDlg>([](CKurzMenaDlg& d) {
        EXPECT_EQ(d.m_editMnoz[Row(kJPY)]->text(), "1000");
        EXPECT_EQ(d.m_editMnoz[Row(kUSD)]->text(), "1"); // NULL in the newest: the preset
        EXPECT_EQ(d.m_editMnoz[Row(1)]->text(), "1");
        d.reject();
    });
    CKurzListDlg dlg(*m_doc);
    dlg.DoModal();
}

TEST_F(KurzovyListok, OneSheetPerDayWhetherNewOrMoved)
{
    struct Case
    {
        const char* what;
        long id; // 0: a new sheet
        QDate date;
        bool refused;
    };
    const Case cases[] = {
        {"a new sheet on a day that has one", 0, QDate(2024, 3, 1), true},
        {"a sheet moved onto another sheet's day", 2, QDate(2024, 3, 1), true},
        {"a sheet saved on its own day", 2, QDate(2024, 3, 2), false},
        {"a sheet moved to a free day", 2, QDate(2024, 3, 5), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same two sheets, on 1 and 2 March, whatever the case before it
        // moved.
        Exec(QStringLiteral("DELETE FROM Kurzovy_listok"));
        AddSheet(1, Day(2024, 3, 1), 30.0, 1);
        AddSheet(2, Day(2024, 3, 2), 31.0, 1);
        CScriptedMessages messages;
        if (c.refused)
            messages.Expect(QStringLiteral("Nemožno pridať dva kurzové lístky na jeden deň."));
        CModalScript script;
        script.Then<CKurzMenaDlg>([&](CKurzMenaDlg& d) {
            d.m_dtDatum->setDate(c.date);
            d.accept();
            // A refusal leaves the dialog open after accept. It then has to be rejected by hand,
            // or NewSheet or Edit would never return.
            EXPECT_EQ(d.isVisible(), c.refused);
            if (d.isVisible())
                d.reject();
        });
        CKurzMenaDlg dlg(*m_doc);
        EXPECT_EQ(c.id == 0 ? dlg.NewSheet() : dlg.Edit(c.id), !c.refused);
        // Editing a sheet changes a row without adding one, and a refused new sheet stores
        // nothing, so both leave the two starting rows.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Kurzovy_listok")).toInt(),
                  c.refused || c.id ? 2 : 3);
        if (!c.refused) {
            EXPECT_EQ(Column(2, "Datum").toDouble(), COleDate::FromDate(c.date).m_dt);
        }
    }
}

TEST_F(KurzovyListok, ASaveKeepsUntouchedRatesWholeAndEmptyUnitsGiveNoRate)
{
    // The EUR rate has four decimals while the dialog shows three, so writing the shown text back
    // would change the stored value.
    AddSheet(7, Day(2024, 3, 1), 1.0845, 1);
    CScriptedMessages messages;
    CModalScript script;
    script.Then<CKurzMenaDlg>([](CKurzMenaDlg& d) {
        // 1.0845 is shown rounded as "1.085". The field is left alone, and the stored rate is
        // expected to come through the save unrounded.
        EXPECT_EQ(d.m_editKurz[Row(kEUR)]->text(), "1.085");
        d.m_editMnoz[Row(kJPY)]->setText(QString());
        // The decimal comma is accepted, and a typed rate keeps all six decimals even though the
        // display has three.
        d.m_editKurz[Row(kUSD)]->setText(QStringLiteral("0,123456"));
        d.accept();
    });
    CKurzMenaDlg dlg(*m_doc);
    ASSERT_TRUE(dlg.Edit(7));
    EXPECT_EQ(Column(7, "EUR_kurz").toDouble(), 1.0845);
    EXPECT_EQ(Column(7, "USD_kurz").toDouble(), 0.123456);
    EXPECT_EQ(Column(7, "JPY_mnoz").toInt(), 0);
    // toInt gives 0 for NULL as well, so the check above cannot show by itself that a real zero
    // was stored.
    EXPECT_FALSE(Column(7, "JPY_mnoz").isNull());
    // Starting at -1 makes sure that the 0 checked below was written by the lookup.
    int units = -1;
    m_doc->GetExchangeRate(COleDate::FromDate(QDate(2024, 3, 1)), kJPY, &units);
    EXPECT_EQ(units, 0);
}

TEST_F(KurzovyListok, ARateThatIsNotANumberKeepsTheDialogOpen)
{
    AddSheet(7, Day(2024, 3, 1), 1.0845, 1);
    CScriptedMessages messages;
    messages.Expect(QStringLiteral("Prosím zadajte číslo."));
    CModalScript script;
    script.Then<CKurzMenaDlg>([](CKurzMenaDlg& d) {
        // Two decimal points make the text unreadable as a number. Saving is expected to stop with
        // the message and leave the stored 1.0845 as it was.
        d.m_editKurz[Row(kEUR)]->setText(QStringLiteral("1.2.3"));
        d.accept();
        EXPECT_TRUE(d.isVisible());
        d.reject();
    });
    CKurzMenaDlg dlg(*m_doc);
    EXPECT_FALSE(dlg.Edit(7));
    EXPECT_EQ(Column(7, "EUR_kurz").toDouble(), 1.0845);
}

// The IDs are deliberately out of insertion order: 9 goes in first with rate 2.0, then 4 with 1.0,
// then 6 with 3.0. The expected rate is 1.0, so the lowest ID decides and not the order of
// insertion.
TEST_F(KurzovyListok, TwoSheetsOfOneDayGiveTheRateOfTheFirstWritten)
{
    AddSheet(9, Day(2024, 3, 1), 2.0, 1);
    AddSheet(4, Day(2024, 3, 1), 1.0, 1);
    AddSheet(6, Day(2024, 3, 1), 3.0, 1);
    int units = 0;
    EXPECT_EQ(m_doc->GetExchangeRate(COleDate::FromDate(QDate(2024, 3, 1)), kEUR, &units), 1.0);
    EXPECT_EQ(units, 1);
    // No sheet exists for 2 March, and the lookup does not fall back on the day before. The
    // variable still holds 1 from the previous call, so the 0 below shows that the units are reset
    // too.
    EXPECT_EQ(m_doc->GetExchangeRate(COleDate::FromDate(QDate(2024, 3, 2)), kEUR, &units), 0.0);
    EXPECT_EQ(units, 0);
}

TEST_F(KurzovyListok, TheSheetsDayWritesTheYearInFourDigits)
{
    AddSheet(1, Day(2024, 3, 1), 0, 1);
    for (const StoredDateCase& c : StoredDateCases()) {
        SCOPED_TRACE(c.name);
        // The raw value is written straight into the column, so dates the sheet dialog might never
        // produce can be tried as well.
        Exec(QStringLiteral("UPDATE Kurzovy_listok SET Datum = ?"), {c.stored});
        CModalScript script;
        script.Then<CKurzListDlg>([&](CKurzListDlg& d) {
            ASSERT_EQ(d.m_list->GetItemCount(), 1);
            EXPECT_EQ(d.m_list->GetItemText(0, 0), QString::fromUtf8(c.fourYear));
            d.reject();
        });
        // A fresh dialog for each date makes the list load the value just stored.
        CKurzListDlg dlg(*m_doc);
        dlg.DoModal();
    }
}

TEST_F(KurzovyListok, TheListShowsTheCurrenciesInMenaOrder)
{
    // Each rate column holds its Mena.ID, so a column in the wrong place shows.
    QString set;
    // Builds one SET clause over the fifteen rate columns, with a comma before each entry but the
    // first, such as "EUR_kurz = 4".
    for (int mena = 1; mena <= 15; ++mena)
        set += QStringLiteral("%1%2_kurz = %3").arg(mena > 1 ? ", " : "").arg(CurrencyCode(mena)).arg(mena);
    AddSheet(1, Day(2024, 3, 1), 0, 1);
    // This has no WHERE clause, so it must run before the second sheet is added. Otherwise both
    // sheets would carry the numbered rates.
    Exec(QStringLiteral("UPDATE Kurzovy_listok SET ") + set);
    // The higher ID gets the earlier day, so this sheet must appear in row 0 if the list is
    // ordered by day.
    AddSheet(2, Day(2024, 2, 1), 0, 1);
    Exec(QStringLiteral("UPDATE Kurzovy_listok SET EUR_kurz = NULL WHERE ID = 2"));
    CScriptedMessages messages;
    CModalScript script;
    script.Then<CKurzListDlg>([](CKurzListDlg& d) {
        // The order is spelled out instead of being taken from CurrencyCode, so a wrong order
        // there is noticed too.
        const char* codes[] = {"AUD", "CZK", "DKK", "EUR", "JPY", "CAD", "HUF", "NOK",
                               "PLN", "SIT", "CHF", "SEK", "USD", "GBP", "ZAR"};
        auto* model = d.m_list->model();
        ASSERT_EQ(d.m_list->GetItemCount(), 2);
        EXPECT_EQ(d.m_list->GetItemText(0, 0), "01.02.2024");
        EXPECT_EQ(d.m_list->GetItemText(0, 4), ""); // NULL
        EXPECT_EQ(d.m_list->GetItemText(1, 0), "01.03.2024");
        for (int mena = 1; mena <= 15; ++mena) {
            // Column 0 holds the day, so the Mena.ID is also the column number, while the array is
            // one behind. USD is column 13 and codes[12], and its cell reads "13.000".
            EXPECT_EQ(model->headerData(mena, Qt::Horizontal).toString(), codes[mena - 1]);
            EXPECT_EQ(d.m_list->GetItemText(1, mena), QStringLiteral("%1.000").arg(mena));
        }
        d.reject();
    });
    CKurzListDlg dlg(*m_doc);
    dlg.DoModal();
}

} // namespace
