// The invoice and expense lists in the main window: each list shows its
// kind's bar values and fills its status band; leaving hides both bars. With
// VESTORIA_SHOTS naming a folder, the lists, their reports and the export are
// grabbed there (VESTORIA_SHOT_OFFICE: a generated office's data file to use).
#include "billing/BillingRegistration.h"
#include "billing/FakturyBar.h"
#include "billing/FakturyView.h"
#include "billing/VydavkyBar.h"
#include "billing/VydavkyView.h"
#include "codelists/AutorBox.h"
#include "controls/DateCtrl.h"
#include "core/SubsystemRegistry.h"
#include "core/ViewKind.h"
#include "frame/LeftView.h"
#include "frame/MainFrame.h"
#include "tests/platform/XlsxReadBack.h"
#include "tests/support/FakeShell.h"
#include "tests/support/Shots.h"
#include "tests/support/office/OfficeFixture.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTextBrowser>

namespace {

// Seventeen values make up an invoice bar. Going by the tests below, slots 0 to 3 hold the
// starting issue date, with 2 in slot 0 meaning no date and the year in slot 3, and slot 16 holds
// the ID of the person in charge, 0 for nobody chosen.
const std::vector<int> kNoBar{2, -1, -1, -1, 2, -1, -1, -1, 2, -1, -1, -1, 2, -1, -1, -1, 0};

class InvoiceListWindow : public COfficeFixture
{
protected:
    QString DataScript() const override
    {
        // Dates are stored as days counted from 1899-12-30, the zero day of COleDate, so SQLite
        // has to subtract that day: 2005-03-01 becomes 38412.
        const auto d = [](const char* iso) {
            return QStringLiteral("(julianday('%1') - julianday('1899-12-30'))").arg(QLatin1String(iso));
        };
        // The expected figures below come from these rows. Two invoices of kind 1 (100 with 40
        // paid, and 50.25) and one of kind 2 (30) separate the lists by kind. The missing
        // ID_Vybavuje on invoice 2 lets a filter on person 501 drop it. The expense without DPH
        // checks that a null rate adds nothing.
        return QStringLiteral(
                   "INSERT INTO Uzivatel (ID, Priezvisko, Meno) VALUES (501, 'Kováč', 'Ján');"
                   "INSERT INTO Faktura (ID, ID_Druh, Prefix, Cislo, Cislo2, Rok, DPH, Zmluvna_odmena, Kurz, "
                   "Vystavene, ID_Vybavuje) VALUES "
                   "(1, 1, 'F', 1, '1', 2005, 0, 100, 1, %1, 501),"
                   "(2, 1, 'F', 2, '2', 2005, 0, 50.25, 1, %2, NULL),"
                   "(3, 2, 'Z', 1, '1', 2005, 0, 30, 1, %2, 501);"
                   "INSERT INTO Faktura_uhrada (ID_Faktura, Typ, Ciastka) VALUES (1, 1, 40);"
                   "INSERT INTO Vydavky (ID, Zapisane, Nazov, Suma, DPH, ID_Autor) VALUES "
                   "(1, %1, 'Kolok', 10, 20, 501), (2, %2, 'Cestovné', 5, NULL, 501);")
            .arg(d("2005-03-01"), d("2005-06-01"));
    }
    void SetUp() override
    {
        COfficeFixture::SetUp();
        const QString shotOffice = qEnvironmentVariable("VESTORIA_SHOT_OFFICE");
        // The data file is exchanged before OpenDocument below, so the document opens on the
        // copied office. Both variables must be set, otherwise the rows of DataScript stay.
        if (!shotOffice.isEmpty() && !ShotsFolder().isEmpty()) {
            // QFile::copy does not overwrite an existing file, so the fixture's own file has to go
            // first.
            QFile::remove(DataFile());
            ASSERT_TRUE(QFile::copy(shotOffice, DataFile()));
        }
        // The registry is one instance for the whole process, so whatever an earlier test
        // registered is dropped before billing registers itself.
        CSubsystemRegistry::Instance().Clear();
        RegisterBilling(CSubsystemRegistry::Instance());
        OpenDocument();
        // The pointers lead to the document's own filters, so the assignment changes what the
        // views will read. Without dates or a person in any bar, the row counts depend on the data
        // alone until a test sets a value.
        for (auto* values : {&m_doc->ListFilter(ViewKind::Fakturacia).barValues,
                             &m_doc->ListFilter(ViewKind::Faktury).barValues,
                             &m_doc->ListFilter(ViewKind::Zalohove).barValues,
                             &m_doc->ListFilter(ViewKind::Trovy).barValues})
            *values = kNoBar;
    }
    void TearDown() override
    {
        // Emptied again so that billing's registrations do not carry over into the next test of
        // the process.
        CSubsystemRegistry::Instance().Clear();
        COfficeFixture::TearDown();
    }

