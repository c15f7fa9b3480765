// What the document lists do with their rows besides opening them: the HTML
// report of the list, the popup of the sent communication kinds, the files
// mailed through the composer, the communication item started with the
// documents (through the registered dialog, recorded here), the document
// dialog's send menu and the common document for a client or contact list.
#include "clients/ClientsRegistration.h"
#include "clients/EmailSelect2Dlg.h"
#include "codelists/YearMonthFilter.h"
#include "core/LockRetry.h"
#include "core/ReportTemplate.h"
#include "core/SubsystemRegistry.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "core/ViewKind.h"
#include "documents/CommonDocument.h"
#include "documents/DocumentsRegistration.h"
#include "documents/DokumentDlg.h"
#include "documents/DokumentMailing.h"
#include "documents/DokumentView.h"
#include "documents/DokumentyTDlg.h"
#include "frame/MainFrame.h"
#include "frame/RecordListView.h"
#include "frame/SearchDlg.h"
#include "platform/automation/MailSession.h"
#include "platform/ui/CommandRouter.h"
#include "resources/CommandIds.h"
#include "tests/platform/mail/MailFixtures.h"
#include "tests/support/FakeShell.h"
#include "tests/support/FullDisk.h"
#include "tests/support/HoldAtStatement.h"
#include "tests/support/LookCheck.h"
#include "tests/support/LookTests.h"
#include "tests/support/ModalScript.h"
#include "tests/support/PipeInPlace.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/Shots.h"
#include "tests/support/office/ListHost.h"
#include "tests/support/office/OfficeFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolButton>

#include <memory>
#include <vector>

namespace {

using namespace mail_fixture;

// The user at the composer: looks at the draft and closes it.
class CDraftComposer : public IMailComposer
{
public:
    bool Compose(CMailSession&, const CMailDraft& draft, QWidget*, CMailItem*) override
    {
        // The draft is copied because the tests read it after the mailing code has returned.
        ++composed;
        last = draft;
        // The copies are still there while the mail is composed.
        copiesWhileComposing = QDir(AppTempFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
        // False stands for a mail closed without being sent, so the tests also cover the clearing
        // up after a mail that never went.
        return false;
    }
    void Display(const CMailItem&, QWidget*) override {}

    int composed = 0;
    CMailDraft last;
    qsizetype copiesWhileComposing = 0;
};

// What the communication dialog was asked for.
struct PostaCall
{
    long druh = 0;
    std::vector<DocumentPostaItem> items;
    int partner = -1;
    int kontakt = -1;
};

// Tests run on a document with five rows, a temporary folder of their own and a composer and
// communication dialog that only record. What the lists hand over is then read from m_composer and
// m_calls, and no test needs a mail client.
class DocumentSend : public COfficeFixture
{
protected:
    // Dates are stored as days since 1899-12-30, hence the julianday differences. Document 2
    // carries the time 10:00, a fraction of a day, which lets the report test tell a whole last
    // day from its midnight. The FID is the name of the file in the folder "dokumenty".
    QString DataScript() const override
    {
        // Documents 1 and 2 share a name; 3 has a name with a parent folder;
        // 4 has no file; 5 has markup in its name.
        return QStringLiteral(
            "INSERT INTO Uzivatel (ID, Priezvisko, Meno) VALUES (501, 'Kováč', 'Ján');"
            "INSERT INTO Partner (ID, Nazov) VALUES (1, 'Alfa'), (2, 'Beta');"
            "INSERT INTO Kontakt (ID, ID_Partner, Priezvisko, Meno) VALUES (11, 1, 'Malý', 'Peter');"
            "INSERT INTO Email (ID_Subjekt, Subjekt, email) VALUES (1, 1, 'alfa@alfa.sk');"
            "INSERT INTO Posta_druh (ID, Nazov, Typ, Akcia) VALUES (1, 'List', 0, 0), (2, 'E-mail', 0, 1),"
            " (3, 'Prijatý list', 1, 0);"
            "INSERT INTO Dokument (ID, FID, Cislo, Nazov, ID_Autor, Datum, Druh, Ext, ID_Partner, ID_Kontakt,"
            " ID_Projekt) VALUES"
            " (1, 1, 'D1', 'Zmluva', 501, julianday('2005-03-01') - julianday('1899-12-30'), 0, 'txt', 1, "
            "11, 0),"
            " (2, 2, 'D2', 'Zmluva', 501, julianday('2005-03-31 10:00') - julianday('1899-12-30'), 1, 'txt', "
            "2,"
            " 0, 0),"
            " (3, 3, 'D3', '../x', 501, julianday('2005-04-15') - julianday('1899-12-30'), 0, 'txt', 1, 0, "
            "0),"
            " (4, 4, 'D4', 'Chýba', 501, julianday('2005-04-20') - julianday('1899-12-30'), 0, 'txt', 1, 0, "
            "0),"
            " (5, 5, 'D5', '<b>A&B</b>', 501, julianday('2005-05-02') - julianday('1899-12-30'), 0, NULL, 2,"
            " 0, 0);");
    }

