#pragma once

class CEvent;
class CWorkerThread;

// The reminder worker: runs rounds of at most 60 seconds until the stop event
// is signalled. It opens its own connection and never shows a window.
void ReminderThread(CWorkerThread& self, CEvent& stop);
