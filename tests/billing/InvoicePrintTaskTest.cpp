// The print task of an invoice: the remembered template, the options of each
// kind, when the invoice dialog's step before printing runs, and what reaches
// the printer from the shipped templates.
#include "billing/FaktVzorBox.h"
#include "billing/FormaFakturyDlg.h"
#include "controls/HtmlCtrl.h"
#include "core/Utilities.h"
#include "platform/sys/OleDate.h"
#include "tests/support/FakeShell.h"
#include "tests/support/LookCheck.h"
#include "tests/support/LookTests.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/Shots.h"
#include "tests/support/office/OfficeFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// With VESTORIA_SHOTS set to a folder, a copy of the file there for a look.
void KeepShot(const QString& file, const QString& name)
{
    const QString folder = ShotsFolder();
    if (folder.isEmpty())
        return;
    // QFile::copy refuses to overwrite, so a shot left by an earlier run has to go first or the
    // folder would keep showing the old picture.
    QFile::remove(folder + QLatin1Char('/') + name);
    QFile::copy(file, folder + QLatin1Char('/') + name);
}

// Each test queues its handlers in a CModalScript and then calls RunInvoicePrintTask, whose modal
// dialog the first handler works and closes with OK. Checks on the open dialog therefore sit
// inside the handlers, and checks on what stays behind come after the call.
class InvoicePrintTask : public COfficeFixture
{
protected:
    QString DataScript() const override
    {
        // The old templates are deleted first because the tests pick templates by position: kinds
        // 1 and 3 get exactly two, kind 2 one. Position 1 of kind 3 is 'Mimo', whose file climbs
        // out of the template folder. The payment form 2 and the constant symbol 5 are the IDs
        // that FullInvoice stores.
        return QStringLiteral(
            "DELETE FROM Faktura_vzor;"
            "INSERT INTO Faktura_vzor (Nazov, Subor, Druh) VALUES ('Faktúra', 'Faktura.htm', 1),"
            "('Faktúra 2', 'Faktura.htm', 1), ('Zálohová faktúra', 'ZalohovaFaktura.htm', 2),"
            "('Vyúčtovanie trov', 'Trovy.htm', 3), ('Mimo', '../Trovy.htm', 3);"
            "INSERT INTO Forma_uhrady (ID, Nazov) VALUES (2, 'Prevodom');"
            "INSERT INTO Konstantny_symbol (ID, Nazov) VALUES (5, '0308');");
    }
    void SetUp() override
    {
        COfficeFixture::SetUp();
        OpenDocument();
    }
    // An invoice of `druh` that fills every section of a template: two VAT
    // rates, an overhead, expenses with and without VAT, a paid advance and
    // an invoice currency.
    long FullInvoice(int druh)
    {
        const double day = OleFromDate(QDate(2024, 3, 4));
        // The four values bound are the kind, the issue date, the tax point and the due date, here
        // 4, 4 and 18 March 2024. Prefix, Cislo2, Postfix and Rok join into the FA0042/2024 of the
        // printed titles. The customer holds a line break, so its name and street are looked for
        // separately in the print.
        Exec(QStringLiteral(
                 "INSERT INTO Faktura (ID_Druh, DPH, Prefix, Cislo2, Postfix, Rok, Dodavatel, "
                 "Dodavatel_ulica, "
                 "Dodavatel_mesto, Dodavatel_PSC, Dodavatel_ICO, Dodavatel_DIC, Dodavatel_ICDPH, "
                 "Dodavatel_banka, "
                 "Dodavatel_pobocka, Dodavatel_ucet, Vybavuje, Odberatel, Odberatel_ICO, Odberatel_DIC, "
                 "Odberatel_ICDPH, Vystavene, Dan_plnenie, Splatnost, ID_Forma_uhrady, ID_KS, Vec, "
                 "Zmluvna_odmena, DPH_Sadzba, ID_Mena, ID_FaktMena, Kurz2, Mnozstvo2) VALUES "
                 "(?, 1, 'FA', '0042', '/', 2024, 'Advokátska kancelária Šťastná', 'Hlavná 1', 'Žilina', "
                 "'010 01', '12345678', '2020123456', 'SK2020123456', 'Tatra banka', 'Žilina', "
                 "'2620000000/1100', "
                 "'Ľubica Šťastná', 'Ďateľ s.r.o.\nNábrežie 5', '87654321', '2021987654', 'SK2021987654', ?, "
                 "?, ?, "
                 "2, 5, 'Spor o úhradu', 200, 20, 4, 4, 30, 1)"),
             {druh, day, day, day + 14});
        // The newest row is the one just inserted, which matters because some tests store several
        // invoices in one database.
        const long id = Scalar(QStringLiteral("SELECT MAX(ID) FROM Faktura")).toLongLong();
        // Times are fractions of a day: 0.375 to 0.4375 is 9:00 to 10:30, printed as 01:30, and
        // 1.375 to 1.5 adds three hours, giving the sum 04:30. The two expenses, Druh 2, have only
        // an end date, and the last one has NULL for its VAT rate, which keeps it out of the VAT
        // bases.
        Exec(QStringLiteral("INSERT INTO Faktura_body (ID_Faktura, Druh, DPH, Suma, Rezia, Nazov, Nazov2, "
                            "Zaciatok, Koniec) "
                            "VALUES (?, 1, 20, 120, 60, 'Porada s klientom', 'Úvodná porada\nďalej', ?, ?),"
                            "(?, 1, 10, 100.04, 0, 'Návrh žaloby', NULL, ?, ?),"
                            "(?, 2, 20, 150, 0, 'Cestovné', NULL, NULL, ?),"
                            "(?, 2, NULL, 90, 0, 'Súdny poplatok', NULL, NULL, ?)"),
             {qlonglong(id), day + 0.375, day + 0.4375, qlonglong(id), day + 1.375, day + 1.5, qlonglong(id),
              day + 2, qlonglong(id), day + 2});
        Exec(QStringLiteral("INSERT INTO Faktura_uhrada (ID_Faktura, Typ, Ciastka) VALUES (?, 2, 300)"),
             {qlonglong(id)});
        return id;
    }
    // Builds a handler that accepts the print dialog with its output sent to `file`. The path is
    // captured by value because the handler runs long after this call has returned.
    static std::function<void(QPrintDialog&)> Confirm(const QString& file)
    {
        return [file](QPrintDialog& d) {
            // The name field is looked up by object name and may be absent. Where it exists it
            // must agree with the printer, since accepting the dialog can copy the field's text
            // over the printer's file name.
            if (auto* name = d.findChild<QLineEdit*>(QStringLiteral("filename")))
                name->setText(file);
            d.printer()->setOutputFileName(file);
            d.accept();
        };
    }
    // Call this before pressing the print button, so that the print dialog starts from a PDF file
    // and no real printer is needed.
    static void PrintToPdf(CFormaFakturyDlg& d, const QString& file)
    {
        d.m_html->Printer().setOutputFormat(QPrinter::PdfFormat);
        d.m_html->Printer().setOutputFileName(file);
    }
    QString Pdf(const QString& name) const { return m_office.File(name); }
};

