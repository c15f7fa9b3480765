// The documents tab of the owner dialogs: which documents an owner lists in
// a period, the count, the rights the page checks itself, and the page on
// the client dialog's tab.
#include "documents/DokumentyTDlg.h"
#include "clients/PartnerDlg.h"
#include "codelists/ComboBoxTx.h"
#include "controls/MultiPageTabCtrl.h"
#include "controls/OwnerDrawListCtrl.h"
#include "core/Rights.h"
#include "core/SubsystemRegistry.h"
#include "documents/DocumentsRegistration.h"
#include "codelists/YearMonthFilter.h"
#include "platform/sys/OleDate.h"
#include "tests/support/LookCheck.h"
#include "tests/support/LookTests.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/Shots.h"
#include "tests/support/office/OfficeFixture.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>

namespace {

class DokumentyTDlg : public COfficeFixture
{
protected:
    QString DataScript() const override
    {
        // Client 1 alone: A (Dec 2023, 23:59), B (1 Jan 2024), C and D (March
        // 2024). With contact 5: E (March 2024); with case file 7: F; with
        // both: G. Client 2: H (March 2024).
        return QStringLiteral(
            "INSERT INTO Uzivatel (ID, Priezvisko, Meno) VALUES (2, 'Kováč', 'Ján');"
            "INSERT INTO Partner (ID, Nazov) VALUES (1, 'Alfa'), (2, 'Beta');"
            "INSERT INTO Dokument (ID, Nazov, ID_Partner, ID_Kontakt, ID_Projekt, ID_Autor, Datum) VALUES"
            " (1, 'A', 1, 0, 0, 2, julianday('2023-12-31 23:59') - julianday('1899-12-30')),"
            " (2, 'B', 1, 0, 0, 2, julianday('2024-01-01') - julianday('1899-12-30')),"
            " (3, 'C', 1, 0, 0, 2, julianday('2024-03-05') - julianday('1899-12-30')),"
            " (4, 'D', 1, 0, 0, 2, julianday('2024-03-20') - julianday('1899-12-30')),"
            " (5, 'E', 1, 5, 0, 2, julianday('2024-03-21') - julianday('1899-12-30')),"
            " (6, 'F', 1, 0, 7, 2, julianday('2024-03-22') - julianday('1899-12-30')),"
            " (7, 'G', 1, 5, 7, 2, julianday('2024-03-23') - julianday('1899-12-30')),"
            " (8, 'H', 2, 0, 0, 2, julianday('2024-03-24') - julianday('1899-12-30'));");
    }
    void SetUp() override
    {
        COfficeFixture::SetUp();
        CSubsystemRegistry::Instance().Clear();
        OpenDocument();
    }
    void TearDown() override
    {
        CSubsystemRegistry::Instance().Clear();
        COfficeFixture::TearDown();
    }

