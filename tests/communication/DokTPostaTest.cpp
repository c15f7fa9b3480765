// The "Pošta " tab of the document dialog, and the dialog's " Odoslať"
// creating a communication item that carries the document, through the
// communication dialog itself.
#include "communication/DokTPosta.h"
#include "communication/CommunicationRegistration.h"
#include "communication/PostaDlg.h"
#include "controls/MultiPageTabCtrl.h"
#include "controls/OwnerDrawListCtrl.h"
#include "documents/DocumentsRegistration.h"
#include "documents/DokumentDlg.h"
#include "documents/DokumentMailing.h"
#include "tests/communication/PostaFixture.h"
#include "tests/support/DateCases.h"
#include "tests/support/LookCheck.h"
#include "tests/support/LookTests.h"
#include "tests/support/ModalScript.h"
#include "tests/support/Shots.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace {

// Drives the page that lists the communication items naming one document, alone and inside the
// document dialog. The page learns its document from the context, so the ID is set there before
// the page is built. Handlers for modal dialogs are queued in a CModalScript before the call that
// opens the dialog, because that call returns only when the dialog has closed. Results are read
// from the list, flattened to one text per row, and from the tables.
QStringList Rows(const CDokTPosta& page)
{
    QStringList rows;
    for (int i = 0; i < page.List()->GetItemCount(); ++i)
        rows << page.List()->GetItemText(i, 0) + QLatin1Char('|') + page.List()->GetItemText(i, 1) +
                    QLatin1Char('|') + page.List()->GetItemText(i, 2);
    return rows;
}

class DokTPostaPage : public PostaFixture
{
protected:
    // The base set-up runs first, since the rows added here refer to its items 1 and 3.
    void SetUp() override
    {
        PostaFixture::SetUp();
        // Item 3 names document 1 twice; item 1 names it once.
        Exec(QStringLiteral("INSERT INTO Posta_polozky (ID, ID_Posta, ID_Autor, ID_Dokument, Nazov) VALUES"
                            " (4, 3, 2, 1, 'D1 ešte raz'), (5, 1, 2, 1, 'D1')"));
        RegisterDocuments(CSubsystemRegistry::Instance());
        RegisterCommunication(CSubsystemRegistry::Instance());
    }
    // The context entry has to be in place before the page is created. The caller owns the page;
    // m_host is a fixture member and so outlives each page a test holds.
    std::unique_ptr<CDokTPosta> Page(long dokumentId)
    {
        m_doc->m_Context[OwnerLinkIds::CurrentDokumentId] = static_cast<int>(dokumentId);
        auto page = std::make_unique<CDokTPosta>(*m_doc);
        page->Create(&m_host);
        return page;
    }
    QWidget m_host;
};

TEST_F(DokTPostaPage, ListsEachItemThatNamesTheDocument)
{
    // Oldest first; an item naming the document twice is listed twice.
    auto page = Page(1);
    // Item 1 comes first, then item 3 twice: once for its fixture entry and once for entry 4 added
    // in SetUp.
    EXPECT_EQ(Rows(*page), (QStringList{"Plná|15.03.2023|Kováč Ján", "S položkami|15.03.2023|Správca ",
                                        "S položkami|15.03.2023|Správca "}));
    EXPECT_EQ(page->SelectedRow(), 0);
    EXPECT_TRUE(page->PageButtonStates().bChange);
    EXPECT_FALSE(page->PageButtonStates().bNew || page->PageButtonStates().bDelete ||
                 page->PageButtonStates().bSearch);

    // Enter opens the selected item; neither Enter nor Escape leaves the page.
    page->SelectRow(1);
    // Filled by the handler while the dialog is open. Row 1 belongs to item 3, so 3 is expected; 0
    // would mean that no dialog opened.
    long opened = 0;
    CModalScript script;
    script.Then<CPostaDlg>([&](CPostaDlg& d) {
        opened = d.RecordId();
        d.reject();
    });
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(page->List(), &enter);
    EXPECT_EQ(opened, 3);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(page.get(), &escape);
    // An event left unaccepted would travel on to the parent, where Escape closes a dialog.
    EXPECT_TRUE(escape.isAccepted());

    // A document that no item carries: nothing listed, nothing to open.
    auto empty = Page(99);
    EXPECT_TRUE(Rows(*empty).isEmpty());
    EXPECT_EQ(empty->SelectedRow(), -1);
    EXPECT_FALSE(empty->PageButtonStates().bChange);
}

