// A new invoice with its customer and supplier blocks filled, the retry
// question while another holder has the series, and the fee page's
// "Faktúry " and "Trovy " tabs with a few invoices, as they show: no Slovak
// caption is cut. With VESTORIA_SHOTS set to a folder, each window is also
// written there as a PNG for a look.
#include "billing/BillingRegistration.h"
#include "billing/FaktDruhDlg.h"
#include "billing/FakturaDlg.h"
#include "billing/FakturyPage.h"
#include "cases/OdmenaPage.h"
#include "cases/SpisDlg.h"
#include "controls/MultiPageTabCtrl.h"
#include "controls/OwnerDrawListCtrl.h"
#include "controls/PageTabCtrl.h"
#include "core/SubsystemRegistry.h"
#include "platform/db/RowLock.h"
#include "platform/ui/MessageService.h"
#include "tests/support/LookCheck.h"
#include "tests/support/LookTests.h"
#include "tests/support/ModalScript.h"
#include "tests/support/Shots.h"
#include "tests/support/office/OfficeFixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The office has long names with many accents, which need the most room in the windows. One case,
// number 1, owns all four invoices, and the invoice series stands at F3/2005.
class NewInvoiceLook : public COfficeFixture
{
protected:
    QString DataScript() const override
    {
        // Gives the SQL expression for a day number, because the script is plain text and cannot
        // bind parameters. "2005-03-01" becomes 38412, the days since 30 December 1899.
        const auto d = [](const char* iso) {
            return QStringLiteral("(julianday('%1') - julianday('1899-12-30'))").arg(QLatin1String(iso));
        };
        // The placeholders go in pairs of issue and due day: %1 and %2 for F1, %3 and %4 for Z1,
        // %5 and %6 for F2, whose Datum1 and Datum2 are %7 and %8. T1 reuses %3 as its issue day
        // and has no due day, so changing %3 moves two invoices.
        return QStringLiteral(
                   "INSERT INTO Uzivatel (ID, Priezvisko, Meno) VALUES (1, 'Šťastná', 'Ľudmila');"
                   "INSERT INTO Fakturacne_udaje (ID, Profil, Nazov, Ulica, Mesto, PSC, ICO, DIC, ICDPH, "
                   "Banka, "
                   "Pobocka, Ucet) VALUES (3, 'Hlavný profil', 'Advokátska kancelária Šťastná', 'Hlavná 1', "
                   "'Bratislava', '811 01', '12345678', '2020123456', 'SK2020123456', 'Všeobecná úverová "
                   "banka', "
                   "'Ružinov', '1234567890/0200');"
                   "INSERT INTO Forma (ID, Nazov) VALUES (1, 's.r.o.');"
                   "INSERT INTO Partner (ID, Nazov, ID_Forma, Ulica, Mesto, PSC, ICO, DIC, ICDPH) VALUES "
                   "(1, 'Žltá ľalia', 1, 'Nábrežie armádneho generála Ľudovíta Svobodu 5', 'Žilina', "
                   "'010 01', '87654321', '2021234567', 'SK2021234567');"
                   "INSERT INTO Spisy (ID, Cislo, Rok, ID_Druh) VALUES (1, 7, 2005, 1);"
                   "INSERT INTO Spisy2Klient (ID_Spis, ID_Klient, Typ, Klient) VALUES (1, 1, 1, -1);"
                   "INSERT INTO Faktura (ID, ID_Druh, Prefix, Cislo2, Postfix, Rok, DPH, DPH_Sadzba, "
                   "Zmluvna_odmena, Kurz, Vystavene, Splatnost, Datum1, Datum2, ID_Spis) VALUES "
                   "(1, 1, 'F', '1', '/', 2005, -1, 20, 12345.6, 1, %1, %2, NULL, NULL, 1),"
                   "(2, 2, 'Z', '1', '/', 2005, 0, NULL, 1000, 1, %3, %4, NULL, NULL, 1),"
                   "(3, 1, 'F', '2', '/', 2005, 0, NULL, 250, 1, %5, %6, %7, %8, 1),"
                   "(4, 3, 'T', '1', '/', 2005, 0, NULL, 700, 1, %3, NULL, NULL, NULL, 1);"
                   "INSERT INTO Faktura_uhrada (ID_Faktura, Typ, Ciastka) VALUES (1, 1, 5000);"
                   "UPDATE DokladFaktury SET Prefix = 'F', Cislo = 3, Postfix = '/', Rok = 2005;")
            .arg(d("2005-03-01"), d("2005-03-15"), d("2005-04-10"), d("2005-04-24"), d("2005-05-01"),
                 d("2005-05-15"), d("2005-01-01"), d("2005-01-31"));
    }
    void SetUp() override
    {
        COfficeFixture::SetUp();
        OpenDocument();
        // A new invoice is made for the case named in the context, so this has to be set before
        // RunNew is called.
        m_doc->m_Context[OwnerLinkIds::CurrentSpisId] = 1;
    }
    void TearDown() override
    {
        // The registry and the print task belong to the whole process and not to one test. Left in
        // place, they would carry over into the next test.
        CSubsystemRegistry::Instance().Clear();
        CFakturaDlg::SetPrintTask(nullptr);
        COfficeFixture::TearDown();
    }
};

