/*
 * Builds the names of editor and template files, and creates, moves or copies those files. Names
 * go through IsValidExtension, and a target path through VzoryPath; either check gives an empty
 * string on bad input, which the move and copy functions turn into false. A new file is created so
 * that it cannot replace an existing one, and a partly written one is removed. CreateTempBlank
 * reports failure by exception, the move and copy by their result.
 */
#include "codelists/EditorFiles.h"

#include "core/Utilities.h"
#include "platform/sys/AppError.h"
#include "platform/sys/OfficeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

// The letter test is the Unicode one, so accented letters pass too. An empty extension is valid.
bool IsValidExtension(const QString& ext)
{
    if (ext.size() > 10)
        return false;
    for (const QChar c : ext)
        if (!c.isLetterOrNumber())
            return false;
    return true;
}

QString EditorBlankName(long id, const QString& ext)
{
    // ID 7 with "doc" gives "E7.doc"; with an empty extension it gives "E7.", not an empty string.
    return IsValidExtension(ext) ? QStringLiteral("E%1.%2").arg(id).arg(ext) : QString();
}

QString TemplateFileName(long id, const QString& ext)
{
    return IsValidExtension(ext) ? QStringLiteral("%1.%2").arg(id).arg(ext) : QString();
}

QString VzoryDir(const QString& appDir)
{
    return appDir + QStringLiteral("vzory/");
}

QString VzoryPath(const QString& appDir, const QString& fileName)
{
    // The backslash is refused as well, although it is an ordinary character in Linux file names.
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\')) ||
        fileName == QStringLiteral(".") || fileName == QStringLiteral(".."))
        return QString();
    return VzoryDir(appDir) + fileName;
}

QString ShippedBlank(const QString& ext)
{
    if (ext.isEmpty() || !IsValidExtension(ext))
        return QString();
    const QString resource = QStringLiteral(":/office/vzory/Prazdny.%1").arg(ext.toLower());
    return QFileInfo::exists(resource) ? resource : QString();
}

namespace {

bool WriteAll(int fd, const QByteArray& data)
{
    qsizetype done = 0;
    while (done < data.size()) {
        // write() may take only part of the data, so the loop goes on from done; a call
        // interrupted by a signal is repeated.
        const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

QString CreateTempBlank(const QString& ext, const QString& content)
{
    QByteArray data;
    if (!content.isEmpty()) {
        QFile source(content);
        if (source.open(QIODevice::ReadOnly))
            data = source.readAll();
        // An empty result counts as a failed read, so an empty source raises the error too.
        if (data.isEmpty())
            throw CAppError(CAppError::kAccessDenied,
                            QStringLiteral("Prázdny dokument typu \"%1\" sa nepodarilo načítať.").arg(ext),
                            QStringLiteral("EditorDlg"));
    }
    // A name can be taken between the check and the create: try a few.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const QString path = MakeTempFileName(ext);
        const int fd =
            ::open(QFile::encodeName(path).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
        // O_EXCL makes the open fail with EEXIST when the name is taken. Only that error is worth
        // another name; any other ends the loop.
        if (fd >= 0) {
            const bool written = WriteAll(fd, data);
            // close() comes first in the condition so that the descriptor is released even when
            // writing failed.
            if (::close(fd) == 0 && written)
                return path;
            QFile::remove(path); // half a document would not open either
            break;
        }
        if (errno != EEXIST)
            break;
    }
    throw CAppError(CAppError::kAccessDenied,
                    QStringLiteral("Prázdny súbor typu \"%1\" sa nepodarilo vytvoriť.").arg(ext),
                    QStringLiteral("EditorDlg"));
}

bool MoveIntoVzory(const QString& appDir, const QString& source, const QString& fileName)
{
    const QString target = VzoryPath(appDir, fileName);
    // The folder is made before the target is looked up, and an existing target ends the move with
    // the source untouched.
    if (target.isEmpty() || !MakeOfficeFolder(VzoryDir(appDir)) || QFileInfo::exists(target))
        return false;
    // rename() keeps the file when both folders are on one file system and
    // copies it across file systems; it never replaces the target.
    if (!QFile::rename(source, target))
        return false;
    // Made in the temporary folder: the office's mode and group now.
    ShareOfficeFile(target);
    return true;
}

bool CopyIntoVzory(const QString& appDir, const QString& source, const QString& fileName)
{
    const QString target = VzoryPath(appDir, fileName);
    if (target.isEmpty() || !MakeOfficeFolder(VzoryDir(appDir)))
        return false;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // NewOnly: never over an existing file, nor through a link placed under its name.
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    bool copied = true;
    // Copies in blocks of 65536 bytes: 150000 bytes take two full blocks and one of 18928. An
    // empty block before the end means a read error and stops the copy.
    while (copied && !in.atEnd()) {
        const QByteArray block = in.read(1 << 16);
        copied = !block.isEmpty() && out.write(block) == block.size();
    }
    // Buffered data may fail to reach the disk only now, so the flush counts towards success.
    copied = copied && out.flush();
    out.close();
    if (!copied) {
        QFile::remove(target); // half a document would not open either
        return false;
    }
    ShareOfficeFile(target);
    return true;
}
