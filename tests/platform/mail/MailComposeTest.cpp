/*
 * Drives the compose and account settings dialogs through mail sessions and checks what leaves the
 * program: the bytes piped to a sendmail script, the commands a loopback SMTP server receives, the
 * copy filed in the Sent folder, the settings and the log. Dialog steps are queued in a
 * CModalScript before the call that opens the dialog, and they run in the order they were queued.
 * Expected message boxes are listed beforehand in the same way. The sendmail tests take their
 * account from environment variables; the others mainly use saved settings, which the fixture
 * clears after each test.
 */
#include "platform/automation/MailComposeDlg.h"
#include "platform/automation/MailSession.h"
#include "platform/automation/MailSettingsDlg.h"
#include "platform/sys/AppSettings.h"
#include "tests/platform/mail/FakeSmtpServer.h"
#include "tests/platform/mail/MailFixtures.h"
#include "tests/support/ModalScript.h"
#include "tests/support/Printers.h"
#include "tests/support/ScriptedMessages.h"

#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace mail_fixture;

// Searches all descendants by object name and type. EXPECT_TRUE records a missing widget by name
// but does not stop the test, so the null pointer still goes back to the caller.
template <class T> T* Child(QWidget& w, const char* name)
{
    // The object names are part of what these tests rely on: renaming a widget in a dialog means
    // renaming it here.
    T* child = w.findChild<T*>(QLatin1String(name));
    EXPECT_TRUE(child) << name;
    return child;
}

// A Maildir account that sends through a recording sendmail script.
class MailComposer : public ::testing::Test
{
protected:
    // The three variables together describe a complete account: where to read, who sends and how
    // to send. No settings dialog is needed before Compose.
    void SetUp() override
    {
        inbox = MakeMaildir(dir.filePath("Maildir"));
        script = dir.filePath("sendmail");
        // The script copies its standard input to "input" in the temporary directory. Another run
        // overwrites the file, so it holds the last mail sent.
        WriteFile(script, QStringLiteral("#!/bin/sh\ncat > '%1/input'\n").arg(dir.path()).toUtf8());
        // WriteFile creates a plain file; without the execute bit the script could not be started.
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Held by pointer because CScopedEnv can be neither copied nor moved, which a growing
        // vector would require.
        env.emplace_back(std::make_unique<CScopedEnv>("VESTORIA_MAIL_MAILDIR", inbox.toUtf8()));
        env.emplace_back(std::make_unique<CScopedEnv>("VESTORIA_MAIL_FROM", "kancelaria@advokat.sk"));
        env.emplace_back(std::make_unique<CScopedEnv>("VESTORIA_MAIL_SENDMAIL", script.toUtf8()));
    }

    // Members are destroyed in reverse order: the variables get their old values back first, then
    // the directory they point into is deleted.
    QTemporaryDir dir;
    QString inbox;
    QString script;
    std::vector<std::unique_ptr<CScopedEnv>> env;
};

