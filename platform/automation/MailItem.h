#pragma once
#include "platform/automation/MailMessage.h"

// One mail taken from the store (or just sent) by its entry ID. Reading it
// and removing its attachments act on this copy only: the user's mail stays
// as it was.
class CMailItem
{
public:
    CMailItem() = default;
    CMailItem(QString entryId, const QByteArray& raw, QDateTime received);

    bool IsNull() const { return m_strEntryID.isEmpty(); }
    const QString& EntryID() const { return m_strEntryID; }
    // The recipients' addresses joined by "; ".
    QString To() const;
    QString Subject() const { return m_message.Subject(); }
    QString Body() const { return m_message.Body(); }
    bool HasText() const { return m_message.HasText(); }
    bool IsPartial() const { return m_message.IsPartial(); }
    QString SenderAddress() const { return m_message.SenderAddress(); }
    QDateTime ReceivedTime() const { return m_received; }
    std::vector<CMailRecipient> Recipients() const { return m_message.Recipients(); }

    // Attachments are counted from 0.
    int AttachmentCount() const { return m_message.AttachmentCount(); }
    QString AttachmentName(int index) const { return m_message.AttachmentName(index); }
    QByteArray AttachmentData(int index) const { return m_message.AttachmentData(index); }
    // Writes the attachment to a file the caller names; a failure raises.
    void SaveAttachmentAs(int index, const QString& path) const;
    void DeleteAttachment(int index) { m_message.RemoveAttachment(index); }

    // The mail as a message file, as it stands now (without the attachments
    // deleted from it); a failure raises.
    void SaveAs(const QString& path) const;
    QByteArray Bytes() const { return m_message.ToBytes(); }
    // The mail exactly as the store gave it, whatever was deleted since.
    const QByteArray& RawBytes() const { return m_raw; }

private:
    QString m_strEntryID;
    QDateTime m_received;
    QByteArray m_raw;
    CMailMessage m_message;
};

// Writes bytes to a file, replacing it whole or leaving it as it was; a
// failure raises a mail error naming the file. The file is shared as the
// office's files are (ShareOfficeFile).
void WriteMailFile(const QString& path, const QByteArray& bytes);
