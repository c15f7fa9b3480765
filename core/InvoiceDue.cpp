/*
 * Works out what an invoice comes to from its fees and costs, grouped by VAT rate, in the
 * invoice's and the home currency. ReadInvoiceParts or the SQL aggregate invoice_due gathers the
 * parts, and both ways end in ComputeInvoiceDue, so SQL queries and program code get the same
 * arithmetic. Currency 0 is the home currency. A missing rate turns converted amounts into 0, so
 * bKnown must be looked at before a sum is used. TakeSheetRate and TakeMissingInvoiceRates fill in
 * missing rates from the rate sheet.
 */
#include "core/InvoiceDue.h"

#include "core/Queries.h"
#include "core/SqlHelpers.h"
#include "core/Utilities.h"
#include "platform/db/Command.h"
#include "platform/sys/Format.h"
#include "platform/sys/OleDate.h"

#include <QStringList>

#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// A rate as a key: a rate stored as a 4-byte real and the same rate of a line
// fall into one group, as they do in the view FakturaSuma.
double RateKey(double rate)
{
    // 19.6 read back from a 4-byte real is about 19.6000004; rounded to 4 places it meets the key
    // of a plain 19.6. Every rate must pass through here before it becomes a key.
    return RoundTo(rate, 4);
}

double SumOf(const VatTable& table)
{
    double sum = 0;
    for (const auto& [rate, amount] : table)
        sum += amount;
    return sum;
}

// A rate that only the other table has counts as 0 here, and the lookup adds no entry.
double At(const VatTable& table, double rate)
{
    const auto it = table.find(rate);
    return it == table.end() ? 0.0 : it->second;
}

} // namespace

void InvoiceParts::AddFee(double rate, double amount)
{
    fees[RateKey(rate)] += amount;
}

void InvoiceParts::AddCost(double rate, double amount)
{
    costs[RateKey(rate)] += amount;
}

void InvoiceParts::AddLine(int druh, double rate, double suma, double rezia)
{
    // A line of kind 1 splits: with rate 20, suma 100 and rezia 5 it adds 100 to the fees and 5 to
    // the costs at 20. A line of kind 2 is all cost and its rezia is not used; other kinds add
    // nothing.
    if (druh == 1) {
        AddFee(rate, suma);
        AddCost(rate, rezia);
    } else if (druh == 2) {
        AddCost(rate, suma);
    }
}

double InvoiceParts::Fees() const
{
    return SumOf(fees);
}

double InvoiceParts::Costs() const
{
    return SumOf(costs);
}

bool InvoiceCurrencies::Known() const
{
    // With everything in the home currency no rate is needed. Fees and invoice in the same foreign
    // currency still need one, because the costs are converted from the home currency.
    if (nFee == 0 && nInvoice == 0)
        return true;
    return !Crossed() && HasRate();
}

double InvoiceCurrencies::Home(double amount) const
{
    if (nInvoice == 0)
        return amount;
    // The rate says that nMnozstvo2 foreign units cost dKurz2 at home. With 100 units for 80, a
    // home amount of 40 becomes 40 * 100 / 80 = 50.
    return dKurz2 == 0 ? 0 : amount * nMnozstvo2 / dKurz2;
}

double InvoiceCurrencies::Fee(double amount) const
{
    // The single stored rate belongs to whichever side is foreign, so the direction depends on
    // which one that is. With 100 units for 80, a foreign fee of 50 on a home invoice is 40, and a
    // home fee of 40 on a foreign invoice is 50.
    if (nFee != 0 && nInvoice == 0)
        return nMnozstvo2 == 0 ? 0 : amount * dKurz2 / nMnozstvo2;
    if (nFee == 0 && nInvoice != 0)
        return dKurz2 == 0 ? 0 : amount * nMnozstvo2 / dKurz2;
    // One foreign currency has no rate into another (Known).
    return nFee == nInvoice ? amount : 0;
}

double InvoiceCurrencies::ToHome(double amount) const
{
    if (nInvoice == 0)
        return amount;
    // Only a converted amount is rounded here; a home invoice's total is passed on as it is.
    return nMnozstvo2 == 0 ? 0 : RoundTo(amount * dKurz2 / nMnozstvo2, 1);
}

double CaseUnitRate(double kurz, const InvoiceCurrencies& cur)
{
    if (cur.nFee == 0)
        return 1;
    // The rate stored with the case goes first. The invoice's rate stands in only when it is for
    // the fee's currency, and is brought to one unit: 80 for 100 units gives 0.8. A result of 0
    // means no rate is known.
    if (kurz != 0)
        return kurz;
    return cur.Foreign() == cur.nFee && cur.HasRate() ? cur.dKurz2 / cur.nMnozstvo2 : 0;
}

