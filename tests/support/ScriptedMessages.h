#pragma once
#include "platform/ui/MessageService.h"

#include <QString>
#include <deque>
#include <functional>
#include <vector>

// Answers the program's message boxes and file choosers from a script while it
// lives. A box that nobody expected, or an answer left unused at the end,
// fails the test. Expectations match in order.
class CScriptedMessages : public IMessageService
{
public:
    struct Box
    {
        QString text;
        QString caption;
        unsigned style = 0;
    };

    CScriptedMessages();
    ~CScriptedMessages() override;
    CScriptedMessages(const CScriptedMessages&) = delete;
    CScriptedMessages& operator=(const CScriptedMessages&) = delete;

    // The next box must contain `textPart` (empty: any text); it is answered with `answer`,
    // after `before` ran (the test acting while the box is up).
    CScriptedMessages& Expect(const QString& textPart, int answer = mb::IDOK,
                              std::function<void()> before = {});
    // The next file or folder chooser gets this path ("" = cancelled).
    CScriptedMessages& ExpectFile(const QString& path);

    // Every box shown so far, in order.
    const std::vector<Box>& Shown() const { return m_shown; }
    // Fails the test now when an expectation is still unused.
    void VerifyAllUsed();

    int Show(QWidget* owner, const QString& text, const QString& caption, unsigned style) override;
    QString AskOpenFileName(QWidget*, const QString& caption, const QString&, const QString&) override;
    QString AskSaveFileName(QWidget*, const QString& caption, const QString&, const QString&) override;
    QString AskDirectory(QWidget*, const QString& caption, const QString&) override;

private:
    struct Step
    {
        bool file = false;
        QString text;
        int answer = 0;
        std::function<void()> before;
    };
    QString NextFile(const QString& caption);

    std::deque<Step> m_steps;
    std::vector<Box> m_shown;
    IMessageService* m_previous;
};
