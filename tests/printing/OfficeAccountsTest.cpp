// Two accounts of one office's group share its files whatever their umask:
// what the first makes (report templates, templates, documents copied and
// filled) the second prints from, refills and overwrites; the second's own
// documents, templates and imported mail are the group's too; and every file
// and folder the program made in the office ends the group's (files 0660,
// folders 2770).
#include "billing/InvoiceMerge.h"
#include "codelists/EditorFiles.h"
#include "communication/PostaOutlookDlg.h"
#include "core/ReportTemplate.h"
#include "core/Utilities.h"
#include "documents/DokumentDlg.h"
#include "documents/DokumentFiles.h"
#include "platform/automation/MailSession.h"
#include "platform/db/Command.h"
#include "tests/documents/DocumentsFixture.h"
#include "tests/platform/db/HelperProcess.h"
#include "tests/platform/mail/MailFixtures.h"
#include "tests/support/FakeShell.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/office/OfficeFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kHelper = "OfficeAccountsHelper.Run";
constexpr gid_t kOfficeGroup = 54321;

const char kScript[] =
    "INSERT INTO Uzivatel (ID, Priezvisko, Meno) VALUES (1, 'Správca', NULL), (2, 'Kováč', 'Ján');"
    "INSERT INTO Editor (ID, Nazov, Path, Ext) VALUES (1, 'Písanie', '', 'odt');"
    "INSERT INTO Vzor (ID, Nazov, ID_Sanon, ID_Editor) VALUES (1, 'Zmluva', 0, 1);"
    "INSERT INTO Partner (ID, Nazov, Mesto) VALUES (1, 'Alfa', 'Nitra');"
    "INSERT INTO Email (ID_Subjekt, Subjekt, Email) VALUES (1, 1, 'alfa@alfa.sk');"
    "INSERT INTO Posta_druh (Nazov, Typ, Akcia, Cislovana, Prefix, Cislo, Postfix) VALUES"
    " ('Došlý e-mail', 1, 1, 0, '', 1, '');"
    "INSERT OR REPLACE INTO Doklad (ID, Prefix, Cislo, Postfix) VALUES (1, 'DK', 40, '');";

const QByteArray kMail = "Date: Thu, 11 Dec 2025 09:00:00 +0100\r\nFrom: Alfa <alfa@alfa.sk>\r\n"
                         "To: kancelaria@advokat.sk\r\nSubject: Zmluva\r\nMessage-ID: <m1@alfa.sk>\r\n"
                         "MIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"B\"\r\n\r\n"
                         "--B\r\nContent-Type: text/plain; charset=utf-8\r\n\r\nPosielam zmluvu.\r\n"
                         "--B\r\nContent-Type: application/octet-stream\r\n"
                         "Content-Disposition: attachment; filename=\"a.txt\"\r\n"
                         "Content-Transfer-Encoding: base64\r\n\r\ncHJ2w6E=\r\n--B--\r\n";

struct stat Stat(const QString& path)
{
    struct stat st
    {
    };
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st;
}

void Chown(const QString& path, uid_t uid, gid_t gid)
{
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), uid, gid), 0) << path.toStdString();
}

QByteArray Flag(const char* name, bool ok)
{
    return QByteArray(name) + (ok ? "=1 " : "=0 ");
}

} // namespace

// Not a test of its own: the second account's side of the test below.
TEST(OfficeAccountsHelper, Run)
{
    const QStringList mode = HelperMode();
    if (mode.size() < 3 || mode[0] != QLatin1String("second"))
        GTEST_SKIP() << "runs only as the helper process";
    if (!COtherAccount::Become(kOfficeGroup)) {
        HelperSay("no-account");
        return;
    }
    QDir::setCurrent(mode[1]);
    SetAppTempFolder(mode[2]);
    SetMailAccountPrompt([](QWidget*) { return false; });
    CFakeShell shell;
    CScriptedMessages boxes; // a box would be a failure, printed with the helper's output
    const auto doc = COfficeFixture::NewDocument(2);
    const QString appDir = doc->m_strAppDir;
    const QString dokumenty = DokumentyDir(appDir);
    const QString vzor = VzoryPath(appDir, QStringLiteral("1.odt"));

    QByteArray said;
    // Printing reads the report templates the first account's login copied.
    said +=
        Flag("report", ReadReportTemplate(nullptr, appDir, QStringLiteral("ZoznamKlientov.htm")).has_value());
    said += Flag("invoice", LoadInvoiceTemplate(nullptr, appDir, QStringLiteral("Faktura.htm")).has_value());
    // The first account's documents: one copied from its template is filled
    // here, one already filled is replaced by a chosen file.
    said += Flag("refill", CDokumentDlg(*doc).FillWordFields(dokumenty + QStringLiteral("1.odt")));
    said += Flag("overwrite", CopyDocumentFile(vzor, dokumenty + QStringLiteral("2.odt"), true));
    // Its own document from the first account's template, and a template of its own.
    said += Flag("document", CopyDocumentFile(vzor, dokumenty + QStringLiteral("3.odt"), false) &&
                                 CDokumentDlg(*doc).FillWordFields(dokumenty + QStringLiteral("3.odt")));
    said += Flag("template",
                 MoveIntoVzory(appDir, CreateTempBlank(QStringLiteral("odt")), QStringLiteral("2.odt")));
    CPostaOutlookDlg::RunImport(*doc, nullptr);
    CCommand cmd(doc->m_session);
    cmd.Prepare(QStringLiteral("SELECT COUNT(*) FROM Posta WHERE EntryID IS NOT NULL"));
    said += "import=" + QByteArray::number(cmd.Step() ? cmd.Value(0).toInt() : -1);
    HelperSay(said);
}

