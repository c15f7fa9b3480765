// Records another workstation (a second connection of the data file) deleted
// while this one shows them: a row opened from a list says so and leaves the
// list, and a dialog whose record went while it was open closes at OK. A row
// it files under a record between the delete's questions is named and asked
// about before the delete takes it, and a record it is still making under
// another keeps that one from being deleted.
#include "billing/FakturaDlg.h"
#include "billing/FakturyView.h"
#include "billing/VydavkyView.h"
#include "billing/VydavokDlg.h"
#include "billing/VydavokPage.h"
#include "cases/ProjektView.h"
#include "clients/KontaktView.h"
#include "clients/PartnerView.h"
#include "codelists/YearMonthFilter.h"
#include "communication/PostaTDlg.h"
#include "controls/DiarGridItem.h"
#include "controls/OwnerDrawListCtrl.h"
#include "controls/TreeGridNode.h"
#include "communication/PostaView.h"
#include "core/SqlHelpers.h"
#include "core/SubsystemRegistry.h"
#include "core/ViewKind.h"
#include "documents/DokumentDlg.h"
#include "documents/DokumentView.h"
#include "frame/RecordDlg.h"
#include "planning/DiarGrid.h"
#include "planning/DiarTDlg.h"
#include "planning/DiarView.h"
#include "planning/TimesheetDlg.h"
#include "tests/app/AppLists.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/WidgetInput.h"
#include "tests/support/office/ListHost.h"
#include "tests/support/office/OfficeFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <functional>

namespace {

// Each list gets three rows with the IDs 1 to 3, so that after one is deleted elsewhere the others
// show that nothing else left the list. The tests drive both workstations in one process: m_doc is
// this one, while m_other or a second document acts as the colleague.
class RecordsGoneElsewhere : public CAppListsFixture
{
protected:
    QString DataScript() const override
    {
        // All three cases belong to client 1, so deleting client 2 leaves the case list whole. The
        // expenses of 100, 600 and 50 at rate 1 and without tax add up to the 750.00 checked in
        // the totals test.
        return QStringLiteral(
            "INSERT INTO Partner (ID, Nazov) VALUES (1, 'Alfa'), (2, 'Beta'), (3, 'Gama');"
            "INSERT INTO Kategoria (ID, Nazov) VALUES (1, 'Súd');"
            "INSERT INTO Kontakt (ID, ID_Partner, Priezvisko) VALUES (1, 0, 'Malý'), (2, 0, 'Veľký'),"
            " (3, 0, 'Stredný');"
            "INSERT INTO Spisy (ID, Cislo, Rok, ID_Druh) VALUES (1, 1, 2026, 3), (2, 2, 2026, 3),"
            " (3, 3, 2026, 3);"
            "INSERT INTO Spisy2Klient (ID_Spis, ID_Klient, Typ, Klient) VALUES (1, 1, 1, -1), (2, 1, 1, -1),"
            " (3, 1, 1, -1);"
            "INSERT INTO Diar (ID, Nazov, Zaciatok, Kluc, ID_UdalostTyp, ID_Kategoria) VALUES"
            " (1, 'Porada', 46023.5, 46023, 1, 1), (2, 'Súd', 46024.5, 46024, 1, 1),"
            " (3, 'Klient', 46025.5, 46025, 1, 1);"
            "INSERT INTO Dokument (ID, Nazov, JeSubor) VALUES (1, 'Zmluva', 0), (2, 'Žaloba', 0),"
            " (3, 'Plná moc', 0);"
            "INSERT INTO Vydavky (ID, Nazov, Suma, DPH, Kurz) VALUES (1, 'Kolky', 100, 0, 1),"
            " (2, 'Cestovné', 600, 0, 1), (3, 'Poštovné', 50, 0, 1);"
            "INSERT INTO Posta (ID, Nazov) VALUES (1, 'Výzva'), (2, 'Odpoveď'), (3, 'Urgencia');"
            "INSERT INTO Faktura (ID, ID_Druh, ID_Spis, Cislo2, Rok) VALUES (1, 1, 1, '1', 2026),"
            " (2, 1, 1, '2', 2026), (3, 1, 1, '3', 2026);");
    }

    // The base goes first, so that the second connection opens the data file once the fixture has
    // set it up.
    void SetUp() override
    {
        CAppListsFixture::SetUp();
        m_other.Open(DataFile());
    }

