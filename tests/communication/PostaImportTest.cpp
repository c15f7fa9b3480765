// The mail import at start over a real Maildir account: which mail is
// collected, the items, documents and files each mail gives, one transaction
// per item, the stop button, and mail left as it was.
#include "communication/CommunicationRegistration.h"
#include "communication/PostaOutlookDlg.h"
#include "core/SqlHelpers.h"
#include "platform/automation/MailSession.h"
#include "platform/db/Command.h"
#include "platform/db/Session.h"
#include "platform/db/Transaction.h"
#include "platform/sys/OleDate.h"
#include "tests/communication/PostaFixture.h"
#include "tests/platform/mail/MailFixtures.h"
#include "tests/support/OutsideFile.h"
#include "tests/support/ScriptedMessages.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QPushButton>
#include <QTemporaryDir>

#include <map>

namespace {

using namespace mail_fixture;

constexpr qint64 kDelivered = 1765440000; // the Maildir file names' delivery time

struct Attachment
{
    QByteArray name;
    QByteArray data;
};

// A mail with a text body and attachments named exactly as given (the name
// goes into a quoted string: a backslash is doubled).
QByteArray Mail(const char* from, const char* to, const char* subject, const char* body,
                const std::vector<Attachment>& attachments, const char* id)
{
    QByteArray out = QByteArray("Date: Thu, 11 Dec 2025 09:00:00 +0100\r\nFrom: ") + from + "\r\nTo: " + to +
                     "\r\nSubject: " + subject + "\r\nMessage-ID: <" + id +
                     ">\r\nMIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"B\"\r\n\r\n"
                     "--B\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n" +
                     body + "\r\n";
    for (const Attachment& a : attachments) {
        QByteArray quoted = a.name;
        quoted.replace("\\", "\\\\");
        out +=
            "--B\r\nContent-Type: application/octet-stream\r\nContent-Disposition: attachment; filename=\"" +
            quoted + "\"\r\nContent-Transfer-Encoding: base64\r\n\r\n" + a.data.toBase64() + "\r\n";
    }
    return out + "--B--\r\n";
}

class PostaImport : public PostaFixture
{
protected:
    void SetUp() override
    {
        PostaFixture::SetUp();
        m_inbox = MakeMaildir(m_dir.filePath(QStringLiteral("Maildir")));
        MakeMaildir(m_inbox + QStringLiteral("/.Sent"));
        m_env.emplace_back(std::make_unique<CScopedEnv>("VESTORIA_MAIL_MAILDIR", m_inbox.toUtf8()));
        m_env.emplace_back(std::make_unique<CScopedEnv>("VESTORIA_MAIL_FROM", "kancelaria@advokat.sk"));
        // Reading mail needs no sending program.
        m_env.emplace_back(std::make_unique<CScopedEnv>("VESTORIA_MAIL_SENDMAIL", QByteArray()));
        m_previousPrompt = SetMailAccountPrompt([](QWidget*) { return false; });
        // Only the stored items' own rows are looked at: the fixture's items are not mail.
        Exec(QStringLiteral("UPDATE Posta SET EntryID = NULL"));
    }
    void TearDown() override
    {
        SetMailAccountPrompt(m_previousPrompt);
        PostaFixture::TearDown();
    }

    // A mail delivered into Inbox (or the Sent folder) `seq` seconds after kDelivered.
    void Deliver(const QByteArray& raw, int seq, bool sent = false)
    {
        const QString folder =
            sent ? m_inbox + QStringLiteral("/.Sent/cur/") : m_inbox + QStringLiteral("/new/");
        WriteFile(folder + QStringLiteral("%1.M%2P1.test").arg(kDelivered + seq).arg(seq), raw);
    }

    // One run as at start: collected, stored, the window gone.
    void Run() { CPostaOutlookDlg::RunImport(*m_doc, nullptr); }

