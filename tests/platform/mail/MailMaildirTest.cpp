/*
 * Checks a Maildir store, and the mail session above it, against real files in a temporary folder.
 * The fixture lays out an inbox with a Sent folder inside it; the tests list those folders, fetch
 * mails back by entry ID, and rename or add files underneath to see whether the IDs hold. An ID
 * starts with the folder letter, then the Message-ID, a bar and a tail that tells apart mails
 * sharing a Message-ID. The session tests take their account from environment variables, which
 * have to be set before the session is built. The last test instead replaces the account prompt
 * and puts the previous one back.
 */
#include "platform/automation/MailId.h"
#include "platform/automation/MailMaildirStore.h"
#include "platform/automation/MailSession.h"
#include "tests/platform/mail/MailFixtures.h"
#include "tests/support/Printers.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace {

using namespace mail_fixture;

// Every file under a folder with its bytes: what "unchanged" means.
std::map<QString, QByteArray> Snapshot(const QString& root)
{
    // The directory iterator promises no order, so the files go into a map sorted by path. Two
    // snapshots then compare equal exactly when paths and bytes match.
    std::map<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[path] = ReadFile(path);
    }
    return files;
}

QString WithHeader(const Eml& eml, const char* header)
{
    // The header goes in front of the mail's own headers and may hold several lines joined by a
    // newline. It must not end in one itself, or the blank line would close the header block
    // early. The text passes through UTF-8 here, and callers turn it back with toUtf8().
    return QString::fromUtf8(QByteArray(header) + "\n" + Bytes(eml));
}

// GoogleTest builds a new fixture for each test, so a test may rename or delete files without
// affecting the next. The folders lie inside the temporary directory and go away with it.
class MailMaildir : public ::testing::Test
{
protected:
    void SetUp() override
    {
        inbox = MakeMaildir(dir.filePath("Maildir"));
        sent = MakeMaildir(inbox + "/.Sent");
        // The leading number of a Maildir name is the delivery time in seconds since the epoch,
        // and the letters after ":2," are flags. The mail in new/ has no flags yet, and "bez-casu"
        // has no time, which leaves its received time unset.
        WriteFile(inbox + "/new/1765180800.M1P1.host", Bytes(kRfc2231));
        WriteFile(inbox + "/cur/1765000000.M2P1.host:2,S", Bytes(kLatin2));
        WriteFile(inbox + "/cur/bez-casu:2,", Bytes(kNoIdNoDate));
        // Same bytes as the second inbox mail, so only the folder can make their IDs differ.
        WriteFile(sent + "/cur/1765000001.M3P1.host:2,S", Bytes(kLatin2));
    }

    // Returns the first match, or null when no subject fits. The pointer leads into the given
    // vector, so it is good only while that vector lives; with a temporary list, copy what is
    // needed within the same statement.
    const CMailHeaderInfo* Find(const std::vector<CMailHeaderInfo>& items, const QString& subject)
    {
        for (const auto& item : items)
            if (item.strSubject == subject)
                return &item;
        return nullptr;
    }

    QTemporaryDir dir;
    QString inbox;
    QString sent;
};

TEST_F(MailMaildir, ListsFromHeadersWithDeliveryTimeAndStableIds)
{
    CMailMaildirStore store(inbox, sent);
    const auto items = store.List(MailFolder::Inbox);
    ASSERT_EQ(items.size(), 3u);
    const CMailHeaderInfo* latin2 = Find(items, QStringLiteral("Žiadosť o stretnutie"));
    ASSERT_TRUE(latin2);
    EXPECT_EQ(latin2->strSender, "jan.novak@example.sk");
    ASSERT_EQ(latin2->recipients.size(), 2u);
    EXPECT_EQ(latin2->received, QDateTime::fromSecsSinceEpoch(1765000000)); // delivery, not Date
    // The ID continues after the bar with a tail. For a mail without a Message-ID nothing stands
    // between the colon and the bar, hence "I:|" below.
    EXPECT_TRUE(latin2->strEntryID.startsWith("I:latin2-1@example.sk|"));
    // No delivery time in the name and no Date: the mail still lists and has an ID.
    const CMailHeaderInfo* bare = Find(items, "Bez hlaviciek");
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->received.isValid());
    EXPECT_TRUE(bare->strEntryID.startsWith("I:|"));

    // The same mail in Sent is another item.
    const auto sentItems = store.List(MailFolder::Sent);
    ASSERT_EQ(sentItems.size(), 1u);
    // mid(2) cuts off the folder letter and colon; what is left depends on the mail and not on
    // where it lies.
    EXPECT_EQ(sentItems[0].strEntryID.mid(2), latin2->strEntryID.mid(2));
    EXPECT_NE(sentItems[0].strEntryID, latin2->strEntryID);
}

