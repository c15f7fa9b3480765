#include "core/NewRows.h"

#include "core/SqlHelpers.h"
#include "core/SubsystemRegistry.h"
#include "core/TessaroDoc.h"
#include "platform/db/Command.h"
#include "platform/db/Session.h"
#include "platform/db/SqlLiteral.h"
#include "platform/db/Transaction.h"
#include "platform/sys/AppError.h"

#include <algorithm>
#include <memory>
#include <vector>

const QString& CNewRow::Table()
{
    static const QString name = QStringLiteral("Nove_zaznamy");
    return name;
}

namespace {

// The columns of a mark that name the records it is made under.
struct OwnerColumn
{
    const char* column;
    const char* table;
    long NewRowOwners::*member;
};
constexpr OwnerColumn kOwnerColumns[] = {
    {.column = "Pod_Partner", .table = "Partner", .member = &NewRowOwners::partner},
    {.column = "Pod_Kontakt", .table = "Kontakt", .member = &NewRowOwners::kontakt},
    {.column = "Pod_Projekt", .table = "Spisy", .member = &NewRowOwners::spis},
};

// The owner columns' values, none stored as NULL.
QList<QVariant> OwnerValues(const NewRowOwners& owners)
{
    QList<QVariant> values;
    for (const OwnerColumn& c : kOwnerColumns)
        values << (owners.*c.member != 0 ? IdParam(owners.*c.member) : QVariant());
    return values;
}

} // namespace

void CNewRow::Mark(CSession& session, const QString& table, long id, const NewRowOwners& owners)
{
    Release();
    ExecuteSql(session,
               QStringLiteral("INSERT INTO Nove_zaznamy (Tabulka, ID_Zaznam, Pod_Partner, Pod_Kontakt, "
                              "Pod_Projekt) VALUES (?, ?, ?, ?, ?)"),
               QList<QVariant>{table, IdParam(id)} + OwnerValues(owners));
    long mark = 0;
    QueryScalar(DbType::I4, &mark, session, QStringLiteral("SELECT last_insert_rowid()"));
    m_lock.Lock(session.Path(), Table(), mark);
    m_nMark = mark;
    // Which lock file holds it: a start goes by the one in place only.
    ExecuteSql(
        session, QStringLiteral("UPDATE Nove_zaznamy SET Subor_zamkov = ?, Inode_zamkov = ? WHERE ID = ?"),
        {QString::fromLatin1(m_lock.FileMark()), QString::fromLatin1(m_lock.FileNumber()), IdParam(mark)});
}

void CNewRow::MoveTo(CSession& session, const NewRowOwners& owners) const
{
    if (m_nMark != 0)
        ExecuteSql(
            session,
            QStringLiteral(
                "UPDATE Nove_zaznamy SET Pod_Partner = ?, Pod_Kontakt = ?, Pod_Projekt = ? WHERE ID = ?"),
            OwnerValues(owners) << IdParam(m_nMark));
}

void CNewRow::Drop(CSession& session) const
{
    if (m_nMark != 0)
        ExecuteSql(session, QStringLiteral("DELETE FROM Nove_zaznamy WHERE ID = ?"), {IdParam(m_nMark)});
}

void CNewRow::Release()
{
    m_lock.Unlock();
    m_nMark = 0;
}

namespace {

// The marks of `idColumn`'s table that name a row (not one of a record whose
// row is not written yet), selecting `what`.
QString MarksOf(const QString& idColumn, const QString& what)
{
    const QString table = idColumn.section(QLatin1Char('.'), 0, 0);
    return QStringLiteral("SELECT %1 FROM Nove_zaznamy WHERE Nove_zaznamy.Tabulka = %2 AND "
                          "Nove_zaznamy.ID_Zaznam > 0")
        .arg(what, SqlText(table));
}

// Whether a mark names the lock file `lock` is held on. A copy carries the
// birth mark, never the number: a mark with a birth mark but without the
// number (made before the number was stored) matches no file, as a copy would
// match it; so does an empty birth mark (a lock file an older program made),
// as any empty file would match it. A mark without a birth mark is an older
// program's, which named no lock file.
bool IsMarkedOn(const QVariant& mark, const QVariant& number, const CRowLock& lock)
{
    if (mark.isNull())
        return true;
    const QByteArray birth = mark.toString().toLatin1();
    const QByteArray inode = number.isNull() ? QByteArray() : number.toString().toLatin1();
    return !birth.isEmpty() && birth == lock.FileMark() && !inode.isEmpty() && inode == lock.FileNumber();
}

} // namespace

QString UnmarkedRowsCondition(const QString& idColumn)
{
    // The marks are read once per statement, not probed per row, and while a
    // table has none (nearly always) the first test, read once, keeps every
    // row without looking at the second. The key is never NULL and a mark
    // without a row is left out of the set (a NULL in it would make NOT IN
    // select nothing), so this selects what NOT EXISTS (... ID_Zaznam = key)
    // does.
    return QStringLiteral("(NOT EXISTS (%1) OR %2 NOT IN (%3))")
        .arg(MarksOf(idColumn, QStringLiteral("1")), idColumn,
             MarksOf(idColumn, QStringLiteral("Nove_zaznamy.ID_Zaznam")));
}

QString UnmarkedRowsCount(const QString& table, const QString& idColumn, const QString& condition)
{
    // All rows less the marked ones: both counts skip the probe per row, and
    // a bare table's count reads no row at all. It equals counting under
    // UnmarkedRowsCondition because the key is never NULL and the set of
    // marks holds no NULL: a row is either in it or not.
    const QString where = condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition;
    const QString marked = QStringLiteral("%1 IN (%2)")
                               .arg(idColumn, MarksOf(idColumn, QStringLiteral("Nove_zaznamy.ID_Zaznam")));
    return QStringLiteral("SELECT (SELECT COUNT(*) FROM %1%2) - (SELECT COUNT(*) FROM %1 WHERE %3)")
        .arg(table, where,
             condition.isEmpty() ? marked : QStringLiteral("(%1) AND %2").arg(condition, marked));
}