    // Per stored item: "Nazov|Partner|Kontakt|Privat|Druh|SID|Cislo|Nova" and its entries "Nazov:Cislo:Ext".
    QStringList Items()
    {
        QStringList out;
        CCommand cmd(m_doc->m_session);
        cmd.Prepare(
            QStringLiteral("SELECT ID, Nazov, ID_Partner, ID_Kontakt, Privat, ID_Druh, SID, Cislo, Nova, "
                           "Dorucene IS NULL FROM Posta WHERE EntryID IS NOT NULL ORDER BY ID"),
            CCommand::kReadOnly);
        while (cmd.Step()) {
            QStringList row;
            for (int c = 1; c < 10; ++c)
                row << cmd.Value(c).toString();
            QStringList entries;
            CCommand e(m_doc->m_session);
            e.Prepare(QStringLiteral("SELECT p.Nazov, d.Cislo, d.Ext FROM Posta_polozky p JOIN Dokument d ON "
                                     "d.ID = p.ID_Dokument WHERE p.ID_Posta = ? ORDER BY p.ID"),
                      CCommand::kReadOnly);
            e.Bind(1, cmd.Value(0));
            while (e.Step())
                entries << e.Value(0).toString() + QLatin1Char(':') + e.Value(1).toString() +
                               QLatin1Char(':') + e.Value(2).toString();
            out << row.join(QLatin1Char('|')) + QStringLiteral(" [") + entries.join(QStringLiteral(", ")) +
                       QLatin1Char(']');
        }
        return out;
    }

    // The files of the Maildir with their bytes.
    std::map<QString, QByteArray> MailFiles() const
    {
        std::map<QString, QByteArray> files;
        QDirIterator it(m_inbox, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            files[path] = ReadFile(path);
        }
        return files;
    }

    QStringList DokumentFiles() const
    {
        QDir dir(m_office.File(QStringLiteral("dokumenty")));
        return dir.entryList(QDir::Files, QDir::Name);
    }

    QTemporaryDir m_dir;
    QString m_inbox;
    std::vector<std::unique_ptr<CScopedEnv>> m_env;
    MailAccountPrompt m_previousPrompt;
};

TEST_F(PostaImport, EachMailGivesItsItemWithDocumentsAndASecondRunNothing)
{
    Deliver(Mail("Alfa <alfa@alfa.sk>", "kancelaria@advokat.sk", "Zmluva  ", "Posielam zmluvu.",
                 {{"a.txt", "prvá"}, {"b.pdf", "%PDF"}, {"c", "tretia"}}, "m1@alfa.sk"),
            1);
    Deliver(Mail("Peter@Domov.SK", "kancelaria@advokat.sk", "   ", " \r\n ", {}, "m2@domov.sk"), 2);
    Deliver(Mail("maly@alfa.sk", "kancelaria@advokat.sk", "Mená", "",
                 {{"../../x.desktop", "[Desktop Entry]"}, {"a\\b.exe", "MZ"}, {"x.tar.gz", "gz"}},
                 "m3@alfa.sk"),
            3);
    Deliver(Mail("cudzi@inde.sk", "kancelaria@advokat.sk", "Reklama", "Kúpte.", {}, "m4@inde.sk"), 4);
    Deliver(Mail("\"\" <>", "kancelaria@advokat.sk", "Bez odosielateľa", "Text.", {}, "m5@nikde.sk"), 5);
    // Sent to a stranger, then two known recipients: two items, attachments with the first only.
    Deliver(Mail("kancelaria@advokat.sk", "cudzi@inde.sk, maly@alfa.sk, Alfa <ALFA@alfa.sk>", "Odpoveď",
                 "V prílohe.", {{"p.doc", "doc"}}, "s1@advokat.sk"),
            6, true);
    // An empty address of a client's never matches an empty sender; another owner kind is nobody's.
    Exec(QStringLiteral(
        "INSERT INTO Email (ID_Subjekt, Subjekt, Email) VALUES (2, 1, ''), (2, 4, 'cudzi@inde.sk')"));
    const auto mailBefore = MailFiles();

    Run();
    const QStringList expected = {
        QStringLiteral("Zmluva|1|0|0|4|alfa@alfa.sk||-1|1 [c:DK40:, b.pdf:DK41:pdf, a.txt:DK42:txt, "
                       "Zmluva:DK43:eml]"),
        QStringLiteral("e-mail prijatý|1|11|-1|4|peter@domov.sk||-1|1 []"),
        QStringLiteral("Mená|1|11|0|4|maly@alfa.sk||-1|1 [x.tar.gz:DK44:gz, b.exe:DK45:exe, "
                       "x.desktop:DK46:desktop]"),
        QStringLiteral("Odpoveď|1|11|0|3|maly@alfa.sk||-1|1 [p.doc:DK47:doc, Odpoveď:DK48:eml]"),
        QStringLiteral("Odpoveď|1|0|0|3|alfa@alfa.sk||-1|1 [Odpoveď:DK49:eml]"),
    };
    EXPECT_EQ(Items(), expected);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT EntryID) FROM Posta WHERE Nazov = 'Odpoveď'")), 1);
    const double day =
        COleDate::FromDate(QDateTime::fromSecsSinceEpoch(kDelivered + 1).toLocalTime().date()).m_dt;
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Dokument WHERE ID > 2 AND Datum = ?"), {day}), 10);
    EXPECT_EQ(
        Count(QStringLiteral("SELECT COUNT(*) FROM Posta WHERE EntryID IS NOT NULL AND Datum = ?"), {day}),
        5);

