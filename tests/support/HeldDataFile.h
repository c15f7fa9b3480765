#pragma once
// Another workstation's long write (an import, a repair, a big delete): a
// second connection holds the data file until Release(). While it lives every
// statement of the program waits `waitMs` instead of the usual seconds, so a
// test meets the end of the wait at once.
#include "platform/db/Session.h"

#include <QString>
#include <gtest/gtest.h>
#include <sqlite3.h>

class CHeldDataFile
{
public:
    enum class Hold
    {
        Writes, // others still read (a writer that has not reached its commit)
        All,    // others neither read nor write (a writer at its commit)
        Reads,  // a reader: others write, but no commit goes through while it reads
    };

    explicit CHeldDataFile(const QString& dataFile, Hold hold = Hold::All, int waitMs = 150)
    {
        CSession::SetStatementWaitMs(waitMs);
        m_other.Open(dataFile);
        Take(hold);
    }
    ~CHeldDataFile()
    {
        Release();
        CSession::SetStatementWaitMs(0);
    }
    CHeldDataFile(const CHeldDataFile&) = delete;
    CHeldDataFile& operator=(const CHeldDataFile&) = delete;

    void Take(Hold hold = Hold::All)
    {
        if (m_bHeld)
            return;
        // The other workstation waits for nobody: it holds or fails at once.
        sqlite3_busy_timeout(m_other.Handle(), 0);
        // A read transaction keeps its shared lock until it ends.
        const char* begin = hold == Hold::All     ? "BEGIN EXCLUSIVE"
                            : hold == Hold::Reads ? "BEGIN; SELECT COUNT(*) FROM sqlite_master;"
                                                  : "BEGIN IMMEDIATE";
        ASSERT_EQ(sqlite3_exec(m_other.Handle(), begin, nullptr, nullptr, nullptr), SQLITE_OK) << begin;
        m_bHeld = true;
    }
    void Release()
    {
        if (m_bHeld)
            sqlite3_exec(m_other.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        m_bHeld = false;
    }
    bool Held() const { return m_bHeld; }
    CSession& Other() { return m_other; }

private:
    CSession m_other;
    bool m_bHeld = false;
};