// Attachments are read when added: the caller's copy may go at once. A bad
// recipient keeps the dialog open with what was typed; the mail sent is
// then shown again, read only, with its own recipients and attachments.
TEST_F(MailComposer, SendsWhatWasAddedKeepsOpenOnABadRecipientAndShowsTheSentMail)
{
    const QString first = dir.filePath("zmluva.pdf");
    const QString second = dir.filePath("plna moc.pdf");
    WriteFile(first, "%PDF-1.4 zmluva");
    WriteFile(second, "%PDF-1.4 plna moc");
    CMailDraft draft;
    // The address has no "@", so the first Send is refused and the correction can be tested in the
    // same dialog.
    draft.to = {{"nie-adresa", {}}};
    draft.strSubject = QStringLiteral("Zmluva č. 1");
    // The attachment gets a display name that differs from the file on disk; the wire must carry
    // the display name.
    draft.attachments.push_back(ReadMailAttachment(first, QStringLiteral("Zmluva č. 1.pdf")));
    // Gone before the dialog even opens, so the bytes found on the wire can come only from the
    // draft.
    QFile::remove(first);

    // Two boxes are due: the file selection that Add opens, answered with the second file, then
    // the complaint that names the bad address.
    CScriptedMessages messages;
    messages.ExpectFile(second);
    messages.Expect(QStringLiteral("\"nie-adresa\" nie je platná"));
    CMailSession session;
    CMailItem sent;
    {
        // Hides the fixture's path of the same name within this block. The block ends this script
        // before the next one for the read-only view is made.
        CModalScript script;
        script.Then<CMailComposeDlg>([&](CMailComposeDlg& dlg) {
            EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Nová správa"));
            Child<QPushButton>(dlg, "Add")->click();
            // Add has returned, so the content must already be in memory.
            QFile::remove(second);
            Child<QPlainTextEdit>(dlg, "Body")->setPlainText(QStringLiteral("Dobrý deň,\nposielam."));
            // Still carries "nie-adresa": the message box appears, and the dialog must stay
            // visible with its text untouched.
            Child<QPushButton>(dlg, "Send")->click();
            EXPECT_TRUE(dlg.isVisible());
            EXPECT_EQ(Child<QPlainTextEdit>(dlg, "Body")->toPlainText(), QStringLiteral("Dobrý deň,\nposielam."));
            // Corrects the recipient, so the second Send goes through and closes the dialog.
            Child<QLineEdit>(dlg, "To")->setText(QStringLiteral("Ján Novák <jan@example.sk>"));
            Child<QPushButton>(dlg, "Send")->click();
        });
        // Fatal on failure, since everything below examines the mail that was sent.
        ASSERT_TRUE(session.Compose(draft, nullptr, &sent));
    }
    messages.VerifyAllUsed();

    // Parses what the script received. The draft's own attachment comes first, the one added in
    // the dialog second.
    const CMailMessage wire = CMailMessage::Parse(ReadFile(dir.filePath("input")));
    ASSERT_EQ(wire.AttachmentCount(), 2);
    EXPECT_EQ(wire.AttachmentName(0), QStringLiteral("Zmluva č. 1.pdf"));
    EXPECT_EQ(wire.AttachmentData(0), "%PDF-1.4 zmluva");
    EXPECT_EQ(wire.AttachmentName(1), QStringLiteral("plna moc.pdf"));
    EXPECT_EQ(wire.AttachmentData(1), "%PDF-1.4 plna moc");
    // To() gives the bare address, while the dialog opened below shows name and address together.
    EXPECT_EQ(sent.To(), "jan@example.sk");
    EXPECT_EQ(sent.Body(), QStringLiteral("Dobrý deň,\nposielam."));
    // Exactly one copy is filed, so the refused first attempt left none behind.
    EXPECT_EQ(QDir(inbox + "/.Sent/cur").entryList(QDir::Files).size(), 1);

    // A new session has nothing remembered from the sending one; it has to find the mail by its
    // entry ID.
    CMailSession later;
    const CMailItem again = later.GetItemFromID(sent.EntryID());
    CModalScript script;
    script.Then<CMailComposeDlg>([&](CMailComposeDlg& dlg) {
        EXPECT_TRUE(Child<QLineEdit>(dlg, "To")->isReadOnly());
        EXPECT_EQ(Child<QLineEdit>(dlg, "To")->text(), QStringLiteral("Ján Novák <jan@example.sk>"));
        EXPECT_EQ(Child<QLineEdit>(dlg, "Subject")->text(), QStringLiteral("Zmluva č. 1"));
        EXPECT_EQ(Child<QListWidget>(dlg, "Attachments")->count(), 2);
        EXPECT_FALSE(Child<QPushButton>(dlg, "Add")->isVisible());
        EXPECT_FALSE(Child<QPushButton>(dlg, "Send")->isVisible());
        // Send is hidden in this view, so the step closes the dialog by rejecting it.
        dlg.reject();
    });
    later.Display(again, nullptr);
}

