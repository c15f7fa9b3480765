#pragma once
#include <QString>

// Fee terms of the case file being edited: the case dialog publishes them in
// the document (CTessaroDoc::Part), the diary dialog and the invoice dialog
// read them for that case file only.
struct CaseFeeTerms
{
    int nKind = 0; // 1 hourly, 2 lump sum, 3 share
    double dAmount = 0;
    QString strText;
    double dTariff = 0;
    QString strTariffText;
    double dOverhead = 0;
    int nMena = 0; // Mena.ID; 0 = home currency
    int nMinutes = 0;
    long nSpisId = 0; // the case whose dialog published the terms
};
