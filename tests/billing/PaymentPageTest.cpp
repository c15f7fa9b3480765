// The payment tabs of the invoice dialog: rows written at once with their
// NULL rules, kept when the invoice dialog is cancelled, the buttons
// following the rows, and the delete question.
#include "billing/PPDlg.h"
#include "billing/UhradaDlg.h"
#include "controls/DateCtrl.h"
#include "controls/MultiPageTabCtrl.h"
#include "controls/OwnerDrawListCtrl.h"
#include "tests/billing/PaymentTestFixture.h"
#include "tests/support/DateCases.h"
#include "tests/support/ScriptedMessages.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Drives the invoice and payment dialogs through scripted steps and then reads the payment rows
// back by SQL, so what a list shows and what is stored are checked apart from each other.
class PaymentPage : public CPaymentFixture
{
protected:
    // Reads one payment as a list in the order of the columns below, so index 1 is Typ. For an ID
    // that has no row the values come back null.
    QList<QVariant> Row(long id)
    {
        QList<QVariant> values;
        // A column name cannot be a bound parameter, so it is put into the statement's text from
        // this fixed list, while the ID is bound. That costs one query per column.
        for (const char* column : {"ID_Faktura", "Typ", "ID_Sposob", "Doklad", "Ciastka"})
            values << Scalar(
                QStringLiteral("SELECT %1 FROM Faktura_uhrada WHERE ID = ?").arg(QLatin1String(column)),
                {Id(id)});
        return values;
    }
    // Takes the highest ID as the newest row, so it has to be asked right after the insert that is
    // meant.
    long LastPayment() { return Scalar(QStringLiteral("SELECT MAX(ID) FROM Faktura_uhrada")).toLongLong(); }
    // Builds a step that types a voucher and an amount, picks the method by its position in the
    // box and presses OK.
    static std::function<void(CUhradaDlg&)> Fill(const QString& doklad, const QString& ciastka, int sposob)
    {
        // Captures by copy: the step runs later, when the arguments of Fill are long gone.
        return [=](CUhradaDlg& u) {
            u.m_editDoklad->setText(doklad);
            u.m_editCiastka->setText(ciastka);
            u.m_cbSposob->setCurrentIndex(sposob);
            u.accept();
        };
    }
    // New stays enabled whatever the list holds; Change and Delete need a row to work on, so they
    // follow `rows`.
    static void ExpectButtons(CFakturaDlg& d, bool rows)
    {
        EXPECT_TRUE(d.Button(RecordDlgIds::New)->isEnabled());
        EXPECT_EQ(d.Button(RecordDlgIds::Change)->isEnabled(), rows);
        EXPECT_EQ(d.Button(RecordDlgIds::Delete)->isEnabled(), rows);
    }
};

} // namespace

