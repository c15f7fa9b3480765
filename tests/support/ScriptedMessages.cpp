/*
 * Plays back one queue of scripted answers in place of the user. Boxes and file choosers share
 * that queue, so they must come up in the order they were scripted. A request that doesn't suit
 * the front step fails the test and leaves the step queued. The constructor installs the object as
 * message service and the destructor restores the previous one, so nested scripts must end in
 * reverse order.
 */
#include "tests/support/ScriptedMessages.h"

#include <gtest/gtest.h>

CScriptedMessages::CScriptedMessages() : m_previous(SetMessageService(this)) {}

CScriptedMessages::~CScriptedMessages()
{
    VerifyAllUsed();
    SetMessageService(m_previous);
}

CScriptedMessages& CScriptedMessages::Expect(const QString& textPart, int answer,
                                             std::function<void()> before)
{
    m_steps.push_back({false, textPart, answer, std::move(before)});
    return *this;
}

CScriptedMessages& CScriptedMessages::ExpectFile(const QString& path)
{
    m_steps.push_back({true, path, 0, {}});
    return *this;
}

void CScriptedMessages::VerifyAllUsed()
{
    for (const Step& s : m_steps)
        ADD_FAILURE() << (s.file ? "file chooser answer never used: " : "expected box never shown: ")
                      << s.text.toStdString();
    // Emptied so that the destructor's call doesn't report the same steps again.
    m_steps.clear();
}

int CScriptedMessages::Show(QWidget*, const QString& text, const QString& caption, unsigned style)
{
    m_shown.push_back({text, caption, style});
    if (m_steps.empty() || m_steps.front().file) {
        ADD_FAILURE() << "unexpected box [" << caption.toStdString() << "]: " << text.toStdString();
        // A Yes/No box has no Cancel button, so it is declined with No.
        return (style & mb::TypeMask) == mb::YESNO ? mb::IDNO : mb::IDCANCEL;
    }
    // Taken off the queue before `before` runs, so a box opened from inside it meets the next
    // step.
    const Step step = std::move(m_steps.front());
    m_steps.pop_front();
    EXPECT_TRUE(text.contains(step.text))
        << "box text: " << text.toStdString() << "\nexpected to contain: " << step.text.toStdString();
    if (step.before)
        step.before();
    return step.answer;
}

QString CScriptedMessages::NextFile(const QString& caption)
{
    if (m_steps.empty() || !m_steps.front().file) {
        ADD_FAILURE() << "unexpected file chooser: " << caption.toStdString();
        return QString();
    }
    const QString path = m_steps.front().text;
    m_steps.pop_front();
    return path;
}

QString CScriptedMessages::AskOpenFileName(QWidget*, const QString& caption, const QString&, const QString&)
{
    return NextFile(caption);
}

QString CScriptedMessages::AskSaveFileName(QWidget*, const QString& caption, const QString&, const QString&)
{
    return NextFile(caption);
}

QString CScriptedMessages::AskDirectory(QWidget*, const QString& caption, const QString&)
{
    return NextFile(caption);
}