TEST_F(MailMaildir, IdsSurviveRenamesAndTellApartMailsSharingAMessageId)
{
    CMailMaildirStore store(inbox, sent);
    const QString id = Find(store.List(MailFolder::Inbox), QStringLiteral("Odpoveď: zmluva"))->strEntryID;
    // The syncing program moves the mail to cur/ and flags it.
    ASSERT_TRUE(QFile::rename(inbox + "/new/1765180800.M1P1.host", inbox + "/cur/1765180800.M1P1.host:2,RS"));
    // A new store has seen neither the old name nor the old folder, so an equal ID must come from
    // the mail itself. The first store listed the mail before the rename and must still find it at
    // its new place.
    CMailMaildirStore fresh(inbox, sent);
    EXPECT_EQ(Find(fresh.List(MailFolder::Inbox), QStringLiteral("Odpoveď: zmluva"))->strEntryID, id);
    EXPECT_EQ(CMailMessage::Parse(store.Fetch(id, nullptr)).Subject(), QStringLiteral("Odpoveď: zmluva"));

    // The two mails differ by one second in Date and in nothing else; with the Message-ID shared,
    // that second has to change the ID.
    const CMailMessage a = CMailMessage::Parse(WithHeader(kNoIdNoDate, "Message-ID: <same@x.sk>\nDate: Mon, 7 Dec 2026 09:00:00 +0100").toUtf8());
    const CMailMessage b = CMailMessage::Parse(WithHeader(kNoIdNoDate, "Message-ID: <same@x.sk>\nDate: Mon, 7 Dec 2026 09:00:01 +0100").toUtf8());
    EXPECT_NE(MakeMailId(MailFolder::Inbox, a, {}), MakeMailId(MailFolder::Inbox, b, {}));

    // This Message-ID is 1005 characters long: 1000 times x plus "@x.sk". The finished ID must
    // stay within the limit and still reveal its folder.
    const QByteArray longId = "Message-ID: <" + QByteArray(1000, 'x') + "@x.sk>";
    const QString id2 = MakeMailId(MailFolder::Sent, CMailMessage::Parse(WithHeader(kNoIdNoDate, longId.constData()).toUtf8()), {});
    EXPECT_LE(id2.size(), kMailIdMaxLength);
    MailFolder folder;
    EXPECT_TRUE(MailIdFolder(id2, &folder));
    EXPECT_EQ(folder, MailFolder::Sent);
}

// Two mails without a Message-ID and with the same Date, From and Subject
// are two mails; each is still found under the ID earlier versions gave it
// (a digest of those headers only), so nothing recorded under it comes back.
TEST_F(MailMaildir, MailsWithoutAMessageIdAreToldApartByTheirWholeText)
{
    // The block ends with the blank line that closes the headers, so a body can be appended
    // directly.
    const QByteArray headers = "Date: Mon, 7 Dec 2026 09:00:00 +0100\nFrom: stary@klient.sk\nSubject: Upomienka\n\n";
    WriteFile(inbox + "/new/1765100001.M1P1.host", headers + "Prvá upomienka.\n");
    WriteFile(inbox + "/new/1765100002.M2P1.host", headers + "Druhá upomienka.\n");
    // The same mail as a server sends it: CRLF line ends.
    QByteArray crlf = headers + "Prvá upomienka.\n";
    // replace() changes the array in place, headers included, so this mail differs from the first
    // in its line ends and nowhere else.
    WriteFile(inbox + "/new/1765100003.M3P1.host", crlf.replace("\n", "\r\n"));

    // Rebuilds the former ID by hand: SHA-256 over Date, From and Subject, each ended by a
    // newline, plus one more newline, cut to the first 12 hex digits. The three mails share these
    // headers and therefore this ID.
    QCryptographicHash former(QCryptographicHash::Sha256);
    former.addData("Mon, 7 Dec 2026 09:00:00 +0100\nstary@klient.sk\nUpomienka\n\n");
    const QString formerId = "I:|" + QString::fromLatin1(former.result().toHex().left(12));

    CMailMaildirStore store(inbox, sent);
    std::vector<CMailHeaderInfo> reminders;
    for (const CMailHeaderInfo& item : store.List(MailFolder::Inbox))
        if (item.strSubject == "Upomienka")
            reminders.push_back(item);
    ASSERT_EQ(reminders.size(), 3u);
    // The indexes rely on the listing order: the "Druhá" mail has to be in the middle. Ascending
    // or descending delivery time both give that.
    EXPECT_NE(reminders[0].strEntryID, reminders[1].strEntryID);
    EXPECT_EQ(reminders[0].strEntryID, reminders[2].strEntryID);
    for (const CMailHeaderInfo& item : reminders) {
        EXPECT_TRUE(item.strEntryID.startsWith("I:|"));
        EXPECT_EQ(item.strFormerEntryID, formerId);
    }
    EXPECT_TRUE(CMailMessage::Parse(store.Fetch(reminders[1].strEntryID, nullptr)).Body().startsWith(QStringLiteral("Druhá")));
    // The former ID fits three mails, and the fetch must settle on one with the first text. The
    // store is new, so the lookup cannot lean on an earlier List().
    EXPECT_TRUE(CMailMessage::Parse(CMailMaildirStore(inbox, sent).Fetch(formerId, nullptr)).Body().startsWith(QStringLiteral("Prvá")));
    // A mail with a Message-ID keeps the ID it always had.
    EXPECT_TRUE(Find(store.List(MailFolder::Inbox), QStringLiteral("Žiadosť o stretnutie"))->strFormerEntryID.isEmpty());
}

