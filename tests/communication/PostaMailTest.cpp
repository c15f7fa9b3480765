// Sending a communication item as a mail from its dialog, on a real data file
// and a Maildir account whose mail goes out through a recording sendmail
// script; the composer is scripted, the mail it sends is real.
#include "communication/PostaMail.h"
#include "clients/EmailSelectDlg.h"
#include "communication/PostaDlg.h"
#include "communication/PostaPrilohyTDlg.h"
#include "controls/OwnerDrawListCtrl.h"
#include "core/LockRetry.h"
#include "documents/DokumentFiles.h"
#include "platform/automation/MailMessage.h"
#include "platform/automation/MailSession.h"
#include "tests/communication/PostaFixture.h"
#include "tests/platform/mail/MailFixtures.h"
#include "tests/support/HoldAtStatement.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/WidgetInput.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

using namespace mail_fixture;

// Stands for the user at the composer: adds a body and sends, or closes it.
class CTestComposer : public IMailComposer
{
public:
    // Sends through the real session, so the sendmail script decides the outcome. When the user is
    // to close the composer, it returns before touching the sent item.
    bool Compose(CMailSession& session, const CMailDraft& draft, QWidget* parent, CMailItem* sent) override
    {
        ++composed;
        // Kept before the sender, body and stand-by recipient are added, so the checks see the
        // draft exactly as the dialog handed it over.
        last = draft;
        if (!send)
            return false;
        CMailDraft full = draft;
        full.strFromAddress = QStringLiteral("kancelaria@advokat.sk");
        full.strBody = body;
        // Fills a recipient only when the draft brought none; the address then shows up in the
        // item's SID and address field, which is how tests recognise it.
        if (full.to.empty())
            full.to = {{QStringLiteral("doplnena@adresa.sk"), {}}};
        *sent = session.Send(ComposeMail(full), full.to, parent);
        return true;
    }
    // Records the EntryID instead of opening a window, so a test can tell which mail was reopened.
    void Display(const CMailItem& item, QWidget*) override { displayed << item.EntryID(); }

    bool send = true;
    QString body = QStringLiteral("Dobrý deň,\nv prílohe.");
    // Counts a composer that was closed and a mail that was refused too, since it goes up before
    // either is decided.
    int composed = 0;
    CMailDraft last;
    QStringList displayed;
};

