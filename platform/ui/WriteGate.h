#pragma once
// No box asks while a write transaction is open: every other workstation
// waits for that transaction meanwhile, and a write made from the box's event
// loop would join it. Messages() is the gate every box passes: while a write
// transaction is open on the thread, a box that only tells (mb::OK) is held
// back and shows once the transaction has ended (committed or rolled back),
// answered IDOK meanwhile; a question, chooser or dialog there is a fault of
// its caller, which must ask before it writes: it is reported to the handler
// below and shown all the same.
#include <QString>

// Where such a fault is reported (tests fail on it); nullptr restores the
// warning in the log.
// Returns the handler it replaces.
using BoxInWriteHandler = void (*)(const QString& text);
BoxInWriteHandler SetBoxInWriteHandler(BoxInWriteHandler handler);
// A window about to ask: reported to that handler when a write transaction
// is open on the thread.
void CheckNoWriteOpen(const QString& what);
