// The payment dialog's button 1612: the cash receipt of a cash payment and
// the advance chooser with what other invoices have deducted already.
#include "billing/PPDlg.h"
#include "billing/UhradaDlg.h"
#include "billing/ZalFaktDlg.h"
#include "codelists/AutorBox.h"
#include "controls/OwnerDrawListCtrl.h"
#include "platform/ui/MessageService.h"
#include "tests/billing/PaymentTestFixture.h"
#include "tests/support/DateCases.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

class PaymentDlg : public CPaymentFixture
{
protected:
    QVariant Column(const char* column, long id)
    {
        return Scalar(QStringLiteral("SELECT %1 FROM Faktura_uhrada WHERE ID = ?").arg(QLatin1String(column)),
                      {Id(id)});
    }
    long LastPayment() { return Scalar(QStringLiteral("SELECT MAX(ID) FROM Faktura_uhrada")).toLongLong(); }
};

} // namespace

TEST_F(PaymentDlg, TheReceiptButtonFollowsTheMethodAndIssuesTheVoucher)
{
    const long invoice = Invoice(1, kSpis, "F", 3);
    CModalScript script;
    script
        .Then<CUhradaDlg>([](CUhradaDlg& u) {
            EXPECT_EQ(u.m_btnDoklad->text(), QStringLiteral("Prij. doklad"));
            const std::pair<int, bool> methods[] = {{0, false}, {2, true}, {1, false}, {2, true}};
            for (const auto& [method, enabled] : methods) {
                u.m_cbSposob->setCurrentIndex(method);
                EXPECT_EQ(u.m_btnDoklad->isEnabled(), enabled) << method;
            }
            u.m_editDoklad->setText(QStringLiteral("ručne"));
            u.m_editCiastka->setText(QStringLiteral("50"));
            // Cancelled: nothing issued, the typed voucher stays.
            u.m_btnDoklad->click();
            EXPECT_EQ(u.m_editDoklad->text(), QStringLiteral("ručne"));
            u.m_btnDoklad->click();
            EXPECT_EQ(u.m_editDoklad->text(), QStringLiteral("PD17/2026"));
            u.accept();
        })
        .Then<CPPDlg>([](CPPDlg& p) { p.reject(); })
        .Then<CPPDlg>([](CPPDlg& p) {
            EXPECT_EQ(p.m_lblCislo->text(), QStringLiteral("PD17/2026"));
            EXPECT_EQ(p.m_lblSDph->text(), QStringLiteral("50.00 "));
            EXPECT_EQ(p.m_lblDatum->text(), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
            EXPECT_EQ(p.m_editPrijate->toPlainText(), QStringLiteral("Ďateľ s.r.o."));
            EXPECT_EQ(p.m_cbVyhotovil->m_nID, 2);
            p.accept();
        });
    CUhradaDlg dlg(*m_doc, invoice, 1);
    dlg.m_receipt.texts[0] = QStringLiteral("Ďateľ s.r.o.");
    dlg.m_receipt.nSelection = 2;
    ASSERT_TRUE(dlg.Edit(0));
    EXPECT_EQ(Column("Doklad", LastPayment()), QStringLiteral("PD17/2026"));
    EXPECT_EQ(Counter(), 18);

    // On the advances tab the button keeps its caption and is always there.
    CModalScript advances;
    advances.Then<CUhradaDlg>([](CUhradaDlg& u) {
        EXPECT_EQ(u.m_btnDoklad->text(), QStringLiteral("&Zál. faktúra"));
        EXPECT_TRUE(u.m_btnDoklad->isEnabled());
        u.reject();
    });
    CUhradaDlg advance(*m_doc, invoice, 2);
    EXPECT_FALSE(advance.Edit(0));
}

// Advances of case 7: Z5 paid 100 and fully deducted on invoice `other`
// (it names the advance); Z6 paid 200, 50 of it deducted by an older row on
// `other` that carries only its number, 100 by the invoice being edited
// itself, and a row with its number on an invoice of another case (which
// does not count); Z7 with nothing paid.
TEST_F(PaymentDlg, TheChooserOffersWhatRemainsOfEachAdvance)
{
    const long invoice = Invoice(1, kSpis, "F", 3);
    const long other = Invoice(1, kSpis, "F", 4);
    const long elsewhere = Invoice(1, kOtherSpis, "F", 5);
    const long z5 = Invoice(2, kSpis, "Z", 5);
    const long z6 = Invoice(2, kSpis, "Z", 6, 100, true);
    Invoice(2, kSpis, "Z", 7);
    const long z8 = Invoice(2, kOtherSpis, "Z", 8);
    Pay(z5, 1, 100);
    Pay(z6, 1, 120);
    Pay(z6, 1, 80);
    Pay(z8, 1, 10);
    Pay(other, 2, 100, QStringLiteral("Z5/2026"), z5);
    Pay(other, 2, 50, QStringLiteral("Z6/2026"));
    Pay(invoice, 2, 100, QStringLiteral("Z6/2026"), z6);
    const long own = LastPayment();
    Pay(elsewhere, 2, 100, QStringLiteral("Z6/2026"));
    m_doc->m_Context[OwnerLinkIds::CurrentSpisId] = kSpis;

    // A new row of the invoice: its own earlier row counts.
    const std::vector<CZalFaktDlg::Advance> rows = CZalFaktDlg::LoadAdvances(*m_doc, kSpis);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].nID, z6);
    // The fee with its VAT, as the invoice list shows it.
    EXPECT_EQ(rows[0].cells,
              (QStringList{QStringLiteral("Z62026"), QStringLiteral("celý spis"), QStringLiteral("120.00"),
                           QStringLiteral("16.03.2026"), QStringLiteral("50.00")}));
    // Changing that row gives its own 100 back.
    const std::vector<CZalFaktDlg::Advance> changing = CZalFaktDlg::LoadAdvances(*m_doc, kSpis, own);
    ASSERT_EQ(changing.size(), 1u);
    EXPECT_EQ(changing[0].dZostatok, 150.0);

    CModalScript script;
    script
        .Then<CUhradaDlg>([](CUhradaDlg& u) {
            u.m_editDoklad->setText(QStringLiteral("X"));
            u.m_editCiastka->setText(QStringLiteral("5"));
            u.m_btnDoklad->click();
            EXPECT_EQ(u.m_editDoklad->text(), QStringLiteral("X"));
            EXPECT_EQ(u.m_editCiastka->text(), QStringLiteral("5"));
            u.m_btnDoklad->click();
            EXPECT_EQ(u.m_editDoklad->text(), QStringLiteral("Z6/2026"));
            EXPECT_EQ(u.m_editCiastka->text(), QStringLiteral("50"));
            u.accept();
        })
        .Then<CZalFaktDlg>([](CZalFaktDlg& z) { z.reject(); })
        .Then<CZalFaktDlg>([](CZalFaktDlg& z) {
            EXPECT_EQ(z.m_pList->GetItemCount(), 1);
            EXPECT_TRUE(z.m_btnOK->isEnabled());
            z.accept();
        });
    CUhradaDlg dlg(*m_doc, invoice, 2);
    ASSERT_TRUE(dlg.Edit(0));
    const long id = LastPayment();
    EXPECT_EQ(Column("Typ", id).toInt(), 2);
    EXPECT_EQ(Column("Doklad", id), QStringLiteral("Z6/2026"));
    EXPECT_EQ(Column("Ciastka", id).toDouble(), 50.0);
    EXPECT_EQ(Column("ID_Zaloha", id).toLongLong(), z6);
    // Deducted whole now: offered neither to this invoice again nor to another one.
    EXPECT_TRUE(CZalFaktDlg::LoadAdvances(*m_doc, kSpis).empty());

    // Changing the row just stored offers its own 50 again, never more.
    CModalScript change;
    change
        .Then<CUhradaDlg>([](CUhradaDlg& u) {
            u.m_btnDoklad->click();
            EXPECT_EQ(u.m_editCiastka->text(), QStringLiteral("50"));
            u.reject();
        })
        .Then<CZalFaktDlg>([](CZalFaktDlg& z) {
            EXPECT_EQ(z.m_pList->GetItemCount(), 1);
            z.accept();
        });
    CUhradaDlg again(*m_doc, invoice, 2);
    EXPECT_FALSE(again.Edit(id));
}

