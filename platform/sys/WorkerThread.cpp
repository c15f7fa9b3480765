/*
 * Runs a body on its own QThread, with a suspend count to hold it. Suspending is cooperative:
 * Suspend only raises the count, and the thread stops where it next calls WaitWhileSuspended.
 * m_mutex guards the count and flags; m_cv wakes the waiting thread.
 */
#include "platform/sys/WorkerThread.h"

#include <QThread>

CWorkerThread::CWorkerThread() = default;

CWorkerThread::~CWorkerThread()
{
    // A thread still running at destruction would outlive its owner's data:
    // owners stop their workers first, this is the last safety net.
    bool running;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        running = Joinable();
        // Lets a suspended thread go on, or the wait below would never end.
        m_nSuspend = 0;
    }
    if (running) {
        m_cv.notify_all();
        m_thread->wait();
    }
}

bool CWorkerThread::Create(std::function<void(CWorkerThread&)> body, bool suspended)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (Joinable())
        return false;
    m_nSuspend = suspended ? 1 : 0;
    m_bFinished = false;
    m_bJoined = false;
    // The thread needs m_mutex before it reaches the body, so the body can't start until Create
    // lets go of it.
    m_thread.reset(QThread::create([this, body = std::move(body)] {
        WaitWhileSuspended();
        body(*this);
        std::lock_guard<std::mutex> finished(m_mutex);
        m_bFinished = true;
    }));
    m_thread->start();
    // A thread the system would not start is neither running nor finished.
    if (!m_thread->isRunning() && !m_thread->isFinished()) {
        m_thread.reset();
        return false;
    }
    return true;
}

int CWorkerThread::Suspend()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!Joinable() || m_bFinished)
        return -1;
    // Gives the count before the call: 0, then 1. Two suspends need two resumes.
    return m_nSuspend++;
}

int CWorkerThread::Resume()
{
    int previous;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!Joinable())
            return -1;
        previous = m_nSuspend;
        if (m_nSuspend > 0)
            --m_nSuspend;
    }
    m_cv.notify_all();
    return previous;
}

int CWorkerThread::SuspendCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nSuspend;
}

void CWorkerThread::WaitWhileSuspended()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_cv.wait(lock, [this] { return m_nSuspend == 0; });
}

void CWorkerThread::Join()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A body joining its own thread would wait for itself forever.
        if (!Joinable() || QThread::currentThread() == m_thread.get())
            return;
    }
    // Waits without the mutex, which the thread takes at its end to set m_bFinished.
    m_thread->wait();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bJoined = true;
}

bool CWorkerThread::IsCreated() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return Joinable() || m_bFinished;
}

bool CWorkerThread::IsFinished() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bFinished;
}