    // The page of an owner {partner, kontakt, spis} showing a period.
    std::unique_ptr<CDokumentyTDlg> Page(std::array<long, 3> owner, int year, int month,
                                         const QString& search = QString())
    {
        m_doc->m_Context = {
            static_cast<int>(owner[0]), static_cast<int>(owner[1]), static_cast<int>(owner[2]), 0, 0, 0};
        auto page = std::make_unique<CDokumentyTDlg>(*m_doc);
        page->m_strSearch = search;
        page->Create(&m_host);
        page->Filter()->SetPeriod(year, month);
        page->Reload();
        return page;
    }
    static QString Names(CDokumentyTDlg& page)
    {
        QString names;
        for (int row = 0; row < page.List()->GetItemCount(); ++row)
            names += page.List()->GetItemText(row, 1);
        return names;
    }
    QWidget m_host;
};

TEST_F(DokumentyTDlg, AnOwnerListsItsDocumentsOfThePeriodNewestFirst)
{
    const struct
    {
        const char* what;
        std::array<long, 3> owner;
        int year, month;
        const char* search;
        const char* names;
        const char* count;
    } cases[] = {
        {"client, March", {1, 0, 0}, 2024, 3, "", "GFEDC", "Počet položiek : 5/7"},
        {"client, the whole year", {1, 0, 0}, 2024, 0, "", "GFEDCB", "Počet položiek : 6/7"},
        {"client, every year", {1, 0, 0}, 0, 0, "", "GFEDCBA", "Počet položiek : 7/7"},
        // December reaches up to 1 January of the next year, not including it.
        {"client, December", {1, 0, 0}, 2023, 12, "", "A", "Počet položiek : 1/7"},
        {"contact", {1, 5, 0}, 2024, 3, "", "GE", "Počet položiek : 2/2"},
        {"case file", {1, 0, 7}, 2024, 3, "", "GF", "Počet položiek : 2/2"},
        {"case file with contact", {1, 5, 7}, 2024, 3, "", "G", "Počet položiek : 1/1"},
        // The search narrows the count, the period does not.
        {"a search",
         {1, 0, 0},
         2024,
         3,
         "Dokument.Nazov < 'D' OR Dokument.Nazov = 'G'",
         "GC",
         "Počet položiek : 2/4"},
    };
    for (const auto& c : cases) {
        auto page = Page(c.owner, c.year, c.month, QString::fromUtf8(c.search));
        EXPECT_EQ(Names(*page), QString::fromUtf8(c.names)) << c.what;
        EXPECT_EQ(page->CountLabel()->text(), QString::fromUtf8(c.count)) << c.what;
    }
    auto page = Page({1, 0, 0}, 2024, 3);
    EXPECT_EQ(page->List()->GetItemText(0, 0), QStringLiteral("23.03.2024"));
    EXPECT_EQ(page->List()->GetItemText(0, 2), QString::fromUtf8("Kováč Ján"));
    // The years of the whole table after the empty item.
    const CComboBoxTx* years = page->Filter()->YearBox();
    ASSERT_EQ(years->count(), 3);
    EXPECT_EQ(years->itemText(1), QStringLiteral("2023"));
    EXPECT_EQ(years->itemText(2), QStringLiteral("2024"));
}

TEST_F(DokumentyTDlg, AnEmptyTableOffersOnlyTheEmptyYear)
{
    Exec(QStringLiteral("DELETE FROM Dokument"));
    m_doc->m_Context = {1, 0, 0, 0, 0, 0};
    CDokumentyTDlg page(*m_doc);
    page.Create(&m_host);
    EXPECT_EQ(page.Filter()->YearBox()->count(), 1);
    EXPECT_EQ(page.List()->GetItemCount(), 0);
}

TEST_F(DokumentyTDlg, WithoutRightsThePageOpensAddsAndDeletesNothing)
{
    RightsWords rights = AdministratorRights();
    rights[RightsArea::Dokument] = 0;
    m_doc->m_Rights = rights;
    auto page = Page({1, 0, 0}, 2024, 3);
    page->SelectRow(0);
    // No dialog and no box may come up: the scripts fail on any.
    CScriptedMessages messages;
    CModalScript script;
    page->OnNew();
    page->OnChange();
    page->OnDelete();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Count(*) FROM Dokument")).toInt(), 8);
}

// The document's dialog keeps the owner's links itself: at a full stack of
// nested windows it does not open, and the owner and the windows under it keep theirs.
TEST_F(DokumentyTDlg, AtAFullStackOfNestedWindowsTheOwnersLinksStayAsTheyWere)
{
    for (int window = 1; m_doc->ContextDepth() < 20; ++window) {
        m_doc->m_Context = {window, 0, 0, 0, 0, 0};
        ASSERT_TRUE(m_doc->PushContext());
    }
    auto page = Page({1, 5, 0}, 2024, 3);
    page->SelectRow(0);
    {
        CScriptedMessages messages;
        messages.Expect(QStringLiteral("Príliš veľa vnorených okien."));
        CModalScript script;
        page->OnChange();
    }
    EXPECT_EQ(m_doc->m_Context, (std::array<int, OwnerLinkIds::Count>{1, 5, 0, 0, 0, 0}));
    EXPECT_EQ(m_doc->ContextDepth(), 20);
}

TEST_F(DokumentyTDlg, DeleteAsksTwiceAndSelectsTheRowBefore)
{
    auto page = Page({1, 0, 0}, 2024, 3); // G F E D C
    page->SelectRow(2);
    {
        CScriptedMessages messages;
        messages.Expect(QStringLiteral("Určite zrušiť položku?  "), mb::IDYES);
        messages.Expect(QStringLiteral("Naozaj vymazať?  "), mb::IDNO);
        page->OnDelete();
    }
    EXPECT_EQ(Names(*page), QStringLiteral("GFEDC"));
    {
        CScriptedMessages messages;
        messages.Expect(QStringLiteral("Určite zrušiť položku?  "), mb::IDYES);
        messages.Expect(QStringLiteral("Naozaj vymazať?  "), mb::IDYES);
        page->OnDelete();
    }
    EXPECT_EQ(Names(*page), QStringLiteral("GFDC"));
    EXPECT_EQ(page->SelectedRow(), 1);

    // Two rows selected with the mouse: both go, then row 0 alone is selected.
    page->SelectRow(0);
    page->List()->SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
    {
        CScriptedMessages messages;
        messages.Expect(QStringLiteral("Počet vybraných položiek: 2, určite ich zrušiť?  "), mb::IDYES);
        messages.Expect(QStringLiteral("Naozaj vymazať?  "), mb::IDYES);
        page->OnDelete();
    }
    EXPECT_EQ(Names(*page), QStringLiteral("FD"));
    EXPECT_EQ(page->List()->GetSelectedCount(), 1);
    EXPECT_EQ(page->SelectedRow(), 0);
}

// An expense filed under the document between the questions (another
// workstation) is named and asked about: "Nie" keeps both, "Áno" takes both.
TEST_F(DokumentyTDlg, AnExpenseFiledAfterTheDeleteWasAskedIsNamedAndAskedAbout)
{
    for (const int answer : {mb::IDNO, mb::IDYES}) {
        Exec(QStringLiteral("DELETE FROM Vydavky"));
        auto page = Page({1, 0, 0}, 2024, 3); // G F E D C
        page->SelectRow(0);
        CScriptedMessages messages;
        messages.Expect(QStringLiteral("Určite zrušiť položku?  "), mb::IDYES)
            .Expect(QStringLiteral("Naozaj vymazať?  "), mb::IDYES,
                    [this] {
                        Exec(QStringLiteral("INSERT INTO Vydavky (ID, Nazov, Suma, DPH, Kurz, ID_Dokument) "
                                            "VALUES (1, 'Kolok', 50, 0, 1, 7)"));
                    })
            .Expect(QString::fromUtf8("výdavok „Kolok“"), answer);
        page->OnDelete();
        messages.VerifyAllUsed();
        const int left = answer == mb::IDYES ? 0 : 1;
        EXPECT_EQ(Scalar(QStringLiteral("SELECT Count(*) FROM Dokument WHERE ID = 7")).toInt(), left);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT Count(*) FROM Vydavky WHERE ID_Dokument = 7")).toInt(), left);
    }
}

LOOK_TEST_F(DokumentyTDlg, TheOwnerDialogsHostThePageOnTheirDocumentsTab)
{
    RegisterDocuments(CSubsystemRegistry::Instance());
    for (const unsigned owner : {157u, 149u, 284u}) {
        const auto* fn = CSubsystemRegistry::Instance().RecordPage(owner, 3);
        ASSERT_NE(fn, nullptr) << owner;
        std::unique_ptr<QWidget> widget((*fn)(*m_doc, &m_host));
        EXPECT_NE(qobject_cast<CDokumentyTDlg*>(widget.get()), nullptr) << owner;
    }
    constexpr int kTab = 3;
    CModalScript script;
    script.Then<CPartnerDlg>([&](CPartnerDlg& d) {
        d.Tabs()->setCurrentIndex(kTab);
        auto* page = qobject_cast<CDokumentyTDlg*>(d.PageWidget(kTab));
        ASSERT_NE(page, nullptr);
        page->Filter()->SetPeriod(2024, 3);
        page->Reload();
        EXPECT_EQ(Names(*page), QStringLiteral("GFEDC"));
        // Escape in the page leaves the owner dialog open.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(page->List(), &escape);
        EXPECT_TRUE(d.isVisible());
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(CutTexts(page), QStringList());
        if (const QString folder = ShotsFolder(); !folder.isEmpty()) {
            d.grab().save(folder + QStringLiteral("/PartnerDlg-Dokumenty.png"));
        }
        d.reject();
    });
    CPartnerDlg(*m_doc).RunById(1);
}

} // namespace
