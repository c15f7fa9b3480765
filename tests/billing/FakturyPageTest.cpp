// The invoices page of a case file: which invoices each of its two tabs
// lists and how, the new invoice selected by its ID, the row selected after
// a delete, and the pages registered for the fee page's tabs.
#include "billing/FakturyPage.h"
#include "billing/BillingRegistration.h"
#include "billing/FaktDruhDlg.h"
#include "billing/FakturaDlg.h"
#include "controls/DateCtrl.h"
#include "controls/OwnerDrawListCtrl.h"
#include "core/SubsystemRegistry.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/office/OfficeFixture.h"

#include <QComboBox>
#include <QPushButton>

namespace {

// Matches the first row put into Spisy by the data script, the case that owns invoices 1 to 4.
constexpr long kSpis = 1;

class FakturyPage : public COfficeFixture
{
protected:
    QString DataScript() const override
    {
        const auto d = [](const char* iso) {
            return QStringLiteral("(julianday('%1') - julianday('1899-12-30'))").arg(QLatin1String(iso));
        };
        // Case 1: an invoice with VAT, lines and a payment, an advance
        // invoice, an invoice without VAT (its rate not counted), without
        // year and with a period, a cost statement; case 2: one invoice.
        return QStringLiteral(
                   "INSERT INTO Uzivatel (ID, Priezvisko, Meno) VALUES (1, 'Admin', 'Adam');"
                   "INSERT INTO Spisy (ID, Cislo, Rok, ID_Druh) VALUES (1, 7, 2005, 1), (2, 8, 2005, 1);"
                   "INSERT INTO Faktura (ID, ID_Druh, Prefix, Cislo2, Rok, DPH, DPH_Sadzba, Zmluvna_odmena, "
                   "Kurz, "
                   "Vystavene, Splatnost, Datum1, Datum2, ID_Spis) VALUES "
                   "(1, 1, 'F', '1', 2005, -1, 20, 100, 1, %1, %2, NULL, NULL, 1),"
                   "(2, 2, 'Z', '1', 2005, 0, NULL, NULL, 1, %3, NULL, NULL, NULL, 1),"
                   "(3, 1, 'F', '2', NULL, 0, 20, 5, 1, %4, NULL, %5, %6, 1),"
                   "(4, 3, 'T', '1', 2005, 0, NULL, 7, 1, %7, NULL, NULL, NULL, 1),"
                   "(5, 1, 'F', '3', 2005, 0, NULL, 9, 1, %3, NULL, NULL, NULL, 2);"
                   "INSERT INTO Faktura_body (ID_Faktura, Druh, Suma, Kurz, DPH, Rezia) VALUES (1, 1, 50, 1, "
                   "20, 10);"
                   "INSERT INTO Faktura_uhrada (ID_Faktura, Typ, Ciastka) VALUES (1, 1, 60);"
                   "UPDATE DokladFaktury SET Prefix = 'N', Cislo = 1, Postfix = '', Rok = 2005;")
            .arg(d("2005-03-01"), d("2005-03-15"), d("2005-04-10"), d("2005-01-05"), d("2005-01-01"),
                 d("2005-01-31"), d("2005-05-01"));
    }
    void SetUp() override
    {
        COfficeFixture::SetUp();
        OpenDocument();
        // The page takes its case from this context entry, so it has to be set before a page is
        // created.
        m_doc->m_Context[OwnerLinkIds::CurrentSpisId] = kSpis;
    }
    // Makes a page for one of the two tabs: the cost statements when trovy is true, the invoices
    // otherwise. The test owns the page, and it is destroyed before m_host, which is a member of
    // the fixture.
    std::unique_ptr<CFakturyPage> Page(bool trovy)
    {
        auto page = std::make_unique<CFakturyPage>(*m_doc, trovy);
        page->Create(&m_host);
        return page;
    }
    // Joins one column from top to bottom, so a single comparison checks the contents, the order
    // and the number of rows. Empty cells remain visible between the bars.
    static QString Column(CFakturyPage& page, int column)
    {
        QStringList texts;
        for (int row = 0; row < page.List()->GetItemCount(); ++row)
            texts << page.List()->GetItemText(row, column);
        return texts.join(QLatin1Char('|'));
    }
    QWidget m_host;
};

TEST_F(FakturyPage, EachTabListsItsKindsOfTheCaseNewestFirst)
{
    auto invoices = Page(false);
    // Ordered by issue date: 10 April, 1 March, 5 January. The invoice without a year shows just
    // its prefix and number, and the one of case 2 must not appear.
    EXPECT_EQ(Column(*invoices, 0), QStringLiteral("Z12005|F12005|F2"));
    EXPECT_EQ(Column(*invoices, 1), QStringLiteral("celý spis|celý spis|01.01.2005-31.01.2005"));
    // For F1 the fee of 100, the line of 50 and its overhead of 10 make 160, and 20 percent VAT
    // brings that to 192. F2 also carries a rate of 20, but its DPH is 0, so it stays at 5. A
    // missing fee counts as zero.
    EXPECT_EQ(Column(*invoices, 2), QStringLiteral("0.00|192.00|5.00"));
    EXPECT_EQ(Column(*invoices, 3), QStringLiteral("|15.03.2005|"));
    EXPECT_EQ(Column(*invoices, 4), QStringLiteral("0.00|60.00|0.00"));
    EXPECT_EQ(invoices->SelectedRow(), 0);
    auto costs = Page(true);
    EXPECT_EQ(Column(*costs, 0), QStringLiteral("T12005"));

    // No such case exists, so the new page has no rows and reports -1 as its selection.
    m_doc->m_Context[OwnerLinkIds::CurrentSpisId] = 9;
    auto none = Page(false);
    EXPECT_TRUE(none->IsEmpty());
    EXPECT_EQ(none->SelectedRow(), -1);
}

TEST_F(FakturyPage, ANewInvoiceIsSelectedByItsOwnRow)
{
    auto page = Page(false);
    CScriptedMessages messages;
    long id = 0;
    {
        // The chooser cancelled: nothing.
        CModalScript script;
        // Rejecting the chooser must end the whole action, so the invoice dialog may not open.
        script.Then<CFaktDruhDlg>([](CFaktDruhDlg& d) { d.reject(); }).Never<CFakturaDlg>();
        page->OnNew();
    }
    {
        CModalScript script;
        script.Then<CFaktDruhDlg>([](CFaktDruhDlg& d) {
            d.KindBox()->setCurrentIndex(0);
            d.OkButton()->click();
        });
        // Issued between the two invoices of March and January.
        script.Then<CFakturaDlg>([&](CFakturaDlg& d) {
            // The ID is already known while the dialog is open, and it is kept to check the saved
            // row afterwards.
            id = d.RecordId();
            d.m_dtVystavene->SetYMD(2005, 2, 1);
            d.OkButton()->click();
        });
        page->OnNew();
    }
    // The number comes from the DokladFaktury row set in the data script: prefix N, number 1, year
    // 2005. The date of 1 February puts it between 1 March and 5 January.
    EXPECT_EQ(Column(*page, 0), QStringLiteral("Z12005|F12005|N12005|F2"));
    // Row 2 is neither the first nor the last, so a page that simply selected an end of the list
    // would fail here.
    EXPECT_EQ(page->SelectedRow(), 2);
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT ID FROM Faktura WHERE Cislo2 = '1' AND Prefix = 'N'")).toLongLong(),
        id);

