/*
 * Holds the mail account's settings, judges whether they suffice for reading and sending, and
 * keeps the two passwords outside them. Load takes the account whole from the environment when the
 * Maildir variable is set, otherwise from the settings that Save writes with the same keys and
 * words. CanRead and CanSend look at the fields alone, without contacting a server, and Missing
 * turns their answers into a message. The password keys are built from user and host;
 * MailPasswords tries the keychain with them first and falls back to a file named by the key's
 * hash.
 */
#include "platform/automation/MailAccount.h"

#include "platform/sys/AppSettings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QStandardPaths>
#include <QStringList>
#include <qt6keychain/keychain.h>

namespace {

// Load and Save must open the same group, or saved values would not be found again.
const char* const kGroup = "Mail";

// An unset variable and one set to nothing both come back empty, so callers treat them alike.
QString Env(const char* name)
{
    return qEnvironmentVariable(name);
}

} // namespace

bool CMailAccount::CanRead() const
{
    // Only the fields of the chosen store count: a filled IMAP host does not help while the store
    // is Maildir. A port stored as something other than a number is loaded as 0 and so refused
    // here.
    return (store == Store::Maildir && !strMaildirInbox.isEmpty()) ||
           (store == Store::Imap && !strImapHost.isEmpty() && nImapPort > 0);
}

bool CMailAccount::CanSend() const
{
    const bool way = transport == Transport::Smtp ? !strSmtpHost.isEmpty() && nSmtpPort > 0
                                                  : !strSendmail.isEmpty();
    // An '@' is all that is asked of the address here; it is not parsed.
    return way && strFromAddress.contains(QLatin1Char('@'));
}

bool CMailAccount::FromEnvironment()
{
    // The same variable decides in Load. The two tests must stay alike, or Missing would send the
    // user to the wrong place to set things.
    return !Env("VESTORIA_MAIL_MAILDIR").isEmpty();
}

QString CMailAccount::Missing(bool send) const
{
    const bool sendingMissing = send && !CanSend();
    if (CanRead() && !sendingMissing)
        return QString();
    // With this variable set, an account from Load can already read, so only parts of sending can
    // be lacking.
    if (FromEnvironment()) {
        QStringList unset;
        // The two tests mirror the halves of CanSend for the Sendmail transport, the one Load
        // gives an environment account. With both lacking, the message names them joined by " a ".
        if (sendingMissing && strSendmail.isEmpty())
            unset << QStringLiteral("VESTORIA_MAIL_SENDMAIL (program na odosielanie pošty)");
        if (sendingMissing && !strFromAddress.contains(QLatin1Char('@')))
            unset << QStringLiteral("VESTORIA_MAIL_FROM (adresa odosielateľa)");
        return QStringLiteral("Pošta je nastavená premennými prostredia VESTORIA_MAIL_..., nastavenie pošty v "
                              "programe sa preto nepoužije. Na odosielanie pošty nastavte aj %1.")
            .arg(unset.join(QStringLiteral(" a ")));
    }
    const QString where = QStringLiteral("Nastavte ho v „Nástroje > Nastavenie pošty...“: ");
    // This local hides the member `store`, which is not needed any more once CanRead has been
    // asked.
    const QString store = QStringLiteral("priečinok Maildir alebo server IMAP");
    // Sending is said as sending: the store is wanted there for the sent copy.
    if (send) {
        QStringList wanted;
        if (sendingMissing)
            wanted << QStringLiteral("server SMTP alebo program sendmail a adresu odosielateľa");
        if (!CanRead())
            wanted << store + QStringLiteral(" na odoslanú poštu");
        // The list cannot be empty here: the early return has already taken the case where reading
        // and sending are both set up.
        return QStringLiteral("Poštový účet nie je nastavený na odosielanie pošty. ") + where +
               wanted.join(QStringLiteral(", aj ")) + QStringLiteral(".");
    }
    return QStringLiteral("Poštový účet nie je nastavený na čítanie pošty. ") + where + store +
           QStringLiteral(".");
}

QString CMailAccount::MaildirSentPath() const
{
    // An inbox of /srv/mail gives /srv/mail/.Sent. The result makes sense only for a Maildir
    // account, since an empty inbox would give a path at the root.
    return strMaildirSent.isEmpty() ? strMaildirInbox + QLatin1String("/.Sent") : strMaildirSent;
}