TEST_F(PaymentPage, RowsAreWrittenAtOnceAndStayWhenTheInvoiceIsCancelled)
{
    const long invoice = Invoice(1, kSpis, "F", 3);
    // An advance settled on the invoice lists on the other tab only.
    Pay(invoice, 2, 40, QStringLiteral("Z1/2026"));
    // Filled inside the step once the first payment exists, and used there to follow that same row
    // through the change and the delete.
    long added = 0;
    CScriptedMessages messages;
    CModalScript script;
    // The invoice step runs from start to end while the payment steps nest in it. A click on New
    // or Change, or the double click, opens a payment dialog, which takes the next CUhradaDlg step
    // and closes before the click returns. The four payment steps therefore match, in order: New,
    // Change, New, double click.
    script
        .Then<CFakturaDlg>([&](CFakturaDlg& d) {
            d.Tabs()->SelectTab(1);
            d.UpdateTabButtons();
            auto* page = dynamic_cast<CFaktUhradaPage*>(d.PageWidget(1));
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(page->List()->GetItemCount(), 0);
            ExpectButtons(d, false);
            // Empty method and voucher, amount 0; a text that is no number first.
            messages.Expect(QStringLiteral("Prosím zadajte číslo."));
            d.Button(RecordDlgIds::New)->click();
            added = LastPayment();
            // The method and the voucher left empty are stored as NULL, not as 0 or an empty text,
            // while the amount is a real 0.
            EXPECT_EQ(Row(added),
                      (QList<QVariant>{qlonglong(invoice), qlonglong(1), QVariant(), QVariant(), 0.0}));
            EXPECT_EQ(page->List()->GetItemCount(), 1);
            EXPECT_EQ(page->List()->GetItemText(0, 1), QStringLiteral("0.00"));
            EXPECT_EQ(page->List()->GetItemText(0, 2), QString());
            ExpectButtons(d, true);

            d.Button(RecordDlgIds::Change)->click();
            // The same ID now carries the new values, so Change updates the row and does not add
            // one. The amount typed as "25,5" with a decimal comma is stored as 25.5 and listed as
            // "25.50".
            EXPECT_EQ(Row(added), (QList<QVariant>{qlonglong(invoice), qlonglong(1), qlonglong(1),
                                                   QStringLiteral("VB-1"), 25.5}));
            EXPECT_EQ(page->List()->GetItemText(0, 1), QStringLiteral("25.50"));
            EXPECT_EQ(page->List()->GetItemText(0, 2), QStringLiteral("VB-1"));

            messages.Expect(QStringLiteral("Určite zrušiť položku?"), mb::IDNO);
            d.Button(RecordDlgIds::Delete)->click();
            EXPECT_EQ(page->List()->GetItemCount(), 1);
            messages.Expect(QStringLiteral("Určite zrušiť položku?"), mb::IDYES);
            d.Button(RecordDlgIds::Delete)->click();
            // Typ was 1 for this row, so a null here means that the row itself is gone from the
            // table, not just from the list.
            EXPECT_TRUE(Row(added)[1].isNull());
            EXPECT_EQ(page->List()->GetItemCount(), 0);
            ExpectButtons(d, false);

            d.Tabs()->SelectTab(2);
            d.UpdateTabButtons();
            auto* advances = dynamic_cast<CFaktUhradaPage*>(d.PageWidget(2));
            ASSERT_NE(advances, nullptr);
            EXPECT_EQ(advances->List()->GetItemText(0, 2), QStringLiteral("Z1/2026"));
            ExpectButtons(d, true);

            d.Tabs()->SelectTab(1);
            d.UpdateTabButtons();
            d.Button(RecordDlgIds::New)->click();
            // A double click changes the row as "&Zmeniť..." does, the receipt block filled first.
            page->m_receipt = ReceiptRequest();
            // The block was emptied just before, so the customer's name found in the last payment
            // step can come only from the double click filling it again.
            emit page->List()->DblClk(0);
            d.reject();
        })
        .Then<CUhradaDlg>([](CUhradaDlg& u) {
            EXPECT_EQ(u.m_btnDoklad->text(), QStringLiteral("Prij. doklad"));
            EXPECT_EQ(u.m_dtDatum->m_date.GetDate(), QDate::currentDate());
            u.m_editCiastka->setText(QStringLiteral("12x"));
            u.accept();
            // The refused amount leaves the dialog open, so the same step can correct it and press
            // OK a second time.
            EXPECT_TRUE(u.isVisible());
            u.m_editCiastka->setText(QStringLiteral("0"));
            u.accept();
        })
        .Then<CUhradaDlg>([](CUhradaDlg& u) {
            // The edit box shows the stored amount as "0", although the list writes the same value
            // as "0.00".
            EXPECT_EQ(u.m_editCiastka->text(), QStringLiteral("0"));
            Fill(QStringLiteral("VB-1"), QStringLiteral("25,5"), 1)(u);
        })
        .Then<CUhradaDlg>(Fill(QStringLiteral("P-9"), QStringLiteral("10"), 2))
        .Then<CUhradaDlg>([](CUhradaDlg& u) {
            EXPECT_EQ(u.m_editDoklad->text(), QStringLiteral("P-9"));
            EXPECT_EQ(u.m_receipt.texts[0], QStringLiteral("Ďateľ s.r.o."));
            u.reject();
        });
    CFakturaDlg dlg(*m_doc);
    EXPECT_FALSE(dlg.RunById(invoice));
    // Both the number warning and the two delete questions must have been shown; a message that
    // never came would otherwise go unnoticed.
    messages.VerifyAllUsed();
    // The payment added before Cancel stays with the stored invoice.
    EXPECT_EQ(Row(LastPayment()),
              (QList<QVariant>{qlonglong(invoice), qlonglong(1), qlonglong(2), QStringLiteral("P-9"), 10.0}));
}

TEST_F(PaymentPage, ThePaymentDayWritesTheYearInFourDigits)
{
    const long invoice = Invoice(1, kSpis, "F", 3);
    Pay(invoice, 1, 10);
    for (const StoredDateCase& c : StoredDateCases()) {
        SCOPED_TRACE(c.name);
        // Needs no WHERE, since the payment made above is the one row in the table.
        Exec(QStringLiteral("UPDATE Faktura_uhrada SET Datum = ?"), {c.stored});
        // A new script and a new dialog for each stored date, so the list is loaded afresh from
        // the changed row.
        CModalScript script;
        script.Then<CFakturaDlg>([&](CFakturaDlg& d) {
            d.Tabs()->SelectTab(1);
            auto* page = dynamic_cast<CFaktUhradaPage*>(d.PageWidget(1));
            ASSERT_NE(page, nullptr);
            // Stops this step before the text of a row that is not there is asked for.
            ASSERT_EQ(page->List()->GetItemCount(), 1);
            EXPECT_EQ(page->List()->GetItemText(0, 0), QString::fromUtf8(c.fourYear));
            d.reject();
        });
        CFakturaDlg dlg(*m_doc);
        dlg.RunById(invoice);
    }
}