// Joins the seeded data file with a mail account made of a temporary Maildir, a shell script as
// sendmail and the scripted composer.
class PostaMail : public PostaFixture
{
protected:
    void SetUp() override
    {
        PostaFixture::SetUp();
        const QString inbox = MakeMaildir(m_dir.filePath(QStringLiteral("Maildir")));
        m_script = m_dir.filePath(QStringLiteral("sendmail"));
        Sendmail(0);
        // The variables are held in a member, not in locals, because the mail code reads them
        // during the test, after SetUp has returned.
        m_env.emplace_back(std::make_unique<CScopedEnv>("VESTORIA_MAIL_MAILDIR", inbox.toUtf8()));
        m_env.emplace_back(std::make_unique<CScopedEnv>("VESTORIA_MAIL_FROM", "kancelaria@advokat.sk"));
        m_env.emplace_back(std::make_unique<CScopedEnv>("VESTORIA_MAIL_SENDMAIL", m_script.toUtf8()));
        m_previous = SetMailComposer(&m_composer);
    }
    void TearDown() override
    {
        // The composer is a member of this fixture, so the registered pointer must be replaced
        // before the fixture is destroyed, or it would dangle.
        SetMailComposer(m_previous);
        PostaFixture::TearDown();
    }
    // The sendmail script: accepts (0) or refuses (1) the mail.
    void Sendmail(int exitCode)
    {
        // The script reads its whole input before exiting, so the writer does not hit a closed
        // pipe. Its stderr text is what the refusal box is expected to show.
        WriteFile(m_script, QStringLiteral("#!/bin/sh\ncat > /dev/null\necho 'odmietnuté' >&2\nexit %1\n")
                                .arg(exitCode)
                                .toUtf8());
        // A newly written file is not executable. A later call rewrites the same path, so the
        // environment variable stays valid when a test switches the exit code.
        QFile::setPermissions(m_script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QStringList AttachmentNames() const
    {
        QStringList names;
        for (const CMailAttachmentData& a : m_composer.last.attachments)
            names << a.strName;
        return names;
    }
    // Gives an empty string for a draft without recipients, which the tests expect when the
    // addressee has no address.
    QString Recipients() const
    {
        QStringList to;
        for (const CMailRecipient& r : m_composer.last.to)
            to << r.strAddress;
        return to.join(QLatin1Char(';'));
    }

    QTemporaryDir m_dir;
    QString m_script;
    std::vector<std::unique_ptr<CScopedEnv>> m_env;
    CTestComposer m_composer;
    IMailComposer* m_previous = nullptr;
};

TEST_F(PostaMail, TheRecipientIsChosenOnlyAmongTheAddresseesAddresses)
{
    const struct
    {
        const char* name;
        const char* addressee; // the Posta columns set before opening item 3
        int chooser;           // -1 none shown, 0 cancelled, 1 the first row taken
        const char* to;        // "-": no mail composed
    } cases[] = {
        {"client without addresses", "ID_AdrPartner = 2, ID_AdrKontakt = 0", -1, ""},
        {"client", "ID_AdrPartner = 1, ID_AdrKontakt = 0", 1, "alfa@alfa.sk"},
        {"client, cancelled", "ID_AdrPartner = 1, ID_AdrKontakt = 0", 0, "-"},
        {"contact at the employer", "ID_AdrPartner = 0, ID_AdrKontakt = 11, Privat = 0", 1, "maly@alfa.sk"},
        {"contact's own", "ID_AdrPartner = 0, ID_AdrKontakt = 11, Privat = -1", 1, "peter@domov.sk"},
        {"nobody", "ID_AdrPartner = 0, ID_AdrKontakt = 0", -1, ""},
    };
    for (const auto& c : cases) {
        // Columns a case does not name keep the value of the case before: "nobody" still runs with
        // Privat = -1.
        Exec(QStringLiteral("UPDATE Posta SET ") + QString::fromUtf8(c.addressee) +
             QStringLiteral(" WHERE ID = 3"));
        // With the composer closed instead of sending, item 3 stays unsent and can serve the next
        // case.
        m_composer.send = false;
        m_composer.composed = 0;
        // Emptied so that recipients of an earlier case cannot satisfy this one's check.
        m_composer.last = {};
        CModalScript script;
        script.Then<CPostaDlg>([&](CPostaDlg& d) {
            // The chooser opens inside the click below and blocks it, so its answer has to be
            // scripted beforehand.
            if (c.chooser >= 0)
                script.Then<CEmailSelectDlg>([&](CEmailSelectDlg& e) {
                    if (c.chooser == 0)
                        e.reject();
                    else
                        e.accept();
                });
            else
                script.Never<CEmailSelectDlg>();
            ASSERT_TRUE(d.SendButton()->isEnabled());
            d.SendButton()->click();
            d.reject();
        });
        CPostaDlg(*m_doc).RunById(3);
        // An empty expected address still counts as composed: its first character is the
        // terminator, not '-'.
        EXPECT_EQ(m_composer.composed, *c.to == '-' ? 0 : 1) << c.name;
        if (*c.to != '-') {
            EXPECT_EQ(Recipients(), QString::fromUtf8(c.to)) << c.name;
        }
    }
}

// Covers both clicks on the send button: the first sends and keeps a copy as document DK40, the
// second shows the same mail again and keeps another copy as DK41.
TEST_F(PostaMail, ASentMailIsKeptAsANumberedDocumentWithoutAttachmentsAndASecondSendReopensIt)
{
    Exec(QStringLiteral("UPDATE Posta SET ID_AdrPartner = 2 WHERE ID = 3"));
    long firstDoc = 0;
    CModalScript script;
    script.Then<CPostaDlg>([&](CPostaDlg& d) {
        // One entry deleted before sending: it is not attached.
        {
            CScriptedMessages messages;
            messages.Expect(QStringLiteral("Určite zrušiť položku?"), mb::IDYES);
            d.ItemsPage()->AddEntry(1, QStringLiteral("Správca"), 1, QStringLiteral("zrušená"));
            d.ItemsPage()->OnDelete();
        }
        d.SendButton()->click();
        // Named after the entries with the documents' extensions; the free text is not attached.
        EXPECT_EQ(AttachmentNames(), (QStringList{"D1 Zmluva.txt", "D2 Bez prípony"}));
        // Index 1 is the third entry, because the text entry between the two documents is skipped.
        // Its bytes come from the file without a suffix.
        EXPECT_EQ(m_composer.last.attachments[1].data, QByteArray("bez prípony"));
        // The seed ends at ID 2, so the highest ID right after the send is the kept copy.
        firstDoc = Count(QStringLiteral("SELECT MAX(ID) FROM Dokument"));
        // The "100" in the expected text is three columns run together: ID_Partner 1, ID_Kontakt
        // 0, ID_Projekt 0. The partner is the item's own, not client 2, to whom the mail is
        // addressed.
        EXPECT_EQ(Text(QStringLiteral(
                           "SELECT Cislo || '|' || FID || '|' || Nazov || '|' || Ext || '|' || ID_Partner "
                           "|| ID_Kontakt || ID_Projekt || '|' || ID_Autor || '|' || JeSubor FROM Dokument "
                           "WHERE ID = ?"),
                       {QVariant::fromValue<qlonglong>(firstDoc)}),
                  QStringLiteral("DK40|%1|S položkami|eml|100|1|-1").arg(firstDoc));
        const QByteArray stored = ReadFile(DokumentPath(m_doc->m_strAppDir, firstDoc, QStringLiteral("eml")));
        const CMailMessage message = CMailMessage::Parse(stored);
        // Both attached documents are already entries of the item, and the stored copy does not
        // carry them a second time.
        EXPECT_EQ(message.AttachmentCount(), 0);
        EXPECT_TRUE(message.Body().contains(QStringLiteral("v prílohe")));
        EXPECT_EQ(d.ItemsPage()->List()->GetItemText(d.ItemsPage()->List()->GetItemCount() - 1, 0),
                  QStringLiteral("S položkami"));
        EXPECT_FALSE(d.AddressButton()->isEnabled());
        EXPECT_TRUE(d.AddressEdit()->toPlainText().endsWith(QStringLiteral("doplnena@adresa.sk")));

        // Again: the mail sent is shown, not a new one, and kept once more with the next number.
        d.SendButton()->click();
        EXPECT_EQ(m_composer.composed, 1);
        EXPECT_EQ(m_composer.displayed.size(), 1);
        EXPECT_EQ(Text(QStringLiteral("SELECT Cislo FROM Dokument ORDER BY ID DESC LIMIT 1")),
                  QStringLiteral("DK41"));
        // The second click must not append the recipient to the address field again.
        EXPECT_EQ(d.AddressEdit()->toPlainText().count(QStringLiteral("doplnena@adresa.sk")), 1);
        d.OkButton()->click();
    });
    ASSERT_TRUE(CPostaDlg(*m_doc).RunById(3));
    // A NULL EntryID would turn the whole text empty, so this also proves that an ID was stored.
    EXPECT_EQ(Text(QStringLiteral("SELECT SID || '|' || (EntryID <> '') FROM Posta WHERE ID = 3")),
              QStringLiteral("doplnena@adresa.sk|1"));
    // The mail shown by the second click is the one recorded with the item. value(0) gives an
    // empty string when nothing was displayed, so a miss fails here without a crash.
    EXPECT_EQ(m_composer.displayed.value(0), Text(QStringLiteral("SELECT EntryID FROM Posta WHERE ID = 3")));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Posta_polozky WHERE ID_Posta = 3 AND ID_Dokument IN "
                                   "(SELECT ID FROM Dokument WHERE Ext = 'eml')")),
              2);
}