    void SetUp() override
    {
        COfficeFixture::SetUp();
        // Extensions live in one registry shared by the whole process, so whatever an earlier test
        // registered is dropped before the document opens, and this test's own again in TearDown.
        CSubsystemRegistry::Instance().Clear();
        OpenDocument();
        QDir(m_office.File(QString())).mkpath(QStringLiteral("dokumenty"));
        // Only the files of documents 1 to 3 are written. Document 4 has an extension but no file
        // behind it, which the mailing test relies on.
        for (const auto& [file, text] : {std::pair{"1.txt", "jeden"}, {"2.txt", "dva"}, {"3.txt", "tri"}})
            WriteFile(m_office.File(QStringLiteral("dokumenty/") + QString::fromLatin1(file)), text);
        m_previousTemp = AppTempFolder();
        SetAppTempFolder(m_temp.path());
        // The mail folder is placed beside the temporary folder, not in it, because the tests
        // expect the temporary folder to be empty after a mail. For that reason QTemporaryDir does
        // not remove it and TearDown has to.
        const QString inbox = MakeMaildir(m_temp.filePath(
            QStringLiteral("../") + QFileInfo(m_temp.path()).fileName() + QStringLiteral("-Maildir")));
        m_maildir = inbox;
        m_env.emplace_back(std::make_unique<CScopedEnv>("VESTORIA_MAIL_MAILDIR", inbox.toUtf8()));
        m_env.emplace_back(std::make_unique<CScopedEnv>("VESTORIA_MAIL_FROM", "kancelaria@advokat.sk"));
        // /bin/true accepts the call and does nothing, so even a mail that got as far as sending
        // would not leave the machine.
        m_env.emplace_back(std::make_unique<CScopedEnv>("VESTORIA_MAIL_SENDMAIL", "/bin/true"));
        m_previousComposer = SetMailComposer(&m_composer);
        // The owner links are read during the call, not afterwards: the list sets them for the
        // dialog only and puts the old ones back when it returns.
        CSubsystemRegistry::Instance().RegisterExtension(DocumentPostaDialog{
            [this](CTessaroDoc& doc, QWidget*, long druh, const std::vector<DocumentPostaItem>& items) {
                m_calls.push_back({druh, items, doc.m_Context[OwnerLinkIds::CurrentPartnerId],
                                   doc.m_Context[OwnerLinkIds::CurrentKontaktId]});
                return true;
            }});
    }
    void TearDown() override
    {
        // The composer set in SetUp is a member of this fixture, so the earlier one must be back
        // in place before the fixture is destroyed.
        SetMailComposer(m_previousComposer);
        SetAppTempFolder(m_previousTemp);
        QDir(m_maildir).removeRecursively();
        m_env.clear();
        CSubsystemRegistry::Instance().Clear();
        COfficeFixture::TearDown();
    }

    std::unique_ptr<CDokumentView> Build()
    {
        m_doc->m_nViewKind = ViewKind::Dokument;
        return ShownList<CDokumentView>(*m_doc);
    }
    // Selects the rows of these documents only.
    static void Select(CListViewEx& view, std::initializer_list<long> ids)
    {
        for (int row = 0; row < view.GetItemCount(); ++row) {
            // CurrentRecordId answers for the current row, so each row is made current before it
            // is compared. The last row is therefore current at the end, whatever was selected. An
            // id without a row in the view is passed over silently.
            view.MoveToItem(row);
            const bool chosen = std::find(ids.begin(), ids.end(), view.CurrentRecordId()) != ids.end();
            view.SetItemState(row, chosen ? LVIS_SELECTED : 0, LVIS_SELECTED);
        }
    }
    QStringList Attachments() const
    {
        QStringList out;
        // Name and content are joined, as in "Zmluva.txt=dva", so that two attachments of the same
        // name can still be told apart.
        for (const CMailAttachmentData& a : m_composer.last.attachments)
            out << a.strName + QLatin1Char('=') + QString::fromUtf8(a.data);
        return out;
    }
    QString Recipients() const
    {
        QStringList to;
        for (const CMailRecipient& r : m_composer.last.to)
            to << r.strAddress;
        return to.join(QLatin1Char(';'));
    }

