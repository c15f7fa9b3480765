#include "platform/automation/MailId.h"

#include "platform/automation/MailMessage.h"

#include <QCryptographicHash>

namespace {
constexpr int kMaxMessageIdPart = 200;
}

QString MakeMailId(MailFolder folder, const CMailMessage& message)
{
    QCryptographicHash digest(QCryptographicHash::Sha256);
    for (const char* header : {"Date", "From", "Subject", "Message-ID"}) {
        digest.addData(message.RawHeader(header));
        digest.addData(QByteArrayView("\n"));
    }
    QString messageId = message.MessageId();
    messageId.removeIf([](QChar c) { return c.isSpace() || c == QLatin1Char('|') || c.category() == QChar::Other_Control; });
    return (folder == MailFolder::Inbox ? QStringLiteral("I:") : QStringLiteral("S:")) +
           messageId.left(kMaxMessageIdPart) + QLatin1Char('|') +
           QString::fromLatin1(digest.result().toHex().left(12));
}

bool MailIdFolder(const QString& entryId, MailFolder* folder)
{
    const int bar = static_cast<int>(entryId.lastIndexOf(QLatin1Char('|')));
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
    return bar > 2 ? entryId.mid(2, bar - 2) : QString();
}
