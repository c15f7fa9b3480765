#include "core/OfficeTemplates.h"

#include "platform/sys/AppError.h"
#include "platform/sys/OfficeFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

QString SablonyDir(const QString& officeDir, const QString& file)
{
    return officeDir + QStringLiteral("Sablony/") + file;
}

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
        // A link in a template's place is no template of the office, wherever
        // it leads (a dangling one too): the shipped one replaces it.
        const QFileInfo found(target);
        if (found.exists() && !found.isSymLink())
            continue;
        QFile shipped(from);
        COfficeSaveFile copy(target);
        if (!shipped.open(QIODevice::ReadOnly) || !copy.Open() ||
            copy.Device().write(shipped.readAll()) != shipped.size() || !copy.Commit())
            failed << QDir::toNativeSeparators(target);
    }
    if (!failed.isEmpty())
        throw CAppError(
            CAppError::kFail,
            QStringLiteral("Vzory zostáv sa nepodarilo obnoviť zo vzorov dodaných s programom:\n%1")
                .arg(failed.join(QLatin1Char('\n'))),
            source);
}
