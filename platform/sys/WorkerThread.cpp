#include "platform/sys/WorkerThread.h"

CWorkerThread::~CWorkerThread()
{
    // A thread still running at destruction would outlive its owner's data:
    // owners stop their workers first, this is the last safety net.
    if (m_thread.joinable()) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_nSuspend = 0;
        }
        m_cv.notify_all();
        m_thread.join();
    }
}

bool CWorkerThread::Create(std::function<void(CWorkerThread&)> body, bool suspended)
{
    if (m_thread.joinable())
        return false;
    m_nSuspend = suspended ? 1 : 0;
    m_bFinished = false;
    try {
        m_thread = std::thread([this, body = std::move(body)] {
            WaitWhileSuspended();
            body(*this);
            std::lock_guard<std::mutex> lock(m_mutex);
            m_bFinished = true;
        });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

int CWorkerThread::Suspend()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_thread.joinable() || m_bFinished)
        return -1;
    return m_nSuspend++;
}

int CWorkerThread::Resume()
{
    int previous;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_thread.joinable())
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
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
}

bool CWorkerThread::IsFinished() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bFinished;
}