    // Every document has its file, named by its ID, holding what was attached; none is executable.
    CCommand cmd(m_doc->m_session);
    cmd.Prepare(QStringLiteral("SELECT FID, Ext, Nazov FROM Dokument WHERE ID > 2 ORDER BY ID"),
                CCommand::kReadOnly);
    QStringList files;
    while (cmd.Step()) {
        const QString ext = cmd.Value(1).toString();
        files << cmd.Value(0).toString() + (ext.isEmpty() ? QString() : QLatin1Char('.') + ext);
    }
    QStringList onDisk = DokumentFiles();
    onDisk.removeAll(QStringLiteral("1.txt"));
    onDisk.removeAll(QStringLiteral("2"));
    files.sort();
    EXPECT_EQ(onDisk, files);
    const QString dokumenty = m_office.File(QStringLiteral("dokumenty/"));
    EXPECT_EQ(ReadFile(dokumenty + QStringLiteral("3")), "tretia");
    EXPECT_FALSE(QFileInfo(dokumenty + QStringLiteral("8.exe")).isExecutable());
    // The kept message leaves out the attachments stored beside it.
    const QByteArray message = ReadFile(dokumenty + QStringLiteral("6.eml"));
    EXPECT_TRUE(message.contains("Posielam zmluvu."));
    EXPECT_FALSE(message.contains("filename="));
    EXPECT_EQ(ReadFile(dokumenty + QStringLiteral("11.eml")).contains("p.doc"), false);

    // The user's mail is as it was; a second run finds nothing new.
    EXPECT_EQ(MailFiles(), mailBefore);
    Run();
    EXPECT_EQ(Items(), expected);
}