    // The other workstation's delete.
    void OtherDeletes(const char* table, long id)
    {
        // A bare DELETE on the second connection: it asks no questions and runs none of the
        // program's own delete code, so a list or dialog already open here still holds the record.
        // The table name is put into the text because SQL cannot bind names as parameters.
        ExecuteSql(m_other,
                   QStringLiteral("DELETE FROM %1 WHERE ID = %2").arg(QString::fromUtf8(table)).arg(id));
    }

    // Stays open for the whole test, since the callbacks given to the scripted messages write
    // through it while a question is on screen.
    CSession m_other;
};

// Works on its own copy and keeps the order, so comparing with it checks both that the one row
// went and that the rest stayed as they were. An ID that is not there changes nothing.
std::vector<long> Without(std::vector<long> ids, long id)
{
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
    return ids;
}

TEST_F(RecordsGoneElsewhere, ARowDeletedElsewhereIsANoticeAndLeavesEveryListWhenOpened)
{
    // The entries run one after another on the same data file, so a row deleted by one is missing
    // for the next. That is why the timesheet entry uses planning item 3: the entry before it has
    // already deleted item 2.
    struct List
    {
        const char* name;
        const char* table;
        const char* notice;
        std::function<std::unique_ptr<CListViewEx>()> make;
        int diarTyp = 0; // the planning list opens its acts in the timesheet
        // Must equal the ID that make passes to ListOn, or the row deleted would not be the row
        // opened.
        long id = 2;
    };
    const List lists[] = {
        {"clients", "Partner", "Problém s najdením ID partnera.",
         [this] { return ListOn<CPartnerView>(ViewKind::Partner, 2); }},
        {"contacts", "Kontakt", "Problém s najdením ID kontaktu.",
         [this] { return ListOn<CKontaktView>(ViewKind::Kontakt, 2); }},
        {"cases", "Spisy", "Problém s najdením ID spisu.",
         [this] { return ListOn<CProjektView>(ViewKind::Spisy, 2, int(ViewKind::Spisy)); }},
        {"planning", "Diar", "Položka plánovania už neexistuje.",
         [this] { return ListOn<CDiarView>(ViewKind::DiarList, 2); }},
        {"planning as a timesheet", "Diar", "Položka plánovania už neexistuje.",
         [this] { return ListOn<CDiarView>(ViewKind::DiarList, 3); }, 1, 3},
        {"expenses", "Vydavky", "Záznam medzitým zmazal iný používateľ.",
         [this] { return ListOn<CVydavkyView>(ViewKind::Vydavky, 2); }},
        {"invoices", "Faktura", "Problém s ID pri načítaní faktúry.",
         [this] { return ListOn<CFakturyView>(ViewKind::Fakturacia, 2, int(ViewKind::Fakturacia)); }},
        {"documents", "Dokument", "Dokument sa nenašiel.",
         [this] { return ListOn<CDokumentView>(ViewKind::Dokument, 2); }},
    };
    for (const List& list : lists) {
        SCOPED_TRACE(list.name);
        // Set for each entry, since the document is shared by the whole loop and would otherwise
        // keep the type of the entry before.
        m_doc->m_nDiarTyp = list.diarTyp;
        const std::unique_ptr<CListViewEx> view = list.make();
        // The IDs are taken and the row deleted after the list was filled, so the list still
        // offers a row that the data file no longer has.
        const std::vector<long> ids = ListIds(*view);
        OtherDeletes(list.table, list.id);
        CScriptedMessages messages;
        messages.Expect(QString::fromUtf8(list.notice));
        CModalScript script;
        // Neither dialog may appear for a missing record; the bans must stand before Show opens
        // the row.
        script.Never<CRecordDlg>();
        script.Never<CTimesheetDlg>();
        Show(*view);
        messages.VerifyAllUsed();
        // ASSERT, because the next lines index the first message.
        ASSERT_EQ(messages.Shown().size(), 1u);
        EXPECT_EQ(messages.Shown()[0].caption, QStringLiteral("Oznam"));
        EXPECT_EQ(messages.Shown()[0].style, mb::OK | mb::ICONINFORMATION);
        EXPECT_EQ(ListIds(*view), Without(ids, list.id));
    }
}

TEST_F(RecordsGoneElsewhere, TheExpenseListsTotalsLoseAnExpenseFoundDeleted)
{
    auto view = ListOn<CVydavkyView>(ViewKind::Vydavky, 2);
    // 100 + 600 + 50 = 750; without the expense of 600 the total must fall to 150 as soon as the
    // missing row is noticed, with no reload asked for by the test.
    EXPECT_EQ(view->StatusTexts()[0], QStringLiteral("750.00"));
    OtherDeletes("Vydavky", 2);
    CScriptedMessages messages;
    messages.Expect(QStringLiteral("Záznam medzitým zmazal iný používateľ."));
    Show(*view);
    EXPECT_EQ(view->StatusTexts()[0], QStringLiteral("150.00"));
}

// Here the record goes after the dialog has loaded it, unlike in the test of opening a row, so the
// loss can come to light no sooner than at OK.
TEST_F(RecordsGoneElsewhere, ADialogWhoseRecordWentMeanwhileClosesAtOkAndItsRowLeavesTheList)
{
    struct Dialog
    {
        const char* name;
        const char* table;
        std::function<std::unique_ptr<CListViewEx>()> make;
    };
    const Dialog dialogs[] = {
        {"client", "Partner", [this] { return ListOn<CPartnerView>(ViewKind::Partner, 2); }},
        {"case", "Spisy", [this] { return ListOn<CProjektView>(ViewKind::Spisy, 2, int(ViewKind::Spisy)); }},
        {"document", "Dokument", [this] { return ListOn<CDokumentView>(ViewKind::Dokument, 2); }},
    };
    for (const Dialog& dialog : dialogs) {
        SCOPED_TRACE(dialog.name);
        const std::unique_ptr<CListViewEx> view = dialog.make();
        const std::vector<long> ids = ListIds(*view);
        bool closed = false;
        int result = -1;
        CScriptedMessages messages;
        CModalScript script;
        // The step runs inside Show, while the dialog is up. What it sees is copied to closed and
        // result, because the dialog is out of reach once Show has returned.
        script.Then<CRecordDlg>([&](CRecordDlg& d) {
            OtherDeletes(dialog.table, 2);
            messages.Expect(QStringLiteral("Záznam medzitým zmazal iný používateľ. Zmeny sa nezapísali."));
            d.OkButton()->click();
            messages.VerifyAllUsed();
            closed = !d.isVisible();
            result = d.result();
            // If OK left the dialog open, it is closed here so that the test fails at its checks
            // instead of hanging in the modal loop.
            if (!closed)
                d.reject();
        });
        Show(*view);
        EXPECT_TRUE(closed) << "nothing more is written under a record that is gone";
        // Although OK was clicked, the dialog must report Cancel, so that its caller does not take
        // the record for saved.
        EXPECT_EQ(result, mb::IDCANCEL);
        EXPECT_EQ(ListIds(*view), Without(ids, 2));
    }
}

// A dialog walking its main-window list, on the first row: a colleague deletes
// the second; ">>" says so once, the next ">>" goes on to the third.
TEST_F(RecordsGoneElsewhere, AWalkFromAListGoesPastARowDeletedElsewhereOnceItWasSaid)
{
    struct Walked
    {
        const char* name;
        const char* table;
        const char* notice;
        std::function<std::unique_ptr<CListViewEx>()> make;
    };
    const Walked lists[] = {
        {"clients", "Partner", "Problém s najdením ID partnera.",
         [this] { return ListOn<CPartnerView>(ViewKind::Partner, 1); }},
        {"contacts", "Kontakt", "Problém s najdením ID kontaktu.",
         [this] { return ListOn<CKontaktView>(ViewKind::Kontakt, 1); }},
        {"cases", "Spisy", "Problém s najdením ID spisu.",
         [this] { return ListOn<CProjektView>(ViewKind::Spisy, 1, int(ViewKind::Spisy)); }},
        {"communication", "Posta", "Problém s najdením ID pošty, položka je nedostupná.",
         [this] { return ListOn<CPostaView>(ViewKind::Posta, 1); }},
        {"documents", "Dokument", "Dokument sa nenašiel.",
         [this] { return ListOn<CDokumentView>(ViewKind::Dokument, 1); }},
    };
    for (const Walked& list : lists) {
        SCOPED_TRACE(list.name);
        const std::unique_ptr<CListViewEx> view = list.make();
        // ListOn has selected the row with ID 1, which need not be the first one shown. The
        // selection is cleared and put on row 0, so the walk starts at the top whatever the list's
        // sorting.
        for (int i = 0; i < view->GetItemCount(); ++i)
            view->SetItemState(i, 0, LVIS_SELECTED);
        SelectListItem(*view, 0);
        const std::vector<long> ids = ListIds(*view);
        // ids[1] and ids[2] are used below. They follow the list's order, so ids[1] is the middle
        // row on screen, not necessarily the record with ID 2.
        ASSERT_EQ(ids.size(), 3u);
        std::vector<long> shown;
        CScriptedMessages messages;
        CModalScript script;
        script.Then<CRecordDlg>([&](CRecordDlg& d) {
            OtherDeletes(list.table, ids[1]);
            messages.Expect(QString::fromUtf8(list.notice));
            // The dialog starts on ids[0]. The first click meets the deleted ids[1], gives the
            // notice and stays, so ids[0] is noted; the second click goes to ids[2], the last row,
            // where the button must be disabled.
            d.Button(RecordDlgIds::Next)->click();
            messages.VerifyAllUsed();
            shown.push_back(d.RecordId());
            d.Button(RecordDlgIds::Next)->click();
            shown.push_back(d.RecordId());
            EXPECT_FALSE(d.Button(RecordDlgIds::Next)->isEnabled());
            d.reject();
        });
        Show(*view);
        EXPECT_EQ(messages.Shown().size(), 1u) << "said once";
        EXPECT_EQ(shown, (std::vector<long>{ids[0], ids[2]}));
        EXPECT_EQ(ListIds(*view), Without(ids, ids[1]));
    }
}

// Document, communication item and planning item 2 are deleted from their
// lists; between the two questions another workstation files a row under it.
TEST_F(RecordsGoneElsewhere, ARowFiledUnderARecordAfterItsDeleteWasAskedIsNamedAndAskedAbout)
{
    // Most records come as a pair, one entry per answer, so that both outcomes are checked from
    // the same starting point.
    struct Case
    {
        const char* name;
        const char* table;
        std::function<std::unique_ptr<CListViewEx>()> make;
        const char* file;  // what the other workstation files under record 2
        const char* named; // how the question names it
        const char* filed; // counts it while it stays
        int answer;        // to the question that names it
    };
    const char* const kExpense = "výdavok „Poštovné“";
    const Case cases[] = {
        {"a document, Nie", "Dokument", [this] { return ListOn<CDokumentView>(ViewKind::Dokument, 2); },
         "UPDATE Vydavky SET ID_Dokument = 2 WHERE ID = 3", kExpense,
         "SELECT COUNT(*) FROM Vydavky WHERE ID = 3 AND ID_Dokument = 2", mb::IDNO},
        {"a document, Áno", "Dokument", [this] { return ListOn<CDokumentView>(ViewKind::Dokument, 2); },
         "UPDATE Vydavky SET ID_Dokument = 2 WHERE ID = 3", kExpense,
         "SELECT COUNT(*) FROM Vydavky WHERE ID = 3", mb::IDYES},
        {"a communication item, Nie", "Posta", [this] { return ListOn<CPostaView>(ViewKind::Posta, 2); },
         "UPDATE Vydavky SET ID_Posta = 2 WHERE ID = 3", kExpense,
         "SELECT COUNT(*) FROM Vydavky WHERE ID = 3 AND ID_Posta = 2", mb::IDNO},
        {"a communication item, Áno", "Posta", [this] { return ListOn<CPostaView>(ViewKind::Posta, 2); },
         "UPDATE Vydavky SET ID_Posta = 2 WHERE ID = 3", kExpense, "SELECT COUNT(*) FROM Vydavky WHERE ID = 3",
         mb::IDYES},
        {"a planning item, Nie", "Diar", [this] { return ListOn<CDiarView>(ViewKind::DiarList, 2); },
         "INSERT INTO Diar (ID, Nazov, ID_Rodic, Zaciatok, Kluc, ID_UdalostTyp) VALUES"
         " (4, 'Pojednávanie', 2, 46024.5, 46024, 1)",
         "položka plánovania „Pojednávanie“", "SELECT COUNT(*) FROM Diar WHERE ID = 4 AND ID_Rodic = 2",
         mb::IDNO},
        {"a planning item, Áno", "Diar", [this] { return ListOn<CDiarView>(ViewKind::DiarList, 2); },
         "INSERT INTO Diar (ID, Nazov, ID_Rodic, Zaciatok, Kluc, ID_UdalostTyp) VALUES"
         " (4, 'Pojednávanie', 2, 46024.5, 46024, 1)",
         "položka plánovania „Pojednávanie“", "SELECT COUNT(*) FROM Diar WHERE ID = 4", mb::IDYES},
        // The item's lines go with it by the data file's own key.
        {"a communication item's line, Nie", "Posta", [this] { return ListOn<CPostaView>(ViewKind::Posta, 2); },
         "INSERT INTO Posta_polozky (ID, ID_Posta, Nazov) VALUES (9, 2, 'Rozsudok')", "príloha „Rozsudok“",
         "SELECT COUNT(*) FROM Posta_polozky WHERE ID = 9", mb::IDNO},
        {"a communication item's line, Áno", "Posta", [this] { return ListOn<CPostaView>(ViewKind::Posta, 2); },
         "INSERT INTO Posta_polozky (ID, ID_Posta, Nazov) VALUES (9, 2, 'Rozsudok')", "príloha „Rozsudok“",
         "SELECT COUNT(*) FROM Posta_polozky WHERE ID = 9", mb::IDYES},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts back what the entry before may have changed: record 2 is gone after "Áno", and a
        // filed row is left over after "Nie". Replacing expense 3 as a whole also drops its link
        // to document or communication item 2, because the link columns are not among those
        // written.
        Session().ExecuteScript(QStringLiteral(
            "DELETE FROM Diar WHERE ID = 4; DELETE FROM Posta_polozky;"
            "INSERT OR REPLACE INTO Diar (ID, Nazov, Zaciatok, Kluc, ID_UdalostTyp, ID_Kategoria) VALUES"
            " (2, 'Súd', 46024.5, 46024, 1, 1);"
            "INSERT OR REPLACE INTO Dokument (ID, Nazov, JeSubor) VALUES (2, 'Žaloba', 0);"
            "INSERT OR REPLACE INTO Posta (ID, Nazov) VALUES (2, 'Odpoveď');"
            "INSERT OR REPLACE INTO Vydavky (ID, Nazov, Suma, DPH, Kurz) VALUES (3, 'Poštovné', 50, 0, 1);"));
        m_doc->m_nDiarTyp = 0;
        const std::unique_ptr<CListViewEx> view = c.make();
        // Ties the view to the document, so that m_doc->OnDelete() below works on this list and
        // its selected row.
        CListHost host(view.get(), *m_doc);
        CScriptedMessages messages;
        // The callback files the row during the second question, when the user has already agreed
        // to a delete that did not mention it. A third question must therefore follow, and its
        // answer alone decides.
        messages.Expect(QStringLiteral("Určite zrušiť položku?"), mb::IDYES)
            .Expect(QStringLiteral("Naozaj vymazať?"), mb::IDYES,
                    [&] { ExecuteSql(m_other, QString::fromUtf8(c.file)); })
            .Expect(QString::fromUtf8(c.named), c.answer);
        m_doc->OnDelete();
        messages.VerifyAllUsed();
        // The size is tested first, so the third message is not indexed when there were fewer.
        EXPECT_TRUE(messages.Shown().size() == 3u &&
                    messages.Shown()[2].text.contains(QStringLiteral("Naozaj vymazať?")))
            << "the question comes again";
        // One number serves both checks: "Áno" must take the record and the filed row (0 and 0),
        // "Nie" must keep both (1 and 1).
        const long left = c.answer == mb::IDYES ? 0 : 1;
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID = 2").arg(QString::fromUtf8(c.table)))
                      .toLongLong(),
                  left);
        // For "Áno" the query does not ask for the link, so a row that was kept but merely
        // unlinked would still count as 1 and fail. For "Nie", an expense or planning item has to
        // be there with its link intact.
        EXPECT_EQ(Scalar(QString::fromUtf8(c.filed)).toLongLong(), left) << "the row filed meanwhile";
    }
}

