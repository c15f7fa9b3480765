#include "core/PasswordThrottle.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>

namespace {

void WaitPainting(std::chrono::milliseconds wait)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QEventLoop loop;
    QTimer::singleShot(wait, &loop, &QEventLoop::quit);
    // No input meanwhile: the wait must not be cut short, nor commands run under it.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    QApplication::restoreOverrideCursor();
}

} // namespace

CPasswordThrottle& CPasswordThrottle::Instance()
{
    static CPasswordThrottle throttle;
    return throttle;
}

std::chrono::milliseconds CPasswordThrottle::WaitFor(int failure)
{
    if (failure < 1)
        return std::chrono::milliseconds(0);
    // 2^5 s is past the limit already; larger shifts would overflow.
    const int shift = std::min(failure - 1, 5);
    return std::min(std::chrono::milliseconds(1000LL << shift), kMaxWait);
}

void CPasswordThrottle::Refused()
{
    ++m_nFailures;
    const std::chrono::milliseconds wait = WaitFor(m_nFailures);
    if (m_sleeper)
        m_sleeper(wait);
    else
        WaitPainting(wait);
}

CPasswordThrottle::Sleeper CPasswordThrottle::SetSleeper(Sleeper sleeper)
{
    std::swap(m_sleeper, sleeper);
    return sleeper;
}

void CPasswordThrottle::Reset()
{
    m_nFailures = 0;
    m_nTaken = 0;
}
