#pragma once
#include "platform/automation/MailAccount.h"
#include "platform/automation/MailTypes.h"

#include <memory>

// Hands a finished mail to the outside world. A refusal raises a mail error
// with the server's or the program's own reply.
class IMailSender
{
public:
    virtual ~IMailSender() = default;
    virtual void Send(const QByteArray& raw, const QString& from, const std::vector<CMailRecipient>& to) = 0;
};

// SMTP: TLS from the start (465) or STARTTLS required (587), the server's
// certificate always checked; unencrypted only to this machine.
class CMailSmtpSender : public IMailSender
{
public:
    CMailSmtpSender(QString host, int port, CMailAccount::Security security, QString user, QString password);
    void Send(const QByteArray& raw, const QString& from, const std::vector<CMailRecipient>& to) override;

private:
    QString m_strHost;
    int m_nPort;
    CMailAccount::Security m_security;
    QString m_strUser;
    QString m_strPassword;
};

// A local sendmail program: "-i --" and the recipients as its arguments, the
// mail on its standard input; no shell in between.
class CMailSendmailSender : public IMailSender
{
public:
    explicit CMailSendmailSender(QString program);
    void Send(const QByteArray& raw, const QString& from, const std::vector<CMailRecipient>& to) override;

private:
    QString m_strProgram;
};

std::unique_ptr<IMailSender> NewMailSender(const CMailAccount& account);
