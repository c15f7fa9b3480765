// The invoice lines: which acts and expenses a rebuild bills (ticks, period
// bounds, only billable rows of the invoice's case file), what each line
// carries, the totals an opened invoice reads from them, the rebuild that
// fails half-way inside the caller's transaction, and the view FakturaBody
// the invoice list and search read.
#include "billing/FakturaLines.h"
#include "core/InvoiceDue.h"
#include "billing/SeleFakturyDlg.h"
#include "core/SqlHelpers.h"
#include "platform/db/Transaction.h"
#include "platform/sys/AppError.h"
#include "platform/sys/OleDate.h"
#include "tests/support/office/OfficeFixture.h"

#include <QDateTime>

namespace {

constexpr long kEUR = 4;

double At(int y, int m, int d, int h = 0, int min = 0, int s = 0)
{
    return COleDate::FromDateTime(QDateTime(QDate(y, m, d), QTime(h, min, s))).m_dt;
}

class FakturaLines : public COfficeFixture
{
protected:
    QString DataScript() const override
    {
        return QStringLiteral("INSERT INTO Spisy (ID, ID_Druh) VALUES (1, 2), (2, 2);"
                              "INSERT INTO Faktura (ID, ID_Spis, ID_Druh, DPH, ID_Mena, Kurz, Vec) VALUES "
                              "(1, 1, 1, -1, 4, 30, 'pôvodná');");
    }
    void SetUp() override
    {
        COfficeFixture::SetUp();
        OpenDocument();
        // Acts of case 1 in March and around it, one not billable, one of case 2.
        const char* act =
            "INSERT INTO Diar (ID, ID_Projekt, Fakturovat, Zaciatok, Koniec, Nazov, Popis, Podla, "
            "Odmena, Rezia, DPH) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
        const QVariant null;
        const QList<QList<QVariant>> acts = {
            {10, 1, -1, At(2024, 3, 31, 10), At(2024, 3, 31, 23, 59, 59), "Porada", "Rozbor veci", "§ 11",
             100.0, 10.0, 20.0},
            {11, 1, -1, At(2024, 3, 31, 23), At(2024, 4, 1), "", "", "", 200.0, 20.0, null},
            {12, 1, -1, null, null, "Návrh", null, null, null, null, null},
            {13, 1, 0, At(2024, 3, 10), At(2024, 3, 10, 1), "Nefakturovať", null, null, 1000.0, 1.0, 20.0},
            {14, 2, -1, At(2024, 3, 10), At(2024, 3, 10, 1), "Iný spis", null, null, 5000.0, 1.0, 20.0},
        };
        for (const auto& a : acts)
            Exec(QString::fromLatin1(act), a);
        const char* expense = "INSERT INTO Vydavky (ID, ID_Projekt, Fakturovat, Uhradene, Nazov, Suma, DPH, "
                              "ID_Mena, Kurz) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";
        const QList<QList<QVariant>> expenses = {
            {20, 1, -1, At(2024, 3, 1), "Súdny poplatok", 100.0, 20.0, 4, 30.5},
            {21, 1, -1, At(2024, 3, 31), "", 50.0, null, 0, 1.0},
            {22, 1, -1, At(2024, 4, 1), "Apríl", 70.0, 20.0, null, 1.0},
            {23, 1, -1, null, "Bez kurzu", 10.0, null, null, null},
            {24, 1, 0, At(2024, 3, 5), "Nefakturovať", 999.0, null, null, 1.0},
            {25, 2, -1, At(2024, 3, 5), "Iný spis", 888.0, null, null, 1.0},
        };
        for (const auto& e : expenses)
            Exec(QString::fromLatin1(expense), e);
    }
    static InvoiceLineSpec Spec()
    {
        InvoiceLineSpec s;
        s.nFakturaId = 1;
        s.nDruh = 1;
        s.bUkony = s.bRezia = s.bVydavky = true;
        s.nMena = kEUR;
        s.dKurz = 30;
        s.nSpisId = 1;
        return s;
    }
    void Rebuild(const InvoiceLineSpec& spec)
    {
        CTransaction transaction(Session());
        RebuildInvoiceLines(Session(), spec);
        transaction.Commit();
    }
    // "Druh:Suma:Rezia" of each line of invoice 1, sorted.
    QStringList Lines()
    {
        QStringList lines;
        CFakturaBodyQuery query;
        query.m_strWhere = QStringLiteral("ID_Faktura = 1");
        query.Open(Session());
        while (query.MoveNext() == S_OK) {
            EXPECT_EQ(query.GetData(1), S_OK);
            lines << QStringLiteral("%1:%2:%3")
                         .arg(query.m_Druh)
                         .arg(query.m_Suma)
                         .arg(query.GetStatus(CFakturaBodyAccessor::colRezia) == DBSTATUS_S_ISNULL
                                  ? QStringLiteral("-")
                                  : QString::number(query.m_Rezia));
        }
        lines.sort();
        return lines;
    }
    // The columns of the line named `nazov` but its dates, NULL shown as "-".
    QString Line(const QString& nazov)
    {
        return Scalar(QStringLiteral(
                          "SELECT ifnull(DPH, '-') || '|' || ifnull(ID_Mena, '-') || '|' || "
                          "ifnull(Kurz, '-') || '|' || ifnull(Nazov, '-') || '|' || ifnull(Podla, '-') "
                          "|| '|' || ifnull(Rezia, '-') || '|' || ifnull(Suma, '-') || '|' || Druh || "
                          "'|' || ifnull(Nazov2, '-') FROM Faktura_body WHERE ID_Faktura = 1 AND Nazov = ?"),
                      {nazov})
            .toString();
    }
    // Whether that line has these dates (null: NULL).
    bool HasDates(const QString& nazov, const QVariant& zaciatok, const QVariant& koniec)
    {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM Faktura_body WHERE Nazov = ? AND Zaciatok IS ? "
                                     "AND Koniec IS ?"),
                      {nazov, zaciatok, koniec})
                   .toInt() == 1;
    }
};

