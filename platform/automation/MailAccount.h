#pragma once
#include <QString>

// The mail account of the operating-system user, kept in the per-user
// settings. Passwords are never part of it: they live in the secret store
// (MailPasswords).
struct CMailAccount
{
    enum class Store { None, Maildir, Imap };
    enum class Security { Tls, StartTls, None }; // None: loopback hosts only
    enum class Transport { Smtp, Sendmail };

    Store store = Store::None;
    QString strMaildirInbox;
    QString strMaildirSent; // empty: ".Sent" inside the Inbox folder
    QString strImapHost;
    int nImapPort = 993;
    Security imapSecurity = Security::Tls;
    QString strImapUser;
    QString strImapSentFolder; // empty: the folder the server marks as Sent
    bool bServerFilesSent = false;

    Transport transport = Transport::Smtp;
    QString strSmtpHost;
    int nSmtpPort = 465;
    Security smtpSecurity = Security::Tls;
    QString strSmtpUser;
    QString strSendmail;

    QString strFromName;
    QString strFromAddress;

    // Enough to read mail with; to send it (a sending way and the sender's address).
    bool CanRead() const;
    bool CanSend() const;
    bool IsComplete() const { return CanRead() && CanSend(); }
    // What is missing for reading (and, with `send`, for sending too) and
    // where to set it, in the user's words; empty when nothing is.
    QString Missing(bool send) const;
    // The environment variables give the account: the settings are not used.
    static bool FromEnvironment();
    QString MaildirSentPath() const;
    // The keys of the two passwords in the secret store.
    QString ImapPasswordKey() const;
    QString SmtpPasswordKey() const;

    // Environment variables first (tests, unattended runs: VESTORIA_MAIL_MAILDIR,
    // VESTORIA_MAIL_SENT, VESTORIA_MAIL_SENDMAIL, VESTORIA_MAIL_FROM,
    // VESTORIA_MAIL_FROM_NAME), else the per-user settings.
    static CMailAccount Load();
    void Save() const;
};

// A text with a password is never sent in the clear except to this machine.
bool IsLoopbackHost(const QString& host);

// Passwords of the mail account: the desktop's secret store, or where there
// is none a file only the user can read (mode 0600). Never a setting, a log
// or an error text.
namespace MailPasswords {
QString Read(const QString& key);
// False when neither store takes it.
bool Write(const QString& key, const QString& password);
}