TEST(OfficeAccounts, TheSecondAccountWorksWithTheFilesOfTheFirstWhateverTheUmask)
{
    if (!COtherAccount::Possible())
        GTEST_SKIP() << "switching to a second account needs root (the CI runs as root)";
    for (const mode_t mask : {022, 077}) {
        SCOPED_TRACE(mask);
        CUmask usual(mask);
        COffice office;
        // The office folder as the administrator sets it up; the program makes its subfolders.
        for (const char* sub : {"Sablony", "vzory", "dokumenty"})
            QDir(office.File(QString::fromLatin1(sub))).removeRecursively();
        Chown(office.Path(), 0, kOfficeGroup);
        ASSERT_EQ(::chmod(QFile::encodeName(office.Path()).constData(), 02770), 0);
        COfficeFixture::CreateDataFile(office.File(QStringLiteral("Vestoria.db")),
                                       QString::fromUtf8(kScript));

        // The second account's own: its mailbox and its temporary folder.
        QTemporaryDir own;
        const QString inbox = mail_fixture::MakeMaildir(own.filePath(QStringLiteral("Maildir")));
        mail_fixture::WriteFile(inbox + QStringLiteral("/new/1765440000.M1P1.test"), kMail);
        QDir().mkpath(own.filePath(QStringLiteral("tmp")));
        Chown(own.path(), COtherAccount::kUid, COtherAccount::kPrimaryGid);
        for (QDirIterator it(own.path(), QDir::AllEntries | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
             it.hasNext();)
            Chown(it.next(), COtherAccount::kUid, COtherAccount::kPrimaryGid);
        mail_fixture::CScopedEnv maildir("VESTORIA_MAIL_MAILDIR", inbox.toUtf8());
        mail_fixture::CScopedEnv from("VESTORIA_MAIL_FROM", "kancelaria@advokat.sk");
        mail_fixture::CScopedEnv sendmail("VESTORIA_MAIL_SENDMAIL", "/bin/false");

        CFakeShell shell;
        const QString dokumenty = office.File(QStringLiteral("dokumenty/"));
        {
            // The first account logs in (the report templates come), makes a
            // template in its temporary folder and moves it into vzory/, copies
            // two documents from it and fills one.
            CScriptedMessages boxes;
            const auto doc = COfficeFixture::NewDocument(1);
            const QString temp = CreateTempBlank(QStringLiteral("odt"));
            ASSERT_TRUE(
                WriteOdt(temp, OdtContent({{QStringLiteral("Názov"), QStringLiteral(" je klient")}})));
            ASSERT_TRUE(MoveIntoVzory(doc->m_strAppDir, temp, QStringLiteral("1.odt")));
            const QString vzor = VzoryPath(doc->m_strAppDir, QStringLiteral("1.odt"));
            ASSERT_TRUE(CopyDocumentFile(vzor, dokumenty + QStringLiteral("1.odt"), false));
            ASSERT_TRUE(CopyDocumentFile(vzor, dokumenty + QStringLiteral("2.odt"), false));
            ASSERT_TRUE(CDokumentDlg(*doc).FillWordFields(dokumenty + QStringLiteral("2.odt")));
        }

        CHelperProcess other(
            kHelper, QStringLiteral("second|%1|%2").arg(office.Path(), own.filePath(QStringLiteral("tmp"))),
            QByteArray());
        const QByteArray said = other.Finish();
        EXPECT_TRUE(said.contains("report=1 invoice=1 refill=1 overwrite=1 document=1 template=1 import=1"))
            << said.toStdString();
        EXPECT_FALSE(said.contains("Failure")) << said.toStdString();
        EXPECT_TRUE(OdtBody(dokumenty + QStringLiteral("1.odt")).contains("Alfa"));
        EXPECT_FALSE(OdtBody(dokumenty + QStringLiteral("2.odt")).contains("Alfa")) << "replaced";
        // The two documents of the mail: its attachment and the message.
        EXPECT_EQ(QDir(dokumenty).entryList(QDir::Files | QDir::Hidden).size(), 5);

        // Everything the program made in the office is the group's.
        for (QDirIterator it(office.Path(),
                             QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
             it.hasNext();) {
            const QString path = it.next();
            if (path.startsWith(office.File(QStringLiteral("tmp")))) // the test's own temporary folder
                continue;
            const struct stat st = Stat(path);
            EXPECT_EQ(st.st_mode & 07777, S_ISDIR(st.st_mode) ? 02770u : 0660u) << path.toStdString();
            EXPECT_EQ(st.st_gid, kOfficeGroup) << path.toStdString();
        }
    }
}
