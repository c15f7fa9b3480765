/*
 * Gives a new case its number from a series row and moves the series counter on afterwards.
 * Reserve locks the row and copies its number parts, SkipTaken may raise the number, and
 * InsertCase writes it into a new Spisy row. Advance then moves the counter, and Release frees the
 * row. Reserve must come first, since the later steps use the parts it fills. The counter work
 * runs on the object's own session, while InsertCase uses the caller's.
 */
#include "cases/CaseNumbering.h"

#include "core/SqlHelpers.h"
#include "core/queries/SpisyTable.h"
#include "platform/db/Transaction.h"
#include "platform/sys/AppError.h"

namespace {

constexpr const char* kSeriesTable = "DokladSpisy";

} // namespace

CCaseNumbering::~CCaseNumbering() = default;

void CCaseNumbering::Open(const CDataSource& source)
{
    m_session.Open(source);
}

void CCaseNumbering::Open(const QString& dataFile)
{
    m_session.Open(dataFile);
}

bool CCaseNumbering::Reserve(long row)
{
    // On false the number parts keep their former values, so they must not be used.
    if (!m_series.Reserve(m_session, QString::fromLatin1(kSeriesTable), row))
        return false;
    m_strPrefix = m_series.m_strPrefix;
    m_nCislo = m_series.m_nCislo;
    m_strPostfix = m_series.m_strPostfix;
    m_nRok = m_series.m_nRok;
    return true;
}

// Works in two queries: whether the reserved number is taken, then where the first gap after it
// lies. With the counter at 5 and cases 5, 6 and 8, both 6 and 8 lack a successor, and the smaller
// one gives 7.
void CCaseNumbering::SkipTaken(bool common, int druh)
{
    const QString series = common ? QString() : QStringLiteral(" AND ID_Druh = ?");
    QList<QVariant> params{IdParam(m_nCislo), m_nRok};
    if (!common)
        params << druh;
    long taken = 0;
    QueryScalar(DbType::I4, &taken, m_session,
                QStringLiteral("SELECT COUNT(*) FROM Spisy WHERE Cislo = ? AND Rok = ?") + series, params);
    // A free number is kept as it is. The second query looks only behind existing cases: with 5
    // free and 7 taken it would give 8.
    if (taken == 0)
        return;
    // The first number after a taken one (from the counter on) that no case holds.
    const QString same = common ? QString() : QStringLiteral(" AND t.ID_Druh = s.ID_Druh");
    // The year comes first here and the number second, the reverse of the query above; the values
    // are bound by position.
    QList<QVariant> gap{m_nRok, IdParam(m_nCislo)};
    if (!common)
        gap << druh;
    long next = m_nCislo;
    QueryScalar(DbType::I4, &next, m_session,
                QStringLiteral("SELECT MIN(s.Cislo) + 1 FROM Spisy AS s WHERE s.Rok = ? AND s.Cislo >= ?") +
                    (common ? QString() : QStringLiteral(" AND s.ID_Druh = ?")) +
                    QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM Spisy AS t WHERE t.Rok = s.Rok AND "
                                   "t.Cislo = s.Cislo + 1") +
                    same + QStringLiteral(")"),
                gap);
    m_nCislo = next;
}

// The row is added through the caller's session, so it belongs to whatever transaction the caller
// has open there.
long CCaseNumbering::InsertCase(CSession& session, int druh) const
{
    using A = CSpisyAccessor;
    CSpisyTable table;
    table.m_strFilter = QStringLiteral("ID = 0");
    const auto check = [&table](long hr) {
        if (Failed(hr))
            throw CAppError(hr, table.LastError(), QStringLiteral("SQLite"));
    };
    check(table.Open(session));
    // Sets a column's value and its status together. An agenda of 0 and an empty prefix or postfix
    // are stored as NULL.
    const auto set = [&table](int status, auto& column, const auto& value, bool null) {
        column = value;
        table.SetStatus(status, null ? DBSTATUS_S_ISNULL : DBSTATUS_S_OK);
    };
    set(A::colID_Druh, table.m_ID_Druh, static_cast<long>(druh), druh == 0);
    set(A::colPrefix, table.m_Prefix, m_strPrefix, m_strPrefix.isEmpty());
    set(A::colCislo, table.m_Cislo, m_nCislo, false);
    set(A::colPostfix, table.m_Postfix, m_strPostfix, m_strPostfix.isEmpty());
    set(A::colRok, table.m_Rok, static_cast<short>(m_nRok), false);
    check(table.Insert(1));
    return table.m_ID;
}

bool CCaseNumbering::Advance(long cislo, int rok)
{
    // A false result returns before Commit, so only a moved counter is committed.
    CTransaction transaction(m_session, CTransaction::LockWait::Statement);
    if (!m_series.Advance(m_session, cislo, rok))
        return false;
    transaction.Commit();
    return true;
}