QString CMailAccount::ImapPasswordKey() const
{
    // Port and encryption are not part of the key, so changing them keeps the password, while
    // another user or host looks under a new key. The prefix keeps the IMAP and SMTP passwords
    // apart when user and host are the same.
    return QStringLiteral("imap:%1@%2").arg(strImapUser, strImapHost);
}

QString CMailAccount::SmtpPasswordKey() const
{
    return QStringLiteral("smtp:%1@%2").arg(strSmtpUser, strSmtpHost);
}

CMailAccount CMailAccount::Load()
{
    CMailAccount account;
    // An environment account is returned before the settings are opened, so the two sources never
    // mix; fields not set here keep the defaults of the struct.
    if (!Env("VESTORIA_MAIL_MAILDIR").isEmpty()) {
        account.store = Store::Maildir;
        account.strMaildirInbox = Env("VESTORIA_MAIL_MAILDIR");
        account.strMaildirSent = Env("VESTORIA_MAIL_SENT");
        account.transport = Transport::Sendmail;
        account.strSendmail = Env("VESTORIA_MAIL_SENDMAIL");
        account.strFromAddress = Env("VESTORIA_MAIL_FROM");
        account.strFromName = Env("VESTORIA_MAIL_FROM_NAME");
        return account;
    }
    auto settings = RegistrySettings();
    settings->beginGroup(QLatin1String(kGroup));
    const QString store = settings->value(QStringLiteral("Store")).toString();
    // A missing or unknown word gives None, with which CanRead is false.
    account.store = store == QLatin1String("maildir") ? Store::Maildir
                    : store == QLatin1String("imap")  ? Store::Imap
                                                      : Store::None;
    // Anything but the two known words means Tls, so a missing or misspelt value never turns
    // encryption off.
    auto security = [&](const char* key) {
        const QString value = settings->value(QLatin1String(key)).toString();
        return value == QLatin1String("starttls") ? Security::StartTls
               : value == QLatin1String("none")   ? Security::None
                                                  : Security::Tls;
    };
    account.strMaildirInbox = settings->value(QStringLiteral("MaildirInbox")).toString();
    account.strMaildirSent = settings->value(QStringLiteral("MaildirSent")).toString();
    account.strImapHost = settings->value(QStringLiteral("ImapHost")).toString();
    // The default applies only when the key is missing; a stored text that is not a number becomes
    // 0.
    account.nImapPort = settings->value(QStringLiteral("ImapPort"), 993).toInt();
    account.imapSecurity = security("ImapSecurity");
    account.strImapUser = settings->value(QStringLiteral("ImapUser")).toString();
    account.strImapSentFolder = settings->value(QStringLiteral("ImapSentFolder")).toString();
    account.bServerFilesSent = settings->value(QStringLiteral("ServerFilesSent"), false).toBool();
    account.transport = settings->value(QStringLiteral("Transport")).toString() == QLatin1String("sendmail")
                            ? Transport::Sendmail
                            : Transport::Smtp;
    account.strSmtpHost = settings->value(QStringLiteral("SmtpHost")).toString();
    account.nSmtpPort = settings->value(QStringLiteral("SmtpPort"), 465).toInt();
    account.smtpSecurity = security("SmtpSecurity");
    account.strSmtpUser = settings->value(QStringLiteral("SmtpUser")).toString();
    account.strSendmail = settings->value(QStringLiteral("Sendmail")).toString();
    account.strFromName = settings->value(QStringLiteral("FromName")).toString();
    account.strFromAddress = settings->value(QStringLiteral("FromAddress")).toString();
    return account;
}