// The two cases differ in whether the mail left. Refused, the item keeps an empty SID; sent but
// without a Doklad row to number its copy, the item still records the recipient. Neither adds a
// document or an entry.
TEST_F(PostaMail, ARefusedOrUnkeptMailChangesNothing)
{
    const struct
    {
        const char* name;
        int sendmailExit;
        const char* setup;
        const char* box;
        const char* sid; // the item's SID after OK
    } cases[] = {
        {"the server refuses", 1, "", "odmietnuté", ""},
        {"no Doklad row", 0, "DELETE FROM Doklad WHERE ID = 1",
         "V tabuľke \"Doklad\" sa nenašla veta pre ID = 1", "doplnena@adresa.sk"},
    };
    // A client without addresses: no chooser, the composer gets no recipient.
    Exec(QStringLiteral("UPDATE Posta SET ID_AdrPartner = 2 WHERE ID = 3"));
    for (const auto& c : cases) {
        // Rewritten per case, so the refusal of the first does not carry over to the second.
        Sendmail(c.sendmailExit);
        // The deleted Doklad row is not put back, so a case added after this one would find no
        // counter.
        if (*c.setup)
            Exec(QString::fromUtf8(c.setup));
        const long documents = Count(QStringLiteral("SELECT COUNT(*) FROM Dokument"));
        CModalScript script;
        script.Then<CPostaDlg>([&](CPostaDlg& d) {
            {
                CScriptedMessages messages;
                messages.Expect(QString::fromUtf8(c.box));
                d.SendButton()->click();
            }
            // Three is the seeded number of entries: no copy was added to the list.
            EXPECT_EQ(d.ItemsPage()->List()->GetItemCount(), 3) << c.name;
            d.OkButton()->click();
        });
        ASSERT_TRUE(CPostaDlg(*m_doc).RunById(3)) << c.name;
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Dokument")), documents) << c.name;
        EXPECT_EQ(Text(QStringLiteral("SELECT SID FROM Posta WHERE ID = 3")), QString::fromUtf8(c.sid))
            << c.name;
        // The trailing star also catches temporary names such as "3.eml.tmp", not just finished
        // copies.
        EXPECT_EQ(QDir(DokumentyDir(m_doc->m_strAppDir)).entryList({QStringLiteral("*.eml*")}).size(), 0)
            << c.name;
        // With the mail fields left filled, the next case's item would count as already sent and
        // its click would not compose.
        Exec(QStringLiteral("UPDATE Posta SET SID = '', EntryID = '' WHERE ID = 3"));
    }
}

