#pragma once
// What an invoice asks to be paid: the tax summary its printed tax document
// states, worked out once here for the dialog, "K úhrade", the print and
// every list, search, report and export (these read it from the view
// FakturaSuma through the SQL aggregate invoice_due, which runs this same
// computation).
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

    // A home-currency amount (overhead, expense, advance) in the invoice currency.
    double Home(double amount) const;
    // A fee-currency amount in the invoice currency.
    double Fee(double amount) const;
    // An amount of the invoice currency in the home currency, rounded to
    // tenths as printed; 0 when the invoice currency has no units.
    double ToHome(double amount) const;
};

struct InvoiceDue
{
    double dBase = 0;          // the bases bearing VAT, each rounded to tenths
    double dFreeBase = 0;      // the base without VAT, rounded to tenths
    double dVat = 0;           // each rate's VAT of its rounded base, rounded to tenths
    double dTotal = 0;         // what is due before any advance, in the invoice currency
    double dHome = 0;          // that total in the home currency, as the print converts it
    std::vector<double> rates; // the rates bearing VAT, highest first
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
// unknown (bInvoiceKnown false) when the two differ and there is no rate.
struct InvoiceDueShown
{
    double dCase = 0;
    double dInvoice = 0;
    bool bInvoiceKnown = true;
};
InvoiceDueShown ShownInvoiceDue(const InvoiceParts& parts, bool bDph, const InvoiceCurrencies& cur);

// Registers on one connection the aggregate the view FakturaSuma groups each
// invoice's lines with: invoice_due(Druh, DPH, Suma, Rezia of a line (NULL
// when it has none), then the invoice's DPH, DPH_sadzba, Zmluvna_odmena,
// ID_Mena, ID_FaktMena, Kurz2, Mnozstvo2) is ComputeInvoiceDue's dHome, to
// the cent. Returns SQLITE_OK or the SQLite error code.
int RegisterInvoiceDueFunction(sqlite3* db);
