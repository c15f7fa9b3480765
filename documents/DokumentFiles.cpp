#include "documents/DokumentFiles.h"

#include "platform/sys/Format.h"
#include "platform/sys/OfficeFile.h"
#include "platform/ui/MessageService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString DokumentyDir(const QString& appDir)
{
    return appDir + QStringLiteral("dokumenty/");
}

bool IsValidDokumentExt(const QString& ext)
{
    if (ext.size() > 20)
        return false;
    for (const QChar c : ext)
        if (!c.isLetterOrNumber())
            return false;
    return true;
}

QString DokumentFileName(long fid, const QString& ext)
{
    if (fid <= 0 || !IsValidDokumentExt(ext))
        return QString();
    return ext.isEmpty() ? QString::number(fid) : QStringLiteral("%1.%2").arg(fid).arg(ext);
}

QString DokumentPath(const QString& appDir, long fid, const QString& ext)
{
    const QString name = DokumentFileName(fid, ext);
    return name.isEmpty() ? QString() : DokumentyDir(appDir) + name;
}

bool CopyDocumentFile(const QString& source, const QString& target, bool overwrite)
{
    if (source.isEmpty() || target.isEmpty() ||
        QFileInfo(source).absoluteFilePath() == QFileInfo(target).absoluteFilePath())
        return false;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    MakeOfficeFolder(QFileInfo(target).absolutePath());
    QFile out(target);
    // A new file is shared with the office's accounts whatever the umask; an
    // existing one is written in place and keeps its mode and group, less any
    // execute bit.
    const bool existed = QFileInfo::exists(target);
    const QIODevice::OpenMode mode =
        QIODevice::WriteOnly | (overwrite ? QIODevice::Truncate : QIODevice::NewOnly);
    if (!out.open(mode))
        return false;
    if (!existed)
        ShareOfficeFile(out.handle(), target);
    bool ok = true;
    while (ok && !in.atEnd()) {
        const QByteArray chunk = in.read(1 << 16);
        ok = out.write(chunk) == chunk.size();
    }
    ok = ok && in.error() == QFile::NoError && out.flush();
    out.close();
    const QFile::Permissions exec = QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther;
    if (out.permissions() & exec)
        QFile::setPermissions(target, out.permissions() & ~exec);
    if (!ok && !overwrite)
        QFile::remove(target);
    return ok;
}

namespace {

void ReportCopyFailed(QWidget* owner, const QString& source)
{
    Messages().Show(
        owner,
        FormatC(QStringLiteral("Súbor \"%s\" sa nepodarilo skopírovať.  "), {QDir::toNativeSeparators(source)}),
        AppTitle(), mb::OK | mb::ICONERROR);
}

} // namespace

void CopyChosenFileOver(QWidget* owner, const QString& target, const QString& ext)
{
    const QString chosen = Messages().AskOpenFileName(owner, QStringLiteral("Otvoriť"), QDir::homePath(),
                                                      QStringLiteral("Súbory typu  (*.%1)").arg(ext));
    if (!chosen.isEmpty() && !CopyDocumentFile(chosen, target, true))
        ReportCopyFailed(owner, chosen);
}

bool CopyDocumentFileOnce(QWidget* owner, const QString& source, const QString& target)
{
    if (QFileInfo::exists(target) || CopyDocumentFile(source, target, false))
        return true;
    ReportCopyFailed(owner, source);
    return false;
}

bool IsDokumentPathMade(QWidget* owner, const QString& path, const QString& ext)
{
    if (!path.isEmpty())
        return true;
    Messages().Show(owner,
                    FormatC(QStringLiteral("Súbor dokumentu s príponou \"%s\" nemožno otvoriť.  "), {ext}),
                    AppTitle(), mb::OK | mb::ICONERROR);
    return false;
}