// The names a draft's recipients carry go out with them, encoded for any
// reader: RFC 2047 words for letters beyond ASCII, quotes around a separator.
TEST_F(MailComposer, RecipientsKeepTheirNamesOnTheWire)
{
    CMailDraft draft;
    // One recipient per case: letters beyond ASCII, a comma inside the name, and no name at all.
    draft.to = {{"klient@alfa.sk", QStringLiteral("Ján Kováč")},
                {"peter@beta.sk", QStringLiteral("Novák, Peter")},
                {"bez@mena.sk", {}}};
    draft.strSubject = "Zmluva";
    CMailSession session;
    CMailItem sent;
    CModalScript script;
    script.Then<CMailComposeDlg>([&](CMailComposeDlg& dlg) {
        // The field separates recipients with semicolons and quotes the name that holds a comma,
        // so that Send can split the text into the same three again.
        EXPECT_EQ(Child<QLineEdit>(dlg, "To")->text(),
                  QStringLiteral("Ján Kováč <klient@alfa.sk>; \"Novák, Peter\" <peter@beta.sk>; bez@mena.sk"));
        Child<QPushButton>(dlg, "Send")->click();
    });
    ASSERT_TRUE(session.Compose(draft, nullptr, &sent));

    const QByteArray wire = ReadFile(dir.filePath("input"));
    // The To line with its folding undone.
    QByteArray to;
    QByteArray head = wire;
    // Line ends are unified first, so the blank line that closes the header is found as two
    // newlines whichever way the mail was written.
    head.replace("\r\n", "\n");
    // Cutting the body off keeps a body line starting with "To: " from being taken for the header.
    head = head.left(head.indexOf("\n\n"));
    // A header line that starts with a space or tab continues the one before: "To: a,\n b" becomes
    // "To: a, b".
    head.replace("\n ", " ").replace("\n\t", " ");
    for (const QByteArray& line : head.split('\n'))
        if (line.startsWith("To: "))
            to = line.trimmed();
    EXPECT_TRUE(to.contains("=?")) << to.toStdString();
    EXPECT_TRUE(to.contains("<klient@alfa.sk>")) << to.toStdString();
    // The cast matters where char is signed: byte 0xC3 would compare as -61 and pass, while as
    // unsigned it is 195 and fails.
    for (char c : to)
        ASSERT_LE(static_cast<unsigned char>(c), 127) << to.toStdString();
    // Reading the mail back must give the draft's names and addresses in their original order. The
    // size is asserted first because the loop indexes both lists.
    const auto recipients = CMailMessage::Parse(wire).Recipients();
    ASSERT_EQ(recipients.size(), 3u);
    for (size_t i = 0; i < recipients.size(); ++i) {
        EXPECT_EQ(recipients[i].strAddress, draft.to[i].strAddress);
        EXPECT_EQ(recipients[i].strName, draft.to[i].strName);
    }
}

// Cancel in "Nastavenie pošty" is the cannot-start code; filled in, the
// account is saved, and its password stays out of the settings, out of every
// box and out of every log line, also when the server refuses the mail.
class MailAccountSettings : public ::testing::Test
{
protected:
    // Removes the whole group, so an account saved by one test cannot spare the next one its
    // settings dialog.
    void TearDown() override { RegistrySettings()->remove("Mail"); }
};

// Global because a Qt message handler is a plain function pointer and cannot capture a local list.
QStringList g_log;
void CaptureLog(QtMsgType, const QMessageLogContext&, const QString& text)
{
    g_log << text;
}

