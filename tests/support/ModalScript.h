#pragma once
#include <QDialog>
#include <QObject>
#include <QWidget>

#include <deque>
#include <functional>
#include <vector>

// Shows a window and makes it the active one, so focus moves as a user sees it.
void ShowActive(QWidget& window);

// Answers the modal windows a test opens, in order, from inside their own
// event loops (it polls, so a test never blocks on exec()). A step takes the
// next modal window no script has answered yet: one of another class fails the
// test and is cancelled, and one the step leaves open is cancelled too, so a
// wrong turn fails instead of hanging. A step may open further windows; the
// steps after it answer them. A step never reached fails the test at the end.
class CModalScript
{
public:
    enum class Focus
    {
        AsShown, // the window is answered as it opened
        Activate // it is made the active window first (focus-dependent behaviour)
    };

    explicit CModalScript(Focus focus = Focus::AsShown);
    ~CModalScript();
    CModalScript(const CModalScript&) = delete;
    CModalScript& operator=(const CModalScript&) = delete;

    // The next modal window must be a T; `act` answers it.
    template <class T> CModalScript& Then(std::function<void(T&)> act)
    {
        return Step(T::staticMetaObject.className(), [act](QWidget* w) { act(*qobject_cast<T*>(w)); });
    }
    // While the script lives no T may open: one that does fails the test and is cancelled.
    template <class T> CModalScript& Never() { return Forbid(T::staticMetaObject.className()); }

private:
    struct Pending
    {
        const char* className;
        std::function<void(QWidget*)> act;
    };
    CModalScript& Step(const char* className, std::function<void(QWidget*)> act);
    CModalScript& Forbid(const char* className);
    void Schedule();
    void Poll();

    Focus m_focus;
    std::deque<Pending> m_steps;
    std::vector<const char*> m_forbidden;
    // Owns the pending polls: they go with the script.
    QObject m_context;
};
