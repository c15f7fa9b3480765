#pragma once
// An editor's OK: what its dialog holds is written whole, in one transaction,
// while the dialog is still open. Another workstation's long write is asked
// about (RETRY_LOCKED_WRITE); when the write finally does not go through, the
// user is told which entries were not saved and the dialog stays as typed.
#include "platform/sys/AppError.h"

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// Raised by a write's work after it has shown its own box for a failure that
// is no lock (a row gone, a file that could not be placed): nothing is asked
// again, nothing of the transaction stays.
struct WriteAlreadyReported
{
};

// Inside a write's work: another workstation's hold goes on to be asked
// about; any other failure is shown by `report` and ends the write.
template <class TReport> [[noreturn]] void ReportUnlessLocked(const CAppError& e, TReport report)
{
    if (e.IsLockConflict())
        throw e;
    report();
    throw WriteAlreadyReported{};
}

// Runs `work` (one whole transaction) until it goes through; false when the
// user gave up or it failed otherwise, after a box naming `unsaved`.
bool WriteWhole(QWidget* owner, const QString& what, const std::function<void()>& work,
                const QStringList& unsaved, const char* file, int line);

#define WRITE_WHOLE(owner, what, work, unsaved)                                                              \
    WriteWhole((owner), (what), (work), (unsaved), __FILE__, __LINE__)

// "Neuložené položky: ..." (tests look for it).
QString UnsavedText(const QStringList& unsaved);