    // Opens a list the way the user would and returns it as TView. The result is null when the
    // right pane holds a view of another type, so callers that use it assert it first.
    template <class TView> TView* Switch(CMainFrame& frame, int kind)
    {
        m_doc->m_nViewKind = kind; // as the navigation tree sets it
        frame.SwitchView(kind, true);
        return dynamic_cast<TView*>(frame.RightView());
    }

    static QString Band(CMainFrame& frame, int id)
    {
        const QLabel* label = frame.StatusValue(id);
        return label ? label->text() : QStringLiteral("<none>");
    }
};

TEST_F(InvoiceListWindow, EachKindShowsItsBarValuesAndTheBand)
{
    // Set before the list opens, because the opening itself must apply the stored values and show
    // them in the bar.
    m_doc->ListFilter(ViewKind::Faktury).barValues[16] = 501;
    auto frame = std::make_unique<CMainFrame>(m_doc.get());
    // The same bar widget is kept through the whole test: it serves both invoice lists and is
    // refilled at each switch.
    auto* bar = dynamic_cast<CFakturyBar*>(frame->FilterBarWidget(FrameBar::FakturyBar));
    ASSERT_NE(bar, nullptr);
    frame->InitialUpdateFrame();

    auto* view = Switch<CFakturyView>(*frame, ViewKind::Faktury);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetItemCount(), 1);
    EXPECT_EQ(bar->m_boxVybavuje->currentData().toLongLong(), 501);
    EXPECT_TRUE(frame->IsControlBarVisible(FrameBar::FakturyBar));
    EXPECT_TRUE(frame->IsControlBarVisible(FrameBar::FakturyStatus));
    // One row shown out of the two of kind 1. The advance invoice belongs to another kind and is
    // not in the total.
    EXPECT_EQ(frame->PaneText(1), QStringLiteral("Počet položiek : 1/2"));
    // Invoice 1 alone passes the filter: 100 billed, 40 paid, and so 60 left to pay in the three
    // fields.
    EXPECT_EQ(Band(*frame, 1633), QStringLiteral("100.00"));
    EXPECT_EQ(Band(*frame, 1635), QStringLiteral("40.00"));
    EXPECT_EQ(Band(*frame, 1636), QStringLiteral("60.00"));

    // A change of the bar goes to the kind shown and requeries it.
    bar->m_dtVystaveneOd->SetYMD(2005, 5, 1);
    // The first entry stands for no person, which is stored as 0 below. With the date from 1 May,
    // invoice 1 of 1 March drops out and invoice 2 of 1 June comes in, so the count stays 1 while
    // the rows differ.
    bar->m_boxVybavuje->setCurrentIndex(0);
    bar->OnChange();
    EXPECT_EQ(m_doc->ListFilter(ViewKind::Faktury).barValues[3], 2005);
    EXPECT_EQ(m_doc->ListFilter(ViewKind::Faktury).barValues[16], 0);
    // The bar writes to the filter of the kind shown, so the values of the other invoice list must
    // be untouched.
    EXPECT_EQ(m_doc->ListFilter(ViewKind::Fakturacia).barValues, kNoBar);
    EXPECT_EQ(view->GetItemCount(), 1);
    // The amount 50.25 appears rounded to tenths, as 50.30.
    EXPECT_EQ(Band(*frame, 1633), QStringLiteral("50.30"));

    // Another invoice list: its own values in the same bar.
    view = Switch<CFakturyView>(*frame, ViewKind::Fakturacia);
    ASSERT_NE(view, nullptr);
    // This list takes both kinds, so all three invoices appear: 100, 50.25 and 30 give 180.25,
    // shown as 180.30.
    EXPECT_EQ(view->GetItemCount(), 3);
    // The date typed for the previous list must not linger: slot 0 of this kind's values is 2, so
    // the control is cleared.
    EXPECT_FALSE(bar->m_dtVystaveneOd->m_date.IsValid());
    EXPECT_EQ(Band(*frame, 1633), QStringLiteral("180.30"));

