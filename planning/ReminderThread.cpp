#include "planning/ReminderThread.h"

#include "core/TessaroDoc.h"
#include "planning/ReminderPass.h"
#include "planning/UpozornenieDlg.h"
#include "platform/db/Session.h"
#include "platform/sys/AppError.h"
#include "platform/sys/Event.h"
#include "platform/sys/WorkerThread.h"
#include "platform/ui/MessageService.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <chrono>

void ReminderThread(CTessaroDoc& doc, CWorkerThread& self, CEvent& stop)
{
    // Started by the document after the login and stopped before it closes:
    // its data file and user stay valid while the worker runs, and a reminder
    // still on its way when the worker has ended is not shown.
    const auto runs = std::make_shared<int>(0);
    const std::weak_ptr<void> workerRuns = runs;
    RunReminderWorker(self, stop, doc.m_session.Path(), doc.m_nUserID,
                      [&doc, workerRuns](const ReminderRecord& row, const ReminderGiveBack& giveBack) {
                          ShowReminderInTurn(doc, workerRuns, row, giveBack);
                      });
}

void RunReminderWorker(CWorkerThread& self, CEvent& stop, const QString& path, const std::atomic<int>& userId,
                       ReminderHandler handler)
{
    // The user-interface thread's session refuses other threads: the worker has its own.
    CSession session;
    auto post = [handler](const ReminderRecord& row, const ReminderGiveBack& giveBack) {
        QMetaObject::invokeMethod(
            qApp, [handler, row, giveBack] { handler(row, giveBack); }, Qt::QueuedConnection);
    };
    CReminderPass pass(session, post);
    for (;;) {
        self.WaitWhileSuspended();
        if (stop.Wait(std::chrono::milliseconds(0)))
            return;
        std::chrono::milliseconds wait{60000};
        try {
            if (!session.IsOpen())
                session.Open(path);
            wait = pass.Run(userId.load(), QDateTime::currentDateTime());
        } catch (const CAppError&) {
            // The data file could not be opened: tried again next round.
        }
        if (stop.Wait(wait))
            return;
    }
}
