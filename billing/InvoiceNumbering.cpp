/*
 * Holds a number series for a new invoice and writes or removes the invoice's rows. Reserve picks
 * the series table by invoice kind and keeps its row in m_series, which Advance later moves inside
 * the caller's transaction. InsertInvoice and RemoveInvoice are static, use no reservation and
 * commit transactions of their own.
 */
#include "billing/InvoiceNumbering.h"

#include "billing/FakturaDlg.h"
#include "billing/FakturaRecord.h"
#include "core/SqlHelpers.h"
#include "platform/db/Session.h"
#include "platform/db/Transaction.h"
#include "platform/sys/AppError.h"

namespace {

constexpr long kSeriesRow = 1;

} // namespace

QString CInvoiceNumbering::SeriesTable(int druh)
{
    // Invoices and cost statements share their series.
    return druh == DruhZalohova ? QStringLiteral("DokladZalohy") : QStringLiteral("DokladFaktury");
}

bool CInvoiceNumbering::Reserve(CSession& session, int druh)
{
    return m_series.Reserve(session, SeriesTable(druh), kSeriesRow);
}

bool CInvoiceNumbering::Advance(CSession& session, const QString& cislo2, int rok)
{
    // A counter of 0 ends here with false, before the series is touched.
    const long typed = LeadingInvoiceCounter(cislo2);
    return typed != 0 && m_series.Advance(session, typed, rok);
}

long CInvoiceNumbering::InsertInvoice(CSession& session, long spisId, int druh, CNewRow& mark)
{
    // Another workstation's write is not waited for: the user decides.
    CTransaction transaction(session, CTransaction::LockWait::Brief);
    // A spisId of 0 is stored as NULL, not as a reference to a row 0.
    ExecuteSql(session, QStringLiteral("INSERT INTO Faktura (ID_Spis, ID_Druh) VALUES (?, ?)"),
               {spisId != 0 ? IdParam(spisId) : QVariant(), druh});
    long id = 0;
    // The answer is this connection's latest insert, so it is read before Mark or other work can
    // insert.
    QueryScalar(DbType::I4, &id, session, QStringLiteral("SELECT last_insert_rowid()"));
    mark.Mark(session, QStringLiteral("Faktura"), id);
    transaction.Commit();
    return id;
}

void CInvoiceNumbering::RemoveInvoice(CSession& session, long id)
{
    CTransaction transaction(session);
    // Payments (type 1) and settled advances (type 2) alike.
    ExecuteSql(session, QStringLiteral("DELETE FROM Faktura_uhrada WHERE ID_Faktura = ?"), {IdParam(id)});
    ExecuteSql(session, QStringLiteral("DELETE FROM Faktura_body WHERE ID_Faktura = ?"), {IdParam(id)});
    // The parent row goes last, after the rows that refer to it.
    ExecuteSql(session, QStringLiteral("DELETE FROM Faktura WHERE ID = ?"), {IdParam(id)});
    transaction.Commit();
}
