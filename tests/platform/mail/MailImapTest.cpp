/*
 * Tests the IMAP store against two kinds of server on the loopback interface. Dovecot's imap
 * program serves a Maildir that CMailMaildirStore reads directly as well, so the answers of one
 * store are the expected values for the other. A small TLS server that says OK to whatever it is
 * sent records the client's lines and so shows whether a login was sent before the certificate was
 * accepted. Accounts for both come from ImapAccount, with the port the listener was given. The
 * last test checks the encoding of folder names without a server.
 */
#include "platform/automation/MailId.h"
#include "platform/automation/MailImapStore.h"
#include "platform/automation/MailMaildirStore.h"
#include "platform/automation/MailMessage.h"
#include "tests/platform/mail/MailFixtures.h"
#include "tests/platform/mail/TestCertificates.h"
#include "tests/support/Printers.h"

#include <QDirIterator>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <pwd.h>
#include <unistd.h>

namespace {

using namespace mail_fixture;

// Where this file is not executable, the test that needs Dovecot is skipped rather than failed.
const QString kDovecotImap = QStringLiteral("/usr/lib/dovecot/imap");

// Dovecot's imap program on a Maildir, logged in from the start (PREAUTH),
// one process per connection behind a listener on the loopback interface.
// Under root it runs as nobody on a fixture owned by nobody.
class CDovecotImap : public QObject
{
public:
    // Expects the finished Maildir under `root`: the change of owner below reaches just the files
    // that exist by then.
    explicit CDovecotImap(const QString& root)
    {
        // The separator matches the ".Sent" directory name of the fixture, and the special use
        // marks that folder as the one for sent mail.
        WriteFile(root + "/dovecot.conf", QStringLiteral("mail_location = maildir:%1/Maildir\n"
                                                         "log_path = %1/dovecot.log\n"
                                                         "namespace inbox {\n  inbox = yes\n  separator = .\n"
                                                         "  mailbox Sent {\n    special_use = \\Sent\n  }\n}\n")
                                              .arg(root)
                                              .toUtf8());
        QStringList command{kDovecotImap, "-c", root + "/dovecot.conf"};
        QString user = QString::fromLocal8Bit(qgetenv("USER"));
        // Root's files would be out of reach for nobody, so the whole tree changes owner before
        // the program is started under that account.
        if (::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            QProcess::execute("chown", {"-R", QStringLiteral("%1:%2").arg(nobody->pw_uid).arg(nobody->pw_gid), root});
            // setpriv is put in front of the command: it switches user and group, drops root's
            // supplementary groups and then runs the imap program.
            command = QStringList{"setpriv", QStringLiteral("--reuid=%1").arg(nobody->pw_uid),
                                  QStringLiteral("--regid=%1").arg(nobody->pw_gid), "--clear-groups"} +
                      command;
            user = "nobody";
        }
        // The environment starts out empty, so the program sees just these two variables and none
        // of the test's own.
        m_env.insert("USER", user.isEmpty() ? "vestoria" : user);
        m_env.insert("HOME", root);
        m_command = command;
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                // Owned by the socket, which the server owns in turn: the process goes with its
                // connection, and the destructor can find it below the server.
                auto* imap = new QProcess(socket);
                imap->setProcessEnvironment(m_env);
                // Keeps error output out of the stream that is passed on to the client as IMAP.
                imap->setProcessChannelMode(QProcess::SeparateChannels);
                connect(socket, &QTcpSocket::readyRead, imap, [socket, imap] { imap->write(socket->readAll()); });
                connect(imap, &QProcess::readyReadStandardOutput, socket,
                        [socket, imap] { socket->write(imap->readAllStandardOutput()); });
                // A closed standard input is how the imap program learns that its client is gone.
                // In the other direction, the end of the program closes the socket.
                connect(socket, &QTcpSocket::disconnected, imap, [imap] { imap->closeWriteChannel(); });
                connect(imap, &QProcess::finished, socket, [socket] { socket->disconnectFromHost(); });
                imap->start(m_command.first(), m_command.mid(1));
            }
        });
    }
    ~CDovecotImap() override
    {
        // Searches recursively, since the processes are children of the sockets. Waiting for each
        // makes sure none still uses the directory when the test deletes it.
        for (QProcess* imap : m_server.findChildren<QProcess*>()) {
            imap->kill();
            imap->waitForFinished();
        }
    }
    quint16 Port() const { return m_server.serverPort(); }

private:
    QTcpServer m_server;
    QProcessEnvironment m_env;
    QStringList m_command;
};

