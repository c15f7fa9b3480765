// The client dialog over the record-dialog host, on a real data file: new
// clients cancelled, rights, the walk, the row as written, the contacts tab
// and the list's selection after New.
#include "clients/PartnerDlg.h"
#include "clients/AdresaTDlg.h"
#include "clients/AttrTDlg.h"
#include "clients/KontaktDlg.h"
#include "clients/KontaktListQuery.h"
#include "clients/KontaktTDlg.h"
#include "clients/PartnerListQuery.h"
#include "clients/PartnerView.h"
#include "clients/TelefonEmailPanel.h"
#include "codelists/AutorBox.h"
#include "controls/MultiPageTabCtrl.h"
#include "controls/OwnerDrawListCtrl.h"
#include "core/SqlHelpers.h"
#include "frame/Title.h"
#include "tests/clients/ClientDialogsFixture.h"
#include "tests/support/LockFileStandIns.h"
#include "tests/support/ModalScript.h"
#include "tests/support/NoHardLinks.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/WidgetInput.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace {

// A new client has its ID while its dialog is still open, so its pages can store rows under it
// before OK. Cancel must take back the client itself, what SaveNow wrote, the person added from
// the tab and the rows put in directly; equal Counts() before and after show that.
TEST_F(ClientDialogs, ANewClientCancelledLeavesNothingOfWhatItsPagesAdded)
{
    const QString before = Counts();
    // Another client is put in the cache first, so that a restored entry can be told from one that
    // was merely cleared.
    CTitle::Context().partner = {2, QStringLiteral("Beta")};
    long id = 0;
    CModalScript script;
    script.Then<CPartnerDlg>([&](CPartnerDlg& d) {
        // The data file's clients have the IDs 1 to 3, so anything greater belongs to the client
        // being made.
        id = m_doc->m_Context[OwnerLinkIds::CurrentPartnerId];
        ASSERT_GT(id, 3);
        TypeInto(d.NameEdit(), QStringLiteral("Nový"));
        // A phone and an attribute, written once (as "&Nový..." on "Spisy " does).
        d.m_pAdresa->Panel()->m_Telefony.push_back({0, RecordState::New, 1, QStringLiteral("0900")});
        d.m_pZameranie->m_aRecords.push_back({0, 0, 501, RecordState::New, QStringLiteral("p"), {}, {}});
        // After this the phone and the attribute are stored rows, not just entries in the pages'
        // memory, and Cancel has to undo them in the tables.
        ASSERT_TRUE(d.SaveNow());
        // A contact person from the contacts tab.
        d.Tabs()->setCurrentIndex(1);
        // The click opens the contact dialog, which the second step of the script answers.
        d.Button(RecordDlgIds::New)->click();
        // What the pages of the later subsystems write at once.
        for (const char* table : {"Dokument", "Posta", "Vydavky", "Diar"})
            Exec(QStringLiteral("INSERT INTO %1 (ID_Partner) VALUES (?)").arg(QString::fromUtf8(table)),
                 {QVariant::fromValue<qlonglong>(id)});
        // This link names the client in ID_Klient and not in ID_Partner, so it cannot go through
        // the loop above.
        Exec(QStringLiteral("INSERT INTO Spisy2Klient (ID_Spis, ID_Klient, Typ) VALUES (1, ?, 1)"),
             {QVariant::fromValue<qlonglong>(id)});
        d.reject();
    });
    // The person is confirmed with its own OK, yet must still vanish with the cancelled client.
    script.Then<CKontaktDlg>([](CKontaktDlg& k) {
        TypeInto(k.SurnameEdit(), QStringLiteral("Osoba"));
        k.OkButton()->click();
    });
    EXPECT_FALSE(CPartnerDlg(*m_doc).RunNew());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Kontakt WHERE Priezvisko = 'Osoba'")), 0);
    EXPECT_EQ(Counts(), before);
    // The name typed went into the link-title cache; Cancel put the entry back.
    EXPECT_EQ(CTitle::Context().partner.nId, 2);
    EXPECT_EQ(CTitle::Context().partner.strText, QStringLiteral("Beta"));
}

