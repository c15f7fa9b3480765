// The link chooser: its pages over the windowed list, the filter box, the
// result IDs, "Pridaj", and ChooseLink with its descriptions.
#include "frame/LinkChooser.h"
#include "controls/OwnerDrawListCtrl.h"
#include "core/SubsystemRegistry.h"
#include "frame/SuvisFilterEdit.h"
#include "frame/SuvisPage.h"
#include "frame/SuvisSheet.h"
#include "platform/ui/MessageService.h"
#include "tests/frame/search/SearchFixture.h"
#include "tests/support/ModalScript.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

class LinkChooser : public SearchFixture
{
protected:
    void TearDown() override { CSubsystemRegistry::Instance().Clear(); }

    // A shown (not modal) sheet with pages of the given kinds.
    std::unique_ptr<CSuvisSheet> Sheet(std::initializer_list<int> kinds, bool allowAdd = false)
    {
        auto sheet = std::make_unique<CSuvisSheet>("Výber súvisu", allowAdd, nullptr, 0);
        const unsigned captions[] = {258, 260, 259, 132, 133, 135};
        for (int kind : kinds) {
            auto* page = new CSuvisPage(captions[kind]);
            page->m_nKind = kind;
            sheet->AddPage(page);
        }
        sheet->show();
        return sheet;
    }

