#pragma once
#include "planning/ReminderPass.h"

#include <QString>
#include <atomic>
#include <functional>

class CEvent;
class CTessaroDoc;
class CWorkerThread;

// The reminder worker of a document: RunReminderWorker on its data file and
// logged-in user, each due reminder shown as the pop-up.
void ReminderThread(CTessaroDoc& doc, CWorkerThread& self, CEvent& stop);

// What the user-interface thread does with a due reminder; `giveBack` when
// it was not given after all.
using ReminderHandler = std::function<void(const ReminderRecord& row, const ReminderGiveBack& giveBack)>;

// The worker's body on the data file `path`: reads the logged-in user at each
// round and hands each due row to `handler` as a queued call on the
// application's thread. Returns when `stop` is signalled, at once also while
// it waits for the next reminder.
void RunReminderWorker(CWorkerThread& self, CEvent& stop, const QString& path, const std::atomic<int>& userId,
                       ReminderHandler handler);
