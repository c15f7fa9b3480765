// The sums in the status bands of the expense and invoice lists over a small
// office, each condition of a table against the sums taken one statement
// each over the list's own FROM (the plain definition the band must keep):
// home and foreign currency, VAT missing or 0, NULL amounts, invoices with and
// without lines and payments, an advance deducted on an invoice (neither
// billed nor received there), conditions with a top-level OR and on the
// joined views, and a condition that finds nothing.
#include "billing/StatusTotals.h"
#include "billing/FakturaListQuery.h"
#include "billing/SeleFakturyDlg.h"
#include "core/SqlHelpers.h"
#include "core/Utilities.h"
#include "platform/sys/Format.h"
#include "tests/support/office/OfficeFixture.h"

namespace {

// Expenses: 1 home (NULL currency) 100 at 20 %; 2 home (currency 0) 50.55
// without VAT (NULL); 3 home without an amount; 4 euros 10 at 30 with VAT;
// 5 euros 3.33 without a rate; 6 home 19.99 at 10 %.
// Invoices: 1 with VAT 20 %: fee 100, act lines 50 with overhead 10 and 4 at
// rate 2.5, an expense line 2.26, paid 60 + 12.50, deducting an advance of 50;
// 2 without VAT: fee 10 and a line 2.26 (12.26, shown 12.30); 3 fee 100 at
// rate 30.5, paid in full, no case file; 4 nothing at all; 5 with VAT but no
// rate: fee 82.72, a line 334.33 without VAT and overhead 1.11 at 10 %; 6 fee
// 5 and a line without amounts.
class StatusTotals : public COfficeFixture
{
protected:
    QString DataScript() const override
    {
        return QStringLiteral(
            "INSERT INTO Spisy (ID, Prefix, Cislo, Rok, ID_Druh, Vec, Znacka) VALUES "
            "(1, 'S', 7, 2005, 1, 'nová vec', '5C 1/05');"
            "INSERT INTO Vydavky (ID, Nazov, Suma, DPH, ID_Mena, Kurz, ID_Projekt) VALUES "
            "(1, 'Kolky', 100, 20, NULL, 1, 1), (2, 'Cestovné', 50.55, NULL, 0, 1, NULL),"
            "(3, 'Bez sumy', NULL, 20, NULL, NULL, 1), (4, 'Hotel', 10, 20, 4, 30, 1),"
            "(5, 'Taxi', 3.33, NULL, 4, NULL, NULL), (6, 'Pošta', 19.99, 10, 0, 1, NULL);"
            "INSERT INTO Faktura (ID, ID_Druh, Prefix, Cislo, Cislo2, Rok, DPH, DPH_Sadzba, Zmluvna_odmena, "
            "Kurz, ID_Spis) VALUES "
            "(1, 1, 'F', 1, '1', 2005, -1, 20, 100, 1, 1), (2, 1, 'F', 2, '2', 2005, 0, NULL, 10, 1, 1),"
            "(3, 2, 'Z', 1, '1', 2006, 0, 20, 100, 30.5, NULL),"
            "(4, 3, NULL, 5, 'T-5', NULL, 0, NULL, NULL, NULL, 1),"
            "(5, 1, 'F', 5, '5', 2006, -1, NULL, 82.72, 1, NULL),"
            "(6, 1, 'F', 6, '6', 2006, NULL, NULL, 5, 1, NULL);"
            "INSERT INTO Faktura_body (ID_Faktura, Druh, Suma, Kurz, DPH, Rezia) VALUES "
            "(1, 1, 50, 1, 20, 10), (1, 2, 2.26, NULL, 20, NULL), (1, 1, 4, 2.5, 20, NULL),"
            "(2, 2, 2.26, NULL, 20, NULL),"
            "(5, 2, 334.33, NULL, NULL, NULL), (5, 2, NULL, NULL, 10, 1.11), (6, 1, NULL, 2, 20, NULL);"
            "INSERT INTO Faktura_uhrada (ID_Faktura, Typ, Ciastka) VALUES "
            "(1, 1, 60), (1, 1, 12.5), (1, 2, 50), (3, 1, 3050);"
            "UPDATE Faktura SET ID_Mena = 4, ID_FaktMena = 4, Kurz2 = 30.5, Mnozstvo2 = 1 WHERE ID = 3;");
    }

    void SetUp() override
    {
        COfficeFixture::SetUp();
        AttachDocument();
    }

    double Sum(const QString& sql)
    {
        double value = 0;
        QueryScalarDouble(DbType::R8, &value, m_doc->m_session, sql);
        return value;
    }