    // The expense list: its bar and its totals; the invoice bars go.
    auto* expenses = Switch<CVydavkyView>(*frame, ViewKind::Vydavky);
    ASSERT_NE(expenses, nullptr);
    EXPECT_FALSE(frame->IsControlBarVisible(FrameBar::FakturyBar));
    EXPECT_FALSE(frame->IsControlBarVisible(FrameBar::FakturyStatus));
    EXPECT_TRUE(frame->IsControlBarVisible(FrameBar::VydavkyBar));
    EXPECT_TRUE(frame->IsControlBarVisible(FrameBar::VydavkyStatus));
    // 10 and 5 without VAT make 15. With VAT the first becomes 12 at 20 percent and the second
    // stays 5, hence 17.
    EXPECT_EQ(Band(*frame, 1427), QStringLiteral("15.00"));
    EXPECT_EQ(Band(*frame, 1429), QStringLiteral("17.00"));
    m_doc->m_nViewKind = ViewKind::StartPage;
    frame->SwitchView(ViewKind::StartPage, false);
    EXPECT_FALSE(frame->IsControlBarVisible(FrameBar::VydavkyBar));
    EXPECT_FALSE(frame->IsControlBarVisible(FrameBar::VydavkyStatus));
    frame.reset();
}

// Each list's status band follows its flag as the list opens, and goes with
// the list whether or not a user is logged in (the first login can still be
// open as the window is torn down).
TEST_F(InvoiceListWindow, TheStatusBandFollowsItsFlagAndGoesWithItsList)
{
    struct Case
    {
        int kind;
        FrameBar band;
        // A pointer to member lets one loop body set whichever flag belongs to the list under
        // test.
        int CTessaroDoc::*flag;
    };
    const Case cases[] = {{ViewKind::Faktury, FrameBar::FakturyStatus, &CTessaroDoc::m_bFakturyStatus},
                          {ViewKind::Vydavky, FrameBar::VydavkyStatus, &CTessaroDoc::m_bVydavkyStatus}};
    for (const Case& c : cases)
        for (const int user : {m_doc->m_nUserID.load(), 0}) {
            SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", user " << user);
            m_doc->m_nUserID = user;
            // A new frame for each pass, so that it is built, used and destroyed under the user
            // set above.
            auto frame = std::make_unique<CMainFrame>(m_doc.get());
            frame->InitialUpdateFrame();
            // Hidden first and then shown in the same frame, which proves that the flag is read at
            // each opening and not once at the start.
            for (const int shown : {0, 1}) {
                (*m_doc).*c.flag = shown;
                Switch<CRecordListView>(*frame, c.kind);
                EXPECT_EQ(frame->IsControlBarVisible(c.band), shown == 1);
                m_doc->m_nViewKind = ViewKind::StartPage;
                frame->SwitchView(ViewKind::StartPage, false);
                // Must hold with the flag still at 1 too: leaving the list hides the band whatever
                // the flag says.
                EXPECT_FALSE(frame->IsControlBarVisible(c.band));
            }
        }
}

// The workbook the user gets, read back: the numbers as texts, the amounts as the list shows them.
TEST_F(InvoiceListWindow, TheExportedWorkbookReadsBack)
{
    class CChosen : public CFakturyView
    {
    public:
        using CFakturyView::CFakturyView;

    protected:
        // Answers for the modal column chooser, so Export goes straight on with the columns set in
        // the layout.
        bool RunExportChooser() override { return true; }
    };
    // Order 0 leaves a column out. The three set next get orders 1 to 3, which become columns A to
    // C of the sheet although they sit at positions 0, 2 and 7.
    for (auto& e : m_doc->Layout(ListGroup::Faktury).exportColumns)
        e.order = 0;
    m_doc->Layout(ListGroup::Faktury).exportColumns[0] = {QStringLiteral("Číslo faktúry"), 1, 50, 1};
    m_doc->Layout(ListGroup::Faktury).exportColumns[2] = {QStringLiteral("K úhrade[Sk]"), 2, 50, 0};
    m_doc->Layout(ListGroup::Faktury).exportColumns[7] = {QStringLiteral("Uhradené[Sk]"), 3, 50, 0};
    CFakeShell shell;
    m_doc->m_nViewKind = ViewKind::Zalohove;
    CChosen view(*m_doc, ViewKind::Zalohove);
    // No frame drives this view, so the test sets the kind and makes the initial update itself
    // before exporting.
    view.OnInitialUpdate();
    view.Export();
    ASSERT_EQ(shell.files.size(), 1);
    const auto sheet = xlsx_read_back::FirstSheet(shell.files.front());
    ASSERT_TRUE(sheet.valid);
    std::map<QString, QString> texts;
    for (const auto& [address, cell] : sheet.cells)
        texts[address] = cell.text;
    // The whole map is compared, so an extra cell fails the test as well as a missing one. The
    // amounts are the raw stored numbers, 30 and not 30.00; the decimals come from the cell format
    // checked below.
    const std::map<QString, QString> expected = {
        {"A1", "Zálohové faktury"},
        {"A3", "Číslo faktúry"},
        {"B3", "K úhrade[Sk]"},
        {"C3", "Uhradené[Sk]"},
        {"A5", "Z1/2005"},
        {"B5", "30"},
        {"C5", "0"},
    };
    EXPECT_EQ(texts, expected);
    // The amounts are numbers shown with two decimals; the number a text.
    EXPECT_EQ(sheet.cells.at("A5").type, "s");
    // In a workbook, a cell without a type attribute is a number, while "s" marks a shared string.
    for (const char* amount : {"B5", "C5"}) {
        EXPECT_EQ(sheet.cells.at(amount).type, QString()) << amount;
        EXPECT_EQ(sheet.cells.at(amount).format, "0.00") << amount;
    }
}

