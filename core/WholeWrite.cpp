/*
 * Runs one transaction through RetryLocked and reports the outcome as a bool, with a box listing
 * the entries that were not written.
 */
#include "core/WholeWrite.h"

#include "core/LockRetry.h"
#include "platform/ui/MessageService.h"

QString UnsavedText(const QStringList& unsaved)
{
    return QStringLiteral(
               "Neuložené položky: %1.  \r\n\r\nOkno zostáva otvorené so všetkým, čo ste zadali.  ")
        .arg(unsaved.join(QStringLiteral(", ")));
}

bool WriteWhole(QWidget* owner, const QString& what, const std::function<void()>& work,
                const QStringList& unsaved, const char* file, int line)
{
    bool written = false;
    try {
        written = RetryLocked(owner, LockRetryKind::Write, what, work, file, line);
    } catch (const WriteAlreadyReported&) {
        // The work has shown its own box; any other exception type passes on to the caller.
        written = false;
    }
    // With an empty list no box is shown here.
    if (!written && !unsaved.isEmpty())
        ShowAppMessage(UnsavedText(unsaved), mb::OK | mb::ICONWARNING, owner);
    return written;
}
