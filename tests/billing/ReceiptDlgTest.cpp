// The cash receipt: its amounts by the VAT rate, its number from the
// receipt series (issued by OK or by the first print, held against other
// workstations while the dialog is open), and its printout of two copies.
#include "billing/FaktVzorBox.h"
#include "billing/PPDlg.h"
#include "codelists/DphBox.h"
#include "controls/HtmlCtrl.h"
#include "core/Utilities.h"
#include "platform/db/RowLock.h"
#include "platform/ui/MessageService.h"
#include "tests/billing/PaymentTestFixture.h"
#include "tests/platform/db/HelperProcess.h"
#include "tests/support/DateCases.h"
#include "tests/support/FakeShell.h"
#include "tests/support/LookTests.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/Shots.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <unistd.h>

namespace {

// Names the test that the second process runs, so it must match the suite and test name of
// ReceiptHelper below.
constexpr const char* kHelper = "ReceiptHelper.Run";

// Opens the receipt dialog with a ready payment of 119 and offers ways to choose a rate, answer
// the print dialog and read a PDF. The tests judge the result by the number returned, the series
// counter and the lock on the series row.
class Receipt : public CPaymentFixture
{
protected:
    void SetUp() override
    {
        CPaymentFixture::SetUp();
        ReceiptRequest& r = m_receipt;
        r.bDatumValid = true;
        r.dtDatum = OleFromDate(QDate(2026, 3, 5));
        r.dSuma = 119;
        // The positions carry the meaning: the customer's four texts come first and the supplier's
        // four follow from index 4, so an unknown one stays as an empty text and is not left out.
        r.texts = {
            QStringLiteral("Ďateľ s.r.o.\r\nNábrežie 5"), QStringLiteral("8765"), QString(), QString(),
            QStringLiteral("AK Šťastná\r\nHlavná 1"),     QStringLiteral("1234"), QString(), QString()};
        r.nSelection = 2;
    }
    // NewReceipt with `act` answering the dialog.
    QString Run(bool bNew, const std::function<void(CPPDlg&)>& act)
    {
        CModalScript script;
        script.Then<CPPDlg>([&](CPPDlg& p) { act(p); });
        CPPDlg dlg(*m_doc);
        // Returns when `act` has closed the dialog, with the voucher's number, or with an empty
        // text when a new voucher was not issued.
        return dlg.NewReceipt(m_receipt, bNew);
    }
    // The invoice's parties and the payment, as the payment dialog hands them over.
    ReceiptRequest m_receipt;

