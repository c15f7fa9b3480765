// The invoice lists' status band over an advance invoice, its payment and the
// invoice that deducts it, all entered through the payment dialog: each amount
// billed and each payment received counts once, in each list of the kinds.
#include "billing/FakturyView.h"
#include "billing/UhradaDlg.h"
#include "billing/ZalFaktDlg.h"
#include "controls/OwnerDrawListCtrl.h"
#include "core/ListKinds.h"
#include "core/ViewKind.h"
#include "tests/billing/PaymentTestFixture.h"
#include "tests/support/office/ListHost.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

class InvoiceBand : public CPaymentFixture
{
protected:
    void SetUp() override
    {
        CPaymentFixture::SetUp();
        m_doc->Layout(ListGroup::Faktury).filterShown = 0;
        m_doc->m_Context[OwnerLinkIds::CurrentSpisId] = kSpis;
    }

    // A payment typed into the payment dialog: "V hotovosti" on the
    // payments tab; on the advances tab the paid advance the chooser offers.
    void Enter(long invoice, int typ, const QString& amount = QString())
    {
        CModalScript script;
        script.Then<CUhradaDlg>([&](CUhradaDlg& u) {
            if (typ == 1) {
                u.m_cbSposob->setCurrentIndex(2);
                u.m_editCiastka->setText(amount);
            } else {
                u.m_btnDoklad->click();
            }
            u.accept();
        });
        if (typ == 2)
            script.Then<CZalFaktDlg>([](CZalFaktDlg& z) {
                ASSERT_EQ(z.m_pList->GetItemCount(), 1);
                z.accept();
            });
        CUhradaDlg dlg(*m_doc, invoice, typ);
        ASSERT_TRUE(dlg.Edit(0));
    }

    std::array<QString, 3> Band(int kind)
    {
        m_doc->m_nViewKind = kind;
        return ShownList<CFakturyView>(*m_doc, kind)->StatusTexts();
    }
};

} // namespace

// The advance Z1 bills 300 + 20 % VAT and is paid 360.00; the invoice F2
// bills 1497.37 + 20 % VAT (base 1497.40, VAT 299.50: 1796.90 as printed),
// deducts the advance and is paid 900.00 in cash: 1260.00 received for
// 1796.90 billed.
TEST_F(InvoiceBand, AnAdvanceDeductedOnItsInvoiceCountsOnceInEachList)
{
    const long advance = Invoice(2, kSpis, "Z", 1, 300, true);
    Enter(advance, 1, QStringLiteral("360"));
    const long invoice = Invoice(1, kSpis, "F", 2, 1497.37, true);
    Enter(invoice, 2);
    Enter(invoice, 1, QStringLiteral("900"));
    ASSERT_EQ(Scalar(QStringLiteral("SELECT Ciastka FROM Faktura_uhrada WHERE Typ = 2 AND ID_Faktura = ?"),
                     {Id(invoice)})
                  .toDouble(),
              360.0);

    const struct
    {
        int kind;
        std::array<QString, 3> band; // billed, received, unpaid
    } cases[] = {
        // The invoice without the advance it deducts; the settlement is no money received.
        {ViewKind::Fakturacia, {"1796.90", "1260.00", "536.90"}},
        // Either part alone: what it billed beyond the other and the money paid on it,
        // so that the two parts add up to the whole.
        {ViewKind::Faktury, {"1436.90", "900.00", "536.90"}},
        {ViewKind::Zalohove, {"360.00", "360.00", "0.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(Band(c.kind), c.band);
    }
}
