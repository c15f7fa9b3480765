#pragma once
// The number of a cash receipt from row 1 of DokladPokladna. The row is held
// by a CRowLock from before it is read until the receipt dialog ends, so no
// other workstation and no series editor can use it meanwhile; no database
// transaction waits on the dialog. The counter moves in one short write of
// its own connection, so an issued number stays spent whatever the invoice
// it was issued for does afterwards.
#include "platform/db/RowLock.h"
#include "platform/db/Session.h"

#include <QString>

class CDataSource;

class CPokladnaNumbering
{
public:
    CPokladnaNumbering() = default;
    CPokladnaNumbering(const CPokladnaNumbering&) = delete;
    CPokladnaNumbering& operator=(const CPokladnaNumbering&) = delete;

    // The numbering's own connection; raises CAppError.
    void Open(const CDataSource& source);
    void Open(const QString& dataFile);

    // Locks the series row and reads it. False when the row does not exist
    // (nothing held). Raises CAppError: kDbLocked while another holder has
    // the row, another code when it cannot be read.
    bool Reserve();
    // Moves the counter past the reserved number, in one short write.
    // Raises CAppError; with the series lost (its lock file replaced) or the
    // number issued meanwhile, nothing is held afterwards and what the caller
    // does next is its own to say.
    void Issue();
    // Gives the series row free.
    void Release() { m_lock.Unlock(); }
    bool IsHeld() const { return m_lock.IsLocked(); }

    // "%s%ld%s/%d" of the reserved row.
    QString Number() const;

    QString m_strPrefix, m_strPostfix;
    long m_nCislo = 0;
    int m_nRok = 0;

private:
    CSession m_session;
    CRowLock m_lock;
};
