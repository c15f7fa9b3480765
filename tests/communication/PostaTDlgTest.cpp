// The communication tab page: an owner's items newest delivery first, its
// cells, and the delete of its only row.
#include "communication/PostaTDlg.h"
#include "controls/OwnerDrawListCtrl.h"
#include "tests/communication/PostaFixture.h"
#include "tests/support/ScriptedMessages.h"

namespace {

// Each test builds its page as a local, so the page is gone before m_host, the widget it was
// created on.
class PostaPage : public PostaFixture
{
protected:
    // The page of an owner {partner, kontakt, spis}.
    std::unique_ptr<CPostaTDlg> Page(std::array<int, 3> owner)
    {
        // The page takes its owner from the document's context and not from an argument, so the
        // three ids have to be in place before Reload runs.
        m_doc->m_Context[OwnerLinkIds::CurrentPartnerId] = owner[0];
        m_doc->m_Context[OwnerLinkIds::CurrentKontaktId] = owner[1];
        m_doc->m_Context[OwnerLinkIds::CurrentSpisId] = owner[2];
        auto page = std::make_unique<CPostaTDlg>(*m_doc);
        page->Create(&m_host);
        page->Reload();
        return page;
    }
    // Empty cells stay visible between the bars: "S1||Spisová||" is five cells, of which only the
    // first and the third hold text.
    static QStringList Rows(CPostaTDlg& page)
    {
        QStringList rows;
        for (int row = 0; row < page.List()->GetItemCount(); ++row) {
            QStringList cells;
            for (int c = 0; c < 5; ++c)
                cells << page.List()->GetItemText(row, c);
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }
    QWidget m_host;
};

TEST_F(PostaPage, AnOwnersItemsNewestDeliveryFirst)
{
    // Item 5 belongs to client 1, contact 11 and case file 7 at once, so it shows up for the first
    // three owners. It has no kind and no date, which leaves its second and fourth cells empty,
    // and its delivery day 45100 puts it on top.
    Exec(QStringLiteral("INSERT INTO Spisy (ID) VALUES (7)"));
    Exec(QStringLiteral("INSERT INTO Posta (ID, Cislo, Nazov, ID_Partner, ID_Kontakt, ID_Projekt, Dorucene) "
                        "VALUES (5, 'S1', 'Spisová', 1, 11, 7, 45100)"));
    const struct
    {
        const char* what;
        std::array<int, 3> owner;
        QStringList rows;
    } cases[] = {
        {"a client: every item of it",
         {1, 0, 0},
         {"S1||Spisová||", "P1/x/Dôležité|List|Plná|15.03.2023|Kováč Ján",
          "|E-mail|S položkami|15.03.2023|"}},
        {"its contact person", {1, 11, 0}, {"S1||Spisová||", "P1/x/Dôležité|List|Plná|15.03.2023|Kováč Ján"}},
        {"a case file of the contact: all three", {1, 11, 7}, {"S1||Spisová||"}},
        {"a client without items", {2, 0, 0}, {}},
    };
    // IsEmpty has to agree with the rows for each owner; the last case, a client with no items, is
    // the one that expects it to be true.
    for (const auto& c : cases) {
        auto page = Page(c.owner);
        EXPECT_EQ(Rows(*page), c.rows) << c.what;
        EXPECT_EQ(page->IsEmpty(), c.rows.isEmpty()) << c.what;
    }
}

TEST_F(PostaPage, DeletingTheOnlyRowLeavesAnEmptyList)
{
    // With the other items gone from the table, a count of 0 at the end can only mean that this
    // page's own row was deleted.
    auto page = Page({1, 11, 0});
    Exec(QStringLiteral("DELETE FROM Posta WHERE ID <> 1"));
    page->Reload();
    ASSERT_EQ(page->List()->GetItemCount(), 1);
    {
        // The answer has to be scripted before OnDelete asks. The test selects no row itself, so
        // the delete works on the row that Reload leaves current.
        CScriptedMessages messages;
        messages.Expect(QStringLiteral("Určite zrušiť položku?"), mb::IDYES);
        page->OnDelete();
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Posta")), 0);
    EXPECT_EQ(page->List()->GetItemCount(), 0);
    EXPECT_EQ(page->SelectedRow(), -1);
    EXPECT_TRUE(page->IsEmpty());
    page->OnChange(); // nothing to open: no dialog
}

// An expense filed under the item after the question (another workstation)
// is named and asked about: "Nie" keeps both, "Áno" takes both.
TEST_F(PostaPage, AnExpenseFiledAfterTheDeleteWasAskedIsNamedAndAskedAbout)
{
    // "Nie" has to come first: it keeps item 1 for the second round, while "Áno" deletes it and
    // nothing puts it back. The expense kept by the first round is cleared at the top of the loop,
    // so id 1 is free again.
    for (const int answer : {mb::IDNO, mb::IDYES}) {
        Exec(QStringLiteral("DELETE FROM Vydavky"));
        Exec(QStringLiteral("DELETE FROM Posta WHERE ID <> 1"));
        auto page = Page({1, 11, 0});
        ASSERT_EQ(page->List()->GetItemCount(), 1);
        page->SelectRow(0);
        CScriptedMessages messages;
        // The expense is inserted while the first question is being answered. The second question
        // can name it only if OnDelete looks for expenses after that answer and not just before
        // it.
        messages
            .Expect(QStringLiteral("Určite zrušiť položku?"), mb::IDYES,
                    [this] {
                        Exec(QStringLiteral("INSERT INTO Vydavky (ID, Nazov, Suma, DPH, Kurz, ID_Posta) "
                                            "VALUES (1, 'Poštovné', 5, 0, 1, 1)"));
                    })
            .Expect(QString::fromUtf8("výdavok „Poštovné“"), answer);
        page->OnDelete();
        // Both questions must really have been asked; the counts below don't show that by
        // themselves.
        messages.VerifyAllUsed();
        const int left = answer == mb::IDYES ? 0 : 1;
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Posta WHERE ID = 1")), left);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Vydavky WHERE ID_Posta = 1")), left);
    }
}

} // namespace
