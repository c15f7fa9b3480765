#pragma once
// Another workstation's long write met at one step of this program's write:
// before its first entry (the file held from a second connection when OK is
// pressed), in the middle (after this program changed its n-th row) or at its
// commit. Once this program holds its write lock only a reader can still
// come in, and a reader keeps the commit from going through: the hold in the
// middle is a read transaction of the second connection taken from this
// connection's row hook, the hold at the commit one taken when OK is pressed
// (every statement goes through, the commit waits for it).
#include "platform/db/Session.h"
#include "tests/support/HeldDataFile.h"
#include "tests/support/ScriptedMessages.h"

#include <QDialog>
#include <QString>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

class CHoldAtStep
{
public:
    enum class Step
    {
        FirstEntry,
        Middle,
        Commit,
    };
    static const char* Name(Step step)
    {
        return step == Step::FirstEntry ? "held at the first entry"
               : step == Step::Middle   ? "held in the middle"
                                        : "held at the commit";
    }

    // `middleRow`: the row change after which the hold in the middle begins.
    CHoldAtStep(CSession& mine, const QString& dataFile, Step step, int middleRow = 2)
        : m_mine(mine), m_held(dataFile, CHeldDataFile::Hold::Writes), m_step(step), m_middleRow(middleRow)
    {
        m_held.Release();
    }
    ~CHoldAtStep() { Release(); }
    CHoldAtStep(const CHoldAtStep&) = delete;
    CHoldAtStep& operator=(const CHoldAtStep&) = delete;

    // The hold is taken now (first entry) or waits for its step.
    void Arm()
    {
        Release();
        m_rows = 0;
        switch (m_step) {
        case Step::FirstEntry:
            m_held.Take(CHeldDataFile::Hold::Writes);
            break;
        case Step::Middle:
            sqlite3_update_hook(m_mine.Handle(), &CHoldAtStep::OnRow, this);
            break;
        case Step::Commit:
            m_held.Take(CHeldDataFile::Hold::Reads);
            break;
        }
    }
    void Release()
    {
        sqlite3_update_hook(m_mine.Handle(), nullptr, nullptr);
        m_held.Release();
    }
    // Whether the hold was met (its step was reached).
    bool Met() const { return m_held.Held(); }

private:
    static void OnRow(void* self, int, const char*, const char*, sqlite3_int64)
    {
        auto* hold = static_cast<CHoldAtStep*>(self);
        if (++hold->m_rows == hold->m_middleRow)
            hold->m_held.Take(CHeldDataFile::Hold::Reads);
    }

    CSession& m_mine;
    CHeldDataFile m_held;
    Step m_step;
    int m_middleRow;
    int m_rows = 0;
};

// Inside an editor's dialog: OK under the hold answered "Nie" leaves the
// dialog open (`open`) with what was typed (`typed` checks it) and nothing
// written (`nothing` checks it), the box naming `unsaved`; OK under the hold
// again, answered "Áno" once the file is free, writes and closes the dialog.
inline void OkNoThenYes(CHoldAtStep& hold, const QString& question, const QString& unsaved,
                        const std::function<void()>& ok, const std::function<bool()>& open,
                        const std::function<void()>& typed, const std::function<void()>& nothing)
{
    {
        CScriptedMessages boxes;
        boxes.Expect(question, mb::IDNO);
        boxes.Expect(QStringLiteral("Neuložené položky: ") + unsaved);
        hold.Arm();
        ok();
        EXPECT_TRUE(hold.Met()) << "the hold's step was never reached";
        boxes.VerifyAllUsed();
        hold.Release();
        EXPECT_TRUE(open()) << "the dialog closed after \"Nie\"";
        typed();
        nothing();
    }
    CScriptedMessages boxes;
    boxes.Expect(question, mb::IDYES, [&hold] { hold.Release(); });
    hold.Arm();
    ok();
    boxes.VerifyAllUsed();
    EXPECT_FALSE(open()) << "the dialog stayed open after its write";
}

// The same over a dialog: OK is its accept().
inline void OkNoThenYes(CHoldAtStep& hold, QDialog& dlg, const QString& question, const QString& unsaved,
                        const std::function<void()>& typed, const std::function<void()>& nothing)
{
    OkNoThenYes(
        hold, question, unsaved, [&dlg] { dlg.accept(); }, [&dlg] { return dlg.isVisible(); }, typed,
        nothing);
}