    // The rows of a page's list: its first column, or every column of one row.
    static QString Rows(CSuvisPage* page)
    {
        QStringList rows;
        for (int r = 0; r < page->m_wndList->GetItemCount(); ++r)
            rows << page->m_wndList->GetItemText(r, 0);
        return rows.join(QLatin1Char(';'));
    }
    static QString Cells(CSuvisPage* page, int row)
    {
        QStringList cells;
        for (int c = 0; c < 4; ++c)
            cells << page->m_wndList->GetItemText(row, c);
        return cells.join(QLatin1Char('|'));
    }
    static void Select(CSuvisPage* page, int row)
    {
        page->m_wndList->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
};

TEST_F(LinkChooser, PagesListTheirRecordsAndFilterByPrefix)
{
    auto sheet = Sheet({SuvisKindPartner, SuvisKindKontakt, SuvisKindSpis});
    CSuvisPage* partners = sheet->GetPage(0);
    EXPECT_TRUE(partners->IsInitialized());
    EXPECT_FALSE(sheet->GetPage(1)->IsInitialized()); // pages never shown have no query
    EXPECT_EQ(Rows(partners), "100% Servis;Alfa s.r.o.;cesta_plus;Čierny;O'Neil a.s.");
    EXPECT_EQ(Cells(partners, 1), "Alfa s.r.o.|Novák Ján Ing.|Hlavná 1|Žilina");
    EXPECT_TRUE(sheet->m_btnAdd->isHidden());

    struct Case
    {
        const char* typed;
        const char* rows;
    };
    const Case cases[] = {
        {"č", "Čierny"},       // Slovak letters ignore case
        {"c", "cesta_plus"},   // and keep their accents
        {"O'", "O'Neil a.s."}, // an apostrophe is only a value
        {"100%", "100% Servis"},
        {"cesta_", "cesta_plus"},
        {"%a", "Alfa s.r.o.;cesta_plus"}, // a typed wildcard keeps its meaning
        {"lfa", ""},                      // the beginning of the name only
        {"", "100% Servis;Alfa s.r.o.;cesta_plus;Čierny;O'Neil a.s."},
    };
    for (const Case& c : cases) {
        sheet->m_wndFilter->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(Rows(partners), QString::fromUtf8(c.rows)) << c.typed;
    }

    // Switching pages empties the box; the page left goes back to its whole list.
    sheet->m_wndFilter->setText("A");
    EXPECT_EQ(Rows(partners), "Alfa s.r.o.");
    sheet->SetActivePage(1);
    EXPECT_EQ(sheet->m_wndFilter->text(), "");
    EXPECT_EQ(sheet->m_nActiveKind, SuvisKindKontakt);
    EXPECT_EQ(partners->m_wndList->GetItemCount(), 5);
    CSuvisPage* kontakty = sheet->GetPage(1);
    EXPECT_EQ(Rows(kontakty), "Čermák Eva;D'Artagnan Karol;Novák Ján Ing.");
    EXPECT_EQ(Cells(kontakty, 2), "Novák Ján Ing.|Krátka 3|Žilina|Alfa s.r.o.");
    sheet->m_wndFilter->setText("Č");
    EXPECT_EQ(Rows(kontakty), "Čermák Eva");

    // The case page: each case with a client row once, by year and number; its
    // filter reads the number with the postfix after the year.
    sheet->SetActivePage(2);
    CSuvisPage* spisy = sheet->GetPage(2);
    EXPECT_EQ(Rows(spisy), "T1/2004;2/S/2004");
    EXPECT_EQ(Cells(spisy, 0), "T1/2004|Trestné veci|3T/12/04|Krádež");
    const Case numbers[] = {
        {"t1", "T1/2004"}, {"2/2004/S", "2/S/2004"}, {"2/S", ""}, {"", "T1/2004;2/S/2004"}};
    for (const Case& c : numbers) {
        sheet->m_wndFilter->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(Rows(spisy), QString::fromUtf8(c.rows)) << c.typed;
    }
}

TEST_F(LinkChooser, OkStoresTheChoiceAndItsLinks)
{
    struct Case
    {
        int kind;
        const char* filter;
        std::array<int, OwnerLinkIds::Count> ids; // partner, contact, case, document, planning, communication
        int chosen;
    };
    const Case cases[] = {
        {SuvisKindPartner, "Alfa", {1, 0, 0, 0, 0, 0}, 1},
        {SuvisKindKontakt, "Nov", {1, 1, 0, 0, 0, 0}, 1}, // the employer comes with the contact
        {SuvisKindKontakt, "D'", {0, 3, 0, 0, 0, 0}, 3},
        {SuvisKindSpis, "T", {1, 0, 1, 0, 0, 0}, 1}, // its client row is a client
        {SuvisKindSpis, "2", {1, 2, 2, 0, 0, 0}, 2}, // its client is a person: her employer comes too
        {SuvisKindDokument, "Žal", {2, 2, 0, 2, 0, 0}, 2},
        {SuvisKindDiar, "Pojednávanie", {1, 0, 1, 0, 1, 0}, 1},
        {SuvisKindPosta, "Bez", {0, 0, 1, 0, 0, 3}, 3},
    };
    for (const Case& c : cases) {
        auto sheet = Sheet({c.kind});
        sheet->m_wndFilter->setText(QString::fromUtf8(c.filter));
        Select(sheet->GetPage(0), 0);
        sheet->accept();
        EXPECT_EQ(sheet->result(), mb::IDOK);
        EXPECT_EQ(sheet->ResultIds(), c.ids) << c.kind << " " << c.filter;
        EXPECT_EQ(sheet->GetPage(0)->m_nChosenId, c.chosen) << c.kind;
    }

    // Only the active page stores a choice; OK without a selection stores nothing.
    auto sheet = Sheet({SuvisKindPartner, SuvisKindKontakt});
    Select(sheet->GetPage(0), 0);
    sheet->SetActivePage(1);
    sheet->accept();
    EXPECT_EQ(sheet->GetPage(0)->m_nChosenId, 0);
    EXPECT_EQ(sheet->GetPage(1)->m_nChosenId, 0);
    EXPECT_EQ(sheet->ResultIds(), (std::array<int, OwnerLinkIds::Count>{}));

    // A double click on a row closes the sheet with that row.
    auto clicked = Sheet({SuvisKindKontakt});
    COwnerDrawListCtrl* list = clicked->GetPage(0)->m_wndList;
    QApplication::processEvents();
    const QRect cell = list->visualRect(list->model()->index(1, 0));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(clicked->result(), mb::IDOK);
    EXPECT_EQ(clicked->m_nKontaktId, 3);
}

TEST_F(LinkChooser, LongListsAreReadAsTheyArePainted)
{
    Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2500) "
         "INSERT INTO Partner (Nazov, ID_Forma) SELECT 'Žltý ' || substr('0000' || i, -4), 0 FROM n");
    auto sheet = Sheet({SuvisKindPartner});
    CSuvisPage* page = sheet->GetPage(0);
    EXPECT_EQ(page->m_wndList->GetItemCount(), 2505);
    EXPECT_EQ(page->m_wndList->GetItemText(2504, 0), "Žltý 2500");
    EXPECT_EQ(page->m_wndList->GetItemText(1200, 0), "Žltý 1196");
    sheet->m_wndFilter->setText("žltý 24");
    EXPECT_EQ(page->m_wndList->GetItemCount(), 100);
    EXPECT_EQ(page->m_wndList->GetItemText(99, 0), "Žltý 2499");
}

