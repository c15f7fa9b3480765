#include "billing/StatusTotals.h"

#include "billing/FakturaListQuery.h"
#include "core/InvoiceDue.h"
#include "core/Utilities.h"
#include "platform/db/Command.h"
#include "platform/db/DbError.h"
#include "platform/db/Rowset.h"
#include "platform/sys/Format.h"

namespace {

// Reads the one row of sums `sql` gives into `sums`; a NULL sum (no rows to
// add) leaves its entry as it was and, with `nulls`, is marked there.
template <size_t N>
void ReadSums(CSession& session, const QString& sql, std::array<double, N>& sums, unsigned flags = 0,
              std::array<bool, N>* nulls = nullptr)
{
    CCommand cmd(session);
    cmd.Prepare(sql, CCommand::kReadOnly | flags);
    if (!cmd.Step())
        return;
    for (size_t i = 0; i < N; ++i) {
        const bool null = cmd.IsNull(static_cast<int>(i));
        if (!null)
            sums[i] = cmd.Value(static_cast<int>(i)).toDouble();
        if (nulls)
            (*nulls)[i] = null;
    }
}

QString WhereClause(const QString& where)
{
    return where.isEmpty() ? QString() : QStringLiteral(" WHERE (") + where + QStringLiteral(")");
}

// The expense sums in one pass over the table: each adds only the rows of its
// own condition. An expense without VAT (stored NULL for 0) counts at its net
// amount in the gross sum.
struct ExpenseSum
{
    const char* rows;
    const char* amount;
};
const char* const kHome = "(Vydavky.ID_Mena Is Null OR Vydavky.ID_Mena = 0)";
const ExpenseSum kExpenseSums[] = {
    {.rows = kHome, .amount = "Vydavky.Suma"},
    {.rows = kHome, .amount = "Vydavky.Suma * (Vydavky.DPH / 100)"},
    {.rows = kHome, .amount = "Vydavky.Suma * (1 + IIf(Vydavky.DPH Is Null, 0, Vydavky.DPH) / 100)"},
    {.rows = "(Vydavky.ID_Mena <> 0)", .amount = "Vydavky.Suma * Vydavky.Kurz"},
};

// What an invoice asks to be paid, as the list shows it: the aggregate the
// view FakturaSuma groups each invoice with (core/InvoiceDue.h), run here over
// the invoice's own lines through their ID_Faktura index, or over its terms
// alone when it has no line, so that the view is not worked out for every
// invoice first. No join inside: the band's statement then leaves out the
// list's joins its condition does not need. NULL for an invoice lacking its
// rate: that depends on its terms alone, so its lines and its terms agree.
#define INVOICE_TERMS(f)                                                                                       \
    f ".DPH, " f ".DPH_sadzba, " f ".Zmluvna_odmena, " f ".ID_Mena, " f ".ID_FaktMena, " f ".Kurz2, " f          \
      ".Mnozstvo2)"
const char* const kAmountShown =
    "ifnull((SELECT invoice_due(b.Druh, b.DPH, b.Suma, b.Rezia, " INVOICE_TERMS("Faktura")
    " FROM Faktura_body AS b WHERE b.ID_Faktura = Faktura.ID), "
    "(SELECT invoice_due(NULL, NULL, NULL, NULL, " INVOICE_TERMS("f") " FROM Faktura AS f WHERE f.ID = Faktura.ID))";
#undef INVOICE_TERMS
// What an invoice deducts of paid advance invoices (its settled advances)
// and the money paid on it (every other payment), read alike from the rows
// the view FakturaUhrady adds up. The advance invoice bills the deducted part
// and received its money itself: counted on the invoice too, both would count
// twice. The two stay apart row by row, so that the band over two parts of a
// list adds up to the band over both.
const char* const kDeducted =
    "(SELECT Sum(u.Ciastka) FROM Faktura_uhrada AS u WHERE u.ID_Faktura = Faktura.ID AND u.Typ = 2)";
const char* const kPaid = "(SELECT Sum(u.Ciastka) FROM Faktura_uhrada AS u WHERE u.ID_Faktura = Faktura.ID "
                          "AND ifnull(u.Typ, 0) <> 2)";

} // namespace

void ExpenseSums(CSession& session, const QString& where, std::array<double, 4>& sums)
{
    QStringList columns;
    for (const ExpenseSum& sum : kExpenseSums)
        columns << QStringLiteral("Sum(IIf(%1, %2, Null))")
                       .arg(QLatin1String(sum.rows), QLatin1String(sum.amount));
    ReadSums(session,
             QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                 QStringLiteral(" FROM Vydavky") + WhereClause(where),
             sums);
}

std::array<QString, 4> ExpenseTotalTexts(const std::array<double, 4>& sums)
{
    return {AmountText(sums[0]), AmountText(sums[1]), FormatC(QStringLiteral("%.1f0"), {RoundTo(sums[2], 1)}),
            AmountText(sums[0] + sums[3])};
}

std::array<QString, 4> ExpenseTotals(CSession& session, const QString& strWhere)
{
    std::array<double, 4> sums{};
    ExpenseSums(session, strWhere, sums);
    return ExpenseTotalTexts(sums);
}

std::array<QString, 3> InvoiceTotals(CSession& session, const QString& strWhere)
{
    // Over the list's own rows; the data layer leaves out the joins of the
    // grouped views and the case file where the condition does not need them
    // (each view would be grouped over every invoice first). An invoice
    // lacking its rate leaves what is invoiced and unpaid unknown (due_total
    // NULL), not short of its claim.
    const QString command = CFakturaListAccessor::GetDefaultCommand();
    const QString select =
        QStringLiteral("SELECT due_total(%1), Sum(%2), Sum(%3)")
            .arg(QLatin1String(kAmountShown), QLatin1String(kDeducted), QLatin1String(kPaid)) +
        command.mid(command.indexOf(QStringLiteral(" FROM "))) + WhereClause(strWhere);
    std::array<double, 3> sums{};
    std::array<bool, 3> nulls{};
    ReadSums(session, NarrowedJoinsStatement(session, select), sums, CCommand::kNative, &nulls);
    const double invoiced = sums[0] - sums[1];
    if (nulls[0])
        return {RateMissingText(), AmountText(sums[2]), RateMissingText()};
    return {AmountText(invoiced), AmountText(sums[2]), AmountText(invoiced - sums[2])};
}