// Planning item 2 is deleted from the planning tab of each of its owners and
// from the week grid; at the question another workstation files a sub-item
// under it. The question comes again naming it: "Nie" keeps both.
TEST_F(RecordsGoneElsewhere, ASubItemFiledUnderAPlanningItemAfterItsDeleteWasAskedIsNamedAndAskedAbout)
{
    const char* const kSubItem = "INSERT INTO Diar (ID, Nazov, ID_Rodic, Zaciatok, Kluc, ID_UdalostTyp) VALUES"
                                 " (4, 'Pojednávanie', 2, 46024.5, 46024, 1)";
    // The planning tab of the owner with these IDs (client, contact, case,
    // communication item), its one question.
    const auto tab = [this](std::array<int, 4> owner) {
        // The owner is captured by value, because the returned function is called long after tab()
        // itself has returned.
        return [this, owner](const std::function<void()>& file, int answer) {
            // The communication item sits in the sixth place of the context, after two zeros. With
            // one ID set and the others 0, the page shows the planning items of that single owner.
            m_doc->m_Context = {owner[0], owner[1], owner[2], 0, 0, owner[3]};
            QWidget host;
            CDiarTDlg page(*m_doc);
            page.Create(&host);
            page.Filter()->SetPeriod(2026, 1);
            page.Reload();
            // Planning items 1 and 3 have no owner, so item 2 is alone in the tab.
            ASSERT_EQ(page.List()->GetItemCount(), 1);
            page.SelectRow(0);
            CScriptedMessages messages;
            // The tab asks once before deleting, so the sub-item is filed during that first
            // question; the week grid asks twice and has it filed during the second.
            messages.Expect(QStringLiteral("Chcete naozaj vymazať zvolených 1 položiek"), mb::IDYES, file)
                .Expect(QString::fromUtf8("položka plánovania „Pojednávanie“"), answer);
            page.OnDelete();
            messages.VerifyAllUsed();
            // The sub-item names no owner of its own, so after "Nie" the tab still counts 1,
            // although two planning items exist by then.
            EXPECT_EQ(page.List()->GetItemCount(), answer == mb::IDYES ? 0 : 1);
        };
    };
    struct Path
    {
        const char* name;
        std::function<void(const std::function<void()>& file, int answer)> remove;
    };
    const Path paths[] = {
        {"the client's tab", tab({1, 0, 0, 0})},
        {"the contact's tab", tab({0, 1, 0, 0})},
        {"the case's tab", tab({0, 0, 1, 0})},
        {"the communication item's tab", tab({0, 0, 0, 1})},
        {"the week grid",
         [this](const std::function<void()>& file, int answer) {
             m_doc->m_nViewKind = ViewKind::DiarTree;
             m_doc->ListFilter(ViewKind::DiarTree).search.clear();
             CDiarTree tree(*m_doc);
             tree.resize(900, 500);
             // The date comes before OnInitialUpdate, so that the grid is first filled with the
             // week in which item 2 falls.
             tree.Grid().m_date = QDate(2026, 1, 2);
             tree.OnInitialUpdate();
             CDiarGrid& grid = tree.Grid();
             // Grid rows are not in step with record IDs, so the row is looked up by its item's
             // ID; -1 means that the week does not show it.
             int row = -1;
             for (int r = 0; r < grid.GetItemCount(); ++r)
                 if (grid.GetRowNode(r)->m_pItem->m_nID == 2)
                     row = r;
             ASSERT_GE(row, 0);
             grid.SelectRow(row);
             CListHost host(&tree, *m_doc);
             CScriptedMessages messages;
             messages.Expect(QStringLiteral("Určite vymazať vyznačenú položku?"), mb::IDYES)
                 .Expect(QStringLiteral("Naozaj vymazať?"), mb::IDYES, file)
                 .Expect(QString::fromUtf8("položka plánovania „Pojednávanie“"), answer);
             m_doc->OnDelete();
             messages.VerifyAllUsed();
         }},
    };
    for (const Path& p : paths) {
        for (const int answer : {mb::IDNO, mb::IDYES}) {
            SCOPED_TRACE(std::string(p.name) + (answer == mb::IDYES ? ", Áno" : ", Nie"));
            // Item 2 is made anew for each run and linked to client, contact, case and
            // communication item 1 at once, so one row serves all four tabs and the week grid.
            Session().ExecuteScript(QStringLiteral(
                "DELETE FROM Diar WHERE ID IN (2, 4);"
                "INSERT INTO Diar (ID, Nazov, Zaciatok, Kluc, ID_UdalostTyp, ID_Kategoria, ID_Partner, ID_Kontakt,"
                " ID_Projekt, ID_Posta) VALUES (2, 'Súd', 46024.5, 46024, 1, 1, 1, 1, 1, 1);"));
            p.remove([this, kSubItem] { ExecuteSql(m_other, QString::fromUtf8(kSubItem)); }, answer);
            // The week grid's host was local to the call above and is gone, while the document
            // goes on to the next run, so its frame pointer is cleared.
            m_doc->m_pFrame = nullptr;
            const long left = answer == mb::IDYES ? 0 : 1;
            EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Diar WHERE ID = 2")).toLongLong(), left);
            EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Diar WHERE ID = 4 AND ID_Rodic = 2")).toLongLong(),
                      left)
                << "the sub-item filed meanwhile";
        }
    }
}