    QTemporaryDir m_temp;
    QString m_previousTemp;
    QString m_maildir;
    std::vector<std::unique_ptr<CScopedEnv>> m_env;
    CDraftComposer m_composer;
    IMailComposer* m_previousComposer = nullptr;
    std::vector<PostaCall> m_calls;
};

COleDate Day(int y, int m, int d)
{
    COleDate date;
    date.SetDate(y, m, d);
    return date;
}

TEST_F(DocumentSend, TheReportListsTheRowsOfTheDateWindowInTheListsOrder)
{
    // The text between the two B1 marks is repeated for each row. The expected output has neither
    // the marks nor the line breaks of the template, and the values are escaped: the name
    // <b>A&B</b> arrives as &lt;b&gt;A&amp;B&lt;/b&gt;.
    m_office.WriteFile(
        QStringLiteral("Sablony/T.htm"),
        "<h1>Zoznam</h1>\n<!--[B1]-->#CISLO#|#NAZOV#|#DATUM#|#DRUH#|#SPIS#;<!--[B1]-->\n</html>");
    CFakeShell shell;
    auto view = Build();
    // An empty COleDate leaves its side of the window open. With both dates given, 2 March to 15
    // April, D1 of 1 March falls out in front and D4 of 20 April behind, which leaves D2 and D3.
    const struct
    {
        const char* name;
        COleDate from, to;
        const char* body;
    } cases[] = {
        {"no dates: every row",
         {},
         {},
         "D1|Zmluva|01.03.2005|Odoslaný|;D2|Zmluva|31.03.2005|Prijatý|;D3|../x|15.04.2005|Odoslaný|;"
         "D4|Chýba|20.04.2005|Odoslaný|;D5|&lt;b&gt;A&amp;B&lt;/b&gt;|02.05.2005|Odoslaný|;"},
        {"a to-date takes its whole day",
         {},
         Day(2005, 3, 31),
         "D1|Zmluva|01.03.2005|Odoslaný|;D2|Zmluva|31.03.2005|Prijatý|;"},
        {"a from-date from its midnight",
         Day(2005, 4, 20),
         {},
         "D4|Chýba|20.04.2005|Odoslaný|;D5|&lt;b&gt;A&amp;B&lt;/b&gt;|02.05.2005|Odoslaný|;"},
        {"both", Day(2005, 3, 2), Day(2005, 4, 15),
         "D2|Zmluva|31.03.2005|Prijatý|;D3|../x|15.04.2005|Odoslaný|;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The finished report reaches the shell as a file. The list is emptied for each case so
        // that the count of one belongs to this case alone.
        shell.files.clear();
        view->PrintReport(QStringLiteral("T.htm"), c.from, c.to);
        ASSERT_EQ(shell.files.size(), 1);
        QFile file(shell.files.front());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(file.readAll()),
                  QStringLiteral("<h1>Zoznam</h1>") + QString::fromUtf8(c.body) + QStringLiteral("</html>"));
    }

    // The print command: the register's dialog, and a report only for a report of the list.
    int asked = 0;
    int druh = 0;
    // The choice reads druh by reference, so the test can change the answer between two prints
    // without registering again.
    CSubsystemRegistry::Instance().RegisterExtension(
        PrintJobDialog{[&](CTessaroDoc&, int nRegister) -> std::optional<ReportChoice> {
            asked = nRegister;
            return ReportChoice{druh, QStringLiteral("T.htm"), Day(2005, 5, 1), {}};
        }});
    EXPECT_TRUE(view->CanPrint());
    shell.files.clear();
    view->Print();
    EXPECT_EQ(asked, 8);
    EXPECT_EQ(shell.files.size(), 1);
    // With druh 1 the chosen report is not one of this list. The files were not cleared after the
    // first print, so a count that stays at one shows that nothing was added.
    druh = 1;
    view->Print();
    EXPECT_EQ(shell.files.size(), 1);
}

TEST_F(DocumentSend, ThePopupOffersTheSentKindsAboveTheFoundSetItems)
{
    auto view = Build();
    Select(*view, {1});
    emit view->RClick(0, QPoint(10, 10));
    QMenu* menu = view->ContextMenu();
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    // Separators become "-" so that the position of the dividing line is compared along with the
    // texts. The tab at the end of a kind's text is where a menu splits off the shortcut column,
    // empty here.
    for (QAction* a : menu->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    ASSERT_GE(texts.size(), 4);
    // Only the sent kinds, by name.
    EXPECT_EQ(texts.mid(0, 3), (QStringList{"E-mail\t", "List\t", "-"}));
    EXPECT_EQ(texts.size(), 5);
    // A kind without the mail client starts a communication item.
    menu->actions().at(1)->trigger();
    ASSERT_EQ(m_calls.size(), 1u);
    // The second entry is "List", whose ID is 1. The call must carry the record's ID and not its
    // place in the menu, which follows the names.
    EXPECT_EQ(m_calls[0].druh, 1);
    menu->close();
}

TEST_F(DocumentSend, MailedFilesAreCopiedApartAndRemovedAfterwards)
{
    CScriptedMessages messages;
    messages.Expect(QStringLiteral("\"Chýba.txt\""));
    auto view = Build();
    // Document 4 is selected on purpose: its missing file brings up the expected box, and the
    // other three must still be mailed.
    Select(*view, {1, 2, 3, 4});
    // The command number is the first kind's number plus the position in the sorted list of sent
    // kinds, so an offset of 1 would be "List".
    view->OnKindCommand(kFirstKindCommand); // "E-mail" sorts first
    messages.VerifyAllUsed();
    ASSERT_EQ(m_composer.composed, 1);
    // Two documents of one name each keep their own file; "../x" stays a plain name.
    EXPECT_EQ(Attachments(), (QStringList{"Zmluva.txt=jeden", "Zmluva.txt=dva", "x.txt=tri"}));
    EXPECT_EQ(Recipients(), QString());
    // The composer counts folders, not files: all three copies of one mail share a single folder
    // below the temporary one, and that folder is gone once the composer returns.
    EXPECT_EQ(m_composer.copiesWhileComposing, 1);
    EXPECT_TRUE(QDir(AppTempFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    // Had "../x" been used as it stands, its copy would have climbed out of the mail's folder to
    // this place.
    EXPECT_FALSE(QFile::exists(m_temp.filePath(QStringLiteral("x.txt"))));

    // A document deleted meanwhile is named and the others still go.
    messages.Expect(QStringLiteral("ID = 3"));
    // The view is not rebuilt after the row is deleted, so it still lists document 3 and Select
    // can choose it. The loss comes to light only when the mail is prepared.
    Exec(QStringLiteral("DELETE FROM Dokument WHERE ID = 3"));
    Select(*view, {2, 3});
    view->SendByEmail();
    messages.VerifyAllUsed();
    EXPECT_EQ(Attachments(), (QStringList{"Zmluva.txt=dva"}));

    // A pipe in a document's place is refused with a box naming it before
    // anything is read from it or handed to the composer; the others still go.
    const CPipeInPlace pipe(m_office.File(QStringLiteral("dokumenty/2.txt")));
    ASSERT_TRUE(pipe.Made());
    messages.Expect(QDir::toNativeSeparators(m_office.File(QStringLiteral("dokumenty/2.txt"))) +
                    QStringLiteral("\" nie je obyčajný súbor"));
    Select(*view, {1, 2});
    view->SendByEmail();
    messages.VerifyAllUsed();
    EXPECT_EQ(Attachments(), (QStringList{"Zmluva.txt=jeden"}));
    // The refusal must leave the pipe itself alone, neither removed nor replaced.
    EXPECT_TRUE(pipe.IsThere());
}

// A document's file that cannot be copied for the mail because the disk is
// full is named with the system's reason; nothing of the copy is left.
TEST_F(DocumentSend, AFullDiskIsNamedWhenADocumentIsCopiedForAMail)
{
    // The disk of 256 KiB would hold a copy of the 128 KiB document, so it takes the Fill below to
    // make the copy fail. The temporary folder is created before that, while there is still room
    // for it.
    const CFullDisk disk(256 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << "mounting a small disk needs root (the CI runs as root)";
    m_office.WriteFile(QStringLiteral("dokumenty/1.txt"), QByteArray(128 * 1024, 'j'));
    SetAppTempFolder(disk.File(QStringLiteral("tmp")));
    ASSERT_TRUE(QDir().mkpath(AppTempFolder()));
    disk.Fill(16 * 1024);
    CScriptedMessages messages;
    messages.Expect(
        QStringLiteral("Súbor dokumentu \"Zmluva.txt\" sa nepodarilo skopírovať: na disku nie je miesto"));
    auto view = Build();
    Select(*view, {1});
    view->SendByEmail();
    messages.VerifyAllUsed();
    // The failed copy does not stop the mail: the composer still opens, with no attachment.
    ASSERT_EQ(m_composer.composed, 1);
    EXPECT_EQ(Attachments(), QStringList());
    // Hidden entries are listed too, so a half-written copy under a dotted name would also be
    // noticed.
    EXPECT_EQ(QDir(AppTempFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
}

TEST_F(DocumentSend, ACommunicationItemFromTheListOrThePage)
{
    // The list: the first document's owners while the dialog runs, none of
    // what was current before; afterwards the links are as they were.
    auto view = Build();
    // The value 7 belongs to none of the selected documents. It shows that the dialog does not see
    // the earlier link and that the link returns afterwards.
    m_doc->m_Context[OwnerLinkIds::CurrentPartnerId] = 7;
    Select(*view, {1, 2});
    view->OnKindCommand(kFirstKindCommand + 1);
    ASSERT_EQ(m_calls.size(), 1u);
    // This reference points into m_calls and may be left dangling when the next recorded call
    // makes the vector grow, so the part on the tab page goes through m_calls[1] instead.
    const PostaCall& call = m_calls[0];
    EXPECT_EQ(call.druh, 1);
    // Document 2 belongs to client 2, yet the call names only client 1 and contact 11: the first
    // selected document decides the owners for all of them.
    EXPECT_EQ(call.partner, 1);
    EXPECT_EQ(call.kontakt, 11);
    ASSERT_EQ(call.items.size(), 2u);
    EXPECT_EQ(call.items[0].nDokument, 1);
    EXPECT_EQ(call.items[0].nAutor, 501);
    EXPECT_EQ(call.items[0].strAutor, QStringLiteral("Kováč Ján"));
    EXPECT_EQ(call.items[0].strNazov, QStringLiteral("Zmluva"));
    EXPECT_EQ(call.items[1].nDokument, 2);
    EXPECT_EQ(m_doc->m_Context[OwnerLinkIds::CurrentPartnerId], 7);
    EXPECT_EQ(m_doc->m_Context[OwnerLinkIds::CurrentKontaktId], 0);

    // The tab page of client 2 puts its owner back.
    m_doc->m_Context[OwnerLinkIds::CurrentPartnerId] = 2;
    m_doc->m_Context[OwnerLinkIds::CurrentKontaktId] = 0;
    // Declared before the page so that it outlives it; locals are destroyed in reverse order.
    QWidget host;
    CDokumentyTDlg page(*m_doc);
    page.Create(&host);
    // The period 0, 0 sets no limit by year or month. Without it the documents of 2005 could be
    // filtered out of the page.
    page.Filter()->SetPeriod(0, 0);
    page.Reload();
    ASSERT_EQ(page.List()->GetItemCount(), 2);
    // The page lists the newest first: for client 2 row 0 is document 5 of May and row 1 is
    // document 2 of March.
    page.SelectRow(1);
    emit page.List()->RClick(1, QPoint(5, 5));
    ASSERT_NE(page.PopupMenu(), nullptr);
    // Unlike the popup of the main list, the page's popup has the two sent kinds and nothing else,
    // so there is no separator to count.
    EXPECT_EQ(page.PopupMenu()->actions().size(), 2);
    page.PopupMenu()->actions().at(1)->trigger();
    ASSERT_EQ(m_calls.size(), 2u);
    ASSERT_EQ(m_calls[1].items.size(), 1u);
    EXPECT_EQ(m_calls[1].items[0].nDokument, 2);
    EXPECT_EQ(m_calls[1].partner, 2);
    EXPECT_EQ(m_doc->m_Context[OwnerLinkIds::CurrentPartnerId], 2);
    EXPECT_EQ(m_doc->m_Context[OwnerLinkIds::CurrentKontaktId], 0);

    // Mailing from the page goes to the addresses picked among the owner's.
    m_doc->m_Context[OwnerLinkIds::CurrentPartnerId] = 1;
    page.Reload();
    ASSERT_EQ(page.List()->GetItemCount(), 3);
    page.SelectRow(2); // document 1, the oldest
    // The address picker is modal and opens within the mailing call, so its step must be queued
    // before the call is made.
    CModalScript script;
    script.Then<CEmailSelect2Dlg>([](CEmailSelect2Dlg& d) {
        d.List()->selectAll();
        d.accept();
    });
    page.OnKindCommand(kFirstKindCommand);
    EXPECT_EQ(m_composer.composed, 1);
    EXPECT_EQ(Recipients(), QStringLiteral("alfa@alfa.sk"));
    EXPECT_EQ(m_composer.last.attachments.size(), 1u);
    // The picker cancelled: no mail.
    script.Then<CEmailSelect2Dlg>([](CEmailSelect2Dlg& d) { d.reject(); });
    page.SendByEmail();
    // The count still stands at one from the mail before, which proves that the composer was not
    // opened again.
    EXPECT_EQ(m_composer.composed, 1);
}

TEST_F(DocumentSend, TheDialogsSendMenuCarriesTheDocument)
{
    CModalScript script;
    QStringList items;
    bool enabled = false;
    script.Then<CDokumentDlg>([&](CDokumentDlg& d) {
        // Both buttons must be on here, hence the "and". The second half of the test joins them
        // with "or", so that a single one left on already fails it.
        enabled = d.SendButton()->isEnabled() && d.SendArrow()->isEnabled();
        if (d.SendMenu())
            for (QAction* a : d.SendMenu()->actions())
                items << a->text();
        // The kind is sent while the dialog is still open, and the dialog is then cancelled. The
        // recorded call must nevertheless carry the stored document with its author and owners.
        d.OnSendKind(kFirstKindCommand + 1);
        d.reject();
    });
    {
        CDokumentDlg dlg(*m_doc);
        dlg.RunById(1);
    }
    EXPECT_TRUE(enabled);
    EXPECT_EQ(items, (QStringList{"E-mail\t", "List\t"}));
    ASSERT_EQ(m_calls.size(), 1u);
    EXPECT_EQ(m_calls[0].druh, 1);
    ASSERT_EQ(m_calls[0].items.size(), 1u);
    EXPECT_EQ(m_calls[0].items[0].nDokument, 1);
    EXPECT_EQ(m_calls[0].items[0].nAutor, 501);
    EXPECT_EQ(m_calls[0].items[0].strNazov, QStringLiteral("Zmluva"));
    EXPECT_EQ(m_calls[0].partner, 1);
    EXPECT_EQ(m_calls[0].kontakt, 11);

    // No sent kind: nothing to send.
    Exec(QStringLiteral("DELETE FROM Posta_druh WHERE Typ = 0"));
    script.Then<CDokumentDlg>([&](CDokumentDlg& d) {
        enabled = d.SendButton()->isEnabled() || d.SendArrow()->isEnabled();
        d.reject();
    });
    {
        CDokumentDlg dlg(*m_doc);
        dlg.RunById(1);
    }
    EXPECT_FALSE(enabled);
}

TEST_F(DocumentSend, ASearchForNoFindsTheFlagsNeverWritten)
{
    // No document here has its secret flag written.
    for (const auto& [value, rows] : {std::pair{false, 5}, {true, 0}}) {
        // The condition is stored with the document's filter for this kind of list, and a new view
        // is built for each value. ToggleFilter then puts the stored search into effect.
        m_doc->ListFilter(ViewKind::Dokument).search =
            SearchCond::Bool(QStringLiteral("Dokument.Tajny"), value);
        auto view = Build();
        view->ToggleFilter();
        ASSERT_TRUE(view->IsSearchApplied());
        EXPECT_EQ(view->GetItemCount(), rows) << value;
    }
}

LOOK_TEST_F(DocumentSend, Pictures)
{
    const QString folder = ShotsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "VESTORIA_SHOTS not set";
    RegisterDocuments(CSubsystemRegistry::Instance());
    CSubsystemRegistry::Instance().RegisterExtension(DocumentPostaDialog{
        [](CTessaroDoc&, QWidget*, long, const std::vector<DocumentPostaItem>&) { return false; }});
    auto frame = std::make_unique<CMainFrame>(m_doc.get());
    frame->resize(1000, 450);
    frame->InitialUpdateFrame();
    m_doc->m_nViewKind = ViewKind::Dokument;
    frame->SwitchView(ViewKind::Dokument, true);
    frame->show();
    auto* view = dynamic_cast<CDokumentView*>(frame->RightView());
    ASSERT_NE(view, nullptr);
    SelectListItem(*view, 1);
    emit view->RClick(1, view->viewport()->mapToGlobal(QPoint(60, 40)));
    // The popup is shown without blocking, so its events have to be processed before it can be
    // grabbed.
    QCoreApplication::processEvents();
    ASSERT_NE(view->ContextMenu(), nullptr);
    EXPECT_TRUE(view->ContextMenu()->grab().save(folder + QStringLiteral("/dokumenty-druhy.png")));
    view->ContextMenu()->close();

    // The shipped report of the list, as a browser shows it.
    CFakeShell shell;
    view->PrintReport(QStringLiteral("ZoznamDokumentov.htm"), {}, {});
    ASSERT_EQ(shell.files.size(), 1);
    QFile file(shell.files.front());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString report = QString::fromUtf8(file.readAll());
    // Field names stand between # signs in the template, so any # left over would be a field that
    // was not filled in. A colour written as #rrggbb in the shipped report would fail this check
    // too.
    EXPECT_FALSE(report.contains(QLatin1Char('#')));
    QTextBrowser browser;
    browser.setHtml(report);
    browser.resize(1000, 300);
    browser.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(browser.grab().save(folder + QStringLiteral("/dokumenty-zostava.png")));

    // The documents tab of client 1.
    m_doc->m_Context[OwnerLinkIds::CurrentPartnerId] = 1;
    QWidget host;
    host.resize(520, 260);
    auto* page = new CDokumentyTDlg(*m_doc);
    page->Create(&host);
    page->Filter()->SetPeriod(0, 0);
    page->Reload();
    page->resize(host.size());
    host.show();
    QCoreApplication::processEvents();
    // At 520 by 260 no text of the tab may be cut off; this is checked on the shown widget, after
    // layout has run.
    EXPECT_EQ(CutTexts(&host), QStringList());
    EXPECT_TRUE(host.grab().save(folder + QStringLiteral("/dokumenty-tab.png")));
}

// The common document over the client and contact lists.
class CommonDocument : public COfficeFixture
{
protected:
    // Clients 1 and 3 are entered in the case with Klient -1, client 2 with 0, and client 4 is not
    // in it. The binder numbers with the prefix Z from 7, so the first document filed in it
    // becomes Z7.
    QString DataScript() const override
    {
        // Clients 1 to 4; 2 and 3 are clients of a case file, 1 and 3 have focus 5.
        // The client list joins contacts: client 3 has two, and must still get one document.
        return QStringLiteral(
            "INSERT INTO Partner (ID, Nazov) VALUES (1, 'Delta'), (2, 'Alfa'), (3, 'Gama'), (4, 'Beta');"
            "INSERT INTO Kontakt (ID, ID_Partner, Priezvisko) VALUES (31, 3, 'Prvý'), (32, 3, 'Druhý'),"
            " (40, NULL, 'Bez zamestnávateľa');"
            "INSERT INTO Spisy (ID, Cislo, Rok) VALUES (1, 1, 2005);"
            "INSERT INTO Spisy2Klient (ID_Spis, ID_Klient, Klient, Typ) VALUES (1, 1, -1, 1), (1, 3, -1, 1),"
            " (1, 2, 0, 1);"
            "INSERT INTO Zameranie_ciselnik (ID, Nazov) VALUES (5, 'Obchod');"
            "INSERT INTO Zameranie (ID_Partner, ID_ZamCis) VALUES (1, 5), (3, 5), (4, 5);"
            "INSERT INTO Sanon (ID, Nazov, Prefix, Cislo, Postfix, Cislovat) VALUES (1, 'Zmluvy', 'Z', 7, "
            "'', -1);");
    }
    void SetUp() override
    {
        COfficeFixture::SetUp();
        CSubsystemRegistry::Instance().Clear();
        // Both registrations are needed: the clients bring the lists and the documents the command
        // that is tested on them. They are made before the document opens.
        RegisterClients(CSubsystemRegistry::Instance());
        RegisterDocuments(CSubsystemRegistry::Instance());
        OpenDocument();
    }
    void TearDown() override
    {
        // The frame holds a plain pointer to the document, so it has to go before the base class
        // tears the rest down.
        m_frame.reset();
        CSubsystemRegistry::Instance().Clear();
        COfficeFixture::TearDown();
    }
    void ShowList(int kind)
    {
        // A new frame replaces the one before. The kind is set in the document as well as passed
        // to SwitchView, since the command is enabled by the document's kind.
        m_frame = std::make_unique<CMainFrame>(m_doc.get());
        m_frame->InitialUpdateFrame();
        m_doc->m_nViewKind = kind;
        m_frame->SwitchView(kind, true);
    }
    QAction* Command() const
    {
        // The action keeps the state of its last update, so it is refreshed on each request. Tests
        // that change rights or the kind of list must fetch it again through this method rather
        // than keep the pointer.
        CCommandRouter::Instance().Update(cmd::CommonDocument);
        return CCommandRouter::Instance().Action(cmd::CommonDocument);
    }
    // The document typed for the first owner: a name, the numbering binder, no file.
    static void Confirm(CDokumentDlg& d, const QString& name)
    {
        d.NameEdit()->setText(name);
        emit d.NameEdit()->textEdited(d.NameEdit()->text());
        d.BinderCombo()->setCurrentIndex(d.BinderCombo()->findData(1));
        emit d.BinderCombo()->activated(d.BinderCombo()->currentIndex());
        // The box is clicked rather than set, so that the dialog reacts as it does to a user; it
        // is clicked only when checked, as a click would otherwise turn it on.
        if (d.HasFileCheck()->isChecked())
            d.HasFileCheck()->click();
        d.OkButton()->click();
    }
    // The owners of the documents, in ID order.
    QString Owners()
    {
        // Each document gives "client/contact:number", for instance "1/0:Z7", with nothing after
        // the colon if it has no number. In SQLite a NULL owner would make the whole entry NULL
        // and group_concat would drop it, so missing owners must be stored as 0.
        return Scalar(
                   QStringLiteral("SELECT group_concat(o, ' ') FROM (SELECT ID_Partner || '/' || ID_Kontakt "
                                  "|| ':' || ifnull(Cislo, '') AS o FROM Dokument ORDER BY ID)"))
            .toString();
    }

    std::unique_ptr<CMainFrame> m_frame;
};

TEST_F(CommonDocument, OneDocumentPerClientOfTheNarrowedListInNameOrder)
{
    // The clients-only bar (it names the case parties) and a search on the focus.
    m_doc->Layout(ListGroup::Partner).filterShown = 1;
    // The bar is set before the list is built, the search after it, so both ways of narrowing are
    // in force together. The focus leaves clients 1, 3 and 4, and the bar takes out 4, which is in
    // no case file.
    m_doc->ListFilter(ViewKind::Partner).barValues = {1, 0, 0, 0, 0};
    ShowList(ViewKind::Partner);
    auto* view = dynamic_cast<CRecordListView*>(m_frame->RightView());
    ASSERT_NE(view, nullptr);
    m_doc->ListFilter(ViewKind::Partner).search = QStringLiteral(
        "Partner.ID IN (SELECT Zameranie.ID_Partner FROM Zameranie WHERE Zameranie.ID_ZamCis = 5) ");
    view->ToggleFilter();
    ASSERT_EQ(view->GetItemCount(), 2);
    ASSERT_TRUE(Command()->isEnabled());

    // Cancel: nothing.
    CModalScript script;
    script.Then<CDokumentDlg>([](CDokumentDlg& d) { d.reject(); });
    Command()->trigger();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Dokument")).toInt(), 0);

    long fid = 0;
    script.Then<CDokumentDlg>([&](CDokumentDlg& d) {
        // The dialog already holds the file number before it is confirmed. It is kept here to show
        // that all the documents point to that same file and not to one of their own.
        fid = d.m_nFID;
        Confirm(d, QStringLiteral("Oznámenie"));
    });
    Command()->trigger();
    // Delta and Gama, by name; consecutive numbers; one file.
    EXPECT_EQ(Owners(), QStringLiteral("1/0:Z7 3/0:Z8"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(DISTINCT FID) FROM Dokument")).toInt(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT MIN(FID) FROM Dokument")).toLongLong(), fid);
}

TEST_F(CommonDocument, ACopyHeldByAnotherWorkstationIsAskedAgainByItsClientAndOnlyThoseLeftAreCopiedAgain)
{
    // Alfa gets the document; Beta, Delta and Gama its copies, in this order.
    ShowList(ViewKind::Partner);
    const auto question = [](const char* client) {
        return LockRetryQuestion(LockRetryKind::Write,
                                 QStringLiteral("kópia dokumentu „Oznámenie“ pre klienta ") +
                                     QString::fromUtf8(client));
    };
    const QString left = QStringLiteral("Kópiu dokumentu „Oznámenie“ nedostali klienti: Beta, Delta.");
    using H = CHoldAtStatement::Hold;
    struct Answer
    {
        QString box;
        int answer;
        bool release; // the other workstation is done while the box is up
    };
    // Beta and Delta given up while the file is held, Gama written once it is
    // free; then the question that names those left.
    const auto givenUp = [&](int again) {
        // Alfa has Z7 from the dialog. Beta and Delta are refused and use up no number, so Gama
        // gets Z8. If the last question is answered with yes, Beta and Delta follow as Z9 and Z10;
        // with no, the list ends at Gama.
        return std::vector<Answer>{{question("Beta"), mb::IDNO, false},
                                   {question("Delta"), mb::IDNO, false},
                                   {question("Gama"), mb::IDYES, true},
                                   {left, again, false}};
    };
    const struct
    {
        const char* name;
        H hold;
        int copy; // held as this copy (1: the first) begins, or at its commit (Reads)
        std::vector<Answer> answers;
        const char* owners;
    } cases[] = {
        {"before the first copy",
         H::All,
         1,
         {{question("Beta"), mb::IDYES, true}},
         "2/0:Z7 4/0:Z8 1/0:Z9 3/0:Z10"},
        {"between copies", H::All, 2, {{question("Delta"), mb::IDYES, true}}, "2/0:Z7 4/0:Z8 1/0:Z9 3/0:Z10"},
        {"at a copy's commit",
         H::Reads,
         3,
         {{question("Gama"), mb::IDYES, true}},
         "2/0:Z7 4/0:Z8 1/0:Z9 3/0:Z10"},
        {"two given up, copied again for them alone", H::All, 1, givenUp(mb::IDYES),
         "2/0:Z7 3/0:Z8 4/0:Z9 1/0:Z10"},
        {"two given up for good", H::All, 1, givenUp(mb::IDNO), "2/0:Z7 3/0:Z8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts without documents and with the binder back at 7, so that the expected
        // numbers can begin with Z7 each time.
        Exec(QStringLiteral("DELETE FROM Dokument"));
        Exec(QStringLiteral("UPDATE Sanon SET Cislo = 7 WHERE ID = 1"));
        bool confirmed = false;
        int copiesBegun = 0;
        // The callback sees each statement before it runs and returns true at the one where the
        // other workstation takes the file. BEGIN is counted on every attempt, so a repeated one
        // moves the count past c.copy and the hold is not taken twice.
        CHoldAtStatement hold(m_doc->m_session, DataFile(), c.hold, [&](const QString& sql) {
            if (!confirmed)
                return false;
            if (sql.startsWith(QLatin1String("BEGIN")))
                ++copiesBegun;
            return c.hold == H::All
                       ? sql.startsWith(QLatin1String("BEGIN")) && copiesBegun == c.copy
                       : sql.startsWith(QLatin1String("INSERT INTO Dokument")) && copiesBegun == c.copy;
        });
        CScriptedMessages boxes;
        // The hold is released while the box is still up, before its answer takes effect, so that
        // the retry after "yes" finds the file free. The flag is copied into the callback, and the
        // hold is reached by reference.
        for (const Answer& a : c.answers)
            boxes.Expect(a.box, a.answer, [&hold, release = a.release] {
                if (release)
                    hold.Release();
            });
        CModalScript script;
        script.Then<CDokumentDlg>([&](CDokumentDlg& d) {
            Confirm(d, QStringLiteral("Oznámenie"));
            // Set only after OK has been clicked, so the statements that store Alfa's own document
            // are not counted. Copy 1 is thus Beta, 2 is Delta and 3 is Gama.
            confirmed = true;
        });
        Command()->trigger();
        boxes.VerifyAllUsed();
        // Without this check a case could pass although the file was never held.
        EXPECT_TRUE(hold.Taken());
        // Released in any case before the owners are read, since a full hold would block this
        // query as well.
        hold.Release();
        EXPECT_EQ(Owners(), QString::fromUtf8(c.owners)) << "each copy once, numbered on without a gap";
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(DISTINCT FID) FROM Dokument")).toInt(), 1);
    }
}

TEST_F(CommonDocument, ContactsAndRights)
{
    ShowList(ViewKind::Kontakt);
    ASSERT_EQ(m_frame->RightView() != nullptr, true);
    CModalScript script;
    // Confirm is not used here because no binder is to be chosen: the documents stay without a
    // number and their entries end at the colon.
    script.Then<CDokumentDlg>([](CDokumentDlg& d) {
        d.NameEdit()->setText(QStringLiteral("Výzva"));
        emit d.NameEdit()->textEdited(d.NameEdit()->text());
        if (d.HasFileCheck()->isChecked())
            d.HasFileCheck()->click();
        d.OkButton()->click();
    });
    Command()->trigger();
    // By surname; a contact without employer has client 0.
    EXPECT_EQ(Owners(), QStringLiteral("0/40: 3/32: 3/31:"));

    // Without the documents' add right, and outside the two lists: grey.
    RightsWords rights = AdministratorRights();
    // Only the add bit is cleared and the other rights stay, so the grey command can be put down
    // to that one right.
    rights[RightsArea::Dokument] &= ~AccessRight::Add;
    m_doc->m_Rights = rights;
    EXPECT_FALSE(Command()->isEnabled());
    m_doc->m_Rights = AdministratorRights();
    EXPECT_TRUE(Command()->isEnabled());
    // The frame still shows the contacts; changing the kind in the document is enough to turn the
    // command off.
    m_doc->m_nViewKind = ViewKind::Dokument;
    EXPECT_FALSE(Command()->isEnabled());
}

} // namespace