    // Chooses by the rate and not by a position, so the order of the list does not matter to the
    // tests.
    static void Pick(CPPDlg& p, double rate)
    {
        int index = 0;
        while (index < p.m_cbDph->count() && p.m_cbDph->RateAt(index) != rate)
            ++index;
        // When no entry has the rate, the loop ends with the index equal to the count, which is
        // reported here before that index is used.
        ASSERT_LT(index, p.m_cbDph->count());
        p.m_cbDph->setCurrentIndex(index);
        // setCurrentIndex does not send activated, so the user's choice is announced by hand.
        emit p.m_cbDph->activated(index);
        QApplication::processEvents();
    }
    static void Type(CPPDlg& p, const QString& text)
    {
        p.m_cbDph->lineEdit()->clear();
        // Sent key by key, so the box sees the same edits as from a user typing; setting the text
        // at once would skip the states in between.
        QTest::keyClicks(p.m_cbDph->lineEdit(), text);
    }
    // Answers a print dialog so that it prints into `file`. The name goes to the printer and,
    // where the dialog has a field for it, into that field too, so the two do not disagree at OK.
    static std::function<void(QPrintDialog&)> Confirm(const QString& file)
    {
        return [file](QPrintDialog& d) {
            if (auto* name = d.findChild<QLineEdit*>(QStringLiteral("filename")))
                name->setText(file);
            d.printer()->setOutputFileName(file);
            d.accept();
        };
    }
    // The last argument "-" sends the text to standard output, and -layout keeps the page's
    // columns. If the tool does not finish within ten seconds, what it has written so far is
    // returned.
    static QString PdfText(const QString& pdf)
    {
        RequireLookTest();
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(10000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

} // namespace

// Not a test of its own: the other workstation, holding the receipt series.
TEST(ReceiptHelper, Run)
{
    const QStringList mode = HelperMode();
    // In an ordinary run there is no helper mode, so the test skips itself and leaves the series
    // free.
    if (mode.size() < 1)
        GTEST_SKIP() << "runs only as the helper process";
    // The path is the one passed to CHelperProcess, and row 1 is the series that new receipts take
    // their number from.
    HoldRowLock(mode[0], QStringLiteral("DokladPokladna"), 1);
}

TEST_F(Receipt, TheAmountsFollowTheRate)
{
    struct Case
    {
        double amount;
        std::function<void(CPPDlg&)> rate;
        // The blank at the end belongs to the expected text, as the label and the printout both
        // carry it.
        const char* bezDph;
        const char* dph;
        const char* sadzba;
        // What the rate box shows afterwards. It can differ from the printed rate: a rate of 0
        // prints as "0%" but leaves the box empty.
        const char* edit;
    };
    const Case cases[] = {
        {119, [](CPPDlg& p) { Pick(p, 19); }, "100.00 ", "19.00", "19%", "19"},
        {100, [](CPPDlg& p) { Pick(p, 19); }, "84.00 ", "16.00", "19%", "19"},
        {100, [](CPPDlg& p) { Type(p, QStringLiteral("-100")); }, "??? ", "100.00", "-100%", "-100"},
        {100,
         [](CPPDlg& p) {
             Pick(p, 19);
             Pick(p, 0);
         },
         "100.00 ", "0.00", "0%", ""},
        {100,
         [](CPPDlg& p) {
             Type(p, QStringLiteral("7.5"));
             Pick(p, 19);
         },
         "84.00 ", "16.00", "19%", "19"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bezDph);
        m_receipt.dSuma = c.amount;
        m_receipt.strCislo = QStringLiteral("PD1/2026");
        const QString number = Run(false, [&](CPPDlg& p) {
            EXPECT_TRUE(p.m_cbDph->isEnabled());
            // Until a rate is chosen no VAT is taken off, so both amounts read the same.
            EXPECT_EQ(p.m_lblBezDph->text(), p.m_lblSDph->text());
            c.rate(p);
            EXPECT_EQ(p.m_lblBezDph->text(), QString::fromLatin1(c.bezDph));
            EXPECT_EQ(p.m_cbDph->currentText(), QString::fromLatin1(c.edit));
            // Short pieces stand in for the loaded template, so the merged text can be compared
            // whole.
            p.m_strHead = QStringLiteral("<h>");
            p.m_strBlock = QStringLiteral("[#SUMA#|#DPH#|#SDPH#|#SUMA_S_DPH#|#CISLO#]");
            p.m_strTail = QStringLiteral("</h>");
            // The three texts are filled in one call, which leaves %4 for the amount. The first
            // case gives "[100.00 |19.00|19%|119.00 |PD1/2026]".
            const QString block = QStringLiteral("[%1|%2|%3|%4 |PD1/2026]")
                                      .arg(QString::fromLatin1(c.bezDph), QString::fromLatin1(c.dph),
                                           QString::fromLatin1(c.sadzba))
                                      .arg(c.amount, 0, 'f', 2);
            // The block comes twice between one head and one tail, once for each copy of the
            // voucher.
            EXPECT_EQ(p.MergeReceipt(), QStringLiteral("<h>") + block + block + QStringLiteral("</h>"));
            p.reject();
        });
        // A voucher shown again keeps its number, whatever ends the dialog.
        EXPECT_EQ(number, QStringLiteral("PD1/2026"));
    }
    // Showing vouchers that already have a number takes nothing from the series.
    EXPECT_EQ(Counter(), 17);

    // With VAT turned off the rate box is disabled, and the whole 119 counts as the amount without
    // VAT.
    m_doc->m_bDph = 0;
    m_receipt.dSuma = 119;
    Run(false, [](CPPDlg& p) {
        EXPECT_FALSE(p.m_cbDph->isEnabled());
        EXPECT_EQ(p.m_lblBezDph->text(), QStringLiteral("119.00 "));
        p.reject();
    });
}

TEST_F(Receipt, TheDayWritesTheYearInFourDigits)
{
    for (const StoredDateCase& c : StoredDateCases()) {
        SCOPED_TRACE(c.name);
        m_receipt.bDatumValid = !c.stored.isNull();
        m_receipt.dtDatum = c.stored.toDouble();
        Run(false, [&](CPPDlg& p) {
            EXPECT_EQ(p.m_lblDatum->text(), QString::fromUtf8(c.fourYear));
            p.reject();
        });
    }
}

TEST_F(Receipt, OkIssuesTheNumberAndCancelIssuesNothing)
{
    EXPECT_EQ(Run(true,
                  [this](CPPDlg& p) {
                      // The number is already shown although the counter still stands at 17; it
                      // moves when OK issues the voucher.
                      EXPECT_EQ(p.m_lblCislo->text(), QStringLiteral("PD17/2026"));
                      EXPECT_EQ(p.m_lblDatum->text(), QStringLiteral("05.03.2026"));
                      // The series editor meets the lock while the voucher is open.
                      EXPECT_TRUE(CRowLock::IsLockedElsewhere(m_doc->m_session.Path(),
                                                              QStringLiteral("DokladPokladna"), 1));
                      p.accept();
                  }),
              QStringLiteral("PD17/2026"));
    EXPECT_EQ(Counter(), 18);
    // The lock lasts as long as the dialog and must be gone afterwards, or the series would stay
    // closed to others.
    EXPECT_FALSE(CRowLock::IsLockedElsewhere(m_doc->m_session.Path(), QStringLiteral("DokladPokladna"), 1));
    // The number just shown is given up by Cancel: the result is empty and PD18/2026 remains the
    // next one.
    EXPECT_EQ(Run(true,
                  [](CPPDlg& p) {
                      EXPECT_EQ(p.m_lblCislo->text(), QStringLiteral("PD18/2026"));
                      p.reject();
                  }),
              QString());
    EXPECT_EQ(Counter(), 18);

    // Without its row the series gives no number and no dialog.
    Exec(QStringLiteral("DELETE FROM DokladPokladna"));
    CScriptedMessages messages;
    messages.Expect(QStringLiteral("Problém s číslovaním príjmových pokladničných dokladov"));
    CModalScript script;
    // The dialog must not open at all when no number can be reserved.
    script.Never<CPPDlg>();
    CPPDlg dlg(*m_doc);
    EXPECT_EQ(dlg.NewReceipt(m_receipt, true), QString());
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].caption, QStringLiteral("Vestoria"));
}

// Printing issues a new voucher once; a later Cancel returns its number.
// Preview issues nothing. The printout holds the voucher twice.
LOOK_TEST_F(Receipt, APrintIssuesTheVoucherOnce)
{
    // Takes the files the preview would open in another program, so the test can count and read
    // them.
    CFakeShell shell;
    const QString pdf = m_office.File(QStringLiteral("doklad.pdf"));
    CModalScript script;
    script
        .Then<CPPDlg>([&](CPPDlg& p) {
            ASSERT_GE(p.m_cbVzor->currentIndex(), 0);
            // The angle brackets must reach the page as text and not as a tag, which is checked in
            // the preview's HTML below.
            p.m_editUcel->setText(QStringLiteral("Záloha <na> trovy"));
            Pick(p, 19);
            // The preview hands over one file and leaves the counter at 17.
            p.m_btnUkazka->click();
            EXPECT_EQ(shell.files.size(), 1);
            EXPECT_EQ(Counter(), 17);
            // Sends the output to a PDF file, so the test needs no real printer.
            p.m_html->Printer().setOutputFormat(QPrinter::PdfFormat);
            p.m_html->Printer().setOutputFileName(pdf);
            p.m_btnTlac->click();
            EXPECT_EQ(Counter(), 18);
            EXPECT_TRUE(p.IsIssued());
            // The second print opens a second print dialog, answered by the last step, but the
            // voucher is already issued and the counter stays at 18.
            p.m_btnTlac->click();
            EXPECT_EQ(Counter(), 18);
            p.reject();
        })
        .Then<QPrintDialog>(Confirm(pdf))
        .Then<QPrintDialog>(Confirm(m_office.File(QStringLiteral("znova.pdf"))));
    CPPDlg dlg(*m_doc);
    // The dialog ended with Cancel, yet the number is returned, because the print had issued it
    // and the payment must keep it.
    EXPECT_EQ(dlg.NewReceipt(m_receipt, true), QStringLiteral("PD17/2026"));
    EXPECT_EQ(Counter(), 18);
    // The preview's text: the purpose escaped, the block twice.
    QFile preview(shell.files.value(0));
    ASSERT_TRUE(preview.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(preview.readAll());
    EXPECT_EQ(html.count(QStringLiteral("Záloha &lt;na&gt; trovy")), 2);
    // Matches a field such as #SUMA# that was left unfilled in the page.
    static const QRegularExpression placeholder(QStringLiteral("#[A-Z_]+#"));
    EXPECT_FALSE(placeholder.match(html).hasMatch()) << placeholder.match(html).captured().toStdString();
    ASSERT_TRUE(QFile::exists(pdf));
    if (const QString folder = ShotsFolder(); !folder.isEmpty()) {
        // QFile::copy does not overwrite, so an earlier copy has to be removed first.
        QFile::remove(folder + QStringLiteral("/receipt.pdf"));
        QFile::copy(pdf, folder + QStringLiteral("/receipt.pdf"));
    }
    // The skip comes this late so that the checks of the numbers, the preview and the PDF file
    // still run without the tool.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const QString text = PdfText(pdf);
    EXPECT_EQ(text.count(QStringLiteral("PD17/2026")), 2) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("Príjmový pokladničný doklad")), 2);
    // The amount must follow a blank or the start of the text. Otherwise "19.00" would also be
    // found inside "119.00" and be counted four times instead of two.
    for (const char* amount : {"100.00", "19.00", "119.00", "19%"})
        EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("(^|\\s)%1").arg(QLatin1String(amount)))), 2)
            << amount;
}