TEST_F(FakturaLines, TicksAndPeriodChooseTheBilledActsAndExpenses)
{
    const QDate first(2024, 3, 1), last(2024, 3, 31);
    struct Case
    {
        const char* what;
        bool ukony, rezia, vydavky;
        QDate datum1, datum2;
        QStringList lines;
    };
    const QStringList all = {"1:0:0", "1:100:10", "1:200:20", "2:10:-", "2:3050:-", "2:50:-", "2:70:-"};
    const Case cases[] = {
        // The act ending at 23:59:59 of the last day is in, the one at 0:00 the next day is not;
        // the expense paid on the first day is in.
        {"March", true, true, true, first, last, {"1:100:10", "2:3050:-", "2:50:-"}},
        {"whole case file", true, true, true, {}, {}, all},
        {"only the first day set", true, true, true, first, {}, all},
        {"only the last day set", true, true, true, {}, last, all},
        {"fees without overheads", true, false, false, first, last, {"1:100:0"}},
        {"expenses only", false, true, true, first, last, {"2:3050:-", "2:50:-"}},
        {"nothing billed", false, false, false, first, last, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InvoiceLineSpec spec = Spec();
        spec.bUkony = c.ukony;
        spec.bRezia = c.rezia;
        spec.bVydavky = c.vydavky;
        spec.datum1 = c.datum1;
        spec.datum2 = c.datum2;
        Rebuild(spec);
        EXPECT_EQ(Lines(), c.lines);
    }
}

TEST_F(FakturaLines, EachLineCarriesItsSourceWithTheNullRules)
{
    InvoiceLineSpec spec = Spec();
    Rebuild(spec);
    // DPH|ID_Mena|Kurz|Nazov|Podla|Rezia|Suma|Druh|Nazov2
    EXPECT_EQ(Line(QStringLiteral("Porada")),
              QStringLiteral("20.0|4|30.0|Porada|§ 11|10.0|100.0|1|Rozbor veci"));
    EXPECT_TRUE(HasDates(QStringLiteral("Porada"), At(2024, 3, 31, 10), At(2024, 3, 31, 23, 59, 59)));
    // Empty texts are stored NULL, a NULL rate 0.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ifnull(DPH, '-') || '|' || ifnull(Nazov, '-') || '|' || "
                                    "ifnull(Podla, '-') || '|' || ifnull(Nazov2, '-') FROM Faktura_body "
                                    "WHERE Druh = 1 AND Suma = 200"))
                  .toString(),
              QStringLiteral("0.0|-|-|-"));
    // A foreign expense: its currency and rate, the amount in the home currency.
    EXPECT_EQ(Line(QStringLiteral("Súdny poplatok")),
              QStringLiteral("20.0|4|30.5|Súdny poplatok|-|-|3050.0|2|-"));
    EXPECT_TRUE(HasDates(QStringLiteral("Súdny poplatok"), At(2024, 3, 1), At(2024, 3, 1)));
    // Home currency 0 is stored NULL; an expense without a rate counts 0.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ifnull(ID_Mena, '-') || '|' || DPH FROM Faktura_body "
                                    "WHERE Druh = 2 AND Suma = 50"))
                  .toString(),
              QStringLiteral("-|0.0"));
    // A home-currency expense saved without a rate is billed as its page shows it.
    EXPECT_EQ(Line(QStringLiteral("Bez kurzu")), QStringLiteral("0.0|-|1.0|Bez kurzu|-|-|10.0|2|-"));
    EXPECT_TRUE(HasDates(QStringLiteral("Bez kurzu"), QVariant(), QVariant()));

    // An invoice in the home currency: its act lines carry no currency.
    spec.nMena = 0;
    spec.dKurz = 1;
    Rebuild(spec);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Faktura_body WHERE Druh = 1 AND ID_Mena IS NULL")),
              3);
}