TEST_F(PaymentPage, AChangeKeepsTheTimeOfDayAndAClearedDateStoresNull)
{
    const long invoice = Invoice(1, kSpis, "F", 3);
    const double stored = OleFromDateTime(QDate(2026, 3, 5), QTime(14, 30));
    // Inserted directly because Pay writes a whole day, and this test needs a time of day in the
    // stored value.
    Exec(QStringLiteral("INSERT INTO Faktura_uhrada (ID_Faktura, Typ, Ciastka, Datum) VALUES (?, 1, 5, ?)"),
         {Id(invoice), stored});
    const long id = Scalar(QStringLiteral("SELECT MAX(ID) FROM Faktura_uhrada")).toLongLong();
    // Opens the stored payment in a dialog of its own, lets `act` change it and presses OK. As
    // each call loads the row anew, the second one starts from what the first one stored.
    const auto edit = [&](const std::function<void(CUhradaDlg&)>& act) {
        CModalScript script;
        script.Then<CUhradaDlg>([&](CUhradaDlg& u) {
            act(u);
            u.accept();
        });
        CUhradaDlg dlg(*m_doc, invoice, 1);
        EXPECT_TRUE(dlg.Edit(id));
    };
    edit([](CUhradaDlg& u) { u.m_dtDatum->SetYMD(2026, 4, 1); });
    // An OLE date keeps the day in the whole part and the time in the fraction: 5 March 2026 14:30
    // is 46086.604 and must become 46113.604, 1 April with the same fraction. As that fraction is
    // not exact in binary, the comparison allows for rounding.
    EXPECT_DOUBLE_EQ(
        Scalar(QStringLiteral("SELECT Datum FROM Faktura_uhrada WHERE ID = ?"), {Id(id)}).toDouble(),
        OleFromDateTime(QDate(2026, 4, 1), QTime(14, 30)));
    edit([](CUhradaDlg& u) { u.m_dtDatum->SetDatePart(COleDate()); });
    // It must be NULL and not 0, because 0 is itself a day in OLE dates, 30 December 1899.
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT Datum FROM Faktura_uhrada WHERE ID = ?"), {Id(id)}).isNull());
}

// A new invoice cancelled takes its payments with it; the cash receipt issued
// for one of them stays spent.
TEST_F(PaymentPage, ACancelledNewInvoiceTakesItsPaymentsButNotItsReceiptNumber)
{
    // Set beforehand, as RunNew is given no case as an argument.
    m_doc->m_Context[OwnerLinkIds::CurrentSpisId] = kSpis;
    long invoice = 0;
    CModalScript script;
    script
        .Then<CFakturaDlg>([&](CFakturaDlg& d) {
            // Remembered while the dialog is open, because after Cancel there is no row to find
            // the ID from.
            invoice = d.RecordId();
            d.Tabs()->SelectTab(1);
            d.UpdateTabButtons();
            d.Button(RecordDlgIds::New)->click();
            // By now three dialogs have run inside each other: New opened the payment, its button
            // opened the receipt, and OK there issued PD17/2026, which the payment stored as its
            // voucher when it was accepted.
            EXPECT_EQ(Scalar(QStringLiteral("SELECT Doklad FROM Faktura_uhrada WHERE ID_Faktura = ?"),
                             {Id(invoice)}),
                      QStringLiteral("PD17/2026"));
            d.reject();
        })
        .Then<CUhradaDlg>([](CUhradaDlg& u) {
            u.m_cbSposob->setCurrentIndex(SposobHotovost);
            u.m_editCiastka->setText(QStringLiteral("30"));
            u.m_btnDoklad->click();
            u.accept();
        })
        .Then<CPPDlg>([](CPPDlg& p) { p.accept(); });
    CFakturaDlg dlg(*m_doc);
    EXPECT_FALSE(dlg.ForKind(1).RunNew());
    // An ID still at 0 would mean that the step did not run, and the count of 0 payments below
    // would then prove nothing.
    ASSERT_NE(invoice, 0);
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT COUNT(*) FROM Faktura_uhrada WHERE ID_Faktura = ?"), {Id(invoice)})
            .toLongLong(),
        0);
    // The series moved from 17 to 18 and stays there, so PD17/2026 is not given to another receipt
    // although its payment is gone.
    EXPECT_EQ(Counter(), 18);
}
