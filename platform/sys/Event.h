#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>

// A waitable event: manual-reset stays signalled until Reset; auto-reset
// wakes one waiter and clears itself.
class CEvent
{
public:
    explicit CEvent(bool manualReset = false, bool initiallySignalled = false)
        : m_bManual(manualReset), m_bSignalled(initiallySignalled) {}

    void Set()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_bSignalled = true;
        }
        if (m_bManual)
            m_cv.notify_all();
        else
            m_cv.notify_one();
    }

    void Reset()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bSignalled = false;
    }

    // True when signalled within the timeout (a negative timeout waits for ever).
    bool Wait(std::chrono::milliseconds timeout = std::chrono::milliseconds(-1))
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        const auto ready = [this] { return m_bSignalled; };
        bool ok;
        if (timeout.count() < 0) {
            m_cv.wait(lock, ready);
            ok = true;
        } else {
            ok = m_cv.wait_for(lock, timeout, ready);
        }
        if (ok && !m_bManual)
            m_bSignalled = false;
        return ok;
    }

    bool IsSignalled()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_bSignalled;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_bManual;
    bool m_bSignalled;
};
