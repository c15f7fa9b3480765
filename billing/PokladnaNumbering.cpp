/*
 * Reserves, issues and formats the next cash voucher number from one series row. Open comes first,
 * then Reserve, which locks the row and copies it into the members, then Issue, which moves the
 * counter on from the copied value. Number formats those same members, so it means something only
 * after a successful Reserve.
 */
#include "billing/PokladnaNumbering.h"

#include "core/CellFormat.h"
#include "platform/db/Command.h"
#include "platform/db/Transaction.h"
#include "platform/sys/AppError.h"
#include "platform/sys/Format.h"

namespace {

constexpr const char* kSeriesTable = "DokladPokladna";
constexpr long kSeriesRow = 1;

} // namespace

void CPokladnaNumbering::Open(const CDataSource& source)
{
    m_session.Open(source);
}

void CPokladnaNumbering::Open(const QString& dataFile)
{
    m_session.Open(dataFile);
}

bool CPokladnaNumbering::Reserve()
{
    m_lock.Lock(m_session.Path(), QString::fromLatin1(kSeriesTable), kSeriesRow);
    // Read only once the row is held: the counter cannot move after this.
    CCommand read(m_session);
    read.Prepare(QStringLiteral("SELECT Prefix, Cislo, Postfix, Rok FROM DokladPokladna WHERE ID = ?"),
                 CCommand::kReadOnly);
    read.Bind(1, QVariant::fromValue<qlonglong>(kSeriesRow));
    if (!read.Step()) {
        m_lock.Unlock();
        return false;
    }
    m_strPrefix = read.Value(0).toString();
    m_nCislo = static_cast<long>(read.Value(1).toLongLong());
    m_strPostfix = read.Value(2).toString();
    m_nRok = read.Value(3).toInt();
    return true;
}

void CPokladnaNumbering::Issue()
{
    CTransaction transaction(m_session, CTransaction::LockWait::Statement);
    // The series row lost to another program (its lock file replaced) is
    // refused; so is a number another program issued meanwhile all the same.
    m_lock.Confirm();
    CCommand write(m_session);
    // Writes only while the counter still has the value that was read: with 41 reserved, 42 is
    // written where Cislo is 41, and no row matches once another program has moved it.
    write.Prepare(QStringLiteral("UPDATE DokladPokladna SET Cislo = ? WHERE ID = ? AND Cislo = ?"));
    write.Bind(1, QVariant::fromValue<qlonglong>(m_nCislo + 1));
    write.Bind(2, QVariant::fromValue<qlonglong>(kSeriesRow));
    write.Bind(3, QVariant::fromValue<qlonglong>(m_nCislo));
    if (write.Execute() != 1) {
        // Let go before raising, so that the caller finds IsHeld() false and reserves afresh.
        m_lock.Unlock();
        throw CAppError(CAppError::kDbLocked,
                        QStringLiteral("Číslo dokladu %1 medzitým vystavil iný používateľ. Nič sa "
                                       "nezapísalo.")
                            .arg(Number()),
                        QStringLiteral("PokladnaNumbering"));
    }
    // The members keep the issued number, so Number() still names this voucher, and the row stays
    // locked until Release.
    transaction.Commit();
}

QString CPokladnaNumbering::Number() const
{
    return CellFormat::CaseNumber(m_strPrefix, m_nCislo, m_strPostfix, m_nRok);
}
