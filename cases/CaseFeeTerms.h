#pragma once
#include <QString>

class CSession;
class CTessaroDoc;

// Fee terms of a case file: those the case dialog shows, published in the
// document (CTessaroDoc::Part) while that dialog is open, or those the data
// file holds. The diary dialog and the invoice dialog read them for that
// case file only.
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
    long nSpisId = 0; // the case the terms are of
};

// The terms of case `spisId` as the data file holds them; a case stored
// without a minute step is counted in `officeMinutes`. No case (0, or none
// of that ID) has no terms. Raises CAppError.
CaseFeeTerms ReadCaseFeeTerms(CSession& session, long spisId, int officeMinutes);
// The terms that price an act of case `spisId`: those the open dialog of
// that case publishes, else the stored ones. A read that fails is reported
// and gives no terms.
CaseFeeTerms CaseFeeTermsFor(CTessaroDoc& doc, long spisId);
