#include "planning/ReminderThread.h"

#include "platform/sys/Event.h"
#include "platform/sys/WorkerThread.h"

#include <chrono>

void ReminderThread(CWorkerThread& self, CEvent& stop)
{
    for (;;) {
        self.WaitWhileSuspended();
        if (stop.Wait(std::chrono::milliseconds(0)))
            return;
        // The due reminders of the round are looked up here once the diary lands.
        if (stop.Wait(std::chrono::seconds(60)))
            return;
    }
}