// One typed name and one rights word, with the OK state expected for each of the three ways to
// open the dialog. The index into enabled is the loop's mode.
struct OkCase
{
    const char* name;
    const char* text;
    short rights;
    bool enabled[3]; // new, from the list, by ID
};

TEST_F(ClientDialogs, OkFollowsTheNameAndTheAddOrEditRight)
{
    using namespace AccessRight;
    // Two conditions must hold: a name that is more than blanks, and the right that fits the mode.
    // With Add alone the row reads true, false, false: mode 0 makes a client, while modes 1 and 2
    // change a stored one and need Edit.
    const OkCase cases[] = {
        {"blank, every right", "", View | Add | Edit, {false, false, false}},
        {"blanks only", "   ", View | Add | Edit, {false, false, false}},
        {"add right only", "Nový", View | Add, {true, false, false}},
        {"edit right only", "Nový", View | Edit, {false, true, true}},
    };
    // The author box is expected to be disabled in every round, so the user must not be the
    // administrator.
    m_doc->m_nUserID = 2;
    CPartnerListQuery list;
    list.m_strOrderBy = QStringLiteral("First(Partner.Nazov)");
    list.Open(m_doc->m_session, m_doc->m_propsRowset);
    CQueryWalk<CPartnerListQuery> walk(list);
    for (const OkCase& c : cases) {
        for (int mode = 0; mode < 3; ++mode) {
            SCOPED_TRACE(std::string(c.name) + " / mode " + std::to_string(mode));
            // The rights word goes in before the dialog is built, so the dialog meets it from the
            // start.
            m_doc->m_Rights[RightsArea::Partner] = c.rights;
            bool enabled = false;
            CModalScript script;
            script.Then<CPartnerDlg>([&](CPartnerDlg& d) {
                EXPECT_FALSE(d.AutorBox()->isEnabled()) << "only the administrator changes the author";
                TypeInto(d.NameEdit(), QString::fromUtf8(c.text));
                // The state is carried out of the step, because the expected value depends on the
                // mode and is compared after the dialog has closed.
                enabled = d.OkButton()->isEnabled();
                d.reject();
            });
            CPartnerDlg dlg(*m_doc);
            if (mode == 0)
                dlg.RunNew();
            else if (mode == 1)
                dlg.RunFromList(&walk, 0);
            else
                dlg.RunById(2);
            EXPECT_EQ(enabled, c.enabled[mode]);
        }
    }
    // Mode 0 runs once for each of the four cases, so four new clients were begun; the three of
    // the data file are all that may remain.
    EXPECT_EQ(Rows(QStringLiteral("Partner")), 3) << "every new client cancelled";
}

