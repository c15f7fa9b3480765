#pragma once
// Another workstation's hold that begins at one step of a save on the
// program's session: while its commit runs (a reader the commit must wait
// for), or the moment it has committed (the data file held whole, so whatever
// the program reads or writes next meets it). Fires once; the hold then lives
// until `held` releases it. And a new record's save tried under such holds.
#include "tests/support/HeldDataFile.h"
#include "tests/support/ScriptedMessages.h"

#include <QAbstractButton>
#include <QWidget>
#include <sqlite3.h>

#include <cstring>
#include <functional>
#include <optional>
#include <vector>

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
            m_held.Release();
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
            me->m_held.Take(CHeldDataFile::Hold::Reads);
            me->m_bReading = me->m_bFired = me->m_held.Held();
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

// The steps of a save another workstation's long write meets: held from
// before OK (the dialog's checks and the save's start), a reader at the
// commit, held from the end of the commit on (whatever follows it).
struct SaveHoldCase
{
    const char* name;
    std::optional<CHoldAtCommit::When> when; // none: held from before OK
    CHeldDataFile::Hold hold;
    std::vector<int> answers; // to the retry question; the file is freed before the last
};

inline const std::vector<SaveHoldCase>& SaveHoldCases()
{
    using When = CHoldAtCommit::When;
    using Hold = CHeldDataFile::Hold;
    static const std::vector<SaveHoldCase> cases{
        {"held at OK: Nie keeps the dialog, Áno saves", std::nullopt, Hold::All, {mb::IDNO, mb::IDYES}},
        {"writes held at OK", std::nullopt, Hold::Writes, {mb::IDYES}},
        {"a reader at the commit", When::AtCommit, Hold::All, {mb::IDYES}},
        {"held from the end of the commit on", When::AfterCommit, Hold::All, {}},
    };
    return cases;
}

// A new record's dialog saved under one of these holds, its retry
// `question` answered as the case says.
class CSaveUnderHold
{
public:
    CSaveUnderHold(CSession& program, const QString& dataFile, const SaveHoldCase& c, const QString& question)
        : m_program(program), m_held(dataFile), m_case(c)
    {
        m_held.Release();
        for (size_t i = 0; i < c.answers.size(); ++i)
            m_boxes.Expect(question, c.answers[i], [this, last = i + 1 == c.answers.size()] {
                if (last)
                    FreeFile();
            });
    }

    // In the dialog, with what was typed: the hold begins, OK is pressed, and
    // again after each "Nie" once `kept` has checked that what was typed
    // stays. A save told as failed leaves the dialog open: its user presses
    // OK once more when the file is free.
    void PressOk(QWidget& dialog, QAbstractButton& ok, const std::function<void()>& kept)
    {
        if (m_case.when)
            m_hold.emplace(m_program, m_held, *m_case.when);
        else
            m_held.Take(m_case.hold);
        ok.click();
        for (int answer : m_case.answers) {
            if (answer != mb::IDNO)
                continue;
            EXPECT_TRUE(dialog.isVisible()) << "what was typed stays";
            kept();
            ok.click();
        }
        if (dialog.isVisible()) {
            FreeFile();
            ok.click();
        }
    }

    // After the dialog: the hold began at its step and every answer was used;
    // the file is free again.
    void Verify()
    {
        EXPECT_TRUE(!m_case.when || (m_hold && m_hold->Fired())) << "the hold began at its step";
        FreeFile();
        m_boxes.VerifyAllUsed();
    }

private:
    void FreeFile()
    {
        m_held.Release();
        if (m_hold)
            m_hold->ReleaseReader();
    }

    CSession& m_program;
    CHeldDataFile m_held;
    std::optional<CHoldAtCommit> m_hold;
    CScriptedMessages m_boxes;
    const SaveHoldCase& m_case;
};
