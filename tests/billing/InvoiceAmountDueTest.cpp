// One figure for what an invoice asks to be paid: the invoice dialog, the
// invoice list, the case file's invoices page, the printed invoice and the
// list's report state the same amount, and a payment of it is paid in full
// in the invoice search.
#include "billing/FakturaDlg.h"
#include "billing/FakturaLines.h"
#include "billing/FakturaRecord.h"
#include "billing/FakturyPage.h"
#include "billing/FakturyView.h"
#include "billing/FormaFakturyDlg.h"
#include "billing/SeleFakturyDlg.h"
#include "controls/DateCtrl.h"
#include "controls/HtmlCtrl.h"
#include "controls/OwnerDrawListCtrl.h"
#include "core/SqlHelpers.h"
#include "core/ViewKind.h"
#include "platform/db/Transaction.h"
#include "platform/sys/OleDate.h"
#include "tests/support/FakeShell.h"
#include "tests/support/LookTests.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/office/ListHost.h"
#include "tests/support/office/OfficeFixture.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

namespace {

constexpr long kSpis = 7;
constexpr long kEUR = 4;
const QDate kDay(2024, 3, 1);      // the day of the exchange-rate sheet
const QDate kNoSheet(2024, 2, 28); // a day without one

class InvoiceAmountDue : public COfficeFixture
{
protected:
    QString DataScript() const override
    {
        return QStringLiteral(
            "INSERT INTO Spisy (ID, Cislo, Rok, ID_Druh) VALUES (7, 1, 2024, 2);"
            "DELETE FROM Faktura_vzor;"
            "INSERT INTO Faktura_vzor (Nazov, Subor, Druh) VALUES ('Faktúra', 'Faktura.htm', 1);");
    }
    void SetUp() override
    {
        COfficeFixture::SetUp();
        OpenDocument();
        m_doc->m_Context[OwnerLinkIds::CurrentSpisId] = kSpis;
    }
    void TearDown() override
    {
        CFakturaDlg::SetPrintTask(nullptr);
        COfficeFixture::TearDown();
    }