LOOK_TEST_F(NewInvoiceLook, ANewInvoiceWithItsBlocks)
{
    QString customer;
    CModalScript script;
    script.Then<CFakturaDlg>([&](CFakturaDlg& d) {
        // The text is copied out while the dialog lives and is checked after RunNew has returned.
        customer = d.TextEdit(1187)->toPlainText();
        ExpectNothingCut(&d, QStringLiteral("NewInvoice"));
        // With VESTORIA_SHOTS set, each further tab as a picture too.
        if (const QString folder = ShotsFolder(); !folder.isEmpty())
            for (int tab = 1; tab < d.Tabs()->count(); ++tab) {
                d.Tabs()->setCurrentIndex(tab);
                // The newly chosen tab has to be laid out and painted before it is grabbed.
                QCoreApplication::processEvents();
                EXPECT_TRUE(d.grab().save(folder + QStringLiteral("/NewInvoice-tab%1.png").arg(tab)));
            }
        d.reject();
    });
    CFakturaDlg dlg(*m_doc);
    // Four lines are expected for this customer: the name with its legal form, the street, the
    // town and the postcode.
    dlg.ForKind(DruhFaktura).RunNew();
    // One line per part: the CR LF of the stored block makes no empty line.
    EXPECT_EQ(customer.split(QLatin1Char('\n')).size(), 4) << customer.toStdString();
}

LOOK_TEST_F(NewInvoiceLook, TheRetryQuestion)
{
    // Holds row 1 of the invoice series for the whole test, as another workstation would, so
    // RunNew meets the lock and asks.
    CRowLock other;
    other.Lock(DataFile(), QStringLiteral("DokladFaktury"), 1);
    // The windowed box, as the user sees it.
    IMessageService* scripted = SetMessageService(nullptr);
    CModalScript script;
    script.Then<QMessageBox>([](QMessageBox& box) {
        ExpectNothingCut(&box, QStringLiteral("NewInvoiceLocked"));
        // The button is found by its caption, so the Slovak text is checked along the way.
        // Answering "Nie" ends the attempt, and RunNew returns false.
        for (QAbstractButton* button : box.buttons())
            if (button->text() == QStringLiteral("Nie"))
                button->click();
    });
    CFakturaDlg dlg(*m_doc);
    EXPECT_FALSE(dlg.ForKind(DruhFaktura).RunNew());
    // The service taken out above goes back before the fixture is torn down.
    SetMessageService(scripted);
}

LOOK_TEST_F(NewInvoiceLook, TheFeePageTabs)
{
    // Billing is registered before the case dialog opens, since the dialog's fee page shows the
    // invoice pages that belong to billing.
    RegisterBilling(CSubsystemRegistry::Instance());
    QStringList invoices, costs;
    bool changeEnabled = false;
    CModalScript script;
    script.Then<CSpisDlg>([&](CSpisDlg& d) {
        d.Tabs()->setCurrentIndex(d.TabOf(2));
        CPageTabCtrl* inner = d.m_pOdmena->Tabs();
        // Tab 1 lists the invoices together with the advance invoices, and tab 2 lists the cost
        // statements. Each tab is made current first, so that it is the one measured and read.
        for (int tab : {1, 2}) {
            inner->setCurrentIndex(tab);
            ExpectNothingCut(&d,
                             tab == 1 ? QStringLiteral("FeePageFaktury") : QStringLiteral("FeePageTrovy"));
            auto* page = dynamic_cast<CFakturyPage*>(d.m_pOdmena->InvoicePage(tab));
            ASSERT_NE(page, nullptr);
            QStringList& texts = tab == 1 ? invoices : costs;
            for (int row = 0; row < page->List()->GetItemCount(); ++row)
                texts << page->List()->GetItemText(row, 0);
        }
        // This is read while the cost tab is still in front, so it tells whether Change is
        // available for the list on that tab.
        changeEnabled = d.Button(RecordDlgIds::Change)->isEnabled();
        inner->setCurrentIndex(1);
        // New opens the chooser of the invoice kind, which the second step answers. Cancelling
        // there means that no invoice is made, and the click returns so that the case dialog can
        // close.
        d.Button(RecordDlgIds::New)->click();
        d.reject();
    });
    script.Then<CFaktDruhDlg>([](CFaktDruhDlg& d) {
        d.KindBox()->setCurrentIndex(0);
        ExpectNothingCut(&d, QStringLiteral("NewInvoiceKind"));
        d.reject();
    });
    CSpisDlg(*m_doc).RunById(1);
    // The latest comes first: F2 issued on 1 May, Z1 on 10 April, F1 on 1 March. The IDs 3, 2, 1
    // fall in the same order. Each text joins prefix, number, postfix and year, as in "F" "2" "/"
    // "2005".
    EXPECT_EQ(invoices, QStringList({"F2/2005", "Z1/2005", "F1/2005"}));
    EXPECT_EQ(costs, QStringList({"T1/2005"}));
    EXPECT_TRUE(changeEnabled);
}

} // namespace