TEST_F(FakturaLines, RebuildReplacesAndAnAdvanceInvoiceKeepsItsLines)
{
    Rebuild(Spec());
    const QVariant firstIds = Scalar(QStringLiteral("SELECT group_concat(ID) FROM Faktura_body"));
    Rebuild(Spec());
    EXPECT_EQ(Lines().size(), 7);
    EXPECT_NE(Scalar(QStringLiteral("SELECT group_concat(ID) FROM Faktura_body")), firstIds);

    Session().ExecuteScript(
        QStringLiteral("INSERT INTO Faktura (ID, ID_Spis, ID_Druh) VALUES (2, 1, 2);"
                       "INSERT INTO Faktura_body (ID_Faktura, Druh, Suma) VALUES (2, 1, 42)"));
    InvoiceLineSpec advance = Spec();
    advance.nFakturaId = 2;
    advance.nDruh = 2;
    Rebuild(advance);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT group_concat(Suma) FROM Faktura_body WHERE ID_Faktura = 2")),
              QStringLiteral("42.0"));
}

TEST_F(FakturaLines, FailureHalfWayLeavesTheFormerLinesAndRow)
{
    Rebuild(Spec());
    const QStringList before = Lines();
    // The expense lines cannot be written: the act lines are in by then.
    Session().ExecuteScript(
        QStringLiteral("CREATE TEMP TRIGGER NoExpenseLine BEFORE INSERT ON Faktura_body WHEN NEW.Druh = 2 "
                       "BEGIN SELECT RAISE(ABORT, 'disk full'); END;"));
    {
        CTransaction transaction(Session());
        Exec(QStringLiteral("UPDATE Faktura SET Vec = 'nová' WHERE ID = 1"));
        InvoiceLineSpec spec = Spec();
        spec.bRezia = false;
        EXPECT_THROW(RebuildInvoiceLines(Session(), spec), CAppError);
        // Half a rebuild until the caller rolls back: the new act lines alone.
        EXPECT_EQ(Lines(), (QStringList{"1:0:0", "1:100:0", "1:200:0"}));
    }
    EXPECT_EQ(Lines(), before);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Vec FROM Faktura WHERE ID = 1")), QStringLiteral("pôvodná"));
}

