#include "documents/DokumentFiles.h"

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
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile out(target);
    // A new file is created with 0666 less the umask; an existing one keeps
    // its permissions, less any execute bit.
    const QIODevice::OpenMode mode =
        QIODevice::WriteOnly | (overwrite ? QIODevice::Truncate : QIODevice::NewOnly);
    if (!out.open(mode))
        return false;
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
