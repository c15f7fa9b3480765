#pragma once
#include "platform/automation/MailAccount.h"
#include "platform/automation/MailMessage.h"
#include "platform/automation/MailStore.h"

#include <QHash>
#include <QSslCertificate>

struct mailimap;

// The user's mail on an IMAP server. The server's certificate chain and name
// are checked before any credential is sent; folders are opened read-only
// and mail is fetched with BODY.PEEK, so reading marks nothing as read. Sent
// mail is appended, marked read, into the folder the server marks as Sent
// (or the one the account names). Every call runs on a worker with time-outs.
class CMailImapStore : public IMailStore
{
public:
    explicit CMailImapStore(CMailAccount account);
    ~CMailImapStore() override;

    std::vector<CMailHeaderInfo> List(MailFolder folder) override;
    QByteArray Fetch(const QString& entryId, QDateTime* received) override;
    void FileSent(const QByteArray& raw) override;

    // Why a chain is refused for a host (empty when it is trusted). A test
    // may add its own CA through QSslConfiguration's default configuration.
    static QString CertificateProblem(const QList<QSslCertificate>& chain, const QString& host);

private:
    struct Message;
    // A mail of the folder selected with its IDs, from its headers (a mail
    // without a Message-ID is fetched whole for its ID); indexed as found.
    struct Identified
    {
        uint32_t uid = 0;
        QDateTime internalDate;
        CMailMessage headers;
        QString strEntryID;
        QString strFormerEntryID;
    };
    std::vector<Identified> Identify(MailFolder folder, const QList<uint32_t>& uids);
    void Open();
    void Connect(const QByteArray& password);
    void Disconnect();
    QByteArray MailboxName(MailFolder folder);
    void Examine(const QByteArray& mailbox);
    std::vector<Message> FetchHeaders(const QList<uint32_t>& uids, bool whole);
    [[noreturn]] void Fail(const QString& what, int code);

    CMailAccount m_account;
    mailimap* m_imap = nullptr;
    QByteArray m_selected;
    QByteArray m_sentMailbox;
    QHash<QString, uint32_t> m_index; // entry ID to UID, for the folder selected
};

// A folder name as IMAP writes it (modified UTF-7).
QByteArray ImapMailboxName(const QString& name);
