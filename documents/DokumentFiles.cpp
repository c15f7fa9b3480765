/*
 * Names, checks and copies the files behind documents. The naming functions work on strings alone
 * and answer an unusable number or extension with an empty result, which callers test for. Both
 * kinds of copy end in CopyOpenedFile, which takes a source that is already open, so each caller
 * decides how strictly the source is opened. The functions that take an owner window report
 * failures themselves, and their result only tells the caller whether to go on.
 */
#include "documents/DokumentFiles.h"

#include "platform/sys/Format.h"
#include "platform/sys/OfficeFile.h"
#include "platform/sys/SystemCause.h"
#include "platform/ui/MessageService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

QString DokumentyDir(const QString& appDir)
{
    return appDir + QStringLiteral("dokumenty/");
}

// An empty extension passes, because the loop finds nothing to reject. A dot, slash or space fails
// at any position, so neither "tar.gz" nor "../x" can reach a path.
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

std::optional<std::pair<long, QString>> ParseDokumentFileName(const QString& name)
{
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    // Without a dot the index is -1, for which left() returns the whole string, so a bare "12"
    // still gives the number.
    const QString number = name.left(dot);
    bool ok = false;
    const long fid = number.toLong(&ok);
    const QString ext = dot < 0 ? QString() : name.mid(dot + 1);
    // Building the name again and comparing it rejects every spelling that merely converts to the
    // same number: "012.odt" parses as 12 and "odt", but the rebuilt "12.odt" differs. The same
    // call rejects "12.tar.gz", whose extension would contain a dot.
    if (!ok || (dot >= 0 && ext.isEmpty()) || DokumentFileName(fid, ext) != name)
        return std::nullopt;
    return std::make_pair(fid, ext);
}

namespace {

// Copies `in`, open on the file at `source`, to `target` as CopyDocumentFile
// says; `why` gets the system's reason for a failed read or write.
bool CopyOpenedFile(QFile& in, const QString& source, const QString& target, bool overwrite, QString& why)
{
    // A link in the target's place may lead anywhere, outside the office too.
    if (target.isEmpty() || QFileInfo(target).isSymLink() ||
        QFileInfo(source).absoluteFilePath() == QFileInfo(target).absoluteFilePath())
        return false;
    MakeOfficeFolder(QFileInfo(target).absolutePath());
    // A new file is made exclusively (nothing in its place is followed) and
    // shared with the office's accounts whatever the umask; an existing one is
    // replaced by a copy written beside it, with its mode and group.
    QFile made(target);
    COfficeSaveFile replacing(target);
    // Just one of the two is opened. NewOnly makes the open fail when the target already exists,
    // and the return below then leaves that existing file alone.
    if (overwrite ? !replacing.Open() : !made.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        why = overwrite ? replacing.ErrorString() : SystemCauseText(made.errorString());
        return false;
    }
    QIODevice& out = overwrite ? replacing.Device() : made;
    if (!overwrite)
        ShareOfficeFile(made.handle(), target);
    bool ok = true;
    // The copy goes in chunks of 64 KB, so the size of the file does not matter for memory. The
    // read error is tested before the write, so a chunk from a failed read is never written.
    while (ok && !in.atEnd()) {
        const QByteArray chunk = in.read(1 << 16);
        ok = in.error() == QFile::NoError && WriteWhole(out, chunk);
    }
    // The reason of a failed read is taken first; the later steps fill `why` only while it is
    // still empty, so the first cause is the one shown.
    if (in.error() != QFile::NoError)
        why = SystemCauseText(in.errorString());
    if (overwrite) {
        // Commit runs only after every chunk was written, so an incomplete copy does not take the
        // place of the existing file.
        ok = ok && replacing.Commit();
        if (!ok && why.isEmpty())
            why = replacing.ErrorString();
        return ok;
    }
    // Flushed before the close, because buffered bytes may fail to reach the disk only now, while
    // the result can still be changed.
    ok = ok && FlushWhole(made);
    if (!ok && why.isEmpty())
        why = SystemCauseText(made.errorString());
    made.close();
    // A partial file must not stay: CopyDocumentFileOnce takes any file at the target for a
    // finished document and would not copy again.
    if (!ok)
        QFile::remove(target);
    return ok;
}

} // namespace