TEST_F(ClientDialogs, TabsOpeningTabAndPageButtonsFollowTheRights)
{
    using namespace RightsArea;
    using namespace AccessRight;
    // A case-file page registered by its folder: the client opens on it.
    CSubsystemRegistry::Instance().RegisterRecordPage(
        157, 2, [](CTessaroDoc&, QWidget*) -> QWidget* { return new CStandInPage; });
    // The rights to lay over the administrator's, and what the dialog must then show: the tab it
    // opens on, the tabs that can be chosen and the button states of two pages.
    struct Case
    {
        const char* name;
        // Pairs of rights area and rights word. An area that is not listed keeps the
        // administrator's word.
        std::vector<std::pair<int, short>> rights;
        int openTab;
        std::vector<int> enabledTabs;
        // Buttons of tab 7 (attributes, client 1 has one) and tab 1 (contacts): new, change, delete, search.
        std::array<bool, 4> attrButtons, contactButtons;
    };
    // In the second case Projekt is 0, so tab 2 drops out and the dialog opens on tab 0 instead.
    // View on contacts still leaves change and search, whereas View on attributes leaves no button
    // at all. In the third case Kontakt is 0, which takes tab 1 away together with its four
    // buttons.
    const Case cases[] = {
        {"administrator", {}, 2, {0, 1, 2, 7, 8, 9, 10}, {true, true, true, false}, {true, true, true, true}},
        {"no case files, contacts viewed only",
         {{Projekt, 0}, {Kontakt, View}, {PZameranie, View}},
         0,
         {0, 1, 7, 8, 9, 10},
         {false, false, false, false},
         {false, true, false, true}},
        {"attributes added and deleted, not changed",
         {{PZameranie, View | Add | Delete}, {Kontakt, 0}},
         2,
         {0, 2, 7, 8, 9, 10},
         {true, false, true, false},
         {false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Full rights are put back in each round; otherwise the words of the previous case would
        // carry over into the next.
        m_doc->m_Rights = AdministratorRights();
        for (const auto& [area, word] : c.rights)
            m_doc->m_Rights[area] = word;
        CModalScript script;
        script.Then<CPartnerDlg>([&](CPartnerDlg& d) {
            EXPECT_EQ(d.Tabs()->GetCurSel(), c.openTab);
            std::vector<int> enabled;
            // The enabled tabs are collected in ascending order and compared as a whole, so a tab
            // enabled by mistake fails the test just like a missing one.
            for (int tab = 0; tab < d.Tabs()->GetItemCount(); ++tab)
                if (d.Tabs()->IsTabEnabled(tab))
                    enabled.push_back(tab);
            EXPECT_EQ(enabled, c.enabledTabs);
            EXPECT_TRUE(d.IsPending(3) && d.IsPending(5)) << "documents and communication are not there yet";
            for (const auto& [tab, expected] :
                 {std::pair{7, c.attrButtons}, std::pair{1, c.contactButtons}}) {
                // The states are asked for by tab number, so neither page has to be the current
                // one.
                const auto s = d.TabButtonStates(tab);
                EXPECT_EQ((std::array<bool, 4>{s.bNew, s.bChange, s.bDelete, s.bSearch}), expected)
                    << "tab " << tab;
            }
            d.reject();
        });
        CPartnerDlg(*m_doc).RunById(1);
    }
}

TEST_F(ClientDialogs, AButtonHandlerRefusesWithoutTheRight)
{
    // With View only, the page can be shown but nothing may be added or deleted.
    m_doc->m_Rights[RightsArea::Kontakt] = AccessRight::View;
    CModalScript script;
    // A contact dialog opening at all would mean that the New handler got past its rights check.
    script.Never<CKontaktDlg>();
    script.Then<CPartnerDlg>([&](CPartnerDlg& d) {
        d.Tabs()->SelectTab(1);
        // The handlers are called directly, not through their buttons, so a disabled button cannot
        // hide a missing check in the handler itself.
        d.OnPageNew();
        d.OnPageDelete();
        d.reject();
    });
    CPartnerDlg(*m_doc).RunById(1);
    // Four persons as before: New added none and Delete removed none.
    EXPECT_EQ(Rows(QStringLiteral("Kontakt")), 4);
}

TEST_F(ClientDialogs, TheWalkStopsAtBothEndsAndNeverSaves)
{
    // A set of walked rows, the row to start from and whether a step back or forward is possible
    // there.
    struct Case
    {
        const char* name;
        const char* where; // the walked clients (Alfa, Beta, Gama by name)
        int start;
        bool prev, next;
    };
    const Case cases[] = {
        {"one row", "Partner.ID = 2", 0, false, false},
        {"first of three", "", 0, false, true},
        {"middle of three", "", 1, true, true},
        {"last of three", "", 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPartnerListQuery list;
        list.m_strWhere = QString::fromUtf8(c.where);
        // The order by name fixes what the row numbers mean: 0 is Alfa, 1 is Beta, 2 is Gama.
        list.m_strOrderBy = QStringLiteral("First(Partner.Nazov)");
        list.Open(m_doc->m_session, m_doc->m_propsRowset);
        CQueryWalk<CPartnerListQuery> walk(list);
        CModalScript script;
        script.Then<CPartnerDlg>([&](CPartnerDlg& d) {
            EXPECT_EQ(d.Button(RecordDlgIds::Prev)->isEnabled(), c.prev);
            EXPECT_EQ(d.Button(RecordDlgIds::Next)->isEnabled(), c.next);
            // Only a case with a following row can go forward and back again. From row 1 the index
            // runs 1, 2, 1.
            if (c.next) {
                const QString shown = d.NameEdit()->text();
                // A step that saved would leave this name in the table, where the count at the end
                // of the test looks for it.
                TypeInto(d.NameEdit(), QStringLiteral("zmenené"));
                d.OnNext();
                EXPECT_EQ(d.WalkIndex(), c.start + 1);
                d.OnPrev();
                EXPECT_EQ(d.NameEdit()->text(), shown) << "the edit was dropped";
            }
            d.reject();
        });
        // The result is true although the dialog was rejected, so for a walk it does not tell
        // whether anything was saved.
        EXPECT_TRUE(CPartnerDlg(*m_doc).RunFromList(&walk, c.start));
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Partner WHERE Nazov = 'zmenené'")), 0);
}

// A failed step leaves the shown client as loaded: its OK writes only what
// the user changed, so a colleague's change saved meanwhile stays, and the
// list is not told the shown client went.
TEST_F(ClientDialogs, AWalkedRowThatCannotBeLoadedKeepsThePreviousClient)
{
    // The rows are read before the delete below, so row 1 of the walk still stands for a client
    // that is gone.
    CPartnerListQuery list;
    list.m_strOrderBy = QStringLiteral("First(Partner.Nazov)");
    list.Open(m_doc->m_session, m_doc->m_propsRowset);
    CQueryWalk<CPartnerListQuery> walk(list);
    // Beta goes while the list still shows it.
    Exec(QStringLiteral("DELETE FROM Partner WHERE ID = 2"));
    CModalScript script;
    script.Then<CPartnerDlg>([&](CPartnerDlg& d) {
        CScriptedMessages messages;
        messages.Expect(QStringLiteral("Problém s najdením ID partnera."));
        d.OnNext();
        // The index, the name shown and the current client in the context must all still point to
        // Alfa; if one moved on alone, a later save could go to the wrong client.
        EXPECT_EQ(d.WalkIndex(), 0);
        EXPECT_EQ(d.NameEdit()->text(), QStringLiteral("Alfa"));
        EXPECT_EQ(m_doc->m_Context[OwnerLinkIds::CurrentPartnerId], 1);
        // This changes the row after the dialog loaded it. An OK that wrote every field would put
        // the old ICO back.
        Exec(QStringLiteral("UPDATE Partner SET ICO = '11223344' WHERE ID = 1"));
        TypeInto(d.NameEdit(), QStringLiteral("Alfa 2"));
        d.OkButton()->click();
    });
    // The dialog is a named object because it is asked about the missing row after the run.
    CPartnerDlg dlg(*m_doc);
    EXPECT_TRUE(dlg.RunFromList(&walk, 0));
    EXPECT_FALSE(dlg.RowWasMissing());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ICO FROM Partner WHERE ID = 1")).toString(), QStringLiteral("11223344"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Nazov FROM Partner WHERE ID = 1")).toString(), QStringLiteral("Alfa 2"));
}

// A `TDlg` walking the rows of a `TQuery` from row `start`.
template <class TDlg, class TQuery>
bool RunWalking(CTessaroDoc& doc, const char* where, const char* orderBy, int start)
{
    // An empty condition walks all the rows of the query. The list and its walk are locals here,
    // so they last until the dialog has closed.
    TQuery list;
    list.m_strWhere = QString::fromUtf8(where);
    list.m_strOrderBy = QString::fromUtf8(orderBy);
    list.Open(doc.m_session, doc.m_propsRowset);
    CQueryWalk<TQuery> walk(list);
    return TDlg(doc).RunFromList(&walk, start);
}

// A client or contact person a colleague deleted while the walk shows its
// neighbour is said once; it then leaves the walk, so the next step in either
// direction goes past it.
TEST_F(ClientDialogs, AWalkedRowDeletedByAColleagueIsSaidOnceAndTheNextStepGoesPastIt)
{
    // What differs between the client and the contact dialog, so that one loop can test both. Each
    // has three walked rows, of which the middle one is deleted.
    struct Dialog
    {
        const char* name;
        std::vector<long> ids; // the walked rows, top to bottom
        const char* notice;
        const char* remove; // the colleague's delete of the middle row
        const char* back;   // the middle row made again for the next case
        // Hides the dialog and query types behind one signature; the loop passes in just the
        // starting row.
        std::function<bool(int start)> walk;
    };
    // The contact IDs 14, 11, 12 follow the surname order and not the numbers, so person 11 is the
    // middle row. The insert that makes a row again reuses its ID and name, which puts it back in
    // the middle.
    const Dialog dialogs[] = {
        {"client",
         {1, 2, 3},
         "Problém s najdením ID partnera.",
         "DELETE FROM Partner WHERE ID = 2",
         "INSERT INTO Partner (ID, Nazov) VALUES (2, 'Beta')",
         [this](int start) {
             return RunWalking<CPartnerDlg, CPartnerListQuery>(*m_doc, "", "First(Partner.Nazov)", start);
         }},
        {"contact",
         {14, 11, 12},
         "Problém s najdením ID kontaktu.",
         "DELETE FROM Kontakt WHERE ID = 11",
         "INSERT INTO Kontakt (ID, ID_Partner, Priezvisko) VALUES (11, 1, 'Malý')",
         [this](int start) {
             // The table holds four persons; the condition narrows the walk to three, so that rows
             // 0 and 2 are its ends.
             return RunWalking<CKontaktDlg, CKontaktListQuery>(*m_doc, "Kontakt.ID IN (11, 12, 14)",
                                                               "First(Kontakt.Priezvisko)", start);
         }},
    };
    // A starting end, the step that leads away from it and the step that returns. The handlers are
    // taken from the common base class, so the same pair serves both dialogs.
    struct Direction
    {
        const char* name;
        int start;
        void (CRecordDlg::*step)();
        void (CRecordDlg::*back)();
    };
    const Direction directions[] = {
        {">>", 0, &CRecordDlg::OnNext, &CRecordDlg::OnPrev},
        {"<<", 2, &CRecordDlg::OnPrev, &CRecordDlg::OnNext},
    };
    // A connection of its own to the same data file, so the delete does not pass through the
    // document's session.
    CSession colleague;
    colleague.Open(DataFile());
    for (const Dialog& dialog : dialogs)
        for (const Direction& direction : directions) {
            SCOPED_TRACE(std::string(dialog.name) + " " + direction.name);
            // The opposite end: 2 for a start at 0, and 0 for a start at 2.
            const int end = 2 - direction.start;
            // Position and record are checked together, since an index could be right while the
            // fields still belong to another row.
            const auto at = [&](const CRecordDlg& d, int row) {
                EXPECT_EQ(d.WalkIndex(), row);
                EXPECT_EQ(d.RecordId(), dialog.ids[static_cast<size_t>(row)]);
            };
            CModalScript script;
            script.Then<CRecordDlg>([&](CRecordDlg& d) {
                // Deleted only once the dialog is up, so the walk was made with the row still in
                // it.
                ExecuteSql(colleague, QString::fromUtf8(dialog.remove));
                CScriptedMessages messages;
                // From row 0 the first step meets the missing row 1, says so and stays at 0. The
                // second step lands on row 2 without a word, and the step back goes straight to 0.
                messages.Expect(QString::fromUtf8(dialog.notice));
                (d.*direction.step)();
                messages.VerifyAllUsed();
                at(d, direction.start);
                (d.*direction.step)();
                EXPECT_EQ(messages.Shown().size(), 1u) << "said once";
                // The far row keeps its number after the middle one has gone: a missing row is
                // passed over, and the others are not renumbered.
                at(d, end);
                (d.*direction.back)();
                EXPECT_EQ(messages.Shown().size(), 1u) << "gone from the walk both ways";
                at(d, direction.start);
                d.reject();
            });
            EXPECT_TRUE(dialog.walk(direction.start));
            // The colleague's delete is lasting, so the next direction needs the row made again
            // before its walk is opened.
            Exec(QString::fromUtf8(dialog.back));
        }
}

TEST_F(ClientDialogs, TheRowAsWrittenAnEmptyVatNumberIsNullTheDateStays)
{
    CModalScript script;
    script.Then<CPartnerDlg>([&](CPartnerDlg& d) {
        // This field is stored in ICDPH. Cleared, it must be written as NULL and not as an empty
        // text.
        d.Edit(1063)->clear();
        // The two trailing blanks must not reach the table; the stored name is compared without
        // them.
        TypeInto(d.NameEdit(), QStringLiteral("Alfa 2  "));
        d.OkButton()->click();
    });
    EXPECT_TRUE(CPartnerDlg(*m_doc).RunById(1));
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT ICDPH FROM Partner WHERE ID = 1")).isNull());
    // The half must come back unrounded, so saving the other fields may not cut the stored value
    // to a whole number.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Datum FROM Partner WHERE ID = 1")).toDouble(), 45000.5);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Nazov FROM Partner WHERE ID = 1")).toString(),
              QStringLiteral("Alfa 2"));
    // Qt treats a null and an empty string as equal, so this holds for a NULL as well as for an
    // empty text.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT DIC FROM Partner WHERE ID = 1")).toString(), QString());
}