void CMailAccount::Save() const
{
    // Both tables are indexed by the enum values, so their order must follow the enumerators in
    // the header: Security::StartTls is 1 and picks "starttls". A new enumerator needs an entry
    // here and a branch in Load.
    static const char* const kStores[] = {"", "maildir", "imap"};
    static const char* const kSecurity[] = {"tls", "starttls", "none"};
    auto settings = RegistrySettings();
    settings->beginGroup(QLatin1String(kGroup));
    settings->setValue(QStringLiteral("Store"), QLatin1String(kStores[static_cast<int>(store)]));
    settings->setValue(QStringLiteral("MaildirInbox"), strMaildirInbox);
    settings->setValue(QStringLiteral("MaildirSent"), strMaildirSent);
    settings->setValue(QStringLiteral("ImapHost"), strImapHost);
    settings->setValue(QStringLiteral("ImapPort"), nImapPort);
    settings->setValue(QStringLiteral("ImapSecurity"), QLatin1String(kSecurity[static_cast<int>(imapSecurity)]));
    settings->setValue(QStringLiteral("ImapUser"), strImapUser);
    settings->setValue(QStringLiteral("ImapSentFolder"), strImapSentFolder);
    settings->setValue(QStringLiteral("ServerFilesSent"), bServerFilesSent);
    settings->setValue(QStringLiteral("Transport"),
                       transport == Transport::Sendmail ? QStringLiteral("sendmail") : QStringLiteral("smtp"));
    settings->setValue(QStringLiteral("SmtpHost"), strSmtpHost);
    settings->setValue(QStringLiteral("SmtpPort"), nSmtpPort);
    settings->setValue(QStringLiteral("SmtpSecurity"), QLatin1String(kSecurity[static_cast<int>(smtpSecurity)]));
    settings->setValue(QStringLiteral("SmtpUser"), strSmtpUser);
    settings->setValue(QStringLiteral("Sendmail"), strSendmail);
    settings->setValue(QStringLiteral("FromName"), strFromName);
    settings->setValue(QStringLiteral("FromAddress"), strFromAddress);
}

bool IsLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

namespace {

const char* const kService = "Vestoria";

// The secret store is reached over the session bus; without one (a server,
// a test) asking would only wait for a time-out.
bool HaveSecretStore()
{
    // This shows only that a bus address is set, not that a keychain answers on it, which is why
    // Read and Write still check the job's error.
    return !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS");
}

// Makes an asynchronous keychain job blocking by running a local event loop until it finishes.
// Other events are handled meanwhile, so slots of the program can run during the wait.
void RunJob(QKeychain::Job& job)
{
    // The callers keep the job on the stack and read its result afterwards; by default it would
    // delete itself when finished.
    job.setAutoDelete(false);
    QEventLoop loop;
    // Connected before the start, so the end of the job cannot be missed and leave the loop
    // running.
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
}

// Hashing the key gives a name of 64 hex digits, whatever characters user and host contain; a '/'
// in them cannot change the path.
QString SecretFilePath(const QString& key)
{
    const QString dir =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1String("/Brenmoor/mail-secrets");
    return dir + QLatin1Char('/') +
           QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex());
}

bool WriteSecretFile(const QString& key, const QString& password)
{
    const QString path = SecretFilePath(key);
    const QString dir = QFileInfo(path).path();
    if (!QDir().mkpath(dir))
        return false;
    // Set on every write, so a folder that already existed with wider permissions is narrowed too.
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The old file has to go first: NewOnly refuses an existing one, and the permissions passed to
    // open apply only to a file it creates.
    QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    const QByteArray bytes = password.toUtf8();
    // The flush pushes Qt's buffer out, so a write that fails late, on a full disk for example, is
    // still reported as false.
    return file.write(bytes) == bytes.size() && file.flush();
}

} // namespace

QString MailPasswords::Read(const QString& key)
{
    if (HaveSecretStore()) {
        QKeychain::ReadPasswordJob job{QLatin1String(kService)};
        job.setKey(key);
        RunJob(job);
        if (job.error() == QKeychain::NoError)
            return job.textData();
    }
    // Also reached when the keychain is there but has no entry or fails, because Write may have
    // had to use the file. A missing file gives the same empty text as an empty password.
    QFile file(SecretFilePath(key));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool MailPasswords::Write(const QString& key, const QString& password)
{
    if (HaveSecretStore()) {
        QKeychain::WritePasswordJob job{QLatin1String(kService)};
        job.setKey(key);
        job.setTextData(password);
        RunJob(job);
        // The file goes only after the keychain has taken the password; a failed job leaves it in
        // place and goes on to WriteSecretFile.
        if (job.error() == QKeychain::NoError) {
            QFile::remove(SecretFilePath(key)); // no second copy in a file
            return true;
        }
    }
    return WriteSecretFile(key, password);
}