// Reading, saving an attachment and writing the stripped mail leave the
// user's mail as it was: same names, same bytes.
TEST_F(MailMaildir, SessionReadsAndStripsWithoutChangingTheUsersMail)
{
    CScopedEnv env("VESTORIA_MAIL_MAILDIR", inbox.toUtf8());
    CScopedEnv from("VESTORIA_MAIL_FROM", "kancelaria@advokat.sk");
    CScopedEnv sendmail("VESTORIA_MAIL_SENDMAIL", "/bin/true");
    const auto before = Snapshot(inbox);

    CMailSession session;
    const auto items = session.Items(MailFolder::Inbox);
    const QString id = Find(items, QStringLiteral("Odpoveď: zmluva"))->strEntryID;
    CMailItem item = session.GetItemFromID(id);
    EXPECT_EQ(item.SenderAddress(), "klient@firma.sk");
    EXPECT_EQ(item.To(), "kancelaria@advokat.sk");
    EXPECT_EQ(item.ReceivedTime(), QDateTime::fromSecsSinceEpoch(1765180800));
    ASSERT_EQ(item.AttachmentCount(), 1);
    // The saved files go beside the Maildir folder and not into it, otherwise they would show up
    // in the second snapshot.
    const QString saved = dir.filePath("101.pdf");
    item.SaveAttachmentAs(0, saved);
    EXPECT_TRUE(ReadFile(saved).startsWith("%PDF-1.4"));
    // Deletes from the item's own copy; the snapshot and the second fetch below prove that the
    // stored mail keeps its attachment.
    item.DeleteAttachment(0);
    const QString msg = dir.filePath("102.msg");
    item.SaveAs(msg);
    const CMailMessage stored = CMailMessage::Parse(ReadFile(msg));
    EXPECT_EQ(stored.AttachmentCount(), 0);
    EXPECT_EQ(stored.Body().trimmed(), QStringLiteral("V prílohe je zmluva."));

    EXPECT_EQ(Snapshot(inbox), before);
    // The item fetched again still has its attachment.
    EXPECT_EQ(session.GetItemFromID(id).AttachmentCount(), 1);

    try {
        // The ID is well formed but belongs to no mail here. FAIL() returns from the test and does
        // not throw, so the catch below sees nothing but the session's error.
        session.GetItemFromID("I:nikde@nic.sk|000000000000");
        FAIL() << "an unknown ID must raise";
    } catch (const CAppError& e) {
        EXPECT_EQ(e.Result(), AutomationError::kMailNoItem);
        EXPECT_EQ(e.Source(), MailErrorSource());
    }
}

TEST_F(MailMaildir, SentCopyGoesThroughTmpIntoCurMarkedSeen)
{
    QDir(sent).removeRecursively(); // made on first use
    CMailMaildirStore store(inbox, sent);
    const QByteArray raw = Bytes(kAlternative);
    store.FileSent(raw);
    const QStringList cur = QDir(sent + "/cur").entryList(QDir::Files);
    // Has to stop the test on a mismatch, because the lines below index the first entry.
    ASSERT_EQ(cur.size(), 1);
    EXPECT_TRUE(cur[0].endsWith(":2,S"));
    EXPECT_EQ(ReadFile(sent + "/cur/" + cur[0]), raw);
    // An empty tmp/ shows that the finished file was moved and not copied, so a mail reader never
    // meets a half-written mail in cur/.
    EXPECT_TRUE(QDir(sent + "/tmp").entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(sent + "/new").entryList(QDir::Files).isEmpty());
    // Mail is private: neither the group nor others may read the filed copy.
    EXPECT_EQ(QFileInfo(sent + "/cur/" + cur[0]).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);
    EXPECT_EQ(store.List(MailFolder::Sent).at(0).strSubject, "Termin");
}

// Without an account the session does not start, with its own code.
TEST(MailSession, NoAccountIsTheCannotStartCode)
{
    const MailAccountPrompt previous = SetMailAccountPrompt([](QWidget*) { return false; });
    try {
        CMailSession session;
        FAIL() << "a session without an account must not start";
    } catch (const CAppError& e) {
        EXPECT_EQ(e.Result(), AutomationError::kMailCannotStart);
    }
    SetMailAccountPrompt(previous);
}

} // namespace
