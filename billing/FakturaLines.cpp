/*
 * Turns a case file's billable acts and expenses into the stored lines of one invoice.
 * RebuildInvoiceLines deletes the old lines, then passes one shared line writer to the act pass
 * and the expense pass, which read their source rows and insert a line for each. The two condition
 * builders supply the SQL that limits those reads to the billing period, and the two rate helpers
 * convert an expense to the home currency. No transaction is opened here, so undoing a rebuild
 * that throws halfway is up to the caller.
 */
#include "billing/FakturaLines.h"

#include "billing/VydavkyQuery.h"
#include "core/Queries.h"
#include "core/SqlHelpers.h"
#include "core/Utilities.h"
#include "planning/DiarQuery.h"
#include "platform/db/OleDate.h"
#include "platform/db/Session.h"
#include "platform/db/SqlLiteral.h"
#include "platform/sys/AppError.h"
#include "platform/sys/OleDate.h"

#include <QDateTime>
#include <QTime>

namespace {

using B = CFakturaBodyAccessor;

template <class Q> void Check(Q& query, long hr)
{
    if (Failed(hr))
        throw CAppError(hr, query.LastError(), QStringLiteral("SQLite"));
}

// The line being built: every column NULL until set.
class CLineWriter
{
public:
    // The query serves only for inserting, so its filter asks for ID 0 instead of loading existing
    // lines.
    CLineWriter(CSession& session, long nFakturaId) : m_nFakturaId(nFakturaId)
    {
        m_query.m_strWhere = QStringLiteral("ID = 0");
        m_query.Open(session);
    }

    // Must come before the setters of each line: it resets every column status, so a value left in
    // the record by the previous line is not written again.
    void Start(FakturaBodyDruh druh)
    {
        m_query.SetAllStatus(DBSTATUS_S_ISNULL);
        Set(&B::m_ID_Faktura, B::colID_Faktura, m_nFakturaId);
        Set(&B::m_Druh, B::colDruh, static_cast<short>(druh));
    }
    // Value and status go together; a member assigned without its status would still be stored as
    // NULL.
    template <class T, class V> void Set(T CFakturaBodyRow::*member, int col, const V& value)
    {
        m_query.*member = static_cast<T>(value);
        m_query.SetStatus(col, DBSTATUS_S_OK);
    }
    // A text column: NULL when empty.
    void SetText(QString CFakturaBodyRow::*member, int col, const QString& text)
    {
        if (!text.isEmpty())
            Set(member, col, text);
    }
    void Insert() { Check(m_query, m_query.Insert(1)); }

private:
    CFakturaBodyQuery m_query;
    long m_nFakturaId;
};

// The value of a column read through a pattern-B record, `fallback` when NULL.
template <class Q, class T> T Known(const Q& query, int col, T value, T fallback)
{
    // The status decides, not the value, so a stored 0 is kept and only NULL gives the fallback.
    return query.GetStatus(col) != DBSTATUS_S_ISNULL ? value : fallback;
}

void AddActLines(CSession& session, const InvoiceLineSpec& spec, bool period, CLineWriter& line)
{
    using D = CDiarAccessor;
    CDiarQuery acts;
    // The condition must come first, because the period text appended to it starts with AND.
    acts.m_strWhere = QStringLiteral("ID_Projekt = ? AND Fakturovat = True");
    if (period)
        acts.m_strWhere += ActPeriodCondition(spec.datum1, spec.datum2);
    acts.SetParameters({IdParam(spec.nSpisId)});
    acts.Open(session);
    while (acts.MoveNext() == S_OK) {
        acts.GetDataAccessor(1);
        line.Start(FakturaBodyUkon);
        line.Set(&B::m_DPH, B::colDPH, Known(acts, D::colDPH, acts.m_DPH, 0.0));
        if (spec.nMena != 0)
            line.Set(&B::m_ID_Mena, B::colID_Mena, spec.nMena);
        if (acts.GetStatus(D::colKoniec) != DBSTATUS_S_ISNULL)
            line.Set(&B::m_Koniec, B::colKoniec, acts.m_Koniec);
        // Act lines carry the invoice's currency and rate, whereas expense lines carry their own.
        line.Set(&B::m_Kurz, B::colKurz, spec.dKurz);
        line.SetText(&B::m_Nazov, B::colNazov, Known(acts, D::colNazov, acts.m_Nazov, QString()));
        line.SetText(&B::m_Podla, B::colPodla, Known(acts, D::colPodla, acts.m_Podla, QString()));
        // With overheads switched off the line holds an explicit 0, not NULL.
        line.Set(&B::m_Rezia, B::colRezia, spec.bRezia ? Known(acts, D::colRezia, acts.m_Rezia, 0.0) : 0.0);
        line.Set(&B::m_Suma, B::colSuma, Known(acts, D::colOdmena, acts.m_Odmena, 0.0));
        if (acts.GetStatus(D::colZaciatok) != DBSTATUS_S_ISNULL)
            line.Set(&B::m_Zaciatok, B::colZaciatok, acts.m_Zaciatok);
        line.SetText(&B::m_Nazov2, B::colNazov2, Known(acts, D::colPopis, acts.m_Popis, QString()));
        line.Insert();
    }
}

void AddExpenseLines(CSession& session, const InvoiceLineSpec& spec, bool period, CLineWriter& line)
{
    using V = CVydavkyAccessor;
    CVydavkyQuery expenses;
    expenses.m_strWhere = QStringLiteral("ID_Projekt = ? AND Fakturovat = True");
    if (period)
        expenses.m_strWhere += ExpensePeriodCondition(spec.datum1, spec.datum2);
    expenses.SetParameters({IdParam(spec.nSpisId)});
    expenses.Open(session);
    while (expenses.MoveNext() == S_OK) {
        Check(expenses, expenses.GetData(1));
        line.Start(FakturaBodyVydavok);
        line.Set(&B::m_DPH, B::colDPH, Known(expenses, V::colDPH, expenses.m_DPH, 0.0));
        const long mena = Known(expenses, V::colID_Mena, expenses.m_ID_Mena, 0L);
        if (mena != 0)
            line.Set(&B::m_ID_Mena, B::colID_Mena, mena);
        // An expense has a single payment day, which fills both ends of the line's time span;
        // unpaid ones leave both NULL.
        if (expenses.GetStatus(V::colUhradene) != DBSTATUS_S_ISNULL) {
            const double paid = OleDateFromDbDate(expenses.m_Uhradene);
            line.Set(&B::m_Koniec, B::colKoniec, paid);
            line.Set(&B::m_Zaciatok, B::colZaciatok, paid);
        }
        const double suma = Known(expenses, V::colSuma, expenses.m_Suma, 0.0);
        const double kurz = ExpenseUnitRate(session, Known(expenses, V::colKurz, expenses.m_Kurz, 0.0), mena,
                                            expenses.GetStatus(V::colUhradene) != DBSTATUS_S_ISNULL
                                                ? OleDateFromDbDate(expenses.m_Uhradene)
                                                : 0);
        const double home = ExpenseHomeAmount(suma, kurz);
        line.Set(&B::m_Kurz, B::colKurz, kurz);
        line.SetText(&B::m_Nazov, B::colNazov, Known(expenses, V::colNazov, expenses.m_Nazov, QString()));
        // The amount in the home currency.
        line.Set(&B::m_Suma, B::colSuma, home);
        line.Insert();
    }
}

} // namespace