// Maps full path to content for one folder, without its subfolders. Maildir keeps flags in the
// file name and unread mail in "new", so comparing two such maps reveals a rename, a move or a
// changed flag as well as changed bytes. A mail filed in ".Sent" does not show up.
std::map<QString, QByteArray> MailFiles(const QString& maildir)
{
    std::map<QString, QByteArray> files;
    for (const char* sub : {"/new", "/cur"}) {
        QDirIterator it(maildir + sub, QDir::Files);
        while (it.hasNext()) {
            const QString path = it.next();
            files[path] = ReadFile(path);
        }
    }
    return files;
}

// Carries no password: Dovecot needs none here, and the TLS test stores one separately under the
// account's password key.
CMailAccount ImapAccount(quint16 port, CMailAccount::Security security)
{
    CMailAccount account;
    account.store = CMailAccount::Store::Imap;
    account.strImapHost = "127.0.0.1";
    account.nImapPort = port;
    account.imapSecurity = security;
    account.strImapUser = "kancelaria";
    return account;
}

// The same mail read over IMAP answers as it does from the Maildir itself:
// same IDs, same headers, same text, and nothing marked as read.
TEST(MailImap, AnswersAsTheMaildirAndFilesSentMailIntoTheSentFolder)
{
    if (!QFileInfo(kDovecotImap).isExecutable())
        GTEST_SKIP() << "Dovecot's imap program is not installed (dovecot-imapd): the IMAP store is not tested";
    QTemporaryDir dir;
    const QString inbox = MakeMaildir(dir.filePath("Maildir"));
    const QString sent = MakeMaildir(inbox + "/.Sent");
    // Maildir names: a file in "new" has no flags yet, one in "cur" ends in ":2," and its flags,
    // where S means seen.
    WriteFile(inbox + "/new/1765180800.M1P1.host", Bytes(kRfc2231));
    WriteFile(inbox + "/cur/1765000000.M2P1.host:2,", Bytes(kLatin2));
    WriteFile(inbox + "/cur/1765000002.M4P1.host:2,", Bytes(kNoIdNoDate));
    WriteFile(sent + "/cur/1765000001.M3P1.host:2,S", Bytes(kAlternative));
    // A second copy of a mail without a Message-ID: one ID for both.
    WriteFile(inbox + "/cur/1765000003.M5P1.host:2,", Bytes(kNoIdNoDate));
    // Taken before either store touches the folder, so later changes by both would be noticed.
    const auto before = MailFiles(inbox);

    CMailMaildirStore maildir(inbox, sent);
    std::map<QString, QString> expected; // entry ID -> sender and subject
    for (MailFolder folder : {MailFolder::Inbox, MailFolder::Sent})
        for (const auto& item : maildir.List(folder))
            expected[item.strEntryID] = item.strSender + " " + item.strSubject;
    // Five files but four IDs: the two identical mails without a Message-ID share one.
    ASSERT_EQ(expected.size(), 4u);

    // Started after the fixture is complete and declared after `dir`, so it is destroyed before
    // the directory is removed.
    CDovecotImap server(dir.path());
    const CMailAccount account = ImapAccount(server.Port(), CMailAccount::Security::None);
    {
        CMailImapStore imap(account);
        std::map<QString, QString> listed;
        // Counts listed mails, because the map folds equal IDs: five entries leave four keys, and
        // a dropped duplicate would show here alone.
        size_t count = 0;
        for (MailFolder folder : {MailFolder::Inbox, MailFolder::Sent})
            for (const auto& item : imap.List(folder)) {
                listed[item.strEntryID] = item.strSender + " " + item.strSubject;
                // This covers the mail that has no Date header too.
                EXPECT_TRUE(item.received.isValid());
                ++count;
            }
        EXPECT_EQ(listed, expected);
        EXPECT_EQ(count, 5u);
    }
    {
        // A store that never listed finds each mail by its ID alone.
        CMailImapStore imap(account);
        for (const auto& [id, text] : expected) {
            SCOPED_TRACE(id.toStdString());
            // The parsed mails are compared instead of the raw bytes, as IMAP transfers lines with
            // CRLF while the files may use plain LF.
            const CMailMessage overImap = CMailMessage::Parse(imap.Fetch(id, nullptr));
            const CMailMessage onDisk = CMailMessage::Parse(maildir.Fetch(id, nullptr));
            EXPECT_EQ(overImap.Subject(), onDisk.Subject());
            EXPECT_EQ(overImap.Body(), onDisk.Body());
            EXPECT_EQ(overImap.AttachmentCount(), onDisk.AttachmentCount());
        }
        // A mail recorded under the ID earlier versions gave it.
        const QString former = FormerMailId(MailFolder::Inbox, CMailMessage::Parse(Bytes(kNoIdNoDate)));
        // A fresh store, so nothing remembered from the fetches above can help to resolve the
        // former ID.
        EXPECT_EQ(CMailMessage::Parse(CMailImapStore(account).Fetch(former, nullptr)).Subject(), "Bez hlaviciek");
        try {
            imap.Fetch("I:nikde@nic.sk|000000000000", nullptr);
            // Records the failure without leaving the test, so that filing the sent mail is still
            // checked.
            ADD_FAILURE() << "an unknown ID must raise";
        } catch (const CAppError& e) {
            EXPECT_EQ(e.Result(), AutomationError::kMailNoItem);
        }

        CMailDraft draft;
        draft.strFromAddress = "kancelaria@advokat.sk";
        draft.to = {{"jan@example.sk", {}}};
        draft.strSubject = QStringLiteral("Odoslaná cez IMAP");
        // Goes into the server's Sent folder; the outcome is checked on disk after the store is
        // closed.
        imap.FileSent(ComposeMail(draft));
    }
    EXPECT_EQ(MailFiles(inbox), before) << "reading must neither rename, move nor flag a mail";
    // Looks in both directories, so it does not matter in which of them the server files the new
    // mail. With the fixture's own mail that makes two.
    const QStringList sentFiles = QDir(sent + "/cur").entryList(QDir::Files) + QDir(sent + "/new").entryList(QDir::Files);
    ASSERT_EQ(sentFiles.size(), 2);
    bool appended = false;
    for (const QString& name : sentFiles)
        if (!name.startsWith("1765000001")) {
            appended = true;
            // Takes the flags after ":2,": a name ending in ":2,S" gives "S". A name without flags
            // gives an empty string and fails, since sent mail must be filed as read.
            EXPECT_TRUE(name.section(":2,", 1).contains('S')) << name.toStdString();
        }
    EXPECT_TRUE(appended);
}

