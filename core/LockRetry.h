#pragma once
#include <QString>

#include <functional>

class QWidget;

// Every write the user waits for, and every read a window cannot do without,
// passes here. Another workstation's long write (an import, a repair, a big
// delete) holds the data file longer than a statement waits: the user is then
// asked whether to try again, and nothing already typed or rung is dropped.
enum class LockRetryKind
{
    Write, // "... sa zatiaľ nedá zapísať ... Opakovať pokus o zápis?"
    Read,  // "... sa zatiaľ nedá načítať ... Opakovať pokus o načítanie?"
};

// Runs `work` (one whole transaction, or one whole read) until it goes
// through. When it meets another workstation's lock after the statements'
// wait, the question names `what` ("záznam hovoru z čísla 0905 111 222"); "Áno"
// runs it again from the start. Any other failure shows the common error box
// with the caller's source place. True once `work` went through; false when
// its user gave up or it failed otherwise: the caller keeps what was typed, or
// says plainly what was not written.
bool RetryLocked(QWidget* owner, LockRetryKind kind, const QString& what, const std::function<void()>& work,
                 const char* file, int line);

#define RETRY_LOCKED_WRITE(owner, what, work) RetryLocked((owner), LockRetryKind::Write, (what), (work), __FILE__, __LINE__)
#define RETRY_LOCKED_READ(owner, what, work) RetryLocked((owner), LockRetryKind::Read, (what), (work), __FILE__, __LINE__)

// The question RetryLocked asks (tests look for it).
QString LockRetryQuestion(LockRetryKind kind, const QString& what);
