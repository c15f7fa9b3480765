#pragma once
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class QThread;

// A worker thread with a counted gate in place of suspend and resume: the
// body runs only while the suspend count is 0, and calls WaitWhileSuspended()
// at its safe points, where a suspended thread stops until it is resumed.
// A worker never shows a window and opens its own database connection. It is
// a QThread, so the Qt objects a body makes (a serial port, a process) have
// the event dispatcher they expect, though no event loop runs there.
class CWorkerThread
{
public:
    CWorkerThread();
    ~CWorkerThread();
    CWorkerThread(const CWorkerThread&) = delete;
    CWorkerThread& operator=(const CWorkerThread&) = delete;

    // Starts the thread; with `suspended` the body waits for the first Resume.
    bool Create(std::function<void(CWorkerThread&)> body, bool suspended);
    // Both return the previous suspend count, as the old calls did; -1 when not running.
    int Suspend();
    int Resume();
    int SuspendCount() const;
    // Blocks while the count is above 0 (a worker's safe point).
    void WaitWhileSuspended();
    // Waits until the body has returned.
    void Join();
    bool IsCreated() const;
    bool IsFinished() const;

private:
    // Started and not yet joined; under m_mutex.
    bool Joinable() const { return m_thread && !m_bJoined; }

    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    int m_nSuspend = 0;
    bool m_bFinished = false;
    bool m_bJoined = false;
    std::unique_ptr<QThread> m_thread;
};