// Another workstation writing while the sent mail is kept: asked again, kept
// once; given up, the box names the mail, and the next "Odoslať" keeps it.
TEST_F(PostaMail, ASentMailsCopyMetByAnotherWorkstationsWriteIsAskedAgainAndKeptOnceOrNamed)
{
    using H = CHoldAtStatement::Hold;
    // The same wording names the mail in the retry question and, capitalised, in the final box, so
    // the user can tell which copy is meant.
    const QString what = QStringLiteral("kópia odoslaného e-mailu „S položkami“ pre doplnena@adresa.sk");
    const struct
    {
        const char* name;
        H hold; // All: as its write begins; Reads: at its commit
        bool givenUp;
    } cases[] = {
        {"held as it is written", H::All, false},
        {"held at its commit", H::Reads, false},
        {"given up", H::All, true},
    };
    // A client without addresses: no chooser, the composer fills the recipient.
    Exec(QStringLiteral("UPDATE Posta SET ID_AdrPartner = 2 WHERE ID = 3"));
    const QString kept =
        QStringLiteral("SELECT COUNT(*) FROM Posta_polozky WHERE ID_Posta = 3 AND ID_Dokument IN "
                       "(SELECT ID FROM Dokument WHERE Ext = 'eml')");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Entries go before documents: the subquery finds them through the Dokument rows, so the
        // other order would match nothing and leave them behind.
        Exec(QStringLiteral("DELETE FROM Posta_polozky WHERE ID_Posta = 3 AND ID_Dokument IN "
                            "(SELECT ID FROM Dokument WHERE Ext = 'eml')"));
        Exec(QStringLiteral("DELETE FROM Dokument WHERE Ext = 'eml'"));
        Exec(QStringLiteral("UPDATE Posta SET SID = '', EntryID = '' WHERE ID = 3"));
        // Read per case because the counter is not reset: the cases start from 40, 41 and 42.
        const long counter = Count(QStringLiteral("SELECT Cislo FROM Doklad WHERE ID = 1"));
        m_composer.composed = 0;
        // Waiting for composed == 1 leaves statements before the send undisturbed. All strikes at
        // the BEGIN of the copy's transaction; Reads strikes at its INSERT, so the write goes on
        // and the clash comes at the commit.
        CHoldAtStatement hold(m_doc->m_session, DataFile(), c.hold, [&](const QString& sql) {
            return m_composer.composed == 1 &&
                   sql.startsWith(QLatin1String(c.hold == H::All ? "BEGIN" : "INSERT"));
        });
        const auto release = [&hold] { hold.Release(); };
        CModalScript script;
        script.Then<CPostaDlg>([&](CPostaDlg& d) {
            {
                CScriptedMessages boxes;
                if (c.givenUp) {
                    // Answering No ends the retries. The lock is let go only with the second box,
                    // so the copy stays unstored until the next click.
                    boxes.Expect(LockRetryQuestion(LockRetryKind::Write, what), mb::IDNO);
                    boxes.Expect(
                        QStringLiteral("Kópia odoslaného e-mailu „S položkami“ pre doplnena@adresa.sk "
                                       "nebola uložená"),
                        mb::IDOK, release);
                } else {
                    // The lock is released together with the Yes, so the repeated attempt succeeds
                    // and no further question comes.
                    boxes.Expect(LockRetryQuestion(LockRetryKind::Write, what), mb::IDYES, release);
                }
                d.SendButton()->click();
                boxes.VerifyAllUsed();
            }
            // Without this the case could pass although no clash ever happened.
            EXPECT_TRUE(hold.Taken());
            // Three seeded entries, plus the copy when it was stored at once.
            EXPECT_EQ(d.ItemsPage()->List()->GetItemCount(), c.givenUp ? 3 : 4);
            // The mail is already out, so this click makes up for the missing copy without
            // composing another, as the count below confirms.
            if (c.givenUp)
                d.SendButton()->click();
            EXPECT_EQ(m_composer.composed, 1) << "sent once";
            d.OkButton()->click();
        });
        ASSERT_TRUE(CPostaDlg(*m_doc).RunById(3));
        EXPECT_EQ(Count(kept), 1);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Dokument WHERE Ext = 'eml'")), 1);
        // A single step of the counter shows that the failed attempt used up no number.
        EXPECT_EQ(Count(QStringLiteral("SELECT Cislo FROM Doklad WHERE ID = 1")), counter + 1)
            << "one number";
        const long stored = Count(QStringLiteral("SELECT ID FROM Dokument WHERE Ext = 'eml'"));
        EXPECT_TRUE(QFile::exists(DokumentPath(m_doc->m_strAppDir, stored, QStringLiteral("eml"))));
        // An attempt that was broken off must not leave its temporary file beside the documents.
        EXPECT_EQ(QDir(DokumentyDir(m_doc->m_strAppDir)).entryList({QStringLiteral("*.tmp*")}),
                  QStringList());
    }
}

