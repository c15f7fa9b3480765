/*
 * Takes one row of a number series under a row lock, reads its prefix, counter, postfix and year,
 * and later moves the counter on inside the caller's transaction. Reserve has to succeed first: it
 * remembers the table and row that Advance works with. The lock stays held between the two calls,
 * and Advance still selects counter and year again before it decides.
 */
#include "core/NumberSeries.h"

#include "core/Queries.h"
#include "core/SqlHelpers.h"
#include "platform/db/Command.h"
#include "platform/db/Session.h"
#include "platform/sys/AppError.h"

namespace {

QVariant Id(long id)
{
    return QVariant::fromValue<qlonglong>(id);
}

} // namespace

bool CNumberSeries::Reserve(CSession& session, const QString& table, long row)
{
    m_lock.Lock(session.Path(), table, row);
    // Read only once the row is held: the counter cannot move after this.
    try {
        CDokladQuery query;
        query.m_strSQL = QStringLiteral("SELECT ID, Prefix, Cislo, Postfix, Rok FROM ") + table;
        query.m_strWhere = QStringLiteral("ID = ?");
        query.SetParameters({Id(row)});
        query.Open(session);
        if (query.MoveFirst() != S_OK) {
            m_lock.Unlock();
            return false;
        }
        const long hr = query.GetData(1);
        if (Failed(hr))
            throw CAppError(hr, query.LastError(), QStringLiteral("SQLite"));
        const auto known = [&query](int col) { return query.GetStatus(col) != DBSTATUS_S_ISNULL; };
        m_strPrefix = known(1) ? query.m_Prefix : QString();
        m_nCislo = known(2) ? query.m_Cislo : 0;
        m_strPostfix = known(3) ? query.m_Postfix : QString();
        m_nRok = known(4) ? query.m_Rok : 0;
    } catch (...) {
        m_lock.Unlock();
        throw;
    }
    // Set only after a full read, so when a first Reserve fails, Advance finds no table and
    // returns false.
    m_strTable = table;
    m_nRow = row;
    return true;
}

bool CNumberSeries::Advance(CSession& session, long cislo, int rok)
{
    if (m_strTable.isEmpty())
        return false;
    // A row lost to another program (its lock file replaced) may be
    // numbering the same: nothing is taken.
    m_lock.Confirm();
    CCommand read(session);
    read.Prepare(QStringLiteral("SELECT Cislo, Rok FROM %1 WHERE ID = ?").arg(m_strTable),
                 CCommand::kReadOnly);
    read.Bind(1, Id(m_nRow));
    if (!read.Step())
        return false;
    const long counter = static_cast<long>(read.Value(0).toLongLong());
    const int year = read.Value(1).toInt();
    read.Reset();
    // With the counter at 12 in the same year, number 12 stores 13 and number 15 stores 16, while
    // 11 leaves the row as it is.
    if (cislo < counter || year != rok)
        return false;
    ExecuteSql(session, QStringLiteral("UPDATE %1 SET Cislo = ? WHERE ID = ?").arg(m_strTable),
               {Id(cislo + 1), Id(m_nRow)});
    return true;
}
