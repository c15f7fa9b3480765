#pragma once
// The number series of new invoices: DokladFaktury for invoices and cost
// statements, DokladZalohy for advance invoices, one row (ID 1) each, held
// while a new invoice's dialog is open (CNumberSeries). The steps are kept
// apart so that they can run without the dialog.
#include "core/NewRows.h"
#include "core/NumberSeries.h"

#include <QString>

class CSession;

class CInvoiceNumbering
{
public:
    // The series table of an invoice kind.
    static QString SeriesTable(int druh);

    // Locks the kind's series row and reads it into the proposal. False when
    // the row does not exist (nothing held). Raises CAppError: kDbLocked while
    // another holder has the row, another code when it cannot be read.
    bool Reserve(CSession& session, int druh);
    // Moves the series past the leading number of the typed running number,
    // inside the caller's transaction (the rule of CNumberSeries::Advance);
    // nothing for a number without digits. True when it moved. Raises CAppError.
    bool Advance(CSession& session, const QString& cislo2, int rok);
    // Gives the series row free.
    void Release() { m_series.Release(); }
    bool IsHeld() const { return m_series.IsHeld(); }
    // The series row as Reserve read it: the proposal.
    const CNumberSeries& Proposal() const { return m_series; }

    // The empty Faktura row of a new invoice, marked in `mark` and committed
    // at once; its ID. Raises CAppError (kDbLocked when the data file stays busy).
    static long InsertInvoice(CSession& session, long spisId, int druh, CNewRow& mark);
    // An invoice that was never issued goes with its payments, its settled
    // advances and its lines, in one transaction. Raises CAppError.
    static void RemoveInvoice(CSession& session, long id);

private:
    CNumberSeries m_series;
};