std::vector<NewRowMark> NewRowMarks(CSession& session)
{
    CCommand read(session);
    read.Prepare(QStringLiteral("SELECT ID, Tabulka, ID_Zaznam, Pod_Partner, Pod_Kontakt, Pod_Projekt FROM "
                                "Nove_zaznamy ORDER BY ID"),
                 CCommand::kNative | CCommand::kReadOnly);
    std::vector<NewRowMark> marks;
    while (read.Step()) {
        NewRowMark& mark = marks.emplace_back(NewRowMark{static_cast<long>(read.Value(0).toLongLong()),
                                                         read.Value(1).toString(),
                                                         static_cast<long>(read.Value(2).toLongLong()),
                                                         {}});
        for (int i = 0; i < static_cast<int>(std::size(kOwnerColumns)); ++i)
            if (const long owner = static_cast<long>(read.Value(3 + i).toLongLong()); owner != 0)
                mark.owners.emplace_back(QString::fromLatin1(kOwnerColumns[i].table), owner);
    }
    read.Reset();
    return marks;
}

int RemoveAbandonedNewRows(CTessaroDoc& doc, const QString& table, const QString& rowCondition,
                           const QList<QVariant>& params)
{
    struct Mark
    {
        long id;
        QString table;
        long row;
        QVariant lockFile;   // its birth mark; NULL: marked by a program that did not name it
        QVariant lockNumber; // NULL: marked by a program that named it by its birth mark only (kept)
    };
    std::vector<Mark> marks;
    try {
        QString sql =
            QStringLiteral("SELECT ID, Tabulka, ID_Zaznam, Subor_zamkov, Inode_zamkov FROM Nove_zaznamy");
        if (!table.isEmpty()) {
            sql += QStringLiteral(" WHERE Tabulka = %1").arg(SqlText(table));
            if (!rowCondition.isEmpty())
                sql +=
                    QStringLiteral(" AND ID_Zaznam IN (SELECT ID FROM %1 WHERE %2)").arg(table, rowCondition);
        }
        CCommand read(doc.m_session);
        read.Prepare(sql + QStringLiteral(" ORDER BY ID"), CCommand::kReadOnly);
        for (int i = 0; i < params.size(); ++i)
            read.Bind(i + 1, params[i]);
        while (read.Step())
            marks.push_back({static_cast<long>(read.Value(0).toLongLong()), read.Value(1).toString(),
                             static_cast<long>(read.Value(2).toLongLong()), read.Value(3), read.Value(4)});
        read.Reset();
    } catch (const CAppError&) {
        return 0; // a start goes on; the next one tries again
    }
    // Marks are removed a batch per transaction, each in a savepoint of its
    // own: a start with hundreds of them neither waits for a commit per mark
    // nor keeps the data file from other workstations' saves for long.
    constexpr size_t kMarksPerTransaction = 50;
    const CSubsystemRegistry& registry = CSubsystemRegistry::Instance();
    int removed = 0;
    for (size_t first = 0; first < marks.size(); first += kMarksPerTransaction) {
        // Held until the commit: their dialogs are gone.
        std::vector<std::unique_ptr<CRowLock>> locks;
        int batch = 0;
        try {
            CTransaction transaction(doc.m_session);
            for (size_t i = first; i < std::min(marks.size(), first + kMarksPerTransaction); ++i) {
                const Mark& m = marks[i];
                // A mark of no row holds only its owners: it goes alone.
                const CSubsystemRegistry::NewRowRemoverFn* remove =
                    m.row != 0 ? registry.NewRowRemover(m.table) : nullptr;
                if (!remove && m.row != 0)
                    continue;
                auto lock = std::make_unique<CRowLock>();
                try {
                    // Held: its dialog is open on another workstation (or in this program).
                    lock->Lock(doc.m_session.Path(), CNewRow::Table(), m.id);
                } catch (const CAppError&) {
                    continue;
                }
                // Marked on a lock file that is gone (removed by another
                // account, and made again since, or a copy put in its place):
                // its dialog may hold it there still, where no lock taken
                // here can meet it.
                if (!IsMarkedOn(m.lockFile, m.lockNumber, *lock))
                    continue;
                locks.push_back(std::move(lock));
                try {
                    CTransaction one(doc.m_session);
                    // The list above may be stale: a dialog that saved since
                    // dropped its mark in its save's transaction and then gave
                    // its lock free. Its row is an ordinary record now.
                    long still = 0;
                    QueryScalar(
                        DbType::I4, &still, doc.m_session,
                        QStringLiteral("SELECT COUNT(*) FROM Nove_zaznamy WHERE ID = ? AND Tabulka = ? "
                                       "AND ID_Zaznam = ?"),
                        {IdParam(m.id), m.table, IdParam(m.row)});
                    if (still == 0 || (remove && !(*remove)(doc, m.row)))
                        continue;
                    ExecuteSql(doc.m_session, QStringLiteral("DELETE FROM Nove_zaznamy WHERE ID = ?"),
                               {IdParam(m.id)});
                    one.Commit();
                    ++batch;
                } catch (const CAppError&) {
                    // This mark stays for a later start.
                }
            }
            transaction.Commit();
            removed += batch;
        } catch (const CAppError&) {
            // The batch's marks stay for a later start.
        }
    }
    return removed;
}
