#pragma once
// The row a new-record dialog inserts when it opens (so its pages can attach
// rows to the ID) is a row of that dialog until a committed save makes it an
// ordinary record. While it is one, a row of Nove_zaznamy names it, written
// in the same transaction as the insert, and a row lock on that mark is held
// for as long as the dialog runs. A program that dies with the dialog open
// leaves the mark behind with its lock released by the system: a later start
// of any workstation removes such rows with their cascade; a mark still
// locked belongs to a dialog open elsewhere and stays, and so does one locked
// on a lock file that is gone, a copy of it in its place too (the mark names
// the lock file by its birth mark and its number on the file system): its
// dialog may hold it there still; a mark without the number is kept too, as
// a copy would match its birth mark. The lists leave marked rows out, and
// deletes that other records would refuse do not count them.
//
// A mark also names the client, contact person and case its record is made
// under when the row does not name them yet (a document's until its save), and
// a dialog whose row its save inserts (an expense) holds its owners by a mark
// of no row (0) while it runs: a delete of an owner so held is refused.
#include "platform/db/RowLock.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

class CSession;
class CTessaroDoc;

// The records a new record is made under; 0: none.
struct NewRowOwners
{
    long partner = 0;
    long kontakt = 0;
    long spis = 0;

    bool IsEmpty() const { return partner == 0 && kontakt == 0 && spis == 0; }
};

class CNewRow
{
public:
    static const QString& Table(); // "Nove_zaznamy"

    CNewRow() = default;
    CNewRow(const CNewRow&) = delete;
    CNewRow& operator=(const CNewRow&) = delete;

    // Inside the transaction of the insert, right after it: marks row `id`
    // of `table`, made under `owners`, and locks the mark (before the commit,
    // so no start elsewhere finds it free). Raises CAppError; the caller's
    // rollback takes the mark back and Release frees the lock. Row 0: a
    // record whose row is not written yet, held under its owners.
    void Mark(CSession& session, const QString& table, long id, const NewRowOwners& owners = {});
    // The record is made under other owners now (filed elsewhere before its
    // save). Nothing when nothing is marked. Raises CAppError.
    void MoveTo(CSession& session, const NewRowOwners& owners) const;
    // The mark goes (inside the save's transaction: the row becomes an
    // ordinary record with the commit; after a Cancel's delete: nothing is
    // left to remove). Nothing when nothing is marked. Raises CAppError.
    void Drop(CSession& session) const;
    // Gives the lock free (the mark, where it is still written, stays).
    void Release();
    bool IsMarked() const { return m_nMark != 0; }

private:
    CRowLock m_lock;
    long m_nMark = 0;
};

// The condition that leaves marked rows out of a list whose ID column is
// `idColumn` ("Spisy.ID"): the table is the part before the dot. The column
// is that table's INTEGER PRIMARY KEY, of a table no outer join can leave
// without a row (the list's main one): never NULL.
QString UnmarkedRowsCondition(const QString& idColumn);

// The statement counting the rows of `table` that meet `condition` (empty:
// all) and UnmarkedRowsCondition(idColumn).
QString UnmarkedRowsCount(const QString& table, const QString& idColumn, const QString& condition);

// A mark as a delete weighs it: the row it names (0: none yet) and the
// records it is made under, each as (table, ID).
struct NewRowMark
{
    long id;
    QString table;
    long row;
    std::vector<std::pair<QString, long>> owners;
};
// Every mark. Raises CAppError.
std::vector<NewRowMark> NewRowMarks(CSession& session);

// At start: every mark whose lock nobody holds on the lock file it was made
// on (the one in place) goes, with its row and what
// hangs on it, through the remover its table registered (a failed removal
// keeps the mark for a later start); a mark of no row goes alone. With
// `table`, only that table's marks, and with `rowCondition` (on that table's
// columns, `params` bound to its placeholders) only those whose row meets
// it. The number of marks removed.
int RemoveAbandonedNewRows(CTessaroDoc& doc, const QString& table = QString(),
                           const QString& rowCondition = QString(), const QList<QVariant>& params = {});
