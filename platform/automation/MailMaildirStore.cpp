/*
 * Lists, fetches and files mail kept as one file per message. List reads the headers of each file
 * in new and cur, derives the entry ID from them and notes in m_index which file answers for it.
 * Fetch goes through that index and lists the folder again when the ID is unknown or its file is
 * gone. FileSent writes into tmp and renames into cur, so a reader of new and cur meets no
 * half-written mail. List and Fetch both change m_index without a lock, so calls on one store must
 * not overlap.
 */
#include "platform/automation/MailMaildirStore.h"

#include "platform/automation/MailId.h"
#include "platform/automation/MailItem.h"
#include "platform/sys/OfficeFile.h"
#include "platform/sys/SystemCause.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHostInfo>
#include <atomic>
#include <cerrno>
#include <unistd.h>

namespace {

// Leaves the file just behind the blank line, which is itself included; List counts on that
// position to read the rest. A line over 64 KiB arrives in pieces that are joined again.
QByteArray ReadHeaderBlock(QFile& file)
{
    QByteArray headers;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine(64 * 1024);
        headers += line;
        if (line == "\n" || line == "\r\n")
            break;
    }
    return headers;
}

// The delivery time a Maildir file name starts with ("1700000000.M1P2.host:2,S").
QDateTime DeliveryTime(const QString& fileName)
{
    bool ok = false;
    // A name without a positive number in front gives an invalid time, and the callers then fall
    // back on the Date header.
    const qint64 seconds = fileName.section(QLatin1Char('.'), 0, 0).toLongLong(&ok);
    return ok && seconds > 0 ? QDateTime::fromSecsSinceEpoch(seconds) : QDateTime();
}

// The order matters: new comes before cur, each sorted by name, and List lets the first file
// answer for a duplicated ID. A subfolder that does not exist adds nothing.
QStringList MailFiles(const QString& folder)
{
    QStringList files;
    for (const char* sub : {"new", "cur"}) {
        QDir dir(folder + QLatin1Char('/') + QLatin1String(sub));
        const QStringList names = dir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& name : names)
            files << dir.filePath(name);
    }
    return files;
}

} // namespace

CMailMaildirStore::CMailMaildirStore(QString inboxPath, QString sentPath)
    : m_strInbox(std::move(inboxPath)), m_strSent(std::move(sentPath))
{
}

const QString& CMailMaildirStore::FolderPath(MailFolder folder) const
{
    return folder == MailFolder::Inbox ? m_strInbox : m_strSent;
}

// Only adds to m_index: an entry whose file was renamed keeps its old path until Fetch fails to
// open it and clears the index.
std::vector<CMailHeaderInfo> CMailMaildirStore::List(MailFolder folder)
{
    const QString path = FolderPath(folder);
    const bool exists =
        QDir(path + QLatin1String("/cur")).exists() || QDir(path + QLatin1String("/new")).exists();
    if (!exists && folder == MailFolder::Sent)
        return {}; // nothing sent yet: the folder comes with the first copy
    if (!exists)
        ThrowMailError(
            QStringLiteral("Priečinok pošty \"%1\" neexistuje.").arg(QDir::toNativeSeparators(path)));
    std::vector<CMailHeaderInfo> items;
    for (const QString& filePath : MailFiles(path)) {
        QFile file(filePath);
        if (!file.open(QIODevice::ReadOnly))
            continue; // moved away by the syncing program meanwhile
        const QByteArray headers = ReadHeaderBlock(file);
        const CMailMessage message = CMailMessage::Parse(headers);
        CMailHeaderInfo info;
        // The headers already read plus the rest of the file make the whole mail, so a large mail
        // is read to its end only when its ID depends on it.
        info.strEntryID =
            MakeMailId(folder, message, MailIdNeedsWholeMail(message) ? headers + file.readAll() : headers);
        info.strFormerEntryID = FormerMailId(folder, message);
        info.strSender = message.SenderAddress();
        info.recipients = message.Recipients();
        info.strSubject = message.Subject();
        info.received = DeliveryTime(QFileInfo(filePath).fileName());
        if (!info.received.isValid())
            info.received = message.Date();
        // Two copies of one mail: the first file answers for both. A mail
        // recorded under its former ID is still found by it.
        for (const QString& id : {info.strEntryID, info.strFormerEntryID})
            if (!id.isEmpty() && !m_index.contains(id))
                m_index.insert(id, filePath);
        items.push_back(std::move(info));
    }
    return items;
}

