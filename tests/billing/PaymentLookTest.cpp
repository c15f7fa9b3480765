// The payment tabs with rows, the payment dialog of a cash payment, the
// advance chooser and the cash receipt with a VAT rate as they show: no
// Slovak caption is cut. With VESTORIA_SHOTS set to a folder, each window is
// also written there as a PNG for a look.
#include "billing/PPDlg.h"
#include "billing/UhradaDlg.h"
#include "billing/ZalFaktDlg.h"
#include "codelists/DphBox.h"
#include "controls/MultiPageTabCtrl.h"
#include "tests/billing/PaymentTestFixture.h"
#include "tests/support/LookCheck.h"
#include "tests/support/LookTests.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Adds nothing of its own: it takes the office data and the invoice and payment helpers from
// CPaymentFixture and gives the look test its suite name.
class PaymentLook : public CPaymentFixture
{
};

} // namespace

LOOK_TEST_F(PaymentLook, TheTabsAndDialogsShowWhole)
{
    const long invoice = Invoice(1, kSpis, "F", 3);
    const long advance = Invoice(2, kSpis, "ZF", 12, 250, true);
    Pay(advance, 1, 300);
    Pay(invoice, 1, 120.5, QStringLiteral("PD16/2026"));
    Pay(invoice, 1, 1000, QStringLiteral("VÚB 2026/0315"));
    // The Typ of a payment decides its tab: the two Typ 1 rows above fill tab 1, and this Typ 2
    // row, tied to the advance through ID_Zaloha, fills tab 2.
    Pay(invoice, 2, 100, QStringLiteral("ZF12/2026"), advance);
    ReceiptRequest receipt;
    receipt.dSuma = 119;
    receipt.bDatumValid = true;
    receipt.dtDatum = OleFromDate(QDate(2026, 3, 5));
    receipt.texts = {QStringLiteral("Ďateľ s.r.o.\r\nNábrežie 5\r\n010 01 Žilina"),
                     QStringLiteral("87654321"),
                     QStringLiteral("2021987654"),
                     QStringLiteral("SK2021987654"),
                     QStringLiteral("Advokátska kancelária Šťastná\r\nHlavná 1\r\nBratislava\r\n811 01"),
                     QStringLiteral("12345678"),
                     QStringLiteral("2020123456"),
                     QStringLiteral("SK2020123456")};
    receipt.nSelection = 2;
    CModalScript script;
    // The step is queued before the dialog opens, because RunById does not return until the step
    // has closed the dialog with reject.
    script.Then<CFakturaDlg>([&](CFakturaDlg& d) {
        for (int tab : {1, 2}) {
            d.Tabs()->SelectTab(tab);
            d.UpdateTabButtons();
            ExpectNothingCut(&d, QStringLiteral("payments-tab%1").arg(tab));
        }
        d.reject();
    });
    {
        CFakturaDlg dlg(*m_doc);
        dlg.RunById(invoice);
    }
    CModalScript dialogs;
    // The two payment dialogs opened below use up these steps in order. Each click on the voucher
    // button opens an inner dialog whose step runs inside click(), so the payment dialog is
    // rejected after the inner one has closed.
    dialogs
        .Then<CUhradaDlg>([](CUhradaDlg& u) {
            u.m_cbSposob->setCurrentIndex(SposobHotovost);
            u.m_editCiastka->setText(QStringLiteral("119"));
            ExpectNothingCut(&u, QStringLiteral("payment-cash"));
            u.m_btnDoklad->click();
            u.reject();
        })
        .Then<CPPDlg>([](CPPDlg& p) {
            const int index = p.m_cbDph->findText(QStringLiteral("Základná"));
            p.m_cbDph->setCurrentIndex(index);
            // Qt sends activated for a choice made by the user but not for setCurrentIndex, so the
            // signal is sent by hand to tell the dialog of the new rate.
            emit p.m_cbDph->activated(index);
            QApplication::processEvents();
            p.m_editSlovom->setText(QStringLiteral("stodevätnásť"));
            p.m_editUcel->setText(QStringLiteral("Úhrada faktúry F32026"));
            ExpectNothingCut(&p, QStringLiteral("receipt"));
            p.reject();
        })
        .Then<CUhradaDlg>([](CUhradaDlg& u) {
            // In a payment of Typ 2 the same button leads to the advance chooser, not to the cash
            // receipt.
            u.m_btnDoklad->click();
            u.reject();
        })
        .Then<CZalFaktDlg>([](CZalFaktDlg& z) {
            ExpectNothingCut(&z, QStringLiteral("advance-chooser"));
            z.reject();
        });
    m_doc->m_Context[OwnerLinkIds::CurrentSpisId] = kSpis;
    {
        CUhradaDlg cash(*m_doc, invoice, 1);
        // Set by hand because this payment dialog is opened directly, without the invoice dialog's
        // payment page that otherwise hands the block over.
        cash.m_receipt = receipt;
        cash.Edit(0);
    }
    {
        // Another invoice of the case, so the advance is offered.
        CUhradaDlg settle(*m_doc, Invoice(1, kSpis, "F", 4), 2);
        settle.Edit(0);
    }
}
