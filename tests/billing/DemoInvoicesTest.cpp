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
#include "platform/sys/OleDate.h"
#include "tests/support/office/OfficeFixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

namespace {

// Whether the text `column` names what an office pays in its client's name
// and passes on without VAT: a court or administrative fee, a stamp.
QString PaidForTheClient(const QString& column)
{
    return QStringLiteral("(%1 LIKE 'Súdny poplatok%' OR %1 LIKE 'Správny poplatok%' OR %1 LIKE 'Kolok%' OR "
                          "%1 LIKE 'Kolková%')")
        .arg(column);
}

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

// What a bookkeeper checks first: a foreign amount at the rate of the
// office's own sheet for the day the program takes it on (an invoice's tax
// point, an expense's payment day); court fees, administrative fees and
// stamps paid for the client without VAT; no billable act or expense after
// the day its case file was closed.
TEST_F(DemoInvoices, ForeignRatesAreTheSheetsFeesCarryNoVatAndNothingBillableFollowsItsClosing)
{
    const auto sheetRate = [&](const QString& oleDay, const QString& mena) {
        int units = 0;
        const QDate day = QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(oleDay.toDouble())));
        const double rate = m_doc->GetExchangeRate(COleDate::FromDate(day), mena.toInt(), &units);
        return units != 0 ? rate / units : 0.0;
    };
    const auto offSheet = [&](const QString& sql) {
        const auto rows = Rows(sql);
        QStringList wrong;
        for (const QStringList& r : rows) {
            const double sheet = sheetRate(r[1], r[2]);
            if (sheet == 0 || std::abs(r[3].toDouble() - sheet) > 1e-9)
                wrong << QStringLiteral("%1 on %2: %3, sheet %4")
                             .arg(r[0], QDate(1899, 12, 30).addDays(std::floor(r[1].toDouble())).toString(Qt::ISODate),
                                  r[3])
                             .arg(sheet);
        }
        return std::pair{wrong, rows.size()};
    };
    const auto [invoices, invoiceCount] =
        offSheet(QStringLiteral("SELECT Prefix || Cislo2 || Postfix || Rok, Dan_plnenie, ID_Mena, Kurz FROM "
                                "Faktura WHERE ifnull(ID_Mena, 0) <> 0"));
    EXPECT_GT(invoiceCount, 0u) << "no invoice in a foreign currency";
    EXPECT_EQ(invoices.size(), 0) << invoices.size() << " of " << invoiceCount << " foreign invoices, first "
                                  << invoices.value(0).toStdString();
    const auto [expenses, expenseCount] = offSheet(QStringLiteral(
        "SELECT 'expense ' || ID, Uhradene, ID_Mena, Kurz FROM Vydavky WHERE ifnull(ID_Mena, 0) <> 0"));
    EXPECT_GT(expenseCount, 0u) << "no expense in a foreign currency";
    EXPECT_EQ(expenses.size(), 0) << expenses.size() << " of " << expenseCount << " foreign expenses, first "
                                  << expenses.value(0).toStdString();
    // The fee lines of an invoice bill at its own rate.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Faktura_body b JOIN Faktura f ON f.ID = b.ID_Faktura "
                                    "WHERE b.Druh = 1 AND abs(b.Kurz - f.Kurz) > 1e-9"))
                  .toInt(),
              0);

    // A fee by its kind or by its text.
    const QString fees =
        QStringLiteral("SELECT COUNT(*) FROM Vydavky v LEFT JOIN Vydavky_druh d ON d.ID = v.ID_Druh WHERE (") +
        PaidForTheClient(QStringLiteral("v.Nazov")) + QStringLiteral(" OR ") +
        PaidForTheClient(QStringLiteral("d.Nazov")) + QStringLiteral(")");
    const int feeCount = Scalar(fees).toInt();
    EXPECT_GT(feeCount, 0) << "no court fee, administrative fee or stamp";
    EXPECT_EQ(Scalar(fees + QStringLiteral(" AND ifnull(v.DPH, 0) <> 0")).toInt(), 0) << "of " << feeCount;
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Faktura_body WHERE Druh = 2 AND ifnull(DPH, 0) <> 0 "
                                    "AND ") +
                     PaidForTheClient(QStringLiteral("Nazov")))
                  .toInt(),
              0);

    // Nothing billable after its case's closing day: an act by its end, an
    // expense by the day it was recorded or paid; one billed anyway is on an
    // invoice line of its kind starting that day.
    struct Billable
    {
        const char* what;
        const char* table;
        const char* late; // of the row `a` against the case `s`
        int lineKind;     // Faktura_body.Druh
        const char* lineDay;
    };
    const Billable kinds[] = {
        {"act", "Diar", "floor(a.Koniec) > floor(s.Ukoncene)", 1, "a.Zaciatok"},
        {"expense", "Vydavky",
         "(floor(a.Zapisane) > floor(s.Ukoncene) OR floor(a.Uhradene) > floor(s.Ukoncene))", 2, "a.Uhradene"},
    };
    for (const Billable& k : kinds) {
        SCOPED_TRACE(k.what);
        const QString closed =
            QStringLiteral("FROM %1 a JOIN Spisy s ON s.ID = a.ID_Projekt WHERE a.Fakturovat <> 0 "
                           "AND s.Ukoncene IS NOT NULL")
                .arg(QString::fromLatin1(k.table));
        const QString late = closed + QStringLiteral(" AND ") + QString::fromLatin1(k.late);
        const int lateCount = Scalar(QStringLiteral("SELECT COUNT(*) ") + late).toInt();
        const int lateInvoiced =
            Scalar(QStringLiteral("SELECT COUNT(*) ") + late +
                   QStringLiteral(
                       " AND EXISTS (SELECT 1 FROM Faktura_body b JOIN Faktura f ON f.ID = b.ID_Faktura "
                       "WHERE f.ID_Spis = s.ID AND b.Druh = %1 AND b.Zaciatok = %2)")
                       .arg(k.lineKind)
                       .arg(QString::fromLatin1(k.lineDay)))
                .toInt();
        EXPECT_EQ(lateCount, 0) << "billable " << k.what << "s after their case's closing, " << lateInvoiced
                                << " of them invoiced";
        EXPECT_GT(Scalar(QStringLiteral("SELECT COUNT(*) ") + closed).toInt(), 0)
            << "no billable " << k.what << " of a closed case";
    }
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
// currency carries a VAT rate (one in a foreign currency can carry none), but
// for what it paid in its client's name.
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
        "ifnull(b.ID_Mena, 0) = 0 AND NOT ") + PaidForTheClient(QStringLiteral("b.Nazov")) + QStringLiteral(")"));
    EXPECT_EQ(noVat.size(), 0u)
        << (noVat.empty() ? QString() : noVat[0].join(QStringLiteral(" | "))).toStdString();
    // Both kinds of line are there to be checked.
    EXPECT_GT(Scalar(QStringLiteral("SELECT COUNT(*) FROM Faktura_body WHERE Druh = 1")).toInt(), 0);
    EXPECT_GT(Scalar(QStringLiteral("SELECT COUNT(*) FROM Faktura_body WHERE Druh = 2")).toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DemoBilling, ::testing::ValuesIn(kSizes));

} // namespace