// Another workstation issues an invoice in case 2 (its new invoice dialog
// open) while this one deletes the case: the delete is refused naming it, and
// the invoice's OK then issues it in the case, with what was typed.
TEST_F(RecordsGoneElsewhere, ACaseIsNotDeletedWhileAnotherWorkstationIssuesAnInvoiceInIt)
{
    // The first invoice of the office: its number is the series' first.
    Session().ExecuteScript(QString::fromUtf8(
        "DELETE FROM Faktura; INSERT INTO Fakturacne_udaje (ID, Profil, Nazov) VALUES (3, 'Hlavný', 'AK Šťastná')"));
    // The colleague is a second document in the same process. Its modal invoice dialog stays open
    // while the step inside it runs this workstation's delete through m_doc.
    const auto colleague = NewDocument(1);
    colleague->m_Context[OwnerLinkIds::CurrentSpisId] = 2;
    long invoice = 0;
    CScriptedMessages messages;
    CModalScript script;
    script.Then<CFakturaDlg>([&](CFakturaDlg& d) {
        // The new invoice has its ID before OK, which lets the test read back exactly this record
        // afterwards.
        invoice = d.RecordId();
        d.TextEdit(1187)->setPlainText(QStringLiteral("Beta a.s."));
        const auto view = ListOn<CProjektView>(ViewKind::Spisy, 2, int(ViewKind::Spisy));
        CListHost host(view.get(), *m_doc);
        // Both questions are answered "Áno", so it is the refusal, and not the user, that stops
        // the delete.
        messages.Expect(QStringLiteral("Určite zrušiť položku?"), mb::IDYES)
            .Expect(QStringLiteral("Naozaj vymazať?"), mb::IDYES)
            .Expect(QString::fromUtf8("Spis „2/2026“ nie je možné vymazať: faktúru k nemu práve vystavuje "
                                      "iný používateľ."));
        m_doc->OnDelete();
        messages.VerifyAllUsed();
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Spisy WHERE ID = 2")).toLongLong(), 1);
        // The refused delete must leave the colleague's dialog usable: OK is clicked after it, in
        // the same dialog.
        d.OkButton()->click();
    });
    EXPECT_TRUE(CFakturaDlg(*colleague).ForKind(DruhFaktura).RunNew());
    // The delete accounts for all three messages; a fourth would have come from the invoice's OK.
    EXPECT_EQ(messages.Shown().size(), 3u) << "the invoice is issued without a word";
    // Case and customer are read as one string: case 2 and the text typed into field 1187 give "2
    // Beta a.s.".
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ID_Spis || ' ' || Odberatel FROM Faktura WHERE ID = ?"),
                     {QVariant::fromValue<qlonglong>(invoice)})
                  .toString(),
              QStringLiteral("2 Beta a.s."));
    // No row may stay in Nove_zaznamy once the new invoice's dialog has ended.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Nove_zaznamy")).toLongLong(), 0);
}

