#pragma once
#include <QString>

#include <array>

class CSession;

// The sums the status bands of the expense and invoice lists show, over the
// rows of a list's WHERE.

// The four expense totals over the expenses of `strWhere` (empty: all):
// without VAT, the VAT, with VAT ("%.1f0"), everything in the home currency.
// Raises CAppError.
std::array<QString, 4> ExpenseTotals(CSession& session, const QString& strWhere);
// The sums behind those totals: without VAT, the VAT and with VAT of the
// home-currency expenses, and the foreign ones converted, over the expenses
// of `where` (empty: all; taken as one unit). Raises CAppError and leaves
// `sums` as they were.
void ExpenseSums(CSession& session, const QString& where, std::array<double, 4>& sums);
// The totals' texts of those sums.
std::array<QString, 4> ExpenseTotalTexts(const std::array<double, 4>& sums);

// The three invoice totals over the invoice list's rows of `strWhere`
// (empty: all): invoiced (each row's amount as the list shows it, less the
// paid advance invoices it deducts), paid (the money received: a deducted
// advance is none), unpaid (the one less the other). Raises CAppError.
std::array<QString, 3> InvoiceTotals(CSession& session, const QString& strWhere);