TEST_F(Receipt, ATemplateWithOneMarkerPrintsNothing)
{
    // This template has a first marker but no second one, so the block to repeat cannot be cut out
    // of it.
    m_office.WriteFile(QStringLiteral("Sablony/Jeden.htm"), "<html><body><!--[B1]-->#CISLO#</body></html>");
    Exec(QStringLiteral("INSERT INTO Faktura_vzor (Nazov, Subor, Druh) VALUES ('Jeden', 'Jeden.htm', 4)"));
    // A position beyond the list selects nothing.
    WriteIniInt(QStringLiteral("Fakturacia"), QStringLiteral("PokladnaPrijem"), 5, m_doc->IniPath());
    CFakeShell shell;
    CScriptedMessages messages;
    m_receipt.strCislo = QStringLiteral("PD1/2026");
    Run(false, [&](CPPDlg& p) {
        EXPECT_EQ(p.m_cbVzor->currentIndex(), -1);
        // With no template selected there is nothing to load, and the dialog has to report that
        // instead of merging.
        EXPECT_FALSE(p.LoadTemplate());
        // The added template stands second in the box, hence position 1, which is also the value
        // OK writes over the 5 in the settings.
        p.m_cbVzor->SetCurSel(1);
        messages.Expect(QStringLiteral("nemá značku"));
        p.m_btnUkazka->click();
        EXPECT_TRUE(shell.files.isEmpty());
        p.accept();
    });
    // OK remembers the template's position.
    EXPECT_EQ(ReadIniInt(QStringLiteral("Fakturacia"), QStringLiteral("PokladnaPrijem"), 0, m_doc->IniPath()),
              1);
}