TEST_F(ClientDialogs, TheContactsTabListsTheClientsPersonsOnly)
{
    CModalScript script;
    script.Then<CPartnerDlg>([&](CPartnerDlg& d) {
        CKontaktTDlg& page = *d.m_pKontakty;
        // Client 1 starts with two of the four persons in the table.
        EXPECT_EQ(page.List()->GetItemCount(), 2);
        d.Tabs()->setCurrentIndex(1);
        d.Button(RecordDlgIds::New)->click();
        // The list has taken in the new person without a Reload from the test.
        EXPECT_EQ(page.List()->GetItemCount(), 3);
        // Moved to another employer meanwhile: gone at the next load.
        Exec(QStringLiteral("UPDATE Kontakt SET ID_Partner = 2 WHERE ID = 14"));
        page.Reload();
        // Three persons less the one who moved to client 2.
        EXPECT_EQ(page.List()->GetItemCount(), 2);
        // A search that matches a person of client 2 only.
        page.m_strSearch = QStringLiteral("Kontakt.Priezvisko = 'Veľký'");
        page.Reload();
        // The search narrows the client's own persons and does not replace the tie to the client;
        // otherwise the person of client 2 would be listed.
        EXPECT_TRUE(page.IsEmpty());
        EXPECT_FALSE(d.TabButtonStates(1).bSearch);
        // A condition the query cannot run: the page says so and lists nothing.
        page.m_strSearch = QStringLiteral("Neznamy.Stlpec = 1");
        {
            // The block ends the message script right after the reload, so the expected message is
            // tied to that call.
            CScriptedMessages messages;
            messages.Expect(QStringLiteral("Problém s dotazom."));
            page.Reload();
        }
        EXPECT_TRUE(page.IsEmpty());
        // Escape in the list stays in the page.
        page.List()->setFocus();
        // Escape normally rejects a QDialog, so an unhandled key in the list would close the whole
        // client dialog.
        QTest::keyClick(page.List(), Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        d.reject();
    });
    script.Then<CKontaktDlg>([](CKontaktDlg& k) {
        TypeInto(k.SurnameEdit(), QStringLiteral("Nová"));
        k.OkButton()->click();
    });
    CPartnerDlg(*m_doc).RunById(1);
    // Count gives back the number in the first column, here the employer's ID. The 1 means client
    // 1, not one row.
    EXPECT_EQ(Count(QStringLiteral("SELECT ID_Partner FROM Kontakt WHERE Priezvisko = 'Nová'")), 1);
}

TEST_F(ClientDialogs, AfterNewTheClientListSelectsTheNewClient)
{
    CPartnerView view(*m_doc);
    view.resize(600, 300);
    view.OnInitialUpdate();
    // The view hears of the new client only through the document's listeners, so without this its
    // list would not follow.
    const int cookie = m_doc->AddViewListener([&](const CUpdateHint& h) { view.OnUpdate(h); });
    // OnNew belongs to the document and not to a view; the view kind set here makes it open the
    // client dialog.
    m_doc->m_nViewKind = ViewKind::Partner;
    const int outer = m_doc->m_Context[OwnerLinkIds::CurrentPartnerId];
    CModalScript script;
    script.Then<CPartnerDlg>([](CPartnerDlg& d) {
        TypeInto(d.NameEdit(), QStringLiteral("Beta 2"));
        d.OkButton()->click();
    });
    m_doc->OnNew();
    // The listener holds a reference to the local view, so it must be gone before the view is.
    m_doc->RemoveViewListener(cookie);
    const long id = Count(QStringLiteral("SELECT ID FROM Partner WHERE Nazov = 'Beta 2'"));
    ASSERT_GT(id, 0);
    EXPECT_NE(id, outer);
    // The new client stands at its place by name, row 2, and not at the end of the list.
    ASSERT_EQ(view.MoveToItem(-1), 2) << "Alfa, Beta, Beta 2, Gama";
    EXPECT_EQ(view.CurrentRecordId(), id);
}

} // namespace