TEST_F(PaymentDlg, AnAdvancesPeriodAndDueDayWriteTheYearInFourDigits)
{
    Pay(Invoice(2, kSpis, "Z", 5), 1, 100);
    for (const StoredDateCase& c : StoredDateCases()) {
        SCOPED_TRACE(c.name);
        Exec(QStringLiteral("UPDATE Faktura SET Datum1 = ?, Datum2 = 0, Splatnost = ?"),
             {c.stored, c.stored});
        const std::vector<CZalFaktDlg::Advance> rows = CZalFaktDlg::LoadAdvances(*m_doc, kSpis);
        ASSERT_EQ(rows.size(), 1u);
        const QString day = QString::fromUtf8(c.fourYear);
        EXPECT_EQ(rows[0].cells[1], c.stored.isNull() ? QStringLiteral("celý spis") : day + "-30.12.1899");
        EXPECT_EQ(rows[0].cells[3], day);
    }
}

TEST_F(PaymentDlg, ACaseWithoutPaidAdvancesOffersNothing)
{
    Invoice(2, kOtherSpis, "Z", 8);
    Invoice(1, kOtherSpis, "F", 9);
    m_doc->m_Context[OwnerLinkIds::CurrentSpisId] = kOtherSpis;
    CModalScript script;
    script.Then<CZalFaktDlg>([](CZalFaktDlg& z) {
        EXPECT_EQ(z.m_pList->GetItemCount(), 0);
        EXPECT_FALSE(z.m_btnOK->isEnabled());
        z.reject();
    });
    CZalFaktDlg dlg(*m_doc, 0);
    EXPECT_EQ(dlg.DoModal(), mb::IDCANCEL);
    EXPECT_TRUE(dlg.m_strDoklad.isEmpty());
}