// An IMAP server that speaks TLS from the start or after STARTTLS, answers
// every command with OK and records the lines it was sent.
class CFakeTlsImap : public QTcpServer
{
public:
    // The certificate and key decide what the client sees. They are set before listening starts,
    // so the first connection already uses them.
    CFakeTlsImap(bool startTls, const char* certificate, const char* key) : m_bStartTls(startTls)
    {
        m_conf = QSslConfiguration::defaultConfiguration();
        m_conf.setLocalCertificate(QSslCertificate(QByteArray(certificate)));
        m_conf.setPrivateKey(QSslKey(QByteArray(key), QSsl::Rsa));
        m_conf.setPeerVerifyMode(QSslSocket::VerifyNone); // no client certificate asked for
        listen(QHostAddress::LocalHost, 0);
    }
    const QList<QByteArray>& Lines() const { return m_lines; }

protected:
    // Takes the raw descriptor in order to build a QSslSocket on it, where the base class would
    // create a plain QTcpSocket.
    void incomingConnection(qintptr descriptor) override
    {
        auto* socket = new QSslSocket(this);
        socket->setSocketDescriptor(descriptor);
        socket->setSslConfiguration(m_conf);
        connect(socket, &QSslSocket::readyRead, this, [this, socket] { Read(socket); });
        if (m_bStartTls) {
            // Sent in clear and offering STARTTLS; encryption begins when the client asks for it
            // in Read.
            socket->write("* OK [CAPABILITY IMAP4rev1 STARTTLS] fake IMAP ready\r\n");
        } else {
            // Here the greeting has to travel inside TLS, so it waits until the handshake is done.
            // A client that breaks off the handshake never gets one.
            connect(socket, &QSslSocket::encrypted, socket, [socket] { socket->write("* OK fake IMAP ready\r\n"); });
            socket->startServerEncryption();
        }
    }

private:
    void Read(QSslSocket* socket)
    {
        // Handles complete lines only; an unfinished one stays in the socket until the rest
        // arrives.
        while (socket->canReadLine()) {
            const QByteArray line = socket->readLine().trimmed();
            const QList<QByteArray> words = line.split(' ');
            // A command line is "tag verb ...". value() gives an empty word when the verb is
            // absent, where plain indexing would be out of range.
            const QByteArray verb = words.value(1).toUpper();
            if (verb == "STARTTLS" && !socket->isEncrypted()) {
                // The reply must leave before encryption starts, because the client begins its
                // handshake after reading it in clear.
                socket->write(words.value(0) + " OK Begin TLS negotiation now\r\n");
                socket->startServerEncryption();
                // Leaves STARTTLS out of the record: Lines() holds just what follows it, so an
                // empty list means that no login was attempted.
                continue;
            }
            m_lines << line;
            // IMAP wants the untagged BYE before the tagged OK that ends LOGOUT.
            if (verb == "LOGOUT")
                socket->write("* BYE\r\n");
            socket->write(words.value(0) + " OK done\r\n");
        }
    }