    // The printed invoice's text, or nothing without pdftotext.
    QString PrintedText(long id)
    {
        const QString pdf = m_office.File(QStringLiteral("faktura%1.pdf").arg(id));
        CModalScript script;
        script
            .Then<CFormaFakturyDlg>([&](CFormaFakturyDlg& d) {
                d.m_html->Printer().setOutputFormat(QPrinter::PdfFormat);
                d.m_html->Printer().setOutputFileName(pdf);
                d.m_btnTlac->click();
                d.m_btnOK->click();
            })
            .Then<QPrintDialog>([pdf](QPrintDialog& d) {
                if (auto* name = d.findChild<QLineEdit*>(QStringLiteral("filename")))
                    name->setText(pdf);
                d.printer()->setOutputFileName(pdf);
                d.accept();
            });
        RunInvoicePrintTask(*m_doc, id, 1, {}, nullptr);
        EXPECT_TRUE(QFile::exists(pdf));
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(10000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    QString LastReport(const CFakeShell& shell)
    {
        QFile file(shell.files.value(shell.files.size() - 1));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

struct Act
{
    double odmena, rezia, dph;
};
struct Expense
{
    double suma;
    long mena;
    double kurz; // 0: saved without a rate
    double dph;
};

// An invoice of case file 7 as its dialog saves it, with what each place
// must state: "K úhrade" of the dialog (case currency) and its converted
// amount, the list's and the page's figure in Sk, and the print's amount to
// pay (less the advances) with its conversion home.
struct Row
{
    const char* what;
    bool dph = false;
    double sadzba = 0; // the contract fee's VAT rate
    double fee = 0;    // the contract fee, in the case currency
    long mena = 0, faktMena = 0;
    double kurz2 = 30; // the invoice's rate between its currencies
    std::vector<Act> acts = {};
    std::vector<Expense> expenses = {};
    double advance = 0;
    // Made on a day without a sheet and its issue date moved to the sheet's.
    bool redate = false;
    const char* dialog = "";      // "K úhrade"
    const char* converted = "";   // "Prepočítané:"
    const char* home = "";        // the list, the page, the report, the search
    const char* printed = "";     // the print's amount to pay
    const char* printedHome = ""; // and converted home, when in a foreign currency
};

// A payment of the amount shown pays it in full; every figure is the one
// the printed tax document states (each VAT rate's base rounded to tenths,
// its VAT from that base), also across currencies and a sheet typed late.
LOOK_TEST_F(InvoiceAmountDue, EveryPlaceStatesThePrintedAmountAndItsPaymentPaysItInFull)
{
    const Row rows[] = {
        {.what = "a lump sum of 784.75 at 23 %",
         .dph = true,
         .sadzba = 23,
         .fee = 784.75,
         .dialog = "965.30 Sk",
         .converted = "965.30 Sk",
         .home = "965.30",
         .printed = "965.30 Sk"},
        {.what = "uneven bases at 23 % and 10 %",
         .dph = true,
         .acts = {{123.45, 0, 23}},
         .expenses = {{67.89, 0, 1, 10}},
         .dialog = "226.60 Sk",
         .converted = "226.60 Sk",
         .home = "226.60",
         .printed = "226.60 Sk"},
        {.what = "an advance deducted: due before it, the print deducts it",
         .dph = true,
         .sadzba = 23,
         .fee = 784.75,
         .advance = 100,
         .dialog = "965.30 Sk",
         .converted = "965.30 Sk",
         .home = "965.30",
         .printed = "865.30 Sk"},
        {.what = "a case file in euros, its overhead in Sk",
         .dph = true,
         .mena = kEUR,
         .faktMena = kEUR,
         .acts = {{100.04, 61, 20}},
         .dialog = "122.50 EUR",
         .converted = "122.50 EUR",
         .home = "3675.00",
         .printed = "122.50 EUR",
         .printedHome = "3675.00 SK"},
        {.what = "a fee in Sk invoiced in euros",
         .dph = true,
         .sadzba = 19,
         .fee = 10000,
         .faktMena = kEUR,
         .kurz2 = 33.6,
         .dialog = "11897.80 Sk",
         .converted = "354.10 EUR",
         .home = "11897.80",
         .printed = "354.10 EUR",
         .printedHome = "11897.80 SK"},
        {.what = "made on a day without a sheet, an expense in euros saved without a rate",
         .mena = kEUR,
         .faktMena = kEUR,
         .acts = {{1000, 0, 0}},
         .expenses = {{30, kEUR, 0, 0}},
         .redate = true,
         .dialog = "1030.00 EUR",
         .converted = "1030.00 EUR",
         .home = "30900.00",
         .printed = "1030.00 EUR",
         .printedHome = "30900.00 SK"},
        {.what = "no VAT",
         .expenses = {{12.34, 0, 1, 0}},
         .dialog = "12.30 Sk",
         .converted = "12.30 Sk",
         .home = "12.30",
         .printed = "12.30 Sk"},
    };
    const bool pdftotext = !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
    Exec(QStringLiteral("INSERT INTO Kurzovy_listok (Datum, EUR_kurz, EUR_mnoz) VALUES (?, 30, 1)"),
         {OleFromDate(kDay)});
    m_office.WriteFile(QStringLiteral("Sablony/r.htm"),
                       "<!--[B1]-->\r\n[#K_UHRADE#|#UHRADENE#]\r\n<!--[B1]-->\r\n");
    CFakeShell shell;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Session().ExecuteScript(
            QStringLiteral("DELETE FROM Faktura_uhrada; DELETE FROM Faktura_body; "
                           "DELETE FROM Faktura; DELETE FROM Diar; DELETE FROM Vydavky;"));
        for (const Act& a : r.acts)
            Exec(QStringLiteral("INSERT INTO Diar (ID_Projekt, Fakturovat, Odmena, Rezia, DPH, Koniec) "
                                "VALUES (?, -1, ?, ?, ?, ?)"),
                 {IdParam(kSpis), a.odmena, a.rezia, a.dph, OleFromDate(kDay)});
        for (const Expense& e : r.expenses)
            Exec(QStringLiteral("INSERT INTO Vydavky (ID_Projekt, Fakturovat, Suma, ID_Mena, Kurz, DPH, "
                                "Uhradene) VALUES (?, -1, ?, NULLIF(?, 0), NULLIF(?, 0), ?, ?)"),
                 {IdParam(kSpis), e.suma, qlonglong(e.mena), e.kurz, e.dph, OleFromDate(kDay)});
        FakturaRow f;
        f.strPrefix = QStringLiteral("F");
        f.strCislo2 = QStringLiteral("1");
        f.nRok = 2024;
        f.nDruh = 1;
        f.nSpis = kSpis;
        f.vystavene = f.danPlnenie = r.redate ? kNoSheet : kDay;
        f.bDph = r.dph;
        f.dSadzbaDph = r.sadzba;
        f.dZmluvnaOdmena = r.fee;
        f.bUkony = f.bRezia = f.bVydavky = true;
        f.nMena = r.mena;
        f.nFaktMena = r.faktMena;
        const bool foreign = r.mena != 0 || r.faktMena != 0;
        f.dKurz = r.mena == 0 ? 1 : r.redate ? 0 : 30;
        f.dKurz2 = foreign && !r.redate ? r.kurz2 : 0;
        f.nMnozstvo2 = foreign && !r.redate ? 1 : 0;
        long id = 0;
        {
            CTransaction transaction(Session());
            id = WriteFaktura(Session(), f);
            if (!r.redate)
                RebuildInvoiceLines(Session(), {.nFakturaId = id,
                                                .datum1 = {},
                                                .datum2 = {},
                                                .bUkony = true,
                                                .bRezia = true,
                                                .bVydavky = true,
                                                .nMena = r.mena,
                                                .dKurz = f.dKurz,
                                                .nSpisId = kSpis});
            transaction.Commit();
        }
        if (r.advance != 0)
            Exec(QStringLiteral("INSERT INTO Faktura_uhrada (ID_Faktura, Typ, Ciastka) VALUES (?, 2, ?)"),
                 {IdParam(id), r.advance});

        // The dialog; an issue date moved to the sheet's day renews both rates.
        {
            CModalScript script;
            script.Then<CFakturaDlg>([&](CFakturaDlg& d) {
                if (r.redate) {
                    d.m_dtDanPlnenie->SetYMD(kDay.year(), kDay.month(), kDay.day());
                    d.m_dtVystavene->SetYMD(kDay.year(), kDay.month(), kDay.day());
                    emit d.m_dtVystavene->dateTimeChange();
                }
                EXPECT_EQ(d.Static(1551)->text(), QString::fromUtf8(r.dialog));
                EXPECT_EQ(d.Static(1560)->text(), QString::fromUtf8(r.converted));
                d.OkButton()->click();
            });
            CFakturaDlg dlg(*m_doc);
            dlg.RunById(id);
        }

        // The invoice list and its report.
        m_doc->m_nViewKind = ViewKind::Fakturacia;
        auto list = ShownList<CFakturyView>(*m_doc, ViewKind::Fakturacia);
        ASSERT_EQ(list->GetItemCount(), 1);
        list->MoveToItem(0);
        EXPECT_EQ(CFakturyView::FieldTextOf(list->m_query, 2), QString::fromUtf8(r.home));
        list->PrintReport(QStringLiteral("r.htm"), COleDate(), COleDate());
        EXPECT_TRUE(LastReport(shell).contains(QStringLiteral("[%1|").arg(QString::fromUtf8(r.home))))
            << LastReport(shell).toStdString();

        // The case file's invoices page.
        QWidget host;
        CFakturyPage page(*m_doc, false);
        page.Create(&host);
        page.Reload();
        ASSERT_EQ(page.List()->GetItemCount(), 1);
        EXPECT_EQ(page.List()->GetItemText(0, 2), QString::fromUtf8(r.home));

        // The print.
        if (pdftotext) {
            const QString text = PrintedText(id);
            EXPECT_TRUE(text.contains(QString::fromUtf8(r.printed))) << text.toStdString();
            if (*r.printedHome) {
                EXPECT_TRUE(text.contains(QString::fromUtf8(r.printedHome))) << text.toStdString();
            }
        }

        // Paid at the amount shown (with what the advance settled): paid in full.
        Exec(QStringLiteral("INSERT INTO Faktura_uhrada (ID_Faktura, Typ, Ciastka) VALUES (?, 1, ?)"),
             {IdParam(id), QString::fromUtf8(r.home).toDouble() - r.advance});
        CSeleFakturyDlg search(*m_doc);
        search.m_bUhradene = 1;
        const QString paid = search.BuildConditions().join(QStringLiteral(" AND "));
        search.m_bUhradene = 0;
        const QString unpaid = search.BuildConditions().join(QStringLiteral(" AND "));
        const QString from = CFakturaListAccessor::GetDefaultCommand().mid(
            CFakturaListAccessor::GetDefaultCommand().indexOf(QStringLiteral(" FROM ")));
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*)") + from + QStringLiteral(" WHERE ") + paid).toInt(),
                  1);
        EXPECT_EQ(
            Scalar(QStringLiteral("SELECT COUNT(*)") + from + QStringLiteral(" WHERE ") + unpaid).toInt(), 0);
    }
    if (!pdftotext)
        GTEST_SKIP() << "pdftotext missing: the printed text was not read back";
}

} // namespace