// An import killed while storing leaves the temporary copies of its documents
// ("<file>.tmp", and "<file>.tmp.XXXXXX" of a copy cut short) in dokumenty/,
// of any size. The next import removes them once it holds the data file's
// write lock (while another workstation holds it, an import there may be
// writing such copies), and nothing else: not a document's own file (one may
// end in ".tmp"), another file, a link or what it leads to.
TEST_F(PostaImport, TheNextImportRemovesTheTemporaryFilesAKilledImportLeft)
{
    Exec(
        QStringLiteral("INSERT INTO Dokument (ID, FID, ID_Partner, Druh, Ext) VALUES (52, 52, 1, 0, 'tmp')"));
    const QStringList leftovers = {"50.pdf.tmp", "51.eml.tmp.Ab12Cd", "53.tmp", "54.eml.tmp"};
    const QStringList kept = {"52.tmp",      "52.tmp.Ab12Cd", "poznamky.tmp",    "50.pdf",
                              "x50.pdf.tmp", "050.pdf.tmp",   "50.pdf.tmp.ab12", ".50.odt.1f2e.tmp"};
    for (const QString& name : leftovers + kept)
        m_office.WriteFile(QStringLiteral("dokumenty/") + name,
                           QByteArray(name == leftovers[0] ? 8 << 20 : 10, 'x'));
    const COutsideFile outside("tajné");
    const QString link = m_office.File(QStringLiteral("dokumenty/55.eml.tmp"));
    ASSERT_TRUE(outside.LinkFrom(link));
    const auto exists = [this](const QString& name) {
        return QFileInfo::exists(m_office.File(QStringLiteral("dokumenty/") + name));
    };

    {
        CSession other;
        other.Open(DataFile());
        CTransaction storing(other);
        Run();
        for (const QString& name : leftovers)
            EXPECT_TRUE(exists(name)) << name.toStdString();
    }
    Run();
    for (const QString& name : leftovers)
        EXPECT_FALSE(exists(name)) << name.toStdString();
    for (const QString& name : kept)
        EXPECT_TRUE(exists(name)) << name.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(outside.Changed(), "");
}

TEST_F(PostaImport, ANumberedKindNumbersEachItemAndItsMessageDocument)
{
    Exec(QStringLiteral("UPDATE Posta_druh SET Cislovana = -1 WHERE ID = 4"));
    Deliver(Mail("alfa@alfa.sk", "kancelaria@advokat.sk", "List", "Text.", {}, "n1@alfa.sk"), 1);
    Run();
    EXPECT_EQ(Items(), QStringList{QStringLiteral("List|1|0|0|4|alfa@alfa.sk|1|-1|1 [1 List:DK40:eml]")});
    EXPECT_EQ(DruhCislo(4), 2);
}

TEST_F(PostaImport, AFailureInsideOneItemRollsItBackWithItsFilesAndTheNextRunStoresIt)
{
    Deliver(Mail("alfa@alfa.sk", "kancelaria@advokat.sk", "Prvá", "Text.", {{"a.txt", "a"}}, "f1@alfa.sk"),
            1);
    Deliver(Mail("alfa@alfa.sk", "kancelaria@advokat.sk", "Druhá", "Text.", {}, "f2@alfa.sk"), 2);
    m_doc->m_session.ExecuteScript(
        QStringLiteral("CREATE TRIGGER zlyhaj BEFORE INSERT ON Posta_polozky WHEN NEW.Nazov = 'Prvá' "
                       "BEGIN SELECT RAISE(ABORT, 'zlyhanie'); END"));
    const QStringList filesBefore = DokumentFiles();
    {
        CScriptedMessages msgs;
        msgs.Expect(QStringLiteral("Problém pri zapisovaní do databázy došlej pošty z poštovej schránky"));
        Run();
        msgs.VerifyAllUsed();
    }
    // Nothing of the first mail is left, its numbers included; the pass ended there.
    EXPECT_EQ(Items(), QStringList());
    EXPECT_EQ(DokumentFiles(), filesBefore);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Dokument")), 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT Cislo FROM Doklad WHERE ID = 1")), 40);

    Exec(QStringLiteral("DROP TRIGGER zlyhaj"));
    Run();
    EXPECT_EQ(Items(),
              (QStringList{QStringLiteral("Prvá|1|0|0|4|alfa@alfa.sk||-1|1 [a.txt:DK40:txt, Prvá:DK41:eml]"),
                           QStringLiteral("Druhá|1|0|0|4|alfa@alfa.sk||-1|1 [Druhá:DK42:eml]")}));
}

