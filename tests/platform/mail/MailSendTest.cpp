/*
 * Checks the two ways a composed mail leaves the program, SMTP and a sendmail program, and what
 * the session does afterwards. The SMTP tests talk to a fake server whose mode decides the reply;
 * the sendmail tests run a small shell script that records what it was given. In both cases a
 * failure must arrive as an exception with a useful description. The last two tests let the
 * sending succeed and the filing in Sent fail, which must end in a warning and not in an error.
 */
#include "platform/automation/MailSender.h"
#include "platform/automation/MailSession.h"
#include "tests/platform/mail/FakeSmtpServer.h"
#include "tests/platform/mail/MailFixtures.h"
#include "tests/support/FullDisk.h"
#include "tests/support/Printers.h"
#include "tests/support/ScriptedMessages.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace mail_fixture;

// The body has a line with a single dot and one that begins with a dot. Both are special to SMTP,
// and a lone dot can also end sendmail's input.
CMailDraft Draft()
{
    CMailDraft draft;
    draft.strFromAddress = "kancelaria@advokat.sk";
    draft.to = {{"jan@example.sk", {}}};
    draft.strSubject = QStringLiteral("Zmluva");
    draft.strBody = QStringLiteral("Riadok\n.\n.skryty\nkoniec");
    return draft;
}

// Undoes SMTP's dot-stuffing of a received DATA block.
QByteArray Unstuffed(QByteArray data)
{
    // The first line has no CRLF before it, so the replacement below would miss it. Elsewhere
    // "\r\n..skryty" turns back into "\r\n.skryty".
    if (data.startsWith(".."))
        data.remove(0, 1);
    return data.replace("\r\n..", "\r\n.");
}

TEST(MailSmtp, OutcomeAndDescriptionFollowTheServersReply)
{
    // A refusal must carry the server's own words. When the server drops the connection there is
    // no reply to quote, so the description has to name the host instead.
    const struct
    {
        CFakeSmtpServer::Mode mode;
        bool sent;
        const char* description;
    } cases[] = {
        {CFakeSmtpServer::Mode::Accept, true, ""},
        {CFakeSmtpServer::Mode::RefuseRecipient, false, "550 5.1.1 Neznamy prijemca"},
        {CFakeSmtpServer::Mode::RefuseData, false, "554 5.7.1 Sprava odmietnuta ako spam"},
        {CFakeSmtpServer::Mode::Drop, false, "127.0.0.1"},
    };
    const QByteArray raw = ComposeMail(Draft());
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        CFakeSmtpServer server(c.mode);
        CMailSmtpSender sender("127.0.0.1", server.Port(), CMailAccount::Security::None, "kancelaria",
                               "tajne-heslo-7");
        try {
            sender.Send(raw, "kancelaria@advokat.sk", {{"jan@example.sk", {}}});
            // Reached only when Send() returned normally, so the cases that expect a failure are
            // caught here.
            EXPECT_TRUE(c.sent);
            EXPECT_EQ(Unstuffed(server.Data()), raw);
            EXPECT_TRUE(server.Data().contains("\r\n..skryty")) << "lines starting with a dot are stuffed";
            EXPECT_TRUE(server.Commands().contains("RCPT TO:<jan@example.sk>"));
        } catch (const CAppError& e) {
            EXPECT_FALSE(c.sent) << e.Description().toStdString();
            EXPECT_EQ(e.Result(), AutomationError::kMailFailed);
            EXPECT_TRUE(e.Description().contains(QLatin1String(c.description)))
                << e.Description().toStdString();
            // The description may be shown or logged, so the password must not appear in it.
            EXPECT_FALSE(e.Description().contains("tajne-heslo-7"));
        }
    }
}

// A password never goes over an unencrypted line to another machine.
TEST(MailSmtp, UnencryptedOnlyToThisMachine)
{
    CMailSmtpSender sender("smtp.example.sk", 25, CMailAccount::Security::None, "u", "p");
    try {
        sender.Send(ComposeMail(Draft()), "kancelaria@advokat.sk", {{"jan@example.sk", {}}});
        FAIL() << "must refuse";
    } catch (const CAppError& e) {
        EXPECT_TRUE(e.Description().contains("TLS"));
    }
}