LOOK_TEST_F(InvoicePrintTask, TheRememberedTemplateAndTheOptionsOfEachKind)
{
    // Position 5 lies past the two templates of kind 1, so the first one is expected to be
    // selected; kind 3 remembers a valid 1, and kind 2 has nothing stored by the test and starts
    // at 0.
    WriteIniInt(QStringLiteral("Fakturacia"), QStringLiteral("Faktura"), 5, m_doc->IniPath());
    WriteIniInt(QStringLiteral("Fakturacia"), QStringLiteral("Trovy"), 1, m_doc->IniPath());
    struct Case
    {
        int druh;
        int selected; // after the remembered position
        bool lineOptions;
    };
    const Case cases[] = {{1, 0, true}, {2, 0, false}, {3, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.druh);
        CModalScript script;
        script.Then<CFormaFakturyDlg>([&](CFormaFakturyDlg& d) {
            // Lets pending layout and paint events run, so that the texts are measured and the
            // picture is taken at the final sizes.
            QApplication::processEvents();
            EXPECT_EQ(CutTexts(&d), QStringList());
            const QString shot = m_office.File(QStringLiteral("task.png"));
            d.grab().save(shot);
            KeepShot(shot, QStringLiteral("FormaFakturyDlg%1.png").arg(c.druh));
            EXPECT_EQ(d.m_boxVzor->currentIndex(), c.selected);
            // isHidden tells whether the box itself was hidden, whatever the state of its parents.
            for (QCheckBox* check : {d.m_checkDatum, d.m_checkCas, d.m_checkSucetCasu})
                EXPECT_EQ(check->isHidden(), !c.lineOptions) << check->text().toStdString();
            EXPECT_FALSE(d.m_checkPrvyRiadok->isHidden());
            // Says something only for kinds 1 and 3, where the date option has to start checked;
            // for kind 2 it holds regardless.
            EXPECT_TRUE(d.m_checkDatum->isChecked() || !c.lineOptions);
            // Moves kind 1 off its starting position, so the 1 read back after the loop can only
            // come from this choice.
            if (c.druh == 1)
                d.m_boxVzor->SetCurSel(1);
            d.m_btnOK->click();
        });
        // The empty function means there is no step before printing.
        RunInvoicePrintTask(*m_doc, FullInvoice(c.druh), c.druh, {}, nullptr);
    }
    // The default of -1 tells a missing key from a stored 0, so the second check proves that
    // closing with OK wrote kind 2's position even though it was left unchanged.
    EXPECT_EQ(ReadIniInt(QStringLiteral("Fakturacia"), QStringLiteral("Faktura"), -1, m_doc->IniPath()), 1);
    EXPECT_EQ(
        ReadIniInt(QStringLiteral("Fakturacia"), QStringLiteral("ZalohovaFaktura"), -1, m_doc->IniPath()), 0);
}

