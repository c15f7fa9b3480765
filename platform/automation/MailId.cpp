/*
 * Builds the entry IDs of mails and takes them apart again. MakeMailId chooses what is hashed, and
 * WithDigest joins folder, Message-ID and digest into one text. MailIdFolder and MailIdMessageId
 * read that same layout, so a change to it must be made in all three.
 */
#include "platform/automation/MailId.h"

#include "platform/automation/MailMessage.h"

#include <QCryptographicHash>

namespace {

// The longest ID is 2 + 200 + 1 + 12 = 215 characters, within kMailIdMaxLength.
constexpr int kMaxMessageIdPart = 200;

QString WithDigest(MailFolder folder, const CMailMessage& message, const QByteArray& digest)
{
    QString messageId = message.MessageId();
    // Without this a folded or odd Message-ID could bring blanks or a second bar into the ID.
    messageId.removeIf(
        [](QChar c) { return c.isSpace() || c == QLatin1Char('|') || c.category() == QChar::Other_Control; });
    return (folder == MailFolder::Inbox ? QStringLiteral("I:") : QStringLiteral("S:")) +
           messageId.left(kMaxMessageIdPart) + QLatin1Char('|') + QString::fromLatin1(digest.toHex().left(12));
}

QByteArray HeaderDigest(const CMailMessage& message)
{
    QCryptographicHash digest(QCryptographicHash::Sha256);
    for (const char* header : {"Date", "From", "Subject", "Message-ID"}) {
        digest.addData(message.RawHeader(header));
        // The line end separates the fields, so text moving from one header to the next changes
        // the digest.
        digest.addData(QByteArrayView("\n"));
    }
    return digest.result();
}

// A server sends CRLF where a Maildir file may hold LF, and one of them may
// end the mail with a line end more: neither makes another mail.
QByteArray WholeDigest(const QByteArray& whole)
{
    QByteArray text = whole;
    text.replace("\r\n", "\n");
    while (text.endsWith('\n'))
        text.chop(1);
    return QCryptographicHash::hash(text, QCryptographicHash::Sha256);
}

} // namespace

bool MailIdNeedsWholeMail(const CMailMessage& headers)
{
    return headers.MessageId().isEmpty();
}

QString MakeMailId(MailFolder folder, const CMailMessage& message, const QByteArray& whole)
{
    return WithDigest(folder, message, MailIdNeedsWholeMail(message) ? WholeDigest(whole) : HeaderDigest(message));
}

QString FormerMailId(MailFolder folder, const CMailMessage& message)
{
    return MailIdNeedsWholeMail(message) ? WithDigest(folder, message, HeaderDigest(message)) : QString();
}

bool MailIdFolder(const QString& entryId, MailFolder* folder)
{
    const int bar = static_cast<int>(entryId.lastIndexOf(QLatin1Char('|')));
    // 13 is the bar and its 12 digits. A bar at 2 is allowed: the Message-ID part is then empty.
    if (entryId.size() > kMailIdMaxLength || bar < 2 || entryId.size() - bar != 13)
        return false;
    if (entryId.startsWith(QLatin1String("I:")))
        *folder = MailFolder::Inbox;
    else if (entryId.startsWith(QLatin1String("S:")))
        *folder = MailFolder::Sent;
    else
        return false;
    return true;
}

QString MailIdMessageId(const QString& entryId)
{
    const int bar = static_cast<int>(entryId.lastIndexOf(QLatin1Char('|')));
    // For "I:abc|" and the digits, bar is 5 and mid(2, 3) gives "abc".
    return bar > 2 ? entryId.mid(2, bar - 2) : QString();
}