QString ActPeriodCondition(const QDate& od, const QDate& doDna)
{
    // An act belongs to the period in which it ends: one running from 31 March 23:00 to 1 April
    // 01:00 is billed in April. The upper bound reaches 23:59:59 so that acts ending during the
    // last day count. Acts without an end fail the comparison and drop out.
    return QStringLiteral(" AND %1 <= Koniec AND Koniec <= %2")
        .arg(SqlDateTime(QDateTime(od, QTime(0, 0, 0))), SqlDateTime(QDateTime(doDna, QTime(23, 59, 59))));
}

QString ExpensePeriodCondition(const QDate& od, const QDate& doDna)
{
    // Both days are included; an expense with no payment date matches no period.
    return QStringLiteral(" AND %1 <= Uhradene AND Uhradene <= %2").arg(SqlDate(od), SqlDate(doDna));
}

void RebuildInvoiceLines(CSession& session, const InvoiceLineSpec& spec)
{
    // An advance invoice bills no lines: whatever its ID has stays.
    if (spec.nDruh == 2)
        return;
    ExecuteSql(session, QStringLiteral("DELETE FROM Faktura_body WHERE ID_Faktura = ?"),
               {IdParam(spec.nFakturaId)});
    // Tested after the delete, so clearing both ticks leaves the invoice without lines.
    if (!spec.bUkony && !spec.bVydavky)
        return;
    // Only one day of the period set bills the whole case file.
    const bool period = spec.datum1.isValid() && spec.datum2.isValid();
    CLineWriter line(session, spec.nFakturaId);
    if (spec.bUkony)
        AddActLines(session, spec, period, line);
    if (spec.bVydavky)
        AddExpenseLines(session, spec, period, line);
}

double ExpenseUnitRate(CSession& session, double kurz, long mena, double uhradene)
{
    // A rate stored with the expense wins over the sheet.
    if (kurz != 0)
        return kurz;
    int units = 0;
    const double rate =
        SheetRate(session, uhradene != 0 ? DateFromOle(uhradene) : QDate(), static_cast<int>(mena), &units);
    // The sheet quotes a rate for a number of units: 4.5 for 100 units gives 0.045 for one. If
    // units stays 0, the result is 0 and the home amount becomes 0 too.
    return units != 0 ? rate / units : 0;
}

double ExpenseHomeAmount(double suma, double kurz)
{
    // Rounded per expense to two decimals, e.g. 250 at 0.045 gives 11.25.
    return RoundTo(suma * kurz, 2);
}
