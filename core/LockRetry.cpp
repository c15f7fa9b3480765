/*
 * Repeats a piece of database work until it goes through, the user declines another attempt, or it
 * fails for a reason other than a lock.
 */
#include "core/LockRetry.h"

#include "core/Utilities.h"
#include "platform/sys/AppError.h"
#include "platform/ui/MessageService.h"

QString LockRetryQuestion(LockRetryKind kind, const QString& what)
{
    const bool write = kind == LockRetryKind::Write;
    // One arg call fills all three places, so a "%2" inside `what` is shown as it stands and not
    // taken for a placeholder.
    return QStringLiteral("Iný užívateľ alebo počítač práve zapisuje do databázy: %1 sa zatiaľ nedá %2.  "
                          "\r\n\r\nOpakovať pokus o %3?  ")
        .arg(what, write ? QStringLiteral("zapísať") : QStringLiteral("načítať"),
             write ? QStringLiteral("zápis") : QStringLiteral("načítanie"));
}

bool RetryLocked(QWidget* owner, LockRetryKind kind, const QString& what, const std::function<void()>& work,
                 const char* file, int line)
{
    // The handler runs after `work` has unwound, so a transaction held in one of its locals is
    // gone before the question opens. Exceptions other than CAppError pass to the caller.
    for (;;) {
        try {
            work();
            return true;
        } catch (const CAppError& e) {
            // Anything but another workstation's lock (a damaged file, a full
            // disk, a refused row) fails again the same way: told once.
            if (!e.IsLockConflict()) {
                ReportComError(e, file, line);
                return false;
            }
            if (Messages().Show(owner, LockRetryQuestion(kind, what), AppTitle(),
                                mb::YESNO | mb::ICONQUESTION)
                != mb::IDYES)
                return false;
        }
    }
}