TEST_F(InvoicePrintTask, TheStepBeforePrintingRunsOnlyForAConfirmedPrintAndItsNoPrintsNothing)
{
    const long id = FullInvoice(1);
    const QString pdf = Pdf(QStringLiteral("faktura.pdf"));
    // Both are captured by reference: the step counts its calls and returns `answer`, which the
    // dialog's handler switches between two prints.
    int calls = 0;
    bool answer = false;
    CFakeShell shell;
    CScriptedMessages messages;
    CModalScript script;
    // Handlers are used in the order they are queued. The three for QPrintDialog run nested inside
    // the first, one for each click on the print button: cancelled, confirmed but refused by the
    // step, then confirmed and allowed.
    script
        .Then<CFormaFakturyDlg>([&](CFormaFakturyDlg& d) {
            PrintToPdf(d, pdf);
            d.m_btnTlac->click(); // cancelled
            // The preview hands one file to the shell and must not run the step, so the count is
            // still 0 after a cancelled print and a preview.
            d.m_btnUkazka->click();
            EXPECT_EQ(calls, 0);
            EXPECT_EQ(shell.files.size(), 1);
            d.m_btnTlac->click(); // refused
            EXPECT_EQ(calls, 1);
            EXPECT_FALSE(QFile::exists(pdf));
            answer = true;
            d.m_btnTlac->click();
            EXPECT_EQ(calls, 2);
            d.m_btnOK->click();
        })
        .Then<QPrintDialog>([](QPrintDialog& d) { d.reject(); })
        .Then<QPrintDialog>(Confirm(pdf))
        .Then<QPrintDialog>(Confirm(pdf));
    RunInvoicePrintTask(
        *m_doc, id, 1,
        [&] {
            ++calls;
            return answer;
        },
        nullptr);
    EXPECT_TRUE(QFile::exists(pdf));
}

TEST_F(InvoicePrintTask, ATemplateOutsideSablonyIsNotRead)
{
    CFakeShell shell;
    CScriptedMessages messages;
    // The message has to name the file as stored, and it is expected before the dialog opens
    // because the preview click raises it.
    messages.Expect(QStringLiteral("../Trovy.htm"));
    CModalScript script;
    script.Then<CFormaFakturyDlg>([&](CFormaFakturyDlg& d) {
        // Picks 'Mimo', the template stored as ../Trovy.htm.
        d.m_boxVzor->SetCurSel(1);
        d.m_btnUkazka->click();
        EXPECT_TRUE(shell.files.isEmpty());
        d.m_btnOK->click();
    });
    RunInvoicePrintTask(*m_doc, FullInvoice(3), 3, {}, nullptr);
}