QString RateMissingText()
{
    return QStringLiteral("chýba kurz");
}

InvoiceDue ComputeInvoiceDue(const InvoiceParts& parts, bool bDph, const InvoiceCurrencies& cur)
{
    InvoiceDue due;
    due.bKnown = cur.Known();
    // Without VAT every part is billed at 0.
    const double freeFees = bDph ? At(parts.fees, 0) : parts.Fees();
    const double freeCosts = bDph ? At(parts.costs, 0) : parts.Costs();
    if (bDph) {
        // Collects the rates of both tables once each, as a rate may occur in the fees, the costs
        // or both. Rate 0 is left out because its parts go into dFreeBase.
        for (const VatTable* table : {&parts.fees, &parts.costs})
            for (const auto& [rate, sum] : *table)
                if (rate != 0 && std::find(due.rates.begin(), due.rates.end(), rate) == due.rates.end())
                    due.rates.push_back(rate);
        std::sort(due.rates.begin(), due.rates.end(), std::greater<double>());
    }
    for (const double rate : due.rates) {
        // Fees and costs of one rate are added first and rounded together, and the VAT is taken
        // from the rounded base. At home with 100.04 in fees and 50.04 in costs at 20, the base is
        // 150.08, rounded to 150.1, and the VAT 30.02, rounded to 30.0. Rounding each part by
        // itself would give a base of 150.0.
        const double base = RoundTo(cur.Fee(At(parts.fees, rate)) + cur.Home(At(parts.costs, rate)), 1);
        due.dBase += base;
        due.dVat += RoundTo(rate * base * 0.01, 1);
    }
    due.dFreeBase = RoundTo(cur.Fee(freeFees) + cur.Home(freeCosts), 1);
    // Adds values that are already rounded, so the total agrees with the parts shown beside it.
    due.dTotal = due.dVat + due.dFreeBase + due.dBase;
    due.dHome = cur.ToHome(due.dTotal);
    return due;
}

QString RatesText(const InvoiceDue& due)
{
    QStringList shown;
    for (const double rate : due.rates)
        shown << FormatC(QStringLiteral("%.0f%%"), {rate});
    // Rates of 20 and 10 give "20%, 10%", highest first as ComputeInvoiceDue sorted them. An
    // invoice without a taxed part shows "0%".
    return shown.isEmpty() ? QStringLiteral("0%") : shown.join(QStringLiteral(", "));
}

InvoiceParts ReadInvoiceParts(CSession& session, long nFakturaId, bool bWithFee, double* pOverheads)
{
    InvoiceParts parts;
    double overheads = 0;
    CCommand fee(session);
    fee.Prepare(QStringLiteral("SELECT Zmluvna_odmena, DPH_sadzba FROM Faktura WHERE ID = ?"),
                CCommand::kReadOnly);
    fee.Bind(1, IdParam(nFakturaId));
    // A fee of 0 is not added, as its rate would otherwise appear among the invoice's rates with
    // nothing billed at it. A fee without a rate counts as untaxed.
    if (bWithFee && fee.Step() && !fee.IsNull(0) && fee.Value(0).toDouble() != 0)
        parts.AddFee(fee.IsNull(1) ? 0 : fee.Value(1).toDouble(), fee.Value(0).toDouble());
    fee.Close();
    CCommand lines(session);
    lines.Prepare(QStringLiteral("SELECT Druh, ifnull(DPH, 0), ifnull(Suma, 0), ifnull(Rezia, 0) "
                                 "FROM Faktura_body WHERE ID_Faktura = ? AND Druh IN (1, 2)"),
                  CCommand::kReadOnly);
    lines.Bind(1, IdParam(nFakturaId));
    while (lines.Step()) {
        const int druh = lines.Value(0).toInt();
        parts.AddLine(druh, lines.Value(1).toDouble(), lines.Value(2).toDouble(), lines.Value(3).toDouble());
        // Overheads are summed for kind 1 only, the one kind whose Rezia AddLine bills.
        if (druh == 1)
            overheads += lines.Value(3).toDouble();
    }
    if (pOverheads)
        *pOverheads = overheads;
    return parts;
}