TEST_F(LinkChooser, AddCreatesAClientOrContactWhenTheirDialogsAreThere)
{
    // Without the client and contact dialogs the button stays hidden.
    EXPECT_TRUE(Sheet({SuvisKindPartner}, true)->m_btnAdd->isHidden());

    int runs = 0;
    bool save = true;
    CSubsystemRegistry::Instance().RegisterNewPartnerFromChooser(
        [&](CTessaroDoc& doc, long& partner, long& kontakt) {
            ++runs;
            doc.m_Context[OwnerLinkIds::CurrentPartnerId] = 77;
            partner = 77;
            kontakt = 0;
            return save;
        });
    CSubsystemRegistry::Instance().RegisterNewKontaktFromChooser(
        [&](CTessaroDoc& doc, long& partner, long& kontakt) {
            ++runs;
            EXPECT_EQ(doc.m_Context[OwnerLinkIds::CurrentPartnerId], 0); // a contact without employer
            EXPECT_EQ(doc.m_Context[OwnerLinkIds::CurrentSpisId], 0);
            partner = 0;
            kontakt = 88;
            return save;
        });
    m_doc->m_Context = {5, 6, 7, 0, 0, 0};
    EXPECT_TRUE(Sheet({SuvisKindPartner}, false)->m_btnAdd->isHidden());

    auto sheet = Sheet({SuvisKindPartner, SuvisKindKontakt, SuvisKindSpis}, true);
    EXPECT_FALSE(sheet->m_btnAdd->isHidden());
    save = false; // cancelled in the client dialog: the sheet stays open
    sheet->m_btnAdd->click();
    EXPECT_TRUE(sheet->isVisible());
    save = true;
    sheet->m_btnAdd->click();
    EXPECT_EQ(sheet->result(), mb::IDOK);
    EXPECT_EQ(sheet->ResultIds(), (std::array<int, OwnerLinkIds::Count>{77, 0, 0, 0, 0, 0}));
    EXPECT_EQ(m_doc->m_Context, (std::array<int, OwnerLinkIds::Count>{5, 6, 7, 0, 0, 0}));

    auto second = Sheet({SuvisKindPartner, SuvisKindKontakt, SuvisKindSpis}, true);
    second->SetActivePage(1);
    second->m_btnAdd->click();
    EXPECT_EQ(second->ResultIds(), (std::array<int, OwnerLinkIds::Count>{0, 88, 0, 0, 0, 0}));
    second = Sheet({SuvisKindPartner, SuvisKindKontakt, SuvisKindSpis}, true);
    second->SetActivePage(2); // nothing is created on the case page
    second->m_btnAdd->click();
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(m_doc->m_Context, (std::array<int, OwnerLinkIds::Count>{5, 6, 7, 0, 0, 0}));
}

TEST_F(LinkChooser, ChooseLinkDescribesTheChoice)
{
    struct Case
    {
        long kinds;
        int page;
        const char* filter;
        int result;
        long id;
        const char* description;
        const char* name;
    };
    const Case cases[] = {
        {1, 0, "Alfa", 1, 1, "Klient: Alfa, s.r.o., IČO: 123, DIČ: SK1", "Alfa"},
        {1, 0, "Č", 1, 2, "Klient: Čierny, IČO: 456, DIČ: SK2", "Čierny"},
        {3, 1, "Nov", 2, 1, "Obcan: Ing. Ján Novák, Krátka 3 Žilina  01001, SR", "Novák"},
        {7, 2, "2", 3, 2, "Spis: 2/S/2004 5C/1/04 Náhrada škody", "predtým"},
        {7, 0, "nikto", 0, 0, "", "predtým"}, // OK with no row
    };
    for (const Case& c : cases) {
        CLinkChooser chooser(*m_doc, c.kinds);
        chooser.m_strName = QString::fromUtf8("predtým");
        int pages = 0;
        CModalScript script;
        script.Then<QDialog>([&](QDialog& w) {
            auto* sheet = qobject_cast<CSuvisSheet*>(&w);
            ASSERT_TRUE(sheet);
            pages = sheet->GetPageCount();
            sheet->SetActivePage(c.page);
            sheet->m_wndFilter->setText(QString::fromUtf8(c.filter));
            if (sheet->GetActivePage()->m_wndList->GetItemCount() > 0)
                Select(sheet->GetActivePage(), 0);
            sheet->accept();
        });
        long id = -1;
        QString description = "x";
        EXPECT_EQ(chooser.ChooseLink(id, description), c.result) << c.filter;
        EXPECT_EQ(id, c.id) << c.filter;
        EXPECT_EQ(description, QString::fromUtf8(c.description));
        if (c.result != 3 && c.result != 0)
            EXPECT_EQ(chooser.m_strName, QString::fromUtf8(c.name));
        else
            EXPECT_EQ(chooser.m_strName, QString::fromUtf8("predtým"));
        EXPECT_EQ(pages, c.kinds == 1 ? 1 : c.kinds == 3 ? 2 : 3);
    }

    CLinkChooser chooser(*m_doc, 7);
    CModalScript script;
    script.Then<QDialog>([](QDialog& w) { w.reject(); });
    long id = -1;
    QString description = "x";
    EXPECT_EQ(chooser.ChooseLink(id, description), 0);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(description, "");
}

} // namespace