    // A cost statement is made without the chooser.
    auto costs = Page(true);
    CModalScript script;
    script.Never<CFaktDruhDlg>().Then<CFakturaDlg>([](CFakturaDlg& d) { d.OkButton()->click(); });
    costs->OnNew();
    // The number has moved on to 2, so cost statements share the series with invoices. The date is
    // left as the dialog offers it, which places the row above the statement of 1 May 2005.
    EXPECT_EQ(Column(*costs, 0), QStringLiteral("N22005|T12005"));
    EXPECT_EQ(costs->SelectedRow(), 0);
}

TEST_F(FakturyPage, ADeleteSelectsTheRowThatMovedIntoItsPlace)
{
    struct Case
    {
        const char* name;
        int row;
        int secondAnswer;
        const char* refusal; // the invoice's own box; null: deleted
        const char* left;
        int selected;
    };
    // The cases run in order on one page, each starting from the list the previous one left.
    // Refusing the second question keeps all three rows; deleting row 2 leaves nothing to move up,
    // hence -1; F1 stays because of its payment of 60; deleting row 0 lets F1 move into its place.
    const Case cases[] = {
        {"the second thoughts say no", 2, mb::IDNO, nullptr, "Z12005|F12005|F2", 2},
        {"the last row", 2, mb::IDYES, nullptr, "Z12005|F12005", -1},
        {"a row with payments is refused", 1, mb::IDYES, "má zaznamenané platby", "Z12005|F12005", 1},
        {"the first row", 0, mb::IDYES, nullptr, "F12005", 0},
    };
    auto page = Page(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page->SelectRow(c.row);
        CScriptedMessages messages;
        // The first question is answered yes in each case, so the second one always comes up and
        // its answer decides.
        messages.Expect(QStringLiteral("Zrušiť položku?  "), mb::IDYES)
            .Expect(QStringLiteral("Určite zrušiť položku?  "), c.secondAnswer);
        // The refusal appears after both questions have been answered yes, so it is expected last.
        if (c.refusal)
            messages.Expect(QString::fromUtf8(c.refusal));
        page->OnDelete();
        EXPECT_EQ(Column(*page, 0), QString::fromUtf8(c.left));
        EXPECT_EQ(page->SelectedRow(), c.selected);
    }
}

TEST_F(FakturyPage, TheFeePageTabsGetTheInvoicesAndTheCostStatements)
{
    // A local registry keeps these registrations out of the process-wide instance.
    CSubsystemRegistry registry;
    RegisterBilling(registry);
    for (int tab : {1, 2}) {
        const auto* create = registry.RecordPage(289, tab);
        ASSERT_NE(create, nullptr);
        // The factory returns a bare widget. Holding it here frees it at the end of each pass,
        // before the host.
        std::unique_ptr<QWidget> page((*create)(*m_doc, &m_host));
        const auto* faktury = dynamic_cast<CFakturyPage*>(page.get());
        ASSERT_NE(faktury, nullptr);
        // Tab 1 must give the invoices and tab 2 the cost statements; the flag is what tells the
        // two apart.
        EXPECT_EQ(faktury->bTrovy, tab == 2);
    }
    // The print task is held statically by the dialog class and would outlast this test, so it is
    // reset.
    CFakturaDlg::SetPrintTask(nullptr);
}

} // namespace