// Another workstation makes an expense or a document under client, contact
// person or case 2 (its new dialog open) while this one deletes that record
// from its list: the delete is refused naming what is being made, and goes
// through once the dialog was closed, by OK or Cancel.
TEST_F(RecordsGoneElsewhere, AnOwnerIsNotDeletedWhileAnotherWorkstationMakesAnExpenseOrADocumentUnderIt)
{
    struct Owner
    {
        const char* name;
        const char* table;
        // One place holds 2 and the others 0, so what is being made hangs on the record to be
        // deleted and on nothing else.
        std::array<long, 3> owners; // client, contact person, case
        std::function<std::unique_ptr<CListViewEx>()> list;
        // %1 takes the noun and %2 the verb of the thing being made, so three texts cover all six
        // pairs.
        const char* refusal;
    };
    const Owner owners[] = {
        {"a client",
         "Partner",
         {2, 0, 0},
         [this] { return ListOn<CPartnerView>(ViewKind::Partner, 2); },
         "Klienta „Beta“ nie je možné vymazať: %1 k nemu práve %2 iný používateľ."},
        {"a contact person",
         "Kontakt",
         {0, 2, 0},
         [this] { return ListOn<CKontaktView>(ViewKind::Kontakt, 2); },
         "Kontaktnú osobu „Veľký“ nie je možné vymazať: %1 k nej práve %2 iný používateľ."},
        {"a case",
         "Spisy",
         {0, 0, 2},
         [this] { return ListOn<CProjektView>(ViewKind::Spisy, 2, int(ViewKind::Spisy)); },
         "Spis „2/2026“ nie je možné vymazať: %1 k nemu práve %2 iný používateľ."},
    };
    struct Made
    {
        const char* name;
        const char* noun;
        const char* doing;
        // Runs the colleague's new dialog under the owners; `whileOpen` runs
        // in it once a name was typed, then the dialog ends by OK or Cancel.
        std::function<void(CTessaroDoc&, std::array<long, 3>, const std::function<void()>&, bool)> run;
    };
    const Made made[] = {
        {"an expense", "výdavok", "zapisuje",
         [](CTessaroDoc& colleague, std::array<long, 3> o, const std::function<void()>& whileOpen, bool ok) {
             // The expense dialog takes its owners from the document's context, whereas the
             // document dialog below is given them through ForOwners.
             colleague.m_Context = {int(o[0]), int(o[1]), int(o[2]), 0, 0, 0};
             CModalScript script;
             script.Then<CVydavokDlg>([&](CVydavokDlg& d) {
                 d.m_pPage->m_editNazov->setPlainText(QStringLiteral("Kolky"));
                 whileOpen();
                 ok ? d.OkButton()->click() : d.reject();
             });
             // RunNew must return true after OK and false after Cancel, which shows that the
             // dialog ended the way this run meant it to.
             EXPECT_EQ(CVydavokDlg(colleague).RunNew(), ok);
         }},
        {"a document", "dokument", "vytvára",
         [](CTessaroDoc& colleague, std::array<long, 3> o, const std::function<void()>& whileOpen, bool ok) {
             CModalScript script;
             script.Then<CDokumentDlg>([&](CDokumentDlg& d) {
                 TypeInto(d.NameEdit(), QStringLiteral("Návrh zmluvy"));
                 // Clicked only when it is checked, because a click on a cleared box would set it
                 // again.
                 if (d.HasFileCheck()->isChecked())
                     d.HasFileCheck()->click();
                 whileOpen();
                 ok ? d.OkButton()->click() : d.reject();
             });
             EXPECT_EQ(CDokumentDlg(colleague).ForOwners(o[0], o[1], o[2]).RunNew(), ok);
         }},
    };
    for (const Owner& owner : owners)
        for (const Made& m : made)
            for (const bool ok : {false, true}) {
                // Three owners, two kinds of record and two endings make twelve runs.
                SCOPED_TRACE(std::string(m.name) + " under " + owner.name + (ok ? ", OK" : ", Zrušiť"));
                // A run ends with its owner deleted, so record 2 has to be put back for the next
                // one. OR IGNORE leaves alone the owners that are still there. The names must
                // match those in the refusal texts.
                Session().ExecuteScript(QStringLiteral(
                    "INSERT OR IGNORE INTO Partner (ID, Nazov) VALUES (2, 'Beta');"
                    "INSERT OR IGNORE INTO Kontakt (ID, ID_Partner, Priezvisko) VALUES (2, 0, 'Veľký');"
                    "INSERT OR IGNORE INTO Spisy (ID, Cislo, Rok, ID_Druh) VALUES (2, 2, 2026, 3);"
                    "INSERT OR IGNORE INTO Spisy2Klient (ID_Spis, ID_Klient, Typ, Klient) VALUES (2, 1, 1, "
                    "-1);"));
                const QString exists =
                    QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID = 2").arg(owner.table);
                // Called twice in a run: inside the colleague's dialog with the refusal expected,
                // and after it with an empty text, which stands for a delete that goes through.
                // The list is built afresh both times.
                const auto remove = [&](const QString& refusal) {
                    ASSERT_EQ(Scalar(exists).toLongLong(), 1) << "listed, to be deleted";
                    const std::unique_ptr<CListViewEx> view = owner.list();
                    CListHost host(view.get(), *m_doc);
                    CScriptedMessages messages;
                    messages.Expect(QStringLiteral("Určite zrušiť položku?"), mb::IDYES)
                        .Expect(QStringLiteral("Naozaj vymazať?"), mb::IDYES);
                    if (!refusal.isEmpty())
                        messages.Expect(refusal);
                    m_doc->OnDelete();
                    messages.VerifyAllUsed();
                    // Two questions alone when the delete goes through, and the refusal as a third
                    // message when it does not.
                    EXPECT_EQ(messages.Shown().size(), refusal.isEmpty() ? 2u : 3u);
                    // The host ends with this lambda, but the document is used again, so it must
                    // not keep the frame.
                    m_doc->m_pFrame = nullptr;
                };
                const auto colleague = NewDocument(1);
                m.run(
                    *colleague, owner.owners,
                    [&] {
                        // For a client and an expense the text becomes "Klienta „Beta“ nie je
                        // možné vymazať: výdavok k nemu práve zapisuje iný používateľ."
                        remove(QString::fromUtf8(owner.refusal)
                                   .arg(QString::fromUtf8(m.noun), QString::fromUtf8(m.doing)));
                        EXPECT_EQ(Scalar(exists).toLongLong(), 1) << "kept while the dialog is open";
                    },
                    ok);
                // After OK the expense or document has been stored under the record, yet the
                // delete must now pass with the two usual questions: it is the open dialog that
                // blocks it, not the stored row.
                remove(QString());
                EXPECT_EQ(Scalar(exists).toLongLong(), 0) << "deleted once the dialog was closed";
                EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Nove_zaznamy")).toLongLong(), 0);
            }
}

} // namespace
