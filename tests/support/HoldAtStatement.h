#pragma once
// A pause at one step of a path: the moment the program's connection starts
// a statement that `when` picks, another workstation takes the data file. A
// hold on everything waits for a moment between transactions (the program
// holds nothing then); a reader may start while the program writes, and keeps
// its commit from going through. Taken once; every statement of the program
// waits only briefly while this lives (CHeldDataFile).
#include "tests/support/HeldDataFile.h"

#include <functional>

class CHoldAtStatement
{
public:
    enum class Hold
    {
        All,   // nobody reads or writes (a step between transactions)
        Reads, // another workstation reading: a writer cannot commit
    };

    CHoldAtStatement(CSession& program, const QString& dataFile, Hold hold,
                     std::function<bool(const QString& sql)> when)
        : m_held(dataFile), m_program(program.Handle()), m_hold(hold), m_when(std::move(when))
    {
        m_held.Release();
        sqlite3_trace_v2(m_program, SQLITE_TRACE_STMT, &CHoldAtStatement::Trace, this);
    }
    ~CHoldAtStatement()
    {
        sqlite3_trace_v2(m_program, 0, nullptr, nullptr);
        Release();
    }
    CHoldAtStatement(const CHoldAtStatement&) = delete;
    CHoldAtStatement& operator=(const CHoldAtStatement&) = delete;

    bool Taken() const { return m_bTaken; }
    bool Held() const { return m_held.Held(); }
    void Release() { m_held.Release(); }

private:
    static int Trace(unsigned, void* self, void*, void* sql)
    {
        auto* me = static_cast<CHoldAtStatement*>(self);
        if (!me->m_bTaken && me->m_when(QString::fromUtf8(static_cast<const char*>(sql)))) {
            me->m_bTaken = true;
            me->m_held.Take(me->m_hold == Hold::All ? CHeldDataFile::Hold::All : CHeldDataFile::Hold::Reads);
        }
        return 0;
    }

    CHeldDataFile m_held;
    sqlite3* m_program;
    Hold m_hold;
    std::function<bool(const QString&)> m_when;
    bool m_bTaken = false;
};
