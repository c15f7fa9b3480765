#pragma once
// What an invoice asks to be paid: the tax summary its printed tax document
// states, worked out once here for the dialog, "K úhrade", the print and
// every list, search, report and export (these read it from the view
// FakturaSuma through the SQL aggregate invoice_due, which runs this same
// computation). An invoice lacking the rate its currencies need has no
// amount due to state: it is named so ("chýba kurz"), never stated as 0.00.
#include <QDate>
#include <QString>

#include <map>
#include <vector>

class CSession;
struct sqlite3;

// Amounts by VAT rate (per cent; 0 holds what bears no VAT).
using VatTable = std::map<double, double>;

// An invoice's parts as billed, by the rate of each act, expense and the
// contract fee: fees (the contract fee and the acts' fees) in the case
// currency, costs (overheads and expenses) in the home currency.
struct InvoiceParts
{
    VatTable fees;
    VatTable costs;

    void AddFee(double rate, double amount);
    void AddCost(double rate, double amount);
    // One invoice line (Faktura_body) of kind `druh`: an act (1) bills its
    // fee and its overhead, an expense (2) its home amount; other kinds
    // bill nothing.
    void AddLine(int druh, double rate, double suma, double rezia);
    double Fees() const;
    double Costs() const;
};

// The currencies of an invoice and the rate between them (Kurz2 is the home
// value of Mnozstvo2 units of its foreign currency).
struct InvoiceCurrencies
{
    long nFee = 0;     // the case currency, in which the fees are kept; 0 home
    long nInvoice = 0; // the invoice currency; 0 home
    double dKurz2 = 0;
    int nMnozstvo2 = 0;

    // The foreign currency whose sheet rate Kurz2 holds: the case currency
    // when it is foreign, else the invoice currency; 0 with both at home.
    long Foreign() const { return nFee != 0 ? nFee : nInvoice; }
    // Kurz2 and its units are both there.
    bool HasRate() const { return dKurz2 != 0 && nMnozstvo2 != 0; }
    // A case kept in one foreign currency invoiced in another: no sheet has
    // a rate between the two.
    bool Crossed() const { return nFee != 0 && nInvoice != 0 && nFee != nInvoice; }
    // Every conversion the invoice needs has its rate: none is needed with
    // both currencies at home, a foreign one needs Kurz2 and its units, and a
    // case kept in one foreign currency has no rate into another.
    bool Known() const;

    // A home-currency amount (overhead, expense, advance) in the invoice
    // currency; 0 without a rate (see Known).
    double Home(double amount) const;
    // A fee-currency amount in the invoice currency; 0 without a rate.
    double Fee(double amount) const;
    // An amount of the invoice currency in the home currency, rounded to
    // tenths as printed; 0 when the invoice currency has no units.
    double ToHome(double amount) const;
};

// The home value of one unit of the case currency `nFee`: 1 at home, else
// the invoice's rate Kurz (`kurz`) or, without it, Kurz2 per unit; 0 when
// neither is there.
double CaseUnitRate(double kurz, const InvoiceCurrencies& cur);

// What an amount that cannot be stated for want of a rate shows.
QString RateMissingText();

struct InvoiceDue
{
    double dBase = 0;          // the bases bearing VAT, each rounded to tenths
    double dFreeBase = 0;      // the base without VAT, rounded to tenths
    double dVat = 0;           // each rate's VAT of its rounded base, rounded to tenths
    double dTotal = 0;         // what is due before any advance, in the invoice currency
    double dHome = 0;          // that total in the home currency, as the print converts it
    std::vector<double> rates; // the rates bearing VAT, highest first
    // False when the invoice lacks the rate its currencies need
    // (InvoiceCurrencies::Known): then no amount above is stated.
    bool bKnown = true;
};

// The rates as the print's summary names them: "20%, 10%"; "0%" for none.
QString RatesText(const InvoiceDue& due);

// The tax summary of `parts` on an invoice that bills VAT (`bDph`) or not.
// Each rate's base is its fees and costs in the invoice currency, rounded to
// tenths half away from zero; its VAT is the rate of that rounded base,
// rounded alike; the total adds them and the base without VAT.
InvoiceDue ComputeInvoiceDue(const InvoiceParts& parts, bool bDph, const InvoiceCurrencies& cur);

// The parts of a stored invoice: its contract fee at its rate (unless
// `bWithFee` is false) and its lines (Faktura_body); `pOverheads`, when
// given, gets the overheads among the costs. Raises CAppError.
InvoiceParts ReadInvoiceParts(CSession& session, long nFakturaId, bool bWithFee = true,
                              double* pOverheads = nullptr);

// What the invoice dialog and "K úhrade" show of ComputeInvoiceDue: the total
// in the case currency ("K úhrade") and in the invoice currency
// ("Prepočítané:"). With a home case currency and a foreign invoice currency
// the first is the print's conversion back; with a foreign case currency
// invoiced at home, the summary in the case currency itself. The second is
// unknown, as the first, when the invoice lacks the rate it needs (bKnown
// false).
struct InvoiceDueShown
{
    double dCase = 0;
    double dInvoice = 0;
    bool bKnown = true;
};
InvoiceDueShown ShownInvoiceDue(const InvoiceParts& parts, bool bDph, const InvoiceCurrencies& cur);

// Registers on one connection the aggregate the view FakturaSuma groups each
// invoice's lines with: invoice_due(Druh, DPH, Suma, Rezia of a line (NULL
// when it has none), then the invoice's DPH, DPH_sadzba, Zmluvna_odmena,
// ID_Mena, ID_FaktMena, Kurz2, Mnozstvo2) is ComputeInvoiceDue's dHome, to
// the cent, NULL for an invoice lacking the rate it needs. With it the
// aggregate due_total(x): the sum of amounts due, NULL when one of them is
// NULL, 0 over no rows. Returns SQLITE_OK or the SQLite error code.
int RegisterInvoiceDueFunctions(sqlite3* db);

// The rate an invoice lacking the one its currencies need (Known) takes from
// the sheet of `day`: Kurz2 and its units of its foreign currency into `cur`
// and, for a foreign case currency without its rate, that per unit into
// `kurz`. False when it needs none, has it, or the sheet has none. Raises
// CAppError.
bool TakeSheetRate(CSession& session, const QDate& day, InvoiceCurrencies& cur, double& kurz);

// Invoices lacking the rate their currencies need (Known) take it from their
// tax-point day's sheet once it has one: Kurz2 and its units of their
// foreign currency and, for a foreign case currency without its rate Kurz,
// that too. Only invoices of `day`, or of every day when it is invalid. A
// rate an invoice has is never touched. Raises CAppError.
void TakeMissingInvoiceRates(CSession& session, const QDate& day = QDate());
