#include "cases/CaseNumbering.h"

#include "core/queries/SpisyTable.h"
#include "platform/db/Command.h"
#include "platform/db/Transaction.h"
#include "platform/sys/AppError.h"

namespace {

constexpr const char* kSeriesTable = "DokladSpisy";

QVariant Id(long id)
{
    return QVariant::fromValue<qlonglong>(id);
}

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
    m_lock.Lock(m_session.Path(), QString::fromLatin1(kSeriesTable), row);
    // Read only once the row is held: the counter cannot move after this.
    CCommand read(m_session);
    read.Prepare(QStringLiteral("SELECT Prefix, Cislo, Postfix, Rok FROM DokladSpisy WHERE ID = ?"),
                 CCommand::kReadOnly);
    read.Bind(1, Id(row));
    if (!read.Step()) {
        m_lock.Unlock();
        return false;
    }
    m_nRow = row;
    m_strPrefix = read.Value(0).toString();
    m_nCislo = static_cast<long>(read.Value(1).toLongLong());
    m_strPostfix = read.Value(2).toString();
    m_nRok = read.Value(3).toInt();
    return true;
}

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
    CTransaction transaction(m_session, CTransaction::LockWait::Statement);
    CCommand read(m_session);
    read.Prepare(QStringLiteral("SELECT Cislo, Rok FROM DokladSpisy WHERE ID = ?"), CCommand::kReadOnly);
    read.Bind(1, Id(m_nRow));
    if (!read.Step())
        return false;
    const long counter = static_cast<long>(read.Value(0).toLongLong());
    const int year = read.Value(1).toInt();
    read.Reset();
    if (cislo < counter || year != rok)
        return false;
    CCommand write(m_session);
    write.Prepare(QStringLiteral("UPDATE DokladSpisy SET Cislo = ? WHERE ID = ?"));
    write.Bind(1, Id(cislo + 1));
    write.Bind(2, Id(m_nRow));
    write.Execute();
    transaction.Commit();
    return true;
}
