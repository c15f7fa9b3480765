#pragma once
// Another workstation's hold that begins at one step of a save on the
// program's session: while its commit runs (a reader the commit must wait
// for), or the moment it has committed (the data file held whole, so whatever
// the program reads or writes next meets it). Fires once; the hold then lives
// until `held` releases it.
#include "tests/support/HeldDataFile.h"

#include <sqlite3.h>

#include <cstring>

class CHoldAtCommit
{
public:
    enum class When
    {
        AtCommit,    // others read: the commit waits for them and gives up
        AfterCommit, // others hold the file whole from the end of the commit on
    };

    // `held` must not hold yet: it is taken by the step.
    CHoldAtCommit(CSession& program, CHeldDataFile& held, When when)
        : m_db(program.Handle()), m_held(held), m_when(when)
    {
        sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE, &CHoldAtCommit::Traced, this);
    }
    ~CHoldAtCommit()
    {
        sqlite3_trace_v2(m_db, 0, nullptr, nullptr);
        ReleaseReader();
    }
    CHoldAtCommit(const CHoldAtCommit&) = delete;
    CHoldAtCommit& operator=(const CHoldAtCommit&) = delete;

    bool Fired() const { return m_bFired; }
    // Frees a commit held by AtCommit (e.g. before "Áno").
    void ReleaseReader()
    {
        if (m_bReading)
            sqlite3_exec(m_held.Other().Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        m_bReading = false;
    }

private:
    static int Traced(unsigned type, void* self, void* statement, void*)
    {
        auto* me = static_cast<CHoldAtCommit*>(self);
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
        if (me->m_bFired || !sql || std::strcmp(sql, "COMMIT") != 0)
            return 0;
        if (me->m_when == When::AtCommit && type == SQLITE_TRACE_STMT) {
            // A reader's shared lock, taken while the program holds only its reserved one.
            sqlite3* other = me->m_held.Other().Handle();
            sqlite3_busy_timeout(other, 0);
            me->m_bReading = sqlite3_exec(other, "BEGIN; SELECT COUNT(*) FROM sqlite_master;", nullptr,
                                          nullptr, nullptr) == SQLITE_OK;
            me->m_bFired = me->m_bReading;
        } else if (me->m_when == When::AfterCommit && type == SQLITE_TRACE_PROFILE &&
                   sqlite3_get_autocommit(me->m_db)) {
            me->m_held.Take();
            me->m_bFired = me->m_held.Held();
        }
        return 0;
    }

    sqlite3* m_db;
    CHeldDataFile& m_held;
    When m_when;
    bool m_bFired = false;
    bool m_bReading = false;
};
