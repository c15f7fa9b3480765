#pragma once
// The write transactions (CTransaction) open on the calling thread. While one
// is open every other workstation waits for it, so no box may ask then; and a
// guard begun from an event loop nested inside it (another window's write
// while a box or dialog is up) joins nothing: it is refused as a lock
// conflict, and its writer asks again once the file is free.

// Outermost guards of any session open on this thread.
int OpenWritesOnThisThread();
// Runs on a thread whose last open transaction has just ended (committed or
// rolled back): the boxes held back meanwhile show then.
void SetWritesEndedHook(void (*hook)());