TEST_F(PostaImport, AStopFinishesTheMailInHandAndTheNextRunStoresTheRest)
{
    for (int i = 1; i <= 3; ++i)
        Deliver(Mail("alfa@alfa.sk", "kancelaria@advokat.sk", QByteArray::number(i).constData(), "Text.", {},
                     QByteArray("s").append(QByteArray::number(i)).append("@alfa.sk").constData()),
                i);
    CPostaOutlookDlg dlg(*m_doc);
    dlg.show();
    ASSERT_TRUE(dlg.CollectNewMail());
    EXPECT_EQ(dlg.m_ReceivedIds.size(), 3);
    // The click waits in the queue until the first mail is stored.
    QPushButton* stop = dlg.findChild<QPushButton*>(QStringLiteral("1366"));
    ASSERT_NE(stop, nullptr);
    QMetaObject::invokeMethod(
        stop, [stop] { stop->click(); }, Qt::QueuedConnection);
    dlg.ImportMail();
    EXPECT_TRUE(dlg.IsStopped());
    EXPECT_EQ(Items().size(), 1);
    EXPECT_EQ(dlg.ProgressMaximum(), 3);
    EXPECT_EQ(dlg.StatusText(), QStringLiteral("Prebieha načítanie správy 1 z 3"));
    // The close box only hides the window.
    dlg.reject();
    EXPECT_FALSE(dlg.isVisible());

    Run();
    EXPECT_EQ(Items().size(), 3);
}

// A syncing program's duplicate or a mail delivered twice is one mail: one
// item with one set of documents, received and sent alike.
TEST_F(PostaImport, AMailTwiceInAFolderGivesOneItem)
{
    const QByteArray received = Mail("alfa@alfa.sk", "kancelaria@advokat.sk", "Dvakrát", "Text.",
                                     {{"a.txt", "a"}}, "d1@alfa.sk");
    Deliver(received, 1);
    WriteFile(m_inbox + QStringLiteral("/cur/%1.M9P2.test:2,S").arg(kDelivered + 9), received);
    const QByteArray sent = Mail("kancelaria@advokat.sk", "alfa@alfa.sk", "Odoslaná dvakrát", "Text.", {},
                                 "d2@advokat.sk");
    Deliver(sent, 2, true);
    Deliver(sent, 3, true);
    Run();
    EXPECT_EQ(Items(), (QStringList{
                           QStringLiteral("Dvakrát|1|0|0|4|alfa@alfa.sk||-1|1 [a.txt:DK40:txt, Dvakrát:DK41:eml]"),
                           QStringLiteral("Odoslaná dvakrát|1|0|0|3|alfa@alfa.sk||-1|1 [Odoslaná dvakrát:DK42:eml]"),
                       }));
}

// Mails without a Message-ID that share Date, From and Subject are each
// imported; one recorded by an earlier version under the ID made of those
// headers alone is not imported again.
TEST_F(PostaImport, MailsWithoutAMessageIdAreToldApartAndOldIdsStillCount)
{
    auto noId = [](const char* subject, const char* body) -> QByteArray {
        return QByteArray("Date: Thu, 11 Dec 2025 09:00:00 +0100\nFrom: alfa@alfa.sk\nTo: kancelaria@advokat.sk\n"
                          "Subject: ") +
               subject + "\n\n" + body + "\n";
    };
    QCryptographicHash oldForm(QCryptographicHash::Sha256);
    oldForm.addData("Thu, 11 Dec 2025 09:00:00 +0100\nalfa@alfa.sk\nStarý\n\n");
    Exec(QStringLiteral("INSERT INTO Posta (Nazov, EntryID) VALUES ('Starý', ?)"),
         {QVariant(QStringLiteral("I:|") + QString::fromLatin1(oldForm.result().toHex().left(12)))});
    Deliver(noId("Starý", "Dávno uložený."), 1);
    Deliver(noId("Upomienka", "Prvá upomienka."), 2);
    Run();
    Deliver(noId("Upomienka", "Druhá upomienka."), 3);
    Run();
    EXPECT_EQ(Items(), (QStringList{
                           QStringLiteral("Starý||||||||1 []"),
                           QStringLiteral("Upomienka|1|0|0|4|alfa@alfa.sk||-1|1 [Upomienka:DK40:eml]"),
                           QStringLiteral("Upomienka|1|0|0|4|alfa@alfa.sk||-1|1 [Upomienka:DK41:eml]"),
                       }));
    EXPECT_TRUE(ReadFile(m_office.File(QStringLiteral("dokumenty/4.eml"))).contains("Druhá upomienka."));
}

