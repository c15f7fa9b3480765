// The demo office's invoices as the invoice list counts them: a contract fee
// only where the case file's fee is a lump sum (an hourly rate or a share is
// no amount to bill), and no payment above what its invoice asks.
#include "billing/StatusTotals.h"
#include "core/Utilities.h"
#include "tests/support/office/OfficeFixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cmath>

namespace {

class DemoInvoices : public COfficeFixture
{
protected:
    void SetUp() override
    {
        COfficeFixture::SetUp();
        ASSERT_TRUE(QFile::remove(DataFile()));
        CreateDataFile(DataFile());
        ASSERT_TRUE(RunDemoData({QStringLiteral("--seed"), QStringLiteral("5"), QStringLiteral("--clients"),
                                 QStringLiteral("300"), QStringLiteral("--date"),
                                 QStringLiteral("2026-06-15"), DataFile()}));
        OpenDocument();
    }
};

TEST_F(DemoInvoices, AContractFeeOnlyForALumpSumAndEachPaymentWithinWhatItsInvoiceAsks)
{
    const QString withFee =
        QStringLiteral("SELECT COUNT(*) FROM Faktura JOIN Spisy ON Spisy.ID = Faktura.ID_Spis WHERE "
                       "ifnull(Faktura.Zmluvna_odmena, 0) <> 0 AND ");
    EXPECT_GT(Scalar(withFee + QStringLiteral("Spisy.Odmena_druh = 2")).toInt(), 0);
    EXPECT_EQ(Scalar(withFee + QStringLiteral("ifnull(Spisy.Odmena_druh, 0) <> 2")).toInt(), 0);

    // Each invoice alone through the list's own band: paid nothing, all it
    // asks, or half of it; cash and transfers alike, in either currency.
    int paidInFull = 0, paidInPart = 0, foreign = 0;
    const QVariantList ids = [&] {
        QVariantList v;
        for (const QString& id : Scalar(QStringLiteral("SELECT group_concat(ID) FROM Faktura"))
                                     .toString()
                                     .split(QLatin1Char(',')))
            v << id.toLongLong();
        return v;
    }();
    ASSERT_GT(ids.size(), 50);
    for (const QVariant& id : ids) {
        const auto totals = InvoiceTotals(Session(), QStringLiteral("Faktura.ID = %1").arg(id.toLongLong()));
        const double asked = totals[0].toDouble(), paid = totals[1].toDouble();
        SCOPED_TRACE(QStringLiteral("invoice %1: %2 / %3 / %4")
                         .arg(id.toString(), totals[0], totals[1], totals[2])
                         .toStdString());
        EXPECT_GT(asked, 0);
        if (paid == 0)
            continue;
        if (totals[2] == AmountText(0)) {
            ++paidInFull;
        } else {
            EXPECT_LE(std::abs(2 * paid - asked), 0.011);
            ++paidInPart;
        }
        if (Scalar(QStringLiteral("SELECT ifnull(ID_Mena, 0) FROM Faktura WHERE ID = ?"), {id}).toInt() != 0)
            ++foreign;
    }
    EXPECT_GT(paidInFull, 0);
    EXPECT_GT(paidInPart, 0);
    EXPECT_GT(foreign, 0) << "no paid invoice in a foreign currency";
}

} // namespace