// Another workstation holds the series: the question until it lets go; "Nie"
// gives no number and leaves the counter.
TEST_F(Receipt, AHeldSeriesAsksUntilItIsFree)
{
    // The lock is held by a second process, just as another workstation would hold it.
    auto other = std::make_unique<CHelperProcess>(kHelper, m_doc->m_session.Path());
    const QString question = QStringLiteral("Zápis nového príjmového pokladničného dokladu je uzamknutý.");
    {
        CScriptedMessages messages;
        // "Yes" tries the series again and meets the same lock, so the question comes twice; "No"
        // then ends the attempt.
        messages.Expect(question, mb::IDYES).Expect(question, mb::IDNO);
        CModalScript script;
        script.Never<CPPDlg>();
        CPPDlg dlg(*m_doc);
        EXPECT_EQ(dlg.NewReceipt(m_receipt, true), QString());
        ASSERT_EQ(messages.Shown().size(), 2u);
        EXPECT_EQ(messages.Shown()[0].caption, QStringLiteral("Vestoria"));
    }
    EXPECT_EQ(Counter(), 17);
    // Ending the helper process releases the lock, so the next call gets PD17/2026 without a
    // question.
    other.reset();
    EXPECT_EQ(Run(true, [](CPPDlg& p) { p.accept(); }), QStringLiteral("PD17/2026"));
    EXPECT_EQ(Counter(), 18);
}