    bool m_bStartTls;
    QSslConfiguration m_conf;
    QList<QByteArray> m_lines;
};

// The peer is checked before any credential leaves, on TLS from the start and
// after STARTTLS alike: a chain from the trusted CA is let through to LOGIN, a
// self-signed one fails with its reason before the login is sent.
TEST(MailImap, CertificateIsCheckedBeforeTheLogin)
{
    ASSERT_TRUE(QSslSocket::supportsSsl());
    // The default configuration belongs to the whole process, so the original is kept and put back
    // at the end.
    const QSslConfiguration original = QSslConfiguration::defaultConfiguration();
    QSslConfiguration trusting = original;
    // Trusts the test CA in addition to those already there. The self-signed certificate stays
    // unknown.
    trusting.addCaCertificate(QSslCertificate(QByteArray(mail_certificates::kCa)));
    QSslConfiguration::setDefaultConfiguration(trusting);
    // Stored with port 0 and Tls but used in all four cases: the test relies on the key depending
    // on neither port nor security.
    MailPasswords::Write(ImapAccount(0, CMailAccount::Security::Tls).ImapPasswordKey(), "imap-heslo-99");

    const struct
    {
        CMailAccount::Security security;
        const char* certificate;
        const char* key;
        bool trusted;
    } cases[] = {
        {CMailAccount::Security::Tls, mail_certificates::kServer, mail_certificates::kServerKey, true},
        {CMailAccount::Security::Tls, mail_certificates::kSelfSigned, mail_certificates::kSelfSignedKey, false},
        {CMailAccount::Security::StartTls, mail_certificates::kServer, mail_certificates::kServerKey, true},
        {CMailAccount::Security::StartTls, mail_certificates::kSelfSigned, mail_certificates::kSelfSignedKey, false},
    };
    for (const auto& c : cases) {
        // Names the case in a failure: the tens are the security's enum value, the last digit
        // tells whether the certificate is trusted.
        SCOPED_TRACE(static_cast<int>(c.security) * 10 + c.trusted);
        // A new server and store per case, so recorded lines and connections do not carry over.
        CFakeTlsImap server(c.security == CMailAccount::Security::StartTls, c.certificate, c.key);
        CMailImapStore store(ImapAccount(server.serverPort(), c.security));
        try {
            // The server answers OK without listing a mail, so a successful call returns an empty
            // list.
            EXPECT_TRUE(store.List(MailFolder::Inbox).empty());
            // Reached when List did not throw, which is right for the trusted certificate alone.
            EXPECT_TRUE(c.trusted);
        } catch (const CAppError& e) {
            EXPECT_FALSE(c.trusted) << e.Description().toStdString();
            EXPECT_EQ(e.Result(), AutomationError::kMailFailed);
            // The user must be told that the certificate is self-signed, and the password must not
            // slip into that text.
            EXPECT_TRUE(e.Description().contains(QStringLiteral("podpísaný sám sebou"))) << e.Description().toStdString();
            EXPECT_FALSE(e.Description().contains("imap-heslo-99"));
        }
        if (c.trusted) {
            ASSERT_FALSE(server.Lines().isEmpty());
            // LOGIN has to be the first line recorded; it also shows that the stored password was
            // found.
            EXPECT_TRUE(server.Lines().first().contains("LOGIN kancelaria imap-heslo-99"))
                << server.Lines().first().toStdString();
        } else {
            // Not a single command may arrive once the certificate is rejected.
            EXPECT_TRUE(server.Lines().isEmpty()) << server.Lines().value(0).toStdString();
        }
    }
    QSslConfiguration::setDefaultConfiguration(original);
}

// Letters beyond ASCII become UTF-16 in base64 between "&" and "-": á is 00 E1, giving "AOE", and
// š is 01 61, giving "AWE". The "&" itself opens such a run, so a literal one is written "&-".
TEST(MailImap, FolderNamesAreWrittenInModifiedUtf7)
{
    EXPECT_EQ(ImapMailboxName("Sent"), "Sent");
    EXPECT_EQ(ImapMailboxName(QStringLiteral("Odoslaná pošta")), "Odoslan&AOE- po&AWE-ta");
    EXPECT_EQ(ImapMailboxName("A&B"), "A&-B");
}

} // namespace