TEST_F(InvoiceListWindow, Pictures)
{
    const QString folder = ShotsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "VESTORIA_SHOTS not set";
    CFakeShell shell;
    // Pending layout and paint events are processed first, otherwise the grab could catch a
    // half-updated window.
    const auto save = [&folder](QWidget& w, const char* name) {
        QApplication::processEvents();
        EXPECT_TRUE(
            w.grab().save(folder + QLatin1Char('/') + QString::fromUtf8(name) + QStringLiteral(".png")));
    };
    // Renders the file last handed to the fake shell, which is the report just printed. A failed
    // ASSERT leaves this lambda alone, and the test goes on to the next picture.
    const auto saveReport = [&](const char* name) {
        ASSERT_FALSE(shell.files.isEmpty());
        QFile file(shell.files.last());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QTextBrowser browser;
        browser.setHtml(QString::fromUtf8(file.readAll()));
        browser.resize(1200, 700);
        browser.show();
        save(browser, name);
    };
    m_doc->ListFilter(ViewKind::Fakturacia).barValues = {0,  1,  1,  2025, 2,  -1, -1, -1, 2,
                                                         -1, -1, -1, 2,    -1, -1, -1, 0};
    // The expense bar has eighteen values, one more than the invoice bars, so kNoBar would not fit
    // here.
    m_doc->ListFilter(ViewKind::Vydavky).barValues = {0,  1,  6,  2025, 2,  -1, -1, -1, 2,
                                                      -1, -1, -1, 2,    -1, -1, -1, 0,  0};
    // Widths a user would drag the columns to (the first layout gives each 50 pixels).
    for (auto& c : m_doc->Layout(ListGroup::Faktury).columns)
        c.width = 125;
    for (auto& c : m_doc->Layout(ListGroup::Vydavky).columns)
        c.width = 105;
    auto frame = std::make_unique<CMainFrame>(m_doc.get());
    frame->InitialUpdateFrame();
    frame->resize(1280, 800);
    frame->show();
    auto* view = Switch<CFakturyView>(*frame, ViewKind::Fakturacia);
    ASSERT_NE(view, nullptr);
    save(*frame, "fakturacia");
    COleDate from;
    from.SetDate(2025, 1, 1);
    view->PrintReport(QStringLiteral("ZoznamFaktur.htm"), from, COleDate());
    saveReport("fakturacia-zostava");

    view = Switch<CFakturyView>(*frame, ViewKind::Zalohove);
    ASSERT_NE(view, nullptr);
    // Selects every other row among the first six, that is 0, 2 and 4, or fewer in a short list.
    // The selection has to be in place before OnAddToFound.
    for (int row = 0; row < std::min(view->GetItemCount(), 6); row += 2)
        view->SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    view->OnAddToFound();
    view->ToggleFilter();
    save(*frame, "zalohove-vyhladane");

    auto* expenses = Switch<CVydavkyView>(*frame, ViewKind::Vydavky);
    ASSERT_NE(expenses, nullptr);
    save(*frame, "vydavky");
    expenses->PrintReport(QStringLiteral("ZoznamVydavkov.htm"), COleDate(), COleDate());
    saveReport("vydavky-zostava");
    frame.reset();
}

} // namespace
