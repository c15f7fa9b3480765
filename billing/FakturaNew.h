#pragma once
// The row of a new invoice while its dialog is open: the kind's series held,
// the empty row inserted and marked as a new dialog's row until the invoice
// is issued.
#include "billing/InvoiceNumbering.h"
#include "core/NewRows.h"

#include <QString>

class CSession;

class CNewInvoice
{
public:
    // The series held and the row inserted; while they are locked the user
    // is asked whether to try again. False after the user gave up or a
    // reported failure (the series not held). A row inserted by an earlier
    // attempt stays the invoice's.
    bool Reserve(CSession& session, int druh, long spisId);
    long Id() const { return m_nId; }
    const CNumberSeries& Proposal() const { return m_numbering.Proposal(); }
    // Inside the save's transaction: the series moves past the issued
    // number and the row becomes an ordinary record. Raises CAppError.
    void Issue(CSession& session, const QString& cislo2, int rok);
    // A row never issued goes with what was attached to it (a failure reported).
    void Remove(CSession& session);
    // The series and the row's mark given free.
    void Release();

private:
    CInvoiceNumbering m_numbering;
    long m_nId = 0;
    CNewRow m_mark;
};