// Once the mail has gone its item stays with it, whatever closes the dialog:
// the office keeps a trace of everything it sent.
TEST_F(PostaMail, ASentMailKeepsItsItemWhateverClosesTheDialog)
{
    // Looks the button up by its object name and clicks it, so the dialog's own cancel path runs.
    const auto cancel = [](CPostaDlg& d) { d.findChild<QPushButton*>(QStringLiteral("IDCANCEL"))->click(); };
    const struct
    {
        const char* name;
        long item;     // 0: a new item
        bool numbered; // the mail kind numbers its items
        std::function<void(CPostaDlg&)> close;
        bool result;         // what the run returns: the lists refresh when true
        const char* subject; // stored
    } cases[] = {
        {"Zrušiť", 0, false, cancel, true, "Výzva na úhradu"},
        {"Escape", 0, false, [](CPostaDlg& d) { QTest::keyClick(&d, Qt::Key_Escape); }, true,
         "Výzva na úhradu"},
        {"the close box", 0, false, [](CPostaDlg& d) { d.close(); }, true, "Výzva na úhradu"},
        {"Zrušiť, numbered once", 0, true, cancel, true, "Výzva na úhradu"},
        {"OK, numbered once", 0, true, [](CPostaDlg& d) { d.OkButton()->click(); }, true, "Iný predmet"},
        {"Zrušiť on a stored item", 3, false, cancel, false, "S položkami"},
    };
    // A client without addresses: no chooser, the composer fills the recipient.
    SetContext(2, 0, 0);
    // Serves the stored-item case; new items take client 2 from the context set above.
    Exec(QStringLiteral("UPDATE Posta SET ID_AdrPartner = 2 WHERE ID = 3"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The kind is switched per case, and its counter runs on: the two numbered cases give E5
        // and E6.
        Exec(QStringLiteral("UPDATE Posta_druh SET Cislovana = ? WHERE ID = 3"), {c.numbered ? -1 : 0});
        const long counter = DruhCislo(3);
        const long lastItem = Count(QStringLiteral("SELECT MAX(ID) FROM Posta"));
        long item = c.item;
        long stored = 0;
        CModalScript script;
        script.Then<CPostaDlg>([&](CPostaDlg& d) {
            // Item 3 already has a subject, and keeping it untouched before the send lets the
            // check see that its stored name survives.
            if (c.item == 0)
                TypeKeys(d.SubjectEdit(), QStringLiteral("Výzva na úhradu"));
            d.SendButton()->click();
            // Read straight after the send, when the kept mail is the newest document.
            stored = Count(QStringLiteral("SELECT MAX(ID) FROM Dokument"));
            // A new item has its ID by this point, before the dialog closes, because the send
            // stored it.
            item = d.RecordId();
            // Typed after the send: Cancel drops this, not the item.
            d.SubjectEdit()->selectAll();
            TypeKeys(d.SubjectEdit(), QStringLiteral("Iný predmet"));
            c.close(d);
        });
        CPostaDlg dlg(*m_doc);
        // Opens a new item as kind 3, the outgoing mail kind; a stored item already has its own.
        dlg.m_nPresetDruh = 3;
        const bool result = c.item == 0 ? dlg.RunNew() : dlg.RunById(c.item);
        ASSERT_GT(item, 0);
        // Cancelling gives true for a new item, since the send added a row the lists do not show
        // yet, and false for item 3, which was there before.
        EXPECT_EQ(result, c.result);
        if (c.item == 0) {
            EXPECT_GT(item, lastItem) << "the new item";
        }
        // Checks that text typed after the send is dropped by Cancel, Escape and the close box,
        // and saved by OK alone.
        EXPECT_EQ(
            Text(QStringLiteral("SELECT Nazov || '|' || ID_Druh || '|' || SID || '|' || (EntryID <> '') "
                                "FROM Posta WHERE ID = ?"),
                 {QVariant::fromValue<qlonglong>(item)}),
            QString(QString::fromUtf8(c.subject) + QStringLiteral("|3|doplnena@adresa.sk|1")));
        EXPECT_EQ(
            Count(QStringLiteral("SELECT COUNT(*) FROM Posta_polozky WHERE ID_Posta = ? AND ID_Dokument = ?"),
                  {QVariant::fromValue<qlonglong>(item), QVariant::fromValue<qlonglong>(stored)}),
            1)
            << "the stored mail is one of its items";
        // One step even in the OK case: the number taken at the send is not taken again when the
        // item is saved.
        EXPECT_EQ(DruhCislo(3), counter + (c.numbered ? 1 : 0));
        if (c.numbered) {
            EXPECT_EQ(Text(QStringLiteral("SELECT Cislo FROM Posta WHERE ID = ?"),
                           {QVariant::fromValue<qlonglong>(item)}),
                      QStringLiteral("E%1").arg(counter));
        }
    }
}

// A document is attached under its entry's name with the document's
// extension, added only when the name does not end with it already.
TEST_F(PostaMail, AnAttachmentNameGetsItsExtensionOnce)
{
    // The comparison ignores case, so "15 Sken.PDF" stays as it is, and it needs the dot: "18
    // Zápisnica pdf" becomes "18 Zápisnica pdf.pdf". Another document's suffix does not count, so
    // "17 Návrh.pdf" with odt ends in ".pdf.odt".
    const struct
    {
        const char* entry;
        const char* ext;
        const char* attached;
    } cases[] = {
        {"14 Posudok – Šťastný.pdf", "pdf", "14 Posudok – Šťastný.pdf"},
        {"15 Sken.PDF", "pdf", "15 Sken.PDF"},
        {"16 Zmluva", "odt", "16 Zmluva.odt"},
        {"17 Návrh.pdf", "odt", "17 Návrh.pdf.odt"},
        {"18 Zápisnica pdf", "pdf", "18 Zápisnica pdf.pdf"},
        {"19 Bez prípony", "", "19 Bez prípony"},
    };
    CPostaPolozkaArray entries;
    // Documents start at 101, clear of the seeded IDs 1 and 2.
    long id = 100;
    for (const auto& c : cases) {
        ++id;
        const QString ext = QString::fromUtf8(c.ext);
        // An empty extension is stored as NULL, the same form the seeded document without a suffix
        // has.
        Exec(QStringLiteral(
                 "INSERT INTO Dokument (ID, FID, Cislo, Nazov, JeSubor, Ext, Druh) VALUES (?, ?, '', "
                 "?, -1, ?, 0)"),
             {QVariant::fromValue<qlonglong>(id), QVariant::fromValue<qlonglong>(id),
              QString::fromUtf8(c.entry), ext.isEmpty() ? QVariant() : QVariant(ext)});
        // The file must exist under the name built from ID and extension, since attaching reads
        // its content.
        m_office.WriteFile(QStringLiteral("dokumenty/") + DokumentFileName(id, ext), "obsah");
        entries.push_back(
            {0, 1, id, RecordState::New, QString::fromUtf8(c.entry), QStringLiteral("Správca")});
    }
    CMailDraft draft;
    // Called directly, without dialog or composer, so the names are checked as they enter the
    // draft.
    AddMailAttachments(*m_doc, draft, entries, nullptr);
    QStringList names;
    for (const CMailAttachmentData& a : draft.attachments)
        names << a.strName;
    QStringList expected;
    for (const auto& c : cases)
        expected << QString::fromUtf8(c.attached);
    // Comparing whole lists also checks that no entry was lost and that their order was kept.
    EXPECT_EQ(names, expected);
}

TEST_F(PostaMail, AMailLayerThatCannotStartSaysWhatToSet)
{
    // Drops the account made in SetUp; the empty Maildir variable below then holds until the test
    // ends.
    m_env.clear();
    const CScopedEnv noMaildir("VESTORIA_MAIL_MAILDIR", QByteArray());
    // Stands for a user who declines to set up an account, and keeps a real settings window from
    // blocking the test.
    const MailAccountPrompt previous = SetMailAccountPrompt([](QWidget*) { return false; });
    CPostaMailInfo info;
    info.strSubject = QStringLiteral("Výzva");
    CScriptedMessages messages;
    messages.Expect(
        QStringLiteral("Poštový účet nie je nastavený na odosielanie pošty. Nastavte ho v „Nástroje > "
                       "Nastavenie pošty...“: server SMTP alebo program sendmail a adresu "
                       "odosielateľa, aj priečinok Maildir alebo server IMAP na odoslanú poštu."));
    // The call ends with 0 after the message, before the composer is reached.
    EXPECT_EQ(SendPostaMail(*m_doc, info, {}, nullptr), 0);
    EXPECT_EQ(m_composer.composed, 0);
    SetMailAccountPrompt(previous);
}

} // namespace
