#pragma once
// A row of a number series (DokladSpisy, DokladFaktury, DokladZalohy ...)
// taken for a new record: held with a CRowLock from before it is read until
// the new record is done, so no other numbering (another workstation, a second
// new record of this program) and no series editor can use it meanwhile, and
// the counter read cannot move under its holder. No database transaction is
// held in between.
#include "platform/db/RowLock.h"

#include <QString>

class CSession;

class CNumberSeries
{
public:
    // Locks row `row` of `table` and reads it. False when the row does not
    // exist (nothing held). Raises CAppError: kDbLocked while another holder
    // has the row, another code when it cannot be read.
    bool Reserve(CSession& session, const QString& table, long row);
    // Reads the counter again and moves it past `cislo` when `cislo` is at
    // least the counter and `rok` is the series' year (a lower number fills a
    // gap, another year leaves the series alone), inside the caller's
    // transaction. True when it moved. Raises CAppError.
    bool Advance(CSession& session, long cislo, int rok);
    // Gives the row free.
    void Release() { m_lock.Unlock(); }
    bool IsHeld() const { return m_lock.IsLocked(); }

    // The row as Reserve read it (NULL as empty and 0).
    QString m_strPrefix, m_strPostfix;
    long m_nCislo = 0;
    int m_nRok = 0;

private:
    CRowLock m_lock;
    QString m_strTable;
    long m_nRow = 0;
};