TEST_F(DokTPostaPage, TheDateColumnWritesTheYearInFourDigits)
{
    for (const StoredDateCase& c : StoredDateCases()) {
        SCOPED_TRACE(c.name);
        Exec(QStringLiteral("UPDATE Posta SET Datum = ? WHERE ID = 1"), {c.stored});
        // A fresh page is made for each stored date so that the list is read again. Row 0 is
        // checked each time, which counts on item 1 sorting first for every date in the table.
        auto page = Page(1);
        ASSERT_EQ(page->List()->GetItemCount(), 3);
        EXPECT_EQ(page->List()->GetItemText(0, 1), QString::fromUtf8(c.fourYear));
    }
}

TEST_F(DokTPostaPage, TheSendMenuCreatesAnItemWithTheDocumentAndThePageShowsIt)
{
    QStringList kinds;
    QStringList before, after;
    long presetKind = 0;
    CModalScript script;
    script.Then<CDokumentDlg>([&](CDokumentDlg& d) {
        auto* page = qobject_cast<CDokTPosta*>(d.PageWidget(CDokumentDlg::TabPosta));
        ASSERT_NE(page, nullptr);
        before = Rows(*page);
        for (QAction* a : d.SendMenu()->actions())
            kinds << a->text();
        // The offset 2 picks the third entry of the menu, after "E-mail" and "Holé". The call
        // returns when the communication dialog it opened has closed, so the rows read next
        // already include the new item.
        d.OnSendKind(kFirstKindCommand + 2); // "List"
        after = Rows(*page);
        d.reject();
    });
    script.Then<CPostaDlg>([&](CPostaDlg& d) {
        presetKind = d.m_values.nDruh;
        d.SubjectEdit()->setText(QStringLiteral("Bez prípony poslaná"));
        // QLineEdit::setText does not emit textEdited, so the signal is sent by hand to stand for
        // the user's typing.
        emit d.SubjectEdit()->textEdited(d.SubjectEdit()->text());
        d.OkButton()->click();
    });
    {
        CDokumentDlg dlg(*m_doc);
        dlg.RunById(2);
    }
    // The sent kinds by name.
    EXPECT_EQ(kinds, (QStringList{"E-mail\t", "Holé\t", "List\t"}));
    EXPECT_EQ(presetKind, 1);
    EXPECT_EQ(before, (QStringList{"S položkami|15.03.2023|Správca "}));
    ASSERT_EQ(after.size(), 2);
    EXPECT_TRUE(after[1].startsWith(QStringLiteral("Bez prípony poslaná|")));
    const long id = Scalar(QStringLiteral("SELECT MAX(ID) FROM Posta")).toLongLong();
    // "1|1|2:Bez prípony" reads as kind 1, client 1 and a single entry for document 2 under that
    // document's name. A second entry would show up after a comma.
    EXPECT_EQ(Scalar(QStringLiteral(
                         "SELECT ID_Druh || '|' || ID_Partner || '|' || (SELECT group_concat(ID_Dokument "
                         "|| ':' || Nazov) FROM Posta_polozky WHERE ID_Posta = Posta.ID) FROM Posta "
                         "WHERE ID = %1")
                         .arg(id))
                  .toString(),
              QStringLiteral("1|1|2:Bez prípony"));
}

LOOK_TEST_F(DokTPostaPage, Pictures)
{
    const QString folder = ShotsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "VESTORIA_SHOTS not set";
    CModalScript script;
    script.Then<CDokumentDlg>([&](CDokumentDlg& d) {
        d.Tabs()->setCurrentIndex(CDokumentDlg::TabPosta);
        // Lets the page finish its layout and painting before it is measured and grabbed.
        QCoreApplication::processEvents();
        EXPECT_EQ(CutTexts(d.PageWidget(CDokumentDlg::TabPosta)), QStringList());
        EXPECT_TRUE(d.grab().save(folder + QStringLiteral("/dokument-posta.png")));
        // The click has to return with the menu still open, as the menu is grabbed next.
        d.SendArrow()->click();
        QCoreApplication::processEvents();
        ASSERT_NE(d.SendMenu(), nullptr);
        EXPECT_TRUE(d.SendMenu()->grab().save(folder + QStringLiteral("/dokument-odoslat.png")));
        d.SendMenu()->close();
        d.reject();
    });
    CDokumentDlg dlg(*m_doc);
    dlg.RunById(1);
}

} // namespace
