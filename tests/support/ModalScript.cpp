#include "tests/support/ModalScript.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Marks a window one script answered, so no other script (nor a later step)
// takes it again while it stays open.
const char* const kAnswered = "vestoriaAnswered";

void Cancel(QWidget* window)
{
    if (auto* dlg = qobject_cast<QDialog*>(window))
        dlg->reject();
    else
        window->close();
}

} // namespace

void ShowActive(QWidget& window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

CModalScript::CModalScript(Focus focus) : m_focus(focus)
{
}

CModalScript::~CModalScript()
{
    for (const Pending& step : m_steps)
        ADD_FAILURE() << "a scripted " << step.className << " never opened";
}

CModalScript& CModalScript::Step(const char* className, std::function<void(QWidget*)> act)
{
    m_steps.push_back({className, std::move(act)});
    if (m_steps.size() == 1 && m_forbidden.empty())
        Schedule();
    return *this;
}

CModalScript& CModalScript::Forbid(const char* className)
{
    m_forbidden.push_back(className);
    if (m_forbidden.size() == 1 && m_steps.empty())
        Schedule();
    return *this;
}

void CModalScript::Schedule()
{
    // A fresh single shot each time: a running timer does not fire again inside
    // the event loop of a window its own handler opened.
    QTimer::singleShot(5, &m_context, [this] { Poll(); });
}

void CModalScript::Poll()
{
    if (m_steps.empty() && m_forbidden.empty())
        return;
    QWidget* window = QApplication::activeModalWidget();
    if (!window || !window->isVisible() || window->property(kAnswered).toBool()) {
        Schedule();
        return;
    }
    for (const char* forbidden : m_forbidden) {
        if (window->inherits(forbidden)) {
            ADD_FAILURE() << "unexpected " << window->metaObject()->className();
            window->setProperty(kAnswered, true);
            Cancel(window);
            Schedule();
            return;
        }
    }
    if (m_steps.empty()) {
        Schedule();
        return;
    }
    const Pending step = m_steps.front();
    m_steps.pop_front();
    QPointer<QWidget> answered = window;
    window->setProperty(kAnswered, true);
    if (auto* dlg = qobject_cast<QDialog*>(window))
        QObject::connect(
            dlg, &QDialog::finished, dlg, [dlg] { dlg->setProperty(kAnswered, QVariant()); },
            Qt::SingleShotConnection);
    // The next poll runs inside any window the step opens.
    Schedule();
    if (!window->inherits(step.className)) {
        ADD_FAILURE() << "expected " << step.className << ", " << window->metaObject()->className()
                      << " opened";
        Cancel(window);
        return;
    }
    if (m_focus == Focus::Activate)
        ShowActive(*window);
    step.act(window);
    if (answered && answered->isVisible() && answered->property(kAnswered).toBool())
        Cancel(answered);
}