InvoiceDueShown ShownInvoiceDue(const InvoiceParts& parts, bool bDph, const InvoiceCurrencies& cur)
{
    const InvoiceDue due = ComputeInvoiceDue(parts, bDph, cur);
    InvoiceDueShown shown;
    shown.bKnown = due.bKnown;
    shown.dInvoice = due.dTotal;
    if (cur.nFee == cur.nInvoice) {
        shown.dCase = due.dTotal;
        return shown;
    }
    if (cur.nFee == 0) {
        // The case is kept in the home currency, so the home total already is its amount.
        shown.dCase = due.dHome;
    } else {
        // The case's currency is foreign and differs from the invoice's. The sum is computed anew
        // as if billed in the case's currency, so fees stay unconverted and the rounding happens
        // in that currency. bKnown remains that of the real pair.
        InvoiceCurrencies own = cur;
        own.nInvoice = cur.nFee;
        shown.dCase = ComputeInvoiceDue(parts, bDph, own).dTotal;
    }
    return shown;
}

namespace {

// One invoice's lines and terms as invoice_due gathers them.
struct DueState
{
    bool bStarted = false;
    bool bDph = false;
    InvoiceCurrencies cur;
    InvoiceParts parts;
};

double Number(sqlite3_value* v)
{
    return sqlite3_value_type(v) == SQLITE_NULL ? 0.0 : sqlite3_value_double(v);
}

void DueStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // SQLite hands out zeroed raw memory and frees it without running destructors. DueState holds
    // containers, so only a pointer to it is kept there, and a null pointer marks the first row.
    auto** slot = static_cast<DueState**>(sqlite3_aggregate_context(ctx, sizeof(DueState*)));
    if (!slot)
        return sqlite3_result_error_nomem(ctx);
    if (!*slot)
        *slot = new DueState;
    DueState& s = **slot;
    if (!s.bStarted) {
        // The invoice's own columns, alike on each of its rows.
        s.bStarted = true;
        // Arguments 0 to 3 are the line's kind, rate, suma and rezia. Arguments 4 to 10 belong to
        // the invoice and are read from the first row only; taking the fee on each row would count
        // it once per line.
        s.bDph = Number(argv[4]) != 0;
        if (const double fee = Number(argv[6]); fee != 0)
            s.parts.AddFee(Number(argv[5]), fee);
        s.cur = {.nFee = static_cast<long>(Number(argv[7])),
                 .nInvoice = static_cast<long>(Number(argv[8])),
                 .dKurz2 = Number(argv[9]),
                 .nMnozstvo2 = static_cast<int>(Number(argv[10]))};
    }
    // A NULL kind, as an outer join gives for an invoice without lines, adds no line, yet the fee
    // taken above still counts.
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL)
        s.parts.AddLine(sqlite3_value_int(argv[0]), Number(argv[1]), Number(argv[2]), Number(argv[3]));
}

void DueFinal(sqlite3_context* ctx)
{
    // Size 0 asks for the existing memory without allocating any. It is null when no row was
    // stepped, and the result is then NULL.
    auto** slot = static_cast<DueState**>(sqlite3_aggregate_context(ctx, 0));
    if (!slot || !*slot)
        return sqlite3_result_null(ctx);
    const DueState* s = *slot;
    const InvoiceDue due = ComputeInvoiceDue(s->parts, s->bDph, s->cur);
    if (due.bKnown)
        sqlite3_result_double(ctx, RoundTo(due.dHome, 2));
    else
        sqlite3_result_null(ctx);
    // SQLite calls the final function also for an aggregate it abandons, so this is where the
    // state made in DueStep is released.
    delete s;
    *slot = nullptr;
}

// due_total(x): the amounts added up, NULL once one is NULL (unknown).
struct TotalState
{
    // Plain values for which zeroed memory is a valid start, so this state needs no new and
    // delete, unlike DueState.
    double sum = 0;
    bool unknown = false;
};

void TotalStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    auto* s = static_cast<TotalState*>(sqlite3_aggregate_context(ctx, sizeof(TotalState)));
    if (!s)
        return sqlite3_result_error_nomem(ctx);
    // SQLite's own sum passes over NULL; here a single unknown amount makes the whole total
    // unknown.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        s->unknown = true;
    else
        s->sum += sqlite3_value_double(argv[0]);
}

void TotalFinal(sqlite3_context* ctx)
{
    // Zeroed by SQLite when first asked: over no rows the total is 0.
    const auto* s = static_cast<TotalState*>(sqlite3_aggregate_context(ctx, sizeof(TotalState)));
    if (!s)
        return sqlite3_result_error_nomem(ctx);
    if (s->unknown)
        sqlite3_result_null(ctx);
    else
        sqlite3_result_double(ctx, s->sum);
}

} // namespace

