#include "core/OfficeTemplates.h"

#include "platform/sys/AppError.h"
#include "platform/sys/OfficeFile.h"
#include "platform/sys/SystemCause.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

QString SablonyDir(const QString& officeDir, const QString& file)
{
    return officeDir + QStringLiteral("Sablony/") + file;
}

namespace {

// The shipped template `from` written over `target`; false with the
// system's reason in `why` when it could not be.
bool CopyShipped(const QString& from, const QString& target, QString& why)
{
    QFile shipped(from);
    COfficeSaveFile copy(target);
    if (!shipped.open(QIODevice::ReadOnly))
        why = SystemCauseText(shipped.errorString());
    else if (!copy.Open() || !copy.Write(shipped.readAll()) || !copy.Commit())
        why = copy.ErrorString();
    else
        return true;
    return false;
}

} // namespace

void CopyMissingTemplates(const QString& officeDir)
{
    const QString source = QStringLiteral("OfficeTemplates");
    const QDir dir(officeDir);
    if (!MakeOfficeFolder(dir.filePath(QStringLiteral("Sablony"))))
        throw CAppError(CAppError::kFail,
                        QStringLiteral("Priečinok %1 sa nepodarilo vytvoriť.")
                            .arg(QDir::toNativeSeparators(dir.filePath(QStringLiteral("Sablony")))),
                        source);
    QStringList failed;
    QDirIterator it(QStringLiteral(":/office/Sablony"), QDir::Files);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString target = dir.filePath(QStringLiteral("Sablony/") + it.fileName());
        // Anything but a regular file in a template's place is no template of
        // the office: a link wherever it leads (a dangling one too), a pipe
        // that would keep a report waiting, a device. The shipped one replaces it.
        const QFileInfo found(target);
        if (found.isFile() && !found.isSymLink())
            continue;
        if (QString why; !CopyShipped(from, target, why))
            failed << QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(target), why);
    }
    if (!failed.isEmpty())
        throw CAppError(
            CAppError::kFail,
            QStringLiteral("Vzory zostáv sa nepodarilo obnoviť zo vzorov dodaných s programom:\n%1")
                .arg(failed.join(QLatin1Char('\n'))),
            source);
}
