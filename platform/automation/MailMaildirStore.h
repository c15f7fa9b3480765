#pragma once
#include "platform/automation/MailStore.h"

#include <QHash>

// The user's mail in two Maildir folders on disk, kept in step by another
// program. Mail is read from new/ and cur/ and never renamed, moved or
// flagged; entry IDs come from the headers, so a file that the syncing
// program renames keeps its ID.
class CMailMaildirStore : public IMailStore
{
public:
    CMailMaildirStore(QString inboxPath, QString sentPath);

    std::vector<CMailHeaderInfo> List(MailFolder folder) override;
    QByteArray Fetch(const QString& entryId, QDateTime* received) override;
    // Written into Sent's tmp/ and moved into its cur/ marked seen.
    void FileSent(const QByteArray& raw) override;

private:
    const QString& FolderPath(MailFolder folder) const;
    QString m_strInbox;
    QString m_strSent;
    // Entry ID to file, built while listing.
    QHash<QString, QString> m_index;
};
