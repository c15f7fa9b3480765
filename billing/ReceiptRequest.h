#pragma once
#include <QString>

#include <array>

// What a cash receipt is issued for: the invoice dialog gives its parties to
// the payment page, the payment dialog adds the voucher, date and amount and
// hands the whole to the receipt dialog.
struct ReceiptRequest
{
    QString strCislo;   // voucher number; empty = a new voucher
    double dtDatum = 0; // payment date, OLE day number
    bool bDatumValid = true;
    double dSuma = 0;
    std::array<QString, 8> texts;
    int nSelection = 0;
};
