/*
 * Hands the call to a worker and runs a local event loop until the worker queues its quit.
 */
#include "platform/automation/MailWorker.h"

#include "platform/sys/WorkerThread.h"

#include <QEventLoop>
#include <QObject>
#include <exception>

void RunMailBlocking(const std::function<void()>& call)
{
    std::exception_ptr error;
    QEventLoop loop;
    QObject context;
    CWorkerThread worker;
    worker.Create(
        [&](CWorkerThread&) {
            try {
                call();
            } catch (...) {
                error = std::current_exception();
            }
            // Queued, so it reaches the loop even when it ends before exec starts.
            QMetaObject::invokeMethod(&context, [&loop] { loop.quit(); }, Qt::QueuedConnection);
        },
        false);
    loop.exec();
    // The worker uses these locals by reference, so it must end before they do; joining first also
    // makes error fully written before it is read.
    worker.Join();
    if (error)
        std::rethrow_exception(error);
}
