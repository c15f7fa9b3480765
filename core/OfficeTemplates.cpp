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
    QDirIterator it(QStringLiteral(":/office/Sablony"), QDir::Files);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString target = dir.filePath(QStringLiteral("Sablony/") + it.fileName());
        if (QFileInfo::exists(target))
            continue;
        if (!QFile::copy(from, target))
            throw CAppError(
                CAppError::kFail,
                QStringLiteral("Vzor %1 sa nepodarilo skopírovať.").arg(QDir::toNativeSeparators(target)),
                source);
        // A resource copies read-only; the office's accounts read and edit its templates.
        ShareOfficeFile(target);
    }
}