// Runs in two parts: a session with no account whose dialog is cancelled, then one whose dialog is
// filled in and whose mail the server refuses.
TEST_F(MailAccountSettings, CancelIsCannotStartAndThePasswordIsNeverShown)
{
    const QString password = "Heslo-4711-tajne";
    {
        CModalScript script;
        // The session's constructor opens this dialog when it finds no account, so the step must
        // be queued before the session is made.
        script.Then<CMailSettingsDlg>([](CMailSettingsDlg& dlg) { dlg.reject(); });
        try {
            CMailSession session;
            FAIL() << "cancelled settings must not start a session";
        } catch (const CAppError& e) {
            EXPECT_EQ(e.Result(), AutomationError::kMailCannotStart);
        }
    }

    QTemporaryDir dir;
    const QString inbox = MakeMaildir(dir.filePath("Maildir"));
    CFakeSmtpServer server(CFakeSmtpServer::Mode::RefuseRecipient);
    CScriptedMessages messages;
    // In order of appearance: the refusal of an unencrypted connection to another machine, then
    // the server's 550 reply to the recipient.
    messages.Expect(QStringLiteral("len k tomuto počítaču"));
    messages.Expect("550 5.1.1");
    // Installed before the password is typed, so the log of the whole exchange is captured; put
    // back before the results are checked.
    const QtMessageHandler previous = qInstallMessageHandler(CaptureLog);
    {
        CModalScript script;
        script.Then<CMailSettingsDlg>([&](CMailSettingsDlg& dlg) {
            EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Nastavenie pošty"));
            Child<QLineEdit>(dlg, "MaildirInbox")->setText(inbox);
            Child<QLineEdit>(dlg, "SmtpHost")->setText("smtp.example.sk");
            // Index 2 is the choice without encryption. The host decides whether it is accepted:
            // refused for smtp.example.sk, taken for 127.0.0.1.
            Child<QComboBox>(dlg, "SmtpSecurity")->setCurrentIndex(2);
            Child<QLineEdit>(dlg, "SmtpUser")->setText("kancelaria");
            Child<QLineEdit>(dlg, "SmtpPassword")->setText(password);
            // Typed with a name and capitals; the session's account must hold just the address in
            // lower case.
            Child<QLineEdit>(dlg, "FromAddress")->setText(QStringLiteral("Kancelária <Kancelaria@Advokat.sk>"));
            dlg.accept(); // refused: no encryption to another machine
            EXPECT_TRUE(dlg.isVisible());
            Child<QLineEdit>(dlg, "SmtpHost")->setText("127.0.0.1");
            Child<QSpinBox>(dlg, "SmtpPort")->setValue(server.Port());
            dlg.accept();
        });
        // Queued second, for the dialog Compose opens once the constructor has dealt with the
        // settings.
        script.Then<CMailComposeDlg>([&](CMailComposeDlg& dlg) {
            Child<QLineEdit>(dlg, "To")->setText("jan@example.sk");
            Child<QPushButton>(dlg, "Send")->click(); // refused by the server
            dlg.reject();
        });
        CMailSession session;
        EXPECT_EQ(session.Account().strFromAddress, "kancelaria@advokat.sk");
        // The refused mail leaves the dialog open, and the reject that follows makes Compose
        // return false.
        EXPECT_FALSE(session.Compose(CMailDraft(), nullptr, nullptr));
    }
    qInstallMessageHandler(previous);
    messages.VerifyAllUsed();

    // The list is searched for a whole line, so this also shows that the credentials did not
    // follow on the AUTH line but came after the server's 334.
    EXPECT_TRUE(server.Commands().contains("AUTH PLAIN"));
    for (const auto& box : messages.Shown())
        EXPECT_FALSE(box.text.contains(password)) << box.text.toStdString();
    for (const QString& line : g_log)
        EXPECT_FALSE(line.contains(password)) << line.toStdString();
    const QString settingsFile = RegistrySettings()->fileName();
    // QSettings may delay writing; without sync the file could be read before the account is in
    // it.
    RegistrySettings()->sync();
    EXPECT_FALSE(ReadFile(settingsFile).contains(password.toUtf8()));
    // An empty or absent file would satisfy the password check above without proving anything.
    EXPECT_FALSE(ReadFile(settingsFile).isEmpty());
    // The one place it is kept: a file only the user can read.
    bool found = false;
    QDirIterator it(qEnvironmentVariable("XDG_CONFIG_HOME"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The content must equal the password exactly, which identifies the file without knowing
        // its name.
        if (ReadFile(path) == password.toUtf8()) {
            found = true;
            // Masks out the owner's bits: nothing may remain for group or others.
            EXPECT_EQ(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup |
                                                         QFile::WriteOther),
                      0);
        }
    }
    EXPECT_TRUE(found);
}

// Enter or Escape pressed while the server is still answering neither sends
// the mail twice nor reports a mail on its way as not sent.
TEST_F(MailAccountSettings, WhileTheServerAnswersTheMailIsNeitherSentTwiceNorCancelled)
{
    QTemporaryDir dir;
    CFakeSmtpServer server(CFakeSmtpServer::Mode::Accept);
    CMailAccount account;
    account.store = CMailAccount::Store::Maildir;
    account.strMaildirInbox = MakeMaildir(dir.filePath("Maildir"));
    account.strSmtpHost = "127.0.0.1";
    account.nSmtpPort = server.Port();
    account.smtpSecurity = CMailAccount::Security::None;
    account.strFromAddress = "kancelaria@advokat.sk";
    // A saved account lets the session below start without opening the settings dialog.
    account.Save();

    CScriptedMessages messages; // no box may open
    CMailSession session;
    CMailDraft draft;
    draft.to = {{"jan@example.sk", {}}};
    draft.strSubject = "Zmluva";
    CMailItem sent;
    CModalScript script;
    script.Then<CMailComposeDlg>([&](CMailComposeDlg& dlg) {
        // The server lives in this same thread, so the hook runs while Send is processing events
        // and still waiting for the reply to DATA.
        server.OnMail([&dlg, pressed = false]() mutable {
            // Presses once only. Should a second mail arrive, it is counted but does not trigger
            // further presses.
            if (std::exchange(pressed, true))
                return;
            // Stands for Enter, which must not send again; the reject after it stands for Escape,
            // which must not cancel.
            dlg.accept();
            dlg.reject();
        });
        Child<QPushButton>(dlg, "Send")->click();
    });
    EXPECT_TRUE(session.Compose(draft, nullptr, &sent));
    // One mail rules out a second sending, and the true result above rules out a cancel.
    EXPECT_EQ(server.MailCount(), 1);
    EXPECT_EQ(sent.Subject(), "Zmluva");
}

} // namespace