    // The four expense sums, each its own statement over its own rows.
    std::array<QString, 4> PlainExpenseTotals(const QString& where)
    {
        const QString home = QStringLiteral("(Vydavky.ID_Mena Is Null OR Vydavky.ID_Mena = 0)");
        const QString unit = where.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(where);
        const double net = Sum(QStringLiteral("SELECT Sum(Vydavky.Suma) FROM Vydavky WHERE ") + home + unit);
        const double vat =
            Sum(QStringLiteral("SELECT Sum(Vydavky.Suma * (Vydavky.DPH / 100)) FROM Vydavky WHERE ") + home +
                unit);
        const double gross = Sum(QStringLiteral("SELECT Sum(Vydavky.Suma * (1 + IIf(Vydavky.DPH Is Null, 0, "
                                                "Vydavky.DPH) / 100)) FROM Vydavky WHERE ") +
                                 home + unit);
        const double foreign =
            Sum(QStringLiteral(
                    "SELECT Sum(Vydavky.Suma * Vydavky.Kurz) FROM Vydavky WHERE (Vydavky.ID_Mena <> 0)") +
                unit);
        return {AmountText(net), AmountText(vat), FormatC(QStringLiteral("%.1f0"), {RoundTo(gross, 1)}),
                AmountText(net + foreign)};
    }

    // The invoice sums over the list's own FROM: each row's amount as the
    // list shows it, rounded to one decimal, less its deducted advances, and
    // its payments less those.
    std::array<QString, 3> PlainInvoiceTotals(const QString& where)
    {
        const QString command = CFakturaListAccessor::GetDefaultCommand();
        const QString from = command.mid(command.indexOf(QStringLiteral(" FROM ")));
        const QString filter = where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where;
        // What each row of the list shows, joined as the list reads it.
        const QString amount = QString::fromLatin1(kInvoiceDueSql);
        const QString deducted = QStringLiteral(
            "ifnull((SELECT Sum(Ciastka) FROM Faktura_uhrada WHERE ID_Faktura = Faktura.ID AND Typ = 2), 0)");
        const double invoiced =
            Sum(QStringLiteral("SELECT Sum(%1 - %2)").arg(amount, deducted) + from + filter);
        const double paid =
            Sum(QStringLiteral("SELECT Sum(FakturaUhrady.SumOfCiastka - %1)").arg(deducted) + from + filter);
        return {AmountText(invoiced), AmountText(paid), AmountText(invoiced - paid)};
    }
};

TEST_F(StatusTotals, ExpenseBandOverEachCondition)
{
    const struct
    {
        const char* where;
        std::array<const char*, 4> totals; // pinned where the figures tell the rule
    } cases[] = {
        // No VAT counts at its net amount in the gross; the euros without a rate add nothing.
        {"", {"170.54", "22.00", "192.50", "470.54"}},
        // The OR stays one unit: the euros it finds never enter the home sums.
        {"Vydavky.ID = 1 OR Vydavky.ID_Mena = 4", {"100.00", "20.00", "120.00", "400.00"}},
        {"Vydavky.Suma Is Null", {"0.00", "0.00", "0.00", "0.00"}},
        {"Vydavky.ID_Mena <> 0", {"0.00", "0.00", "0.00", "300.00"}},
        {"Vydavky.ID_Projekt = 1 AND Vydavky.DPH = 20", {}},
        {"Vydavky.ID = -1", {"0.00", "0.00", "0.00", "0.00"}},
    };
    for (const auto& c : cases) {
        const QString where = QString::fromUtf8(c.where);
        SCOPED_TRACE(c.where);
        const auto band = ExpenseTotals(m_doc->m_session, where);
        EXPECT_EQ(band, PlainExpenseTotals(where));
        if (c.totals[0]) {
            EXPECT_EQ(band, (std::array<QString, 4>{c.totals[0], c.totals[1], c.totals[2], c.totals[3]}));
        }
    }
}

TEST_F(StatusTotals, InvoiceBandOverEachCondition)
{
    const QString paidInFull =
        QStringLiteral("(%1 < FakturaUhrady.SumOfCiastka + 0.005)").arg(CSeleFakturyDlg::TotalExpression());
    const struct
    {
        QString where;
        std::array<const char*, 3> totals; // pinned where the figures tell the rule
    } cases[] = {
        // 199.60 + 12.30 + 3050 + 0 + 417.10 + 5 less the deducted 50: each row
        // as its print states it and the list shows it.
        {"", {"3634.00", "3122.50", "511.50"}},
        {"Faktura.ID_Druh = 1", {"584.00", "72.50", "511.50"}},
        // An OR on the case file's columns.
        {"Faktura.Rok >= 2006 OR Spisy.Vec LIKE '%nov%'", {"3634.00", "3122.50", "511.50"}},
        {"Faktura.Rok = 2006 OR Spisy.Znacka Is Null", {"3472.10", "3050.00", "422.10"}},
        {"Znacka Is Null", {"3472.10", "3050.00", "422.10"}},
        // Conditions on the joined sums, named whole and bare.
        {"FakturaUhrady.SumOfCiastka > 50", {"3199.60", "3122.50", "77.10"}},
        {"SumOfCiastka Is Null AND DphOfRezia > 0", {"417.10", "0.00", "417.10"}},
        {paidInFull, {"3050.00", "3050.00", "0.00"}},
        {"Faktura.ID = -1", {"0.00", "0.00", "0.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where.toStdString());
        const auto band = InvoiceTotals(m_doc->m_session, c.where);
        EXPECT_EQ(band, PlainInvoiceTotals(c.where));
        EXPECT_EQ(band, (std::array<QString, 3>{c.totals[0], c.totals[1], c.totals[2]}));
    }
}

} // namespace