TEST_F(ClientDialogs, TheFocusStartsInTheName)
{
    CModalScript script;
    script.Then<CPartnerDlg>([&](CPartnerDlg& d) {
        // The dialog's own focusWidget is asked, which does not depend on the window being the
        // active one.
        EXPECT_EQ(d.focusWidget(), d.NameEdit());
        d.reject();
    });
    CPartnerDlg(*m_doc).RunById(2);
}

// A link, folder or pipe put in the lock file's place would refuse the lock
// that holds a new client or person until it is saved: said once, naming the
// file, before anything is made, and no dialog opens.
TEST_F(ClientDialogs, ANewClientOrPersonWithARefusedLockFileIsToldOnceAndNothingIsMade)
{
    const QString before = Counts();
    // Besides the ordinary tables, Nove_zaznamy must be empty: a refused start may not leave an
    // entry for a new record behind.
    const auto unchanged = [&] {
        EXPECT_EQ(Counts(), before);
        EXPECT_EQ(Rows(QStringLiteral("Nove_zaznamy")), 0);
    };
    // The lock file lies beside the data file, under the same name with "-locks" added.
    const QString sidecar = DataFile() + QStringLiteral("-locks");
    ExpectEachLockFileStandInToldOnce<CPartnerDlg>(
        sidecar, [&] { return CPartnerDlg(*m_doc).RunNew(); }, unchanged);
    ExpectEachLockFileStandInToldOnce<CKontaktDlg>(
        sidecar, [&] { return CKontaktDlg(*m_doc).RunNew(); }, unchanged);
}