// The number refused at OK (the series lost to another program when the lock
// file was replaced, or issued meanwhile by another connection): the refusal
// is said as a warning, in words only, with what the dialog now shows and
// what the user does; the dialog stays with everything typed and shows the
// number the series gives now, which the next OK issues. A series held elsewhere by then
// is asked about as at the open; "Nie" keeps the dialog with no number, and
// the next OK reserves again. No number is issued twice.
TEST_F(Receipt, ANumberRefusedAtOkIsReservedAgainKeepingWhatWasTyped)
{
    // The row locks are kept in a file of their own beside the database, named after it.
    const QString sidecar = m_doc->m_session.Path() + QStringLiteral("-locks");
    const QString question = QStringLiteral("Zápis nového príjmového pokladničného dokladu je uzamknutý.");
    std::unique_ptr<CHelperProcess> other;
    const struct
    {
        const char* name;
        std::function<void()> meanwhile;
        const char* refusal;
        const char* shownAfter; // empty: the series is held elsewhere, "Nie" answered
        const char* issued;
        // Where the series stands after the voucher is finally issued, one past the issued number.
        long counter;
    } cases[] = {
        {"the counter moved by another connection",
         [this] { Exec(QStringLiteral("UPDATE DokladPokladna SET Cislo = 18 WHERE ID = 1")); },
         "Číslo dokladu PD17/2026 medzitým vystavil iný používateľ.", "PD18/2026", "PD18/2026", 19},
        {"the lock file replaced and the series taken on the new one",
         [&] {
             // Removing the file takes away its name, not the lock held on it. The helper then
             // creates a new file and locks the row there, so the dialog's own lock no longer
             // keeps others out.
             ASSERT_TRUE(QFile::remove(sidecar));
             other = std::make_unique<CHelperProcess>(kHelper, m_doc->m_session.Path());
         },
         "Zámok záznamu medzitým prevzal iný používateľ", "", "PD17/2026", 18},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before has moved the series, so each one starts again from 17.
        Exec(QStringLiteral("UPDATE DokladPokladna SET Cislo = 17 WHERE ID = 1"));
        CScriptedMessages messages;
        const QString number = Run(true, [&](CPPDlg& p) {
            EXPECT_EQ(p.m_lblCislo->text(), QStringLiteral("PD17/2026"));
            p.m_editUcel->setText(QStringLiteral("Záloha na trovy"));
            p.m_editPrijateIco->setText(QStringLiteral("4321"));
            c.meanwhile();
            messages.Expect(QString::fromUtf8(c.refusal));
            // In this case the dialog tries to reserve a new number right after the refusal, meets
            // the helper's lock and asks; after "No" its number stays empty.
            const bool heldElsewhere = *c.shownAfter == '\0';
            if (heldElsewhere)
                messages.Expect(question, mb::IDNO);
            p.accept();
            messages.VerifyAllUsed();
            ASSERT_FALSE(messages.Shown().empty());
            const CScriptedMessages::Box& refused = messages.Shown()[0];
            EXPECT_EQ(refused.caption, QStringLiteral("Vestoria"));
            // The mask leaves just the icon bits of the style, so the buttons do not matter to the
            // comparison.
            EXPECT_EQ(refused.style & mb::IconMask, mb::ICONWARNING) << "not the box of a program fault";
            for (const char* gone : {"Riadok:", "Popis:", "vystavte, prosím, doklad znova"})
                EXPECT_FALSE(refused.text.contains(QString::fromUtf8(gone))) << refused.text.toStdString();
            EXPECT_TRUE(refused.text.contains(
                QStringLiteral("Dialóg teraz ukáže ďalšie voľné číslo dokladu; skontrolujte ho a potvrďte "
                               "tlačidlom OK.")))
                << refused.text.toStdString();
            ASSERT_TRUE(p.isVisible()) << "the dialog closed on a refused number";
            EXPECT_EQ(p.m_lblCislo->text(), QString::fromUtf8(c.shownAfter));
            EXPECT_EQ(p.m_editUcel->text(), QStringLiteral("Záloha na trovy"));
            EXPECT_EQ(p.m_editPrijateIco->text(), QStringLiteral("4321"));
            if (const QString folder = ShotsFolder(); !folder.isEmpty())
                p.grab().save(folder + QStringLiteral("/PPDlg-renumbered.png"));
            if (heldElsewhere) {
                // Asked again while it is still held; reserved once it is free.
                messages.Expect(question, mb::IDNO);
                // OK without a number does not issue anything; it tries to reserve one, and the
                // helper still holds the series.
                p.accept();
                messages.VerifyAllUsed();
                ASSERT_TRUE(p.isVisible());
                other.reset();
                // This OK reserves PD17/2026 and shows it but does not issue it, so the user sees
                // the number before the next OK confirms it.
                p.accept();
                ASSERT_TRUE(p.isVisible()) << "issued a number never shown";
                EXPECT_EQ(p.m_lblCislo->text(), QString::fromUtf8(c.issued));
            }
            // Nothing has been issued up to here: the counter is 18 in the first case and 17 in
            // the second, the number now on show.
            EXPECT_EQ(Counter(), c.counter - 1);
            p.accept();
            EXPECT_FALSE(p.isVisible());
        });
        EXPECT_EQ(number, QString::fromUtf8(c.issued));
        EXPECT_EQ(Counter(), c.counter);
        // Neither the refused reservation nor the later one may leave the row locked once the
        // dialog has closed.
        EXPECT_FALSE(
            CRowLock::IsLockedElsewhere(m_doc->m_session.Path(), QStringLiteral("DokladPokladna"), 1));
    }
}