// A mail whose text cannot be read is kept exactly as it came: nested deeper
// than any real mail, or with no part at all. One whose content is all in
// its attachments keeps those and nothing more.
TEST_F(PostaImport, AMailWithoutReadableTextIsKeptWhole)
{
    const QByteArray deep = NestedMail(20000, "alfa@alfa.sk");
    Deliver(deep, 1);
    const QByteArray scan = "Date: Thu, 11 Dec 2025 09:00:00 +0100\r\nFrom: alfa@alfa.sk\r\nSubject: Sken\r\n"
                            "Message-ID: <scan@alfa.sk>\r\nContent-Type: application/pdf; name=\"sken.pdf\"\r\n"
                            "Content-Transfer-Encoding: base64\r\n\r\nJVBERi0xLjQ=\r\n";
    Deliver(scan, 2);
    Run();
    EXPECT_EQ(Items(), (QStringList{
                           QStringLiteral("Hlboko|1|0|0|4|alfa@alfa.sk||-1|1 [Hlboko:DK40:eml]"),
                           QStringLiteral("Sken|1|0|0|4|alfa@alfa.sk||-1|1 [sken.pdf:DK41:pdf]"),
                       }));
    EXPECT_EQ(ReadFile(m_office.File(QStringLiteral("dokumenty/3.eml"))), deep);
}

TEST_F(PostaImport, TheOwnerOfAnAddress)
{
    Exec(QStringLiteral("INSERT INTO Email (ID, ID_Subjekt, Subjekt, Email) VALUES (50, 2, 1, ''),"
                        " (51, 9, 5, 'iny@druh.sk'), (52, 2, 1, ' dvaja@x.sk'), (53, 1, 1, 'dvaja@x.sk')"));
    const struct
    {
        const char* address;
        bool found;
        long partner, kontakt;
        bool privat;
    } cases[] = {
        {" ALFA@Alfa.sk ", true, 1, 0, false},
        {"peter@domov.sk", true, 1, 11, true},
        {"maly@alfa.sk", true, 1, 11, false},
        {"dvaja@x.sk", true, 2, 0, false},
        {"", false, 0, 0, false},
        {"nie je adresa", false, 0, 0, false},
        {"iny@druh.sk", false, 0, 0, false},
        {"Alfa <alfa@alfa.sk>", false, 0, 0, false},
    };
    CPostaOutlookDlg dlg(*m_doc);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        EmailOwner owner;
        EXPECT_EQ(dlg.FindEmailOwner(QString::fromUtf8(c.address), owner), c.found);
        EXPECT_EQ(owner.nPartnerId, c.partner);
        EXPECT_EQ(owner.nKontaktId, c.kontakt);
        EXPECT_EQ(owner.bPrivat, c.privat);
    }
}

TEST_F(PostaImport, WithoutAMailKindTheCommandIsOffAndTheStoreUntouched)
{
    RegisterCommunication(CSubsystemRegistry::Instance());
    const auto* check = CSubsystemRegistry::Instance().MailKindCheck();
    ASSERT_NE(check, nullptr);
    ASSERT_NE(CSubsystemRegistry::Instance().MailImportAtStart(), nullptr);
    m_doc->m_bOutlook = 1;
    EXPECT_TRUE((*check)(*m_doc));
    EXPECT_EQ(m_doc->m_bOutlook, 1);
    Exec(QStringLiteral("UPDATE Posta_druh SET Akcia = 0"));
    EXPECT_FALSE((*check)(*m_doc));
    EXPECT_EQ(m_doc->m_bOutlook, 0);

    // With the kinds gone, a run reads no folder.
    Deliver(Mail("alfa@alfa.sk", "kancelaria@advokat.sk", "X", "Text.", {}, "k1@alfa.sk"), 1);
    Run();
    EXPECT_EQ(Items(), QStringList());
}

} // namespace