QByteArray CMailMaildirStore::Fetch(const QString& entryId, QDateTime* received)
{
    MailFolder folder;
    if (!MailIdFolder(entryId, &folder))
        ThrowMailError(QStringLiteral("Správa sa nenašla."), AutomationError::kMailNoItem);
    // The second try runs on a fresh index: if "x:2," has become "x:2,S", the open fails, the
    // listing finds the new name under the same ID and the file is read. Clearing also forgets the
    // other folder, whose entries return once it is listed.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto found = m_index.constFind(entryId);
        if (found != m_index.constEnd()) {
            QFile file(*found);
            if (file.open(QIODevice::ReadOnly)) {
                const QByteArray raw = file.readAll();
                if (received) {
                    *received = DeliveryTime(QFileInfo(*found).fileName());
                    // Same fallback as in List, so both report one time for a mail.
                    if (!received->isValid())
                        *received = CMailMessage::Parse(raw).Date();
                }
                return raw;
            }
        }
        // Not listed yet, or renamed by the syncing program since: look again.
        m_index.clear();
        List(folder);
    }
    ThrowMailError(QStringLiteral("Správa sa nenašla."), AutomationError::kMailNoItem);
}

void CMailMaildirStore::FileSent(const QByteArray& raw)
{
    // Shared by all stores of the process, so two mails filed in the same millisecond still get
    // different names.
    static std::atomic<int> counter{0};
    for (const char* sub : {"tmp", "new", "cur"})
        if (!QDir().mkpath(m_strSent + QLatin1Char('/') + QLatin1String(sub)))
            ThrowMailError(QStringLiteral("Priečinok odoslanej pošty \"%1\" sa nedá vytvoriť.")
                               .arg(QDir::toNativeSeparators(m_strSent)));
    // For 1700000000123 the name starts "1700000000.M123000P", followed by the process ID, "Q" and
    // the counter.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    QString host = QHostInfo::localHostName();
    // A slash would split the path, and a colon starts the flags in a Maildir name.
    host.replace(QLatin1Char('/'), QLatin1String("\\057")).replace(QLatin1Char(':'), QLatin1String("\\072"));
    const QString name = QStringLiteral("%1.M%2P%3Q%4.%5")
                             .arg(now / 1000)
                             .arg((now % 1000) * 1000)
                             .arg(QCoreApplication::applicationPid())
                             .arg(++counter)
                             .arg(host);
    QFile file(m_strSent + QLatin1String("/tmp/") + name);
    // The cause is taken before the file is removed: removing forgets it.
    QString cause;
    // NewOnly refuses an existing file, which then stays unopened and so is not removed below. The
    // bytes are synced to disk before the rename makes the mail visible.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        !WriteWhole(file, raw) || !FlushWhole(file))
        cause = SystemCauseText(file.errorString());
    else if (::fsync(file.handle()) != 0)
        cause = SystemCauseText(errno);
    if (!cause.isEmpty()) {
        if (file.isOpen()) // never a file of that name made by another
            file.remove();
        ThrowMailError(QStringLiteral("Odoslaná správa sa nedá uložiť: %1").arg(cause));
    }
    file.close();
    if (!file.rename(m_strSent + QLatin1String("/cur/") + name + QLatin1String(":2,S"))) {
        cause = SystemCauseText(file.errorString());
        file.remove();
        ThrowMailError(QStringLiteral("Odoslaná správa sa nedá uložiť do priečinka \"%1\": %2")
                           .arg(QDir::toNativeSeparators(m_strSent), cause));
    }
}