int RegisterInvoiceDueFunctions(sqlite3* db)
{
    // Both results depend on the arguments alone, as SQLITE_DETERMINISTIC promises.
    // SQLITE_INNOCUOUS lets views and triggers use the functions with trusted_schema turned off.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    // The count of 11 must match the argument positions DueStep reads, 0 to 10.
    int rc = sqlite3_create_function_v2(db, "invoice_due", 11, flags, nullptr, nullptr, DueStep, DueFinal,
                                        nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "due_total", 1, flags, nullptr, nullptr, TotalStep, TotalFinal,
                                        nullptr);
    return rc;
}

bool TakeSheetRate(CSession& session, const QDate& day, InvoiceCurrencies& cur, double& kurz)
{
    // A rate already there is not overwritten, and two different foreign currencies cannot be
    // served by one rate.
    if (cur.Known() || cur.Crossed())
        return false;
    int units = 0;
    const double rate = SheetRate(session, day, static_cast<int>(cur.Foreign()), &units);
    // Leaves cur and kurz untouched when the sheet has no usable rate.
    if (rate == 0 || units == 0)
        return false;
    cur.dKurz2 = rate;
    cur.nMnozstvo2 = units;
    // The case's rate is per single unit: 80 for 100 units gives 0.8. It is set only for a foreign
    // case that has none yet.
    if (cur.nFee != 0 && kurz == 0)
        kurz = rate / units;
    return true;
}

void TakeMissingInvoiceRates(CSession& session, const QDate& day)
{
    // The few invoices that lack a rate, then each one's sheet.
    QString sql =
        QStringLiteral("SELECT ID, Dan_plnenie, ifnull(ID_Mena, 0), ifnull(ID_FaktMena, 0), ifnull(Kurz, 0), "
                       "ifnull(Kurz2, 0), ifnull(Mnozstvo2, 0) FROM Faktura WHERE Dan_plnenie IS NOT NULL "
                       "AND (ifnull(Kurz2, 0) = 0 OR ifnull(Mnozstvo2, 0) = 0) "
                       "AND (ifnull(ID_Mena, 0) <> 0 OR ifnull(ID_FaktMena, 0) <> 0)");
    QVariantList params;
    if (day.isValid()) {
        // Dan_plnenie may carry a time of day as a fraction, so the day is taken from its start up
        // to, but not including, the next. An invalid day sets no limit and takes all invoices
        // lacking a rate.
        sql += QStringLiteral(" AND Dan_plnenie >= ? AND Dan_plnenie < ?");
        params << OleFromDate(day) << OleFromDate(day.addDays(1));
    }
    struct Lacking
    {
        long id;
        QDate day;
        InvoiceCurrencies cur;
        double kurz;
    };
    // The rows are gathered and the query closed before the first update, so Faktura is not
    // changed while it is being read.
    std::vector<Lacking> lacking;
    CCommand query(session);
    query.Prepare(sql, CCommand::kNative | CCommand::kReadOnly);
    for (int i = 0; i < params.size(); ++i)
        query.Bind(i + 1, params[i]);
    while (query.Step())
        lacking.push_back({.id = static_cast<long>(query.Value(0).toLongLong()),
                           .day = DateFromOle(query.Value(1).toDouble()),
                           .cur = {.nFee = static_cast<long>(query.Value(2).toLongLong()),
                                   .nInvoice = static_cast<long>(query.Value(3).toLongLong()),
                                   .dKurz2 = query.Value(5).toDouble(),
                                   .nMnozstvo2 = query.Value(6).toInt()},
                           .kurz = query.Value(4).toDouble()});
    query.Close();
    for (Lacking& l : lacking) {
        // Keeps the stored value, since TakeSheetRate may change l.kurz; the comparison below
        // tells whether it did.
        const double kurz = l.kurz;
        if (!TakeSheetRate(session, l.day, l.cur, l.kurz))
            continue;
        // Kurz only where it was taken: a home case's stays as stored.
        QVariantList values{l.cur.dKurz2, l.cur.nMnozstvo2};
        const bool caseRate = l.kurz != kurz;
        if (caseRate)
            values << l.kurz;
        // The id comes last because it answers the final placeholder in both statements; the
        // optional Kurz must already be in the list.
        values << IdParam(l.id);
        CCommand update(session);
        update.Prepare(
            caseRate ? QStringLiteral("UPDATE Faktura SET Kurz2 = ?, Mnozstvo2 = ?, Kurz = ? WHERE ID = ?")
                     : QStringLiteral("UPDATE Faktura SET Kurz2 = ?, Mnozstvo2 = ? WHERE ID = ?"),
            CCommand::kNative);
        for (int i = 0; i < values.size(); ++i)
            update.Bind(i + 1, values[i]);
        update.Execute();
    }
}