bool CopyDocumentFile(const QString& source, const QString& target, bool overwrite, QString* why)
{
    QString reason;
    QFile in;
    // An empty source counts as missing, so the caller gets the same "no such file" reason as for
    // a path with nothing there.
    const OfficeFileOpen opened = source.isEmpty() ? OfficeFileOpen::Missing : OpenOfficeFile(in, source);
    const bool copied =
        opened == OfficeFileOpen::Opened && CopyOpenedFile(in, source, target, overwrite, reason);
    if (opened == OfficeFileOpen::Missing)
        reason = SystemCauseText(ENOENT);
    if (why)
        *why = reason;
    return copied;
}

QString CopyFailedText(const QString& subject, const QString& why)
{
    return subject + QStringLiteral(" sa nepodarilo skopírovať") +
           (why.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + why) + QStringLiteral("  ");
}

namespace {

void ReportCopyFailed(QWidget* owner, const QString& source, const QString& why)
{
    Messages().Show(
        owner,
        CopyFailedText(FormatC(QStringLiteral("Súbor \"%s\""), {QDir::toNativeSeparators(source)}), why),
        AppTitle(), mb::OK | mb::ICONERROR);
}

} // namespace

void CopyChosenFileOver(QWidget* owner, const QString& target, const QString& ext)
{
    const QString chosen = Messages().AskOpenFileName(owner, QStringLiteral("Otvoriť"), QDir::homePath(),
                                                      QStringLiteral("Súbory typu  (*.%1)").arg(ext));
    // A cancelled choice gives an empty name and ends quietly.
    if (chosen.isEmpty())
        return;
    // The user's own choice, wherever a link of it leads.
    QFile in(chosen);
    QString why;
    if (!in.open(QIODevice::ReadOnly))
        why = SystemCauseText(in.errorString());
    else if (CopyOpenedFile(in, chosen, target, true, why))
        return;
    ReportCopyFailed(owner, chosen, why);
}

bool CopyDocumentFileOnce(QWidget* owner, const QString& source, const QString& target)
{
    QString why;
    // A file already there is success and stays untouched, so the call can be repeated without
    // losing edits made in the document.
    if (QFileInfo::exists(target) || CopyDocumentFile(source, target, false, &why))
        return true;
    // Asked only after the copy failed: a refused source leaves `why` empty, and this text
    // explains the refusal instead.
    if (const QString refused = OfficeFileRefusal(source); !refused.isEmpty())
        Messages().Show(owner, refused, AppTitle(), mb::OK | mb::ICONERROR);
    else
        ReportCopyFailed(owner, source, why);
    return false;
}

bool RefuseDokumentFile(QWidget* owner, const QString& path)
{
    static const OfficeRefusalTexts kTexts = {
        .link =
            [](const QString& at) {
                return FormatC(
                    QStringLiteral("Súbor dokumentu \"%s\" je symbolický odkaz na iný súbor; program "
                                   "cez odkaz nič nezapíše, neotvorí ani neodošle. V priečinku "
                                   "dokumentov ho treba nahradiť skutočným súborom.  "),
                    {QDir::toNativeSeparators(at)});
            },
        .notRegular =
            [](const QString& at) {
                return FormatC(
                    QStringLiteral("Súbor dokumentu \"%s\" nie je obyčajný súbor, ale rúra, "
                                   "zariadenie či priečinok; program doň nič nezapíše, neotvorí ho "
                                   "ani neodošle. V priečinku dokumentov ho treba nahradiť skutočným "
                                   "súborom.  "),
                    {QDir::toNativeSeparators(at)});
            },
    };
    // The result is empty for a regular file and for a path with nothing there, so a document
    // whose file is yet to be made is let through.
    const QString refused = OfficeFileRefusal(path, kTexts);
    if (refused.isEmpty())
        return false;
    Messages().Show(owner, refused, AppTitle(), mb::OK | mb::ICONERROR);
    return true;
}

bool IsDokumentPathUsable(QWidget* owner, const QString& path, const QString& ext)
{
    // Checked first, since an empty path names no file that could be examined; `ext` serves only
    // the message.
    if (path.isEmpty()) {
        Messages().Show(
            owner, FormatC(QStringLiteral("Súbor dokumentu s príponou \"%s\" nemožno otvoriť.  "), {ext}),
            AppTitle(), mb::OK | mb::ICONERROR);
        return false;
    }
    return !RefuseDokumentFile(owner, path);
}
