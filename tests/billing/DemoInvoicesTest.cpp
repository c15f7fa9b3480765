// The demo office's invoices as the invoice list counts them: a contract fee
// only where the case file's fee is a lump sum (an hourly rate or a share is
// no amount to bill), and no payment above what its invoice asks. Its cash
// receipts as the receipt dialog numbers them, and its invoices billing
// what was done and spent by their issue, with the VAT of a VAT payer.
#include "billing/PokladnaNumbering.h"
#include "billing/StatusTotals.h"
#include "core/CellFormat.h"
#include "core/Utilities.h"
#include "platform/db/Command.h"
#include "tests/support/office/OfficeFixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

namespace {

class DemoOffice : public COfficeFixture
{
protected:
    void Generate(int seed, int clients, const QString& date)
    {
        ASSERT_TRUE(QFile::remove(DataFile()));
        CreateDataFile(DataFile());
        ASSERT_TRUE(RunDemoData({QStringLiteral("--seed"), QString::number(seed), QStringLiteral("--clients"),
                                 QString::number(clients), QStringLiteral("--date"), date, DataFile()}));
        OpenDocument();
    }
    // The columns of every row of `sql`, as texts.
    std::vector<QStringList> Rows(const QString& sql)
    {
        CCommand cmd(Session());
        cmd.Prepare(sql, CCommand::kReadOnly);
        std::vector<QStringList> rows;
        while (cmd.Step()) {
            QStringList row;
            for (int i = 0; i < cmd.ColumnCount(); ++i)
                row << cmd.Value(i).toString();
            rows.push_back(row);
        }
        return rows;
    }
};

class DemoInvoices : public DemoOffice
{
protected:
    void SetUp() override
    {
        COfficeFixture::SetUp();
        Generate(5, 300, QStringLiteral("2026-06-15"));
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

// A small office whose day falls in January, with a receipt of that January
// after those of the years before, and the office the invoice test above uses.
const struct DemoSize
{
    int seed;
    int clients;
    const char* date;
} kSizes[] = {{3, 100, "2027-01-25"}, {5, 300, "2026-06-15"}};

void PrintTo(const DemoSize& size, std::ostream* out)
{
    *out << size.clients << " clients on " << size.date << ", seed " << size.seed;
}

class DemoBilling : public DemoOffice, public ::testing::WithParamInterface<DemoSize>
{
protected:
    void SetUp() override
    {
        COfficeFixture::SetUp();
        Generate(GetParam().seed, GetParam().clients, QString::fromLatin1(GetParam().date));
    }
};

// Each payment in cash has its receipt from the receipt series as the
// receipt dialog numbers it: one series per year of the payment's date,
// numbered from 1 in the order of the dates, and the series' counter past
// the last, so the office's first own receipt goes on after them.
TEST_P(DemoBilling, CashReceiptsAreOneSeriesPerYearInDateOrderWithTheCounterPastThem)
{
    const QDate day = QDate::fromString(QString::fromLatin1(GetParam().date), Qt::ISODate);
    const auto series = Rows(QStringLiteral("SELECT Prefix, Cislo, Postfix, Rok FROM DokladPokladna"));
    ASSERT_EQ(series.size(), 1u);
    const QString prefix = series[0][0], postfix = series[0][2];
    std::map<int, int> last;
    std::set<QString> numbers;
    const auto receipts = Rows(QStringLiteral("SELECT Doklad, Datum FROM Faktura_uhrada WHERE ID_Sposob = 2 "
                                              "ORDER BY Datum, ID"));
    for (const QStringList& r : receipts) {
        const int year = QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(r[1].toDouble()))).year();
        EXPECT_EQ(r[0], CellFormat::CaseNumber(prefix, ++last[year], postfix, year))
            << "paid " << QDate(1899, 12, 30).addDays(r[1].toDouble()).toString(Qt::ISODate).toStdString();
        EXPECT_TRUE(numbers.insert(r[0]).second) << r[0].toStdString() << " twice";
    }
    EXPECT_GT(last.size(), 1u) << "receipts of one year only";
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT COUNT(*) FROM Faktura_uhrada WHERE ID_Sposob <> 2 AND Doklad IS NOT "
                              "NULL"))
            .toInt(),
        0)
        << "a transfer has no receipt";
    EXPECT_EQ(series[0][3].toInt(), day.year());
    EXPECT_EQ(series[0][1].toInt(), last[day.year()] + 1);

    // The number the receipt dialog offers next is a new one.
    CPokladnaNumbering next;
    next.Open(DataFile());
    ASSERT_TRUE(next.Reserve());
    EXPECT_EQ(numbers.count(next.Number()), 0u) << next.Number().toStdString();
    next.Release();
}

// An invoice bills only what was done and spent by the day it was issued;
// the office is a VAT payer, so every fee line and every expense in the home
// currency carries a VAT rate (one in a foreign currency can carry none).
TEST_P(DemoBilling, AnInvoiceBillsWhatWasThereByItsIssueAndAVatPayersLinesCarryVat)
{
    EXPECT_NE(Scalar(QStringLiteral("SELECT ifnull(ICDPH, '') FROM Fakturacne_udaje")).toString(), QString())
        << "the office is no VAT payer";
    const auto later = Rows(QStringLiteral(
        "SELECT f.Prefix || f.Cislo2 || f.Postfix || f.Rok, b.Druh, b.Nazov FROM Faktura_body b "
        "JOIN Faktura f ON f.ID = b.ID_Faktura WHERE b.Koniec >= floor(f.Vystavene) + 1"));
    EXPECT_EQ(later.size(), 0u)
        << (later.empty() ? QString() : later[0].join(QStringLiteral(" | "))).toStdString();
    const auto noVat = Rows(QStringLiteral(
        "SELECT f.Prefix || f.Cislo2 || f.Postfix || f.Rok, b.Druh, b.Nazov FROM Faktura_body b "
        "JOIN Faktura f ON f.ID = b.ID_Faktura WHERE ifnull(b.DPH, 0) = 0 AND (b.Druh = 1 OR "
        "ifnull(b.ID_Mena, 0) = 0)"));
    EXPECT_EQ(noVat.size(), 0u)
        << (noVat.empty() ? QString() : noVat[0].join(QStringLiteral(" | "))).toStdString();
    // Both kinds of line are there to be checked.
    EXPECT_GT(Scalar(QStringLiteral("SELECT COUNT(*) FROM Faktura_body WHERE Druh = 1")).toInt(), 0);
    EXPECT_GT(Scalar(QStringLiteral("SELECT COUNT(*) FROM Faktura_body WHERE Druh = 2")).toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DemoBilling, ::testing::ValuesIn(kSizes));

} // namespace