TEST_F(FakturaLines, PartsOfAStoredInvoiceByRate)
{
    Rebuild(Spec());
    Exec(QStringLiteral("UPDATE Faktura SET Zmluvna_odmena = 10, DPH_Sadzba = 20 WHERE ID = 1"));
    // Fees as stored (the contract fee at its rate); overheads 10 at 20 %
    // and 20 without a rate, expenses 3050 and 70 at 20 %, 50 and 10 without
    // VAT, in the home currency.
    for (const bool withFee : {true, false}) {
        SCOPED_TRACE(withFee);
        double overheads = 0;
        const InvoiceParts parts = ReadInvoiceParts(Session(), 1, withFee, &overheads);
        EXPECT_EQ(parts.fees, (VatTable{{0, 200}, {20, withFee ? 110 : 100}}));
        EXPECT_EQ(parts.costs, (VatTable{{0, 80}, {20, 3130}}));
        EXPECT_EQ(overheads, 30);
    }
    EXPECT_TRUE(ReadInvoiceParts(Session(), 9).fees.empty());
}

TEST_F(FakturaLines, ViewSumsInTheHomeCurrencyWithVatOnlyForVatInvoices)
{
    // Invoice 1 in EUR at 30 with VAT; invoice 3 the same lines without VAT.
    Session().ExecuteScript(QStringLiteral(
        "INSERT INTO Faktura (ID, ID_Spis, ID_Druh, DPH, ID_Mena, Kurz, Zmluvna_odmena, DPH_Sadzba) VALUES "
        "(3, 1, 1, 0, 4, 30, 0, 0);"
        "UPDATE Faktura SET Zmluvna_odmena = 10, DPH_Sadzba = 20 WHERE ID = 1;"
        "UPDATE Faktura SET Kurz2 = 30, Mnozstvo2 = 1;"
        "INSERT INTO Faktura_body (ID_Faktura, Druh, Suma, Kurz, Rezia, DPH) VALUES "
        "(1, 1, 100, 30, 10, 20), (1, 2, 500, 25, NULL, 10),"
        "(3, 1, 100, 30, 10, 20), (3, 2, 500, 25, NULL, 10);"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT group_concat(ID_Faktura || ':' || SumOfSuma || ':' || DphOfSuma "
                                    "|| ':' || SumOfRezia || ':' || DphOfRezia, ' ') FROM (SELECT * FROM "
                                    "FakturaBody ORDER BY ID_Faktura)"))
                  .toString(),
              QStringLiteral("1:3500.0:650.0:10.0:2.0 3:3500.0:0.0:10.0:0.0"));
    // The invoice search's total reads FakturaSuma: the fees at 20 % (110 x
    // 30 in Sk) with the overhead 10, and the expense at 10 %, each rate's
    // base with its VAT; the same lines without VAT.
    const QString total = QStringLiteral("SELECT ") + CSeleFakturyDlg::TotalExpression() +
                          QStringLiteral(" FROM Faktura LEFT JOIN FakturaBody ON Faktura.ID = "
                                         "FakturaBody.ID_Faktura LEFT JOIN FakturaSuma ON Faktura.ID = "
                                         "FakturaSuma.ID_Faktura WHERE Faktura.ID = ?");
    EXPECT_DOUBLE_EQ(Scalar(total, {IdParam(1)}).toDouble(), 300 + 60 + 3500 + 650 + 10 + 2);
    EXPECT_DOUBLE_EQ(Scalar(total, {IdParam(3)}).toDouble(), 3500 + 10);
}

} // namespace
