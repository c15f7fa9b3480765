#include "billing/StatusTotals.h"

#include "billing/FakturaListQuery.h"
#include "core/SqlHelpers.h"
#include "core/Utilities.h"
#include "platform/db/DbError.h"
#include "platform/sys/Format.h"

namespace {

// The amount to pay of a row as the list shows it (VAT only where DPH is set
// and not 0, one decimal rounded half away from zero), for the status band's
// sum: the band adds what the list shows.
const char* const kAmountShown =
    "(iif(Faktura.Zmluvna_odmena Is Null OR Faktura.Kurz Is Null, 0, Faktura.Zmluvna_odmena*Faktura.Kurz) + "
    "iif(FakturaBody.SumOfSuma Is Null, 0, FakturaBody.SumOfSuma) + "
    "iif(FakturaBody.SumOfRezia Is Null, 0, FakturaBody.SumOfRezia) + "
    "iif(Faktura.DPH Is Null OR Faktura.DPH = 0, 0, "
    "iif(Faktura.Zmluvna_odmena Is Null OR Faktura.Kurz Is Null OR Faktura.DPH_sadzba Is Null, 0, "
    "Faktura.Zmluvna_odmena*Faktura.Kurz*Faktura.DPH_sadzba/100) + "
    "iif(FakturaBody.DphOfSuma Is Null, 0, FakturaBody.DphOfSuma) + "
    "iif(FakturaBody.DphOfRezia Is Null, 0, FakturaBody.DphOfRezia)))";

} // namespace

void ExpenseSums(CSession& session, const QString& andWhere, std::array<double, 4>& sums)
{
    static const QString kHome = QStringLiteral("(Vydavky.ID_Mena Is Null OR Vydavky.ID_Mena = 0)");
    // Each over the table alone: no join needed. An expense without VAT
    // (stored NULL for 0) counts at its net amount in the gross sum.
    const QString statements[] = {
        QStringLiteral("SELECT Sum(Vydavky.Suma) FROM Vydavky WHERE ") + kHome + andWhere,
        QStringLiteral("SELECT Sum(Vydavky.Suma * (Vydavky.DPH / 100)) FROM Vydavky WHERE ") + kHome +
            andWhere,
        QStringLiteral("SELECT Sum(Vydavky.Suma * (1 + IIf(Vydavky.DPH Is Null, 0, Vydavky.DPH) / 100)) "
                       "FROM Vydavky WHERE ") +
            kHome + andWhere,
        QStringLiteral("SELECT Sum(Vydavky.Suma * Vydavky.Kurz) FROM Vydavky WHERE (Vydavky.ID_Mena <> 0)") +
            andWhere,
    };
    for (size_t i = 0; i < sums.size(); ++i)
        QueryScalarDouble(DbType::R8, &sums[i], session, statements[i]);
}

std::array<QString, 4> ExpenseTotalTexts(const std::array<double, 4>& sums)
{
    return {AmountText(sums[0]), AmountText(sums[1]), FormatC(QStringLiteral("%.1f0"), {RoundTo(sums[2], 1)}),
            AmountText(sums[0] + sums[3])};
}

std::array<QString, 4> ExpenseTotals(CSession& session, const QString& strWhere)
{
    // The list's WHERE as one unit: a search "(a) OR (b)" must not escape the totals' own condition.
    std::array<double, 4> sums{};
    ExpenseSums(session,
                strWhere.isEmpty() ? QString() : QStringLiteral(" AND (") + strWhere + QStringLiteral(")"),
                sums);
    return ExpenseTotalTexts(sums);
}

std::array<QString, 3> InvoiceTotals(CSession& session, const QString& strWhere)
{
    const QString command = CFakturaListAccessor::GetDefaultCommand();
    const QString from = command.mid(command.indexOf(QStringLiteral(" FROM ")));
    const QString where = strWhere.isEmpty() ? QString() : QStringLiteral(" WHERE ") + strWhere;
    // Each row's amount rounded as the list rounds it: RoundTo(x, 1).
    const QString rounded = QStringLiteral("round_half(%1, 1)").arg(QString::fromLatin1(kAmountShown));
    double invoiced = 0;
    double paid = 0;
    QueryScalarDouble(DbType::R8, &invoiced, session,
                      QStringLiteral("SELECT Sum(") + rounded + QStringLiteral(")") + from + where);
    QueryScalarDouble(DbType::R8, &paid, session,
                      QStringLiteral("SELECT Sum(FakturaUhrady.SumOfCiastka)") + from + where);
    return {AmountText(invoiced), AmountText(paid), AmountText(invoiced - paid)};
}
