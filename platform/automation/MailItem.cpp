/*
 * Holds one mail twice, as the bytes received and as the parsed message; deletions touch only the
 * parsed one, and both ways of saving end in WriteMailFile.
 */
#include "platform/automation/MailItem.h"

#include "platform/sys/OfficeFile.h"

#include <QDir>
#include <QIODevice>

CMailItem::CMailItem(QString entryId, const QByteArray& raw, QDateTime received)
    : m_strEntryID(std::move(entryId)), m_raw(raw), m_message(CMailMessage::Parse(raw))
{
    // The store's time wins; the Date header, which the sender wrote, only fills a gap.
    m_received = received.isValid() ? received : m_message.Date();
}

QString CMailItem::To() const
{
    QStringList addresses;
    for (const CMailRecipient& r : m_message.Recipients())
        addresses << r.strAddress;
    return addresses.join(QLatin1String("; "));
}

void CMailItem::SaveAttachmentAs(int index, const QString& path) const
{
    // AttachmentData answers a bad index with empty bytes, which would be saved as an empty file.
    if (index < 0 || index >= AttachmentCount())
        ThrowMailError(QStringLiteral("Príloha %1 neexistuje.").arg(index + 1));
    WriteMailFile(path, AttachmentData(index));
}

void CMailItem::SaveAs(const QString& path) const
{
    WriteMailFile(path, Bytes());
}

void WriteMailFile(const QString& path, const QByteArray& bytes)
{
    // Mail is kept among the office's documents, which its accounts share.
    COfficeSaveFile file(path);
    // Commit is reached only after every byte was accepted.
    if (!file.Open() || !file.Write(bytes) || !file.Commit())
        ThrowMailError(QStringLiteral("Súbor \"%1\" sa nedá zapísať: %2")
                           .arg(QDir::toNativeSeparators(path), file.ErrorString()));
}