// On a file system without hard links (a FAT volume) the lock file is made in
// its place: a new client and a new person are held and saved as anywhere.
TEST_F(ClientDialogs, ANewClientOrPersonIsMadeWhereTheFileSystemHasNoHardLinks)
{
    // A lock file left from opening the document would be used as it is; with it removed, the
    // dialogs have to make it anew.
    QFile::remove(DataFile() + QStringLiteral("-locks"));
    CNoHardLinks fat;
    CModalScript script;
    script.Then<CPartnerDlg>([](CPartnerDlg& d) {
        TypeInto(d.NameEdit(), QStringLiteral("Na FAT"));
        d.OkButton()->click();
    });
    script.Then<CKontaktDlg>([](CKontaktDlg& d) {
        TypeInto(d.SurnameEdit(), QStringLiteral("Fatová"));
        d.OkButton()->click();
    });
    EXPECT_TRUE(CPartnerDlg(*m_doc).RunNew());
    EXPECT_TRUE(CKontaktDlg(*m_doc).RunNew());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Partner WHERE Nazov = 'Na FAT'")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Kontakt WHERE Priezvisko = 'Fatová'")), 1);
    // Both records are saved by now, so neither may still be entered as a new one.
    EXPECT_EQ(Rows(QStringLiteral("Nove_zaznamy")), 0);
    EXPECT_TRUE(QFileInfo(DataFile() + QStringLiteral("-locks")).isFile());
}