namespace {

// Reading needs no sending way; what is missing is said in Slovak with where
// to set it; an account the environment gives is shown, not edited.
TEST_F(MailAccountSettings, ReadingNeedsNoSendingWayAndEveryGapSaysWhereToSetIt)
{
    QTemporaryDir dir;
    const QString inbox = MakeMaildir(dir.filePath("Maildir"));
    // Returns the error text, or an empty string when the session starts, so one helper serves
    // both outcomes.
    const auto cannotStart = [](CMailSession::Use use) {
        try {
            CMailSession session(nullptr, use);
        } catch (const CAppError& e) {
            EXPECT_EQ(e.Result(), AutomationError::kMailCannotStart);
            return e.Description();
        }
        return QString();
    };
    {
        const CScopedEnv maildir("VESTORIA_MAIL_MAILDIR", inbox.toUtf8());
        const CScopedEnv noSendmail("VESTORIA_MAIL_SENDMAIL", QByteArray());
        const CScopedEnv noFrom("VESTORIA_MAIL_FROM", QByteArray());
        int prompted = 0;
        // Puts a counter in place of the dialog. It returns true, as if an account had been
        // entered, and the count shows whether it was called at all.
        const MailAccountPrompt previous = SetMailAccountPrompt([&](QWidget*) { return bool(++prompted); });
        EXPECT_EQ(cannotStart(CMailSession::Use::Read), QString());
        const QString sending = cannotStart(CMailSession::Use::Send);
        EXPECT_TRUE(sending.contains("VESTORIA_MAIL_SENDMAIL")) << sending.toStdString();
        EXPECT_TRUE(sending.contains("VESTORIA_MAIL_FROM")) << sending.toStdString();
        EXPECT_EQ(prompted, 0) << "the dialog could change nothing";
        // The real prompt has to be back before the sessions further down, which expect the
        // dialog.
        SetMailAccountPrompt(previous);

        CModalScript script;
        script.Then<CMailSettingsDlg>([&](CMailSettingsDlg& dlg) {
            EXPECT_TRUE(dlg.findChild<QLabel*>("FromEnvironment"));
            EXPECT_EQ(Child<QLineEdit>(dlg, "MaildirInbox")->text(), inbox);
            for (const char* name : {"MaildirInbox", "Sendmail", "FromAddress", "SmtpHost"})
                EXPECT_FALSE(Child<QWidget>(dlg, name)->isEnabled()) << name;
            dlg.accept();
        });
        CMailSettingsDlg dlg;
        // Even accept ends as a cancel here, because an account given by the environment is not
        // saved.
        EXPECT_EQ(dlg.DoModal(), mb::IDCANCEL);
        EXPECT_FALSE(RegistrySettings()->contains("Mail/Store")) << "nothing saved";
    }

    const CScopedEnv noMaildir("VESTORIA_MAIL_MAILDIR", QByteArray());
    CModalScript script;
    // The script's steps are used up one per prompt: this one by the first Read, the filled-in
    // dialog by the second Read, the last reject by Send.
    script.Then<CMailSettingsDlg>([](CMailSettingsDlg& dlg) { dlg.reject(); });
    const QString unset = cannotStart(CMailSession::Use::Read);
    EXPECT_TRUE(unset.contains(QStringLiteral("Nástroje > Nastavenie pošty..."))) << unset.toStdString();
    EXPECT_TRUE(unset.contains(QStringLiteral("čítanie"))) << unset.toStdString();
    // Fills in the Maildir alone, with neither sender nor server, which is enough for reading.
    script.Then<CMailSettingsDlg>([&](CMailSettingsDlg& dlg) {
        Child<QLineEdit>(dlg, "MaildirInbox")->setText(inbox);
        dlg.accept();
        EXPECT_FALSE(dlg.isVisible()) << "a reading-only account is taken";
    });
    script.Then<CMailSettingsDlg>([](CMailSettingsDlg& dlg) { dlg.reject(); }); // asked again for sending
    EXPECT_EQ(cannotStart(CMailSession::Use::Read), QString());
    // The account saved a moment ago cannot send, so the dialog opens once more, and rejecting it
    // yields a text about sending.
    const QString sending = cannotStart(CMailSession::Use::Send);
    EXPECT_TRUE(sending.contains(QStringLiteral("odosielanie pošty"))) << sending.toStdString();
    EXPECT_FALSE(sending.contains("CreateDispatch"));
}

} // namespace