// Every shipped template, filled by an invoice that reaches every section,
// leaves no placeholder behind; printed, it holds its totals and the Slovak
// letters, and no page numbers.
LOOK_TEST_F(InvoicePrintTask, TheShippedTemplatesPrintWhole)
{
    struct Case
    {
        int druh;
        const char* title;
    };
    const Case cases[] = {{1, "Faktúra č. FA0042/2024"},
                          {2, "Zálohová faktúra č. FA0042/2024"},
                          {3, "Vyúčtovanie trov č. FA0042/2024"}};
    // The tool is optional: without it the templates are still filled, printed and checked for
    // placeholders, and only reading the PDF back is left out.
    const bool pdftotext = !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.druh);
        const long id = FullInvoice(c.druh);
        const QString pdf = Pdf(QStringLiteral("druh%1.pdf").arg(c.druh));
        CModalScript script;
        script
            .Then<CFormaFakturyDlg>([&](CFormaFakturyDlg& d) {
                // The options are set directly, so the times are printed for kind 2 as well, where
                // the dialog hides these two boxes.
                d.m_checkCas->setChecked(true);
                d.m_checkSucetCasu->setChecked(true);
                d.m_checkPrvyRiadok->setChecked(true);
                ASSERT_TRUE(d.LoadTemplate());
                EXPECT_EQ(d.m_sections.size(), 23);
                PrintToPdf(d, pdf);
                d.m_btnTlac->click();
                const QString html = d.m_html->toHtml();
                // Matches capitals and underscores between two hash signs, as in #K_UHRADE#; a
                // colour such as #ffffff in the HTML does not match.
                static const QRegularExpression placeholder(QStringLiteral("#[A-Z_]+#"));
                EXPECT_FALSE(placeholder.match(html).hasMatch())
                    << placeholder.match(html).captured().toStdString();
                d.m_btnOK->click();
            })
            .Then<QPrintDialog>(Confirm(pdf));
        RunInvoicePrintTask(*m_doc, id, c.druh, {}, nullptr);
        ASSERT_TRUE(QFile::exists(pdf));
        KeepShot(pdf, QStringLiteral("Faktura%1.pdf").arg(c.druh));
        if (!pdftotext)
            continue;
        QProcess p;
        // The -layout option keeps the columns of a row on one line, and the final dash sends the
        // text to standard output, where it is read below.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(10000));
        // The total builds on the bases and VAT below: 427.00 + 75.40 + 3.00 - 10.00 = 495.40 EUR,
        // and 495.40 * 30 = 14862.00 SK.
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        // Fees in euros: 200 + 120 at 20 %, 100.04 at 10 %. In Sk at 30 to
        // the euro: the overhead 60 and the expense 150 at 20 %, 90 without
        // VAT, the advance 300. Bases 327.0 and 100.0, VAT 65.4 and 10.0.
        for (const QString& expected :
             {QString::fromUtf8(c.title), QStringLiteral("Ďateľ s.r.o."), QStringLiteral("Nábrežie 5"),
              QStringLiteral("Úvodná porada"), QStringLiteral("01:30"), QStringLiteral("20%, 10%"),
              QStringLiteral("04:30"), QStringLiteral("2.00 EUR"), QStringLiteral("5.00 EUR"),
              QStringLiteral("427.00 EUR"), QStringLiteral("75.40 EUR"), QStringLiteral("3.00 EUR"),
              QStringLiteral("-10.00 EUR"), QStringLiteral("495.40 EUR"), QStringLiteral("14862.00 SK")})
            EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
        // With the multiline option the anchors apply to each line, so a line holding nothing but
        // digits counts as a page number, while an amount such as 427.00 does not.
        static const QRegularExpression pageNumber(QStringLiteral("^\\s*\\d+\\s*$"),
                                                   QRegularExpression::MultilineOption);
        EXPECT_FALSE(pageNumber.match(text).hasMatch()) << text.toStdString();
    }
    // Skipping only after the loop lets the checks that need no tool run for all three kinds
    // first.
    if (!pdftotext)
        GTEST_SKIP() << "pdftotext missing: the printed text was not read back";
}

} // namespace