class MailSendmail : public ::testing::Test
{
protected:
    // A sendmail that records its arguments and input and exits with `code`.
    QString Script(int code)
    {
        // The path is the same for each call, so a new script replaces the one before, and its run
        // overwrites the recorded arguments and input.
        const QString path = dir.filePath("sendmail");
        // %1 is the folder for the records and %2 the exit code. The script reads its whole input
        // and writes a message to the error output, which the sender is expected to pass on.
        WriteFile(path, QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1/args'\ncat > '%1/input'\n"
                                       "echo 'sendmail: nedoručiteľné' >&2\nexit %2\n")
                            .arg(dir.path())
                            .arg(code)
                            .toUtf8());
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(MailSendmail, ArgumentsAreTheRecipientsAndTheExitCodeDecides)
{
    const QByteArray raw = ComposeMail(Draft());
    // The second address looks like a sendmail option. It must reach the program after "--", where
    // it can only be a recipient.
    const std::vector<CMailRecipient> to = {{"jan@example.sk", {}}, {"-oQ/tmp@x.sk", {}}};
    CMailSendmailSender(Script(0)).Send(raw, "kancelaria@advokat.sk", to);
    // The script writes one argument per line. The -i keeps a line with a single dot from ending
    // the mail.
    EXPECT_EQ(ReadFile(dir.filePath("args")), "-i\n--\njan@example.sk\n-oQ/tmp@x.sk\n");
    // A local program gets plain newlines, unlike the CRLF used for SMTP. The copy is needed
    // because replace() works in place.
    EXPECT_EQ(ReadFile(dir.filePath("input")), QByteArray(raw).replace("\r\n", "\n"));

    try {
        CMailSendmailSender(Script(69)).Send(raw, "kancelaria@advokat.sk", to);
        FAIL() << "exit 69 must fail";
    } catch (const CAppError& e) {
        EXPECT_EQ(e.Result(), AutomationError::kMailFailed);
        EXPECT_TRUE(e.Description().contains("69"));
        EXPECT_TRUE(e.Description().contains(QStringLiteral("nedoručiteľné")));
    }
}

// Accepted but not filed: sent all the same, with a warning, and the sent
// mail can still be taken by its ID.
TEST_F(MailSendmail, AcceptedButNotFiledCountsAsSent)
{
    const QString inbox = MakeMaildir(dir.filePath("Maildir"));
    // A plain file occupies the folder's path, so the Sent folder cannot be created and filing has
    // to fail.
    WriteFile(dir.filePath("Sent"), "a file where the folder should be");
    CScopedEnv maildir("VESTORIA_MAIL_MAILDIR", inbox.toUtf8());
    CScopedEnv sentDir("VESTORIA_MAIL_SENT", dir.filePath("Sent").toUtf8());
    CScopedEnv from("VESTORIA_MAIL_FROM", "kancelaria@advokat.sk");
    CScopedEnv program("VESTORIA_MAIL_SENDMAIL", Script(0).toUtf8());
    CScriptedMessages messages;
    // The expected warning must be registered before the sending that raises it.
    messages.Expect(QStringLiteral("odoslaná, ale nepodarilo sa ju uložiť"));

    CMailSession session;
    const QByteArray raw = ComposeMail(Draft());
    const CMailItem sent = session.Send(raw, {{"jan@example.sk", {}}}, nullptr);
    EXPECT_TRUE(sent.EntryID().startsWith("S:"));
    EXPECT_TRUE(QFile::exists(dir.filePath("input")));
    // No file for this mail can exist in Sent, so the session itself has to remember what it sent.
    EXPECT_EQ(session.GetItemFromID(sent.EntryID()).Subject(), "Zmluva");
    messages.VerifyAllUsed();
}

// A copy that does not fit the disk of the Sent folder: the warning names the
// full disk as its cause, and nothing of the copy is left behind.
TEST_F(MailSendmail, ACopyOnAFullDiskIsNamedAsSuch)
{
    const CFullDisk disk(256 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << "mounting a small disk needs root (the CI runs as root)";
    const QString sent = disk.File(QStringLiteral("Sent"));
    // The folders are made while there is still room, so the later failure falls on writing the
    // mail and not on creating folders.
    for (const char* sub : {"tmp", "new", "cur"})
        ASSERT_TRUE(QDir().mkpath(sent + QLatin1Char('/') + QLatin1String(sub)));
    disk.Fill(16 * 1024);
    CScopedEnv maildir("VESTORIA_MAIL_MAILDIR", MakeMaildir(dir.filePath("Maildir")).toUtf8());
    CScopedEnv sentDir("VESTORIA_MAIL_SENT", sent.toUtf8());
    CScopedEnv from("VESTORIA_MAIL_FROM", "kancelaria@advokat.sk");
    CScopedEnv program("VESTORIA_MAIL_SENDMAIL", Script(0).toUtf8());
    CScriptedMessages messages;
    messages.Expect(QStringLiteral("Odoslaná správa sa nedá uložiť: na disku nie je miesto"));

    CMailDraft draft = Draft();
    // 8192 lines of 21 bytes in UTF-8 make 168 KiB even before encoding, so that the copy outgrows
    // the space left.
    draft.strBody = QStringLiteral("Dlhý riadok zmluvy.\n").repeated(8 * 1024);
    CMailSession session;
    // Must not throw: the program accepted the mail, and the full disk concerns the copy alone.
    session.Send(ComposeMail(draft), {{"jan@example.sk", {}}}, nullptr);
    messages.VerifyAllUsed();
    for (const char* sub : {"tmp", "new", "cur"})
        EXPECT_EQ(QDir(sent + QLatin1Char('/') + QLatin1String(sub)).entryList(QDir::Files), QStringList())
            << sub;
}

} // namespace
