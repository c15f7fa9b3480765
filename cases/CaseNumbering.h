#pragma once
// The number of a new case file from its series row of DokladSpisy. The row
// is held by a CRowLock from before it is read until the new case's dialog
// has ended, so no other numbering (another workstation or a nested new case
// in this program) and no series editor can use it meanwhile; no database
// transaction is held over the dialog. The counter is read and advanced on a
// connection of its own.
#include "core/NumberSeries.h"
#include "platform/db/Session.h"

#include <QString>

class CDataSource;

class CCaseNumbering
{
public:
    // The series row of an agenda: 1 with common numbering, else agenda + 1.
    static long SeriesRow(bool common, int druh) { return common ? 1 : druh + 1; }

    CCaseNumbering() = default;
    ~CCaseNumbering();
    CCaseNumbering(const CCaseNumbering&) = delete;
    CCaseNumbering& operator=(const CCaseNumbering&) = delete;

    // The numbering's own connection; raises CAppError.
    void Open(const CDataSource& source);
    void Open(const QString& dataFile);

    // Locks the series row and reads it into the number parts. False when the
    // row does not exist (nothing held). Raises CAppError: kDbLocked while
    // another holder has the row, another code when it cannot be read.
    bool Reserve(long row);
    // Moves the reserved number past one that a case of the series holds
    // already (typed by hand, or left by a program that died): the first free
    // number from the counter on. Cases of every agenda count with common
    // numbering, else those of `druh`. Raises CAppError.
    void SkipTaken(bool common, int druh);
    // Inserts the empty Spisy row with the reserved number on `session`; its ID.
    // Raises CAppError.
    long InsertCase(CSession& session, int druh) const;
    // Reads the counter again and moves it past `cislo` when `cislo` is at
    // least the counter and `rok` is the series' year, in one short write;
    // true when it moved. Raises CAppError.
    bool Advance(long cislo, int rok);
    // The same inside the caller's transaction on `session` (a save's).
    bool Advance(CSession& session, long cislo, int rok) { return m_series.Advance(session, cislo, rok); }
    // Gives the series row free.
    void Release() { m_series.Release(); }
    bool IsHeld() const { return m_series.IsHeld(); }

    QString m_strPrefix, m_strPostfix;
    long m_nCislo = 0;
    int m_nRok = 0;

private:
    CSession m_session;
    CNumberSeries m_series;
};
