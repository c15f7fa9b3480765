// The planning item: its one delete from the list, the week grid, the tab
// page and the details tree, the list row, the dialog's insert, load and save
// on a real data file, the OK rules and the act's fee.
#include "planning/DiaryDlg.h"
#include "cases/CaseFeeTerms.h"
#include "codelists/AutorBox.h"
#include "codelists/YearMonthFilter.h"
#include "controls/DateCtrl.h"
#include "controls/DiarGridItem.h"
#include "controls/OwnerDrawListCtrl.h"
#include "controls/TreeGridNode.h"
#include "controls/WaitDlg.h"
#include "core/SubsystemRegistry.h"
#include "core/ViewKind.h"
#include "frame/SuvisPage.h"
#include "frame/SuvisSheet.h"
#include "planning/DiarGrid.h"
#include "planning/DiarGridPage.h"
#include "planning/DiarListQuery.h"
#include "planning/DiarPodrobnostiPage.h"
#include "planning/DiarStavPage.h"
#include "planning/DiarTDlg.h"
#include "planning/DiarUkonPage.h"
#include "planning/DiarView.h"
#include "planning/DiaryCalendar.h"
#include "planning/PlanningRegistration.h"
#include "planning/ReminderPass.h"
#include "planning/TimesheetDlg.h"
#include "planning/UpozornenieDlg.h"
#include "platform/automation/CalendarEditor.h"
#include "platform/db/Command.h"
#include "platform/sys/OleDate.h"
#include "tests/support/DateCases.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedCalendar.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/Shots.h"
#include "tests/support/office/ListHost.h"
#include "tests/support/office/OfficeFixture.h"

#include "controls/MultiPageTabCtrl.h"
#include "core/SqlHelpers.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>
#include <QTreeWidget>
#include <sqlite3.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

// Builds a stored moment with the same conversion that expected values in the tests go through.
// The whole part counts days from 30 December 1899 and the fraction is the time of day, so
// Ole(2025, 2, 12, 12) gives 45700.5, the start most of the items carry, and 45700.75 is 18:00 of
// that day.
double Ole(int y, int m, int d, int h = 0, int min = 0)
{
    return OleFromDateTime(QDate(y, m, d), QTime(h, min));
}

// Item 10 is a task with three levels below it (11, 12, 13); 20 stands alone
// without owners, category or users. Every item has an expense.
const char* const kItems =
    "INSERT INTO Diar (ID, ID_UdalostTyp, ID_Partner, ID_Projekt, ID_Autor, ID_Vybavuje, ID_Rodic, "
    "ID_Kategoria, Zaciatok, Koniec, Nazov, Miesto, Neupozornovat, Reschedule, Hodiny, ID_Posta, Kluc) "
    "VALUES (10, 4, 1, 1, 2, 2, NULL, 1, 45700.5, 45700.75, 'Pojednávanie', 'Súd', -1, 45701.25, 0.125, "
    "0, 45700),"
    "(11, 4, 1, 1, 2, NULL, 10, NULL, 45700.5, NULL, 'a', NULL, 0, NULL, NULL, 0, 45700),"
    "(12, 4, 1, 1, 2, NULL, 11, NULL, 45700.5, NULL, 'b', NULL, 0, NULL, NULL, 0, 45700),"
    "(13, 4, 1, 1, 2, NULL, 12, NULL, 45700.5, NULL, 'c', NULL, 0, NULL, NULL, 0, 45700),"
    "(20, 99, NULL, NULL, NULL, NULL, NULL, NULL, 45702.5, NULL, 'Bez typu', NULL, NULL, NULL, NULL, "
    "NULL, 45702);"
    "INSERT INTO Vydavky (ID, ID_Diar, ID_Partner, ID_Projekt, Suma) VALUES (1, 10, 1, 1, 5), "
    "(2, 11, 1, 1, 5), (3, 12, 1, 1, 5), (4, 13, 1, 1, 5), (5, 20, NULL, NULL, 5);";

// Fixture with an open document on a data file that holds the items above and their owners. The
// document, its context and its rights are shared by the helpers and by the dialogs, so a test
// that changes them between rounds calls Reset or sets them again.
class Planning : public COfficeFixture
{
protected:
    // The owners come before the items that point to them. Partner 2, 'Beta', belongs to no item
    // at first and is the target of the reassign tests. The item types that tests know by name,
    // such as 'Úloha' for type 4, are not inserted here and must come with the base data.
    QString DataScript() const override
    {
        return QString::fromUtf8("INSERT INTO Uzivatel (ID, Priezvisko, Meno) VALUES (2, 'Kováč', 'Ján'), "
                                 "(3, 'Adam', ' Eva');"
                                 "INSERT INTO Partner (ID, Nazov) VALUES (1, 'Alfa'), (2, 'Beta');"
                                 "INSERT INTO Spisy (ID, Cislo, Rok) VALUES (1, 1, 2024);"
                                 "INSERT INTO Kategoria (ID, Nazov) VALUES (1, 'Súd');") +
               QString::fromUtf8(kItems);
    }

    // The registry is one instance for the whole process, so what an earlier test registered would
    // still be there. It is emptied before the document is opened, and a test that needs planning
    // registered does that itself.
    void SetUp() override
    {
        COfficeFixture::SetUp();
        CSubsystemRegistry::Instance().Clear();
        OpenDocument();
    }
    // Cleared while the fixture still stands, so that no registration made by a test is left for
    // the next one.
    void TearDown() override
    {
        CSubsystemRegistry::Instance().Clear();
        COfficeFixture::TearDown();
    }

    // The items and expenses as the fixture made them.
    void Reset()
    {
        // The trigger has to go first: Keep aborts the delete of item 12, and the DELETE behind it
        // would fail with the trigger in place. IF EXISTS covers the usual case where no test has
        // made it.
        WriteAsFound(Session(),
                     QStringLiteral("DROP TRIGGER IF EXISTS Keep; DELETE FROM Diar; DELETE FROM Vydavky;") +
                         QString::fromUtf8(kItems));
        // A path or case may leave a client or a communication item in the context, and the next
        // dialog or tab would pick it up as an owner.
        m_doc->m_Context = {};
    }

    // Joins column 0 of the rows with commas, so a whole result can be compared as one text.
    // Further columns are not read: a test that wants several joins them in SQL, as in ID || ':'
    // || ID_Diar. The query needs an ORDER BY wherever more than one row can come back.
    QString Ids(const QString& sql)
    {
        QStringList ids;
        CCommand cmd(Session());
        cmd.Prepare(sql);
        while (cmd.Step())
            ids << cmd.Value(0).toString();
        return ids.join(QLatin1Char(','));
    }

    // Runs the dialog on `id` (0: new) with `act` inside it.
    bool RunDialog(long id, std::function<void(CDiaryDlg&)> act)
    {
        // The script is set up before the dialog runs, because RunNew and RunById return after the
        // dialog has closed. The act therefore runs inside that call and has to end by closing the
        // dialog, with reject() or a click on OK that is accepted. The result is true for a saved
        // item and false for a cancelled one.
        CModalScript script;
        script.Then<CDiaryDlg>(act);
        CDiaryDlg dlg(*m_doc);
        return id == 0 ? dlg.RunNew() : dlg.RunById(id);
    }
};

// Item 11 (under 10, with 12 and 13 below it) deleted by each delete the
// user has: the same rows go, and no expense goes with them.
TEST_F(Planning, EveryPlanningDeleteTakesTheSubItemsAndKeepsTheExpensesOrNothing)
{
    // SetUp left the registry empty, and two of the paths below send the delete through the
    // document, not straight to a planning class.
    RegisterPlanning(CSubsystemRegistry::Instance());
    // No filter or search text may hide item 11, or the paths would not find its row.
    m_doc->Layout(ListGroup::Diar).filterShown = 0;
    m_doc->ListFilter(ViewKind::DiarTree).search.clear();
    // Gives the first row the test accepts, or -1. Each path looks its row up this way because the
    // position of item 11 depends on the order and grouping of that view.
    const auto rowOf = [](int count, const std::function<bool(int)>& is11) {
        for (int row = 0; row < count; ++row)
            if (is11(row))
                return row;
        return -1;
    };
    // One way for the user to delete. The function gets the message script so that it can announce
    // the questions its own path asks; they differ in wording and number.
    struct Path
    {
        const char* name;
        std::function<void(CScriptedMessages&)> remove;
    };
    const Path paths[] = {
        {"the planning list",
         [&](CScriptedMessages& messages) {
             m_doc->m_nViewKind = ViewKind::DiarList;
             auto view = ShownList<CDiarView>(*m_doc);
             const std::vector<long> ids = ListIds(*view);
             const int row = rowOf(static_cast<int>(ids.size()), [&](int r) { return ids[r] == 11; });
             // An ASSERT in here leaves just this lambda, not the test. The row checks after the
             // path still run and fail as well, since nothing was deleted.
             ASSERT_GE(row, 0);
             // The mask limits the change to the selected bit. Each row is set, so a selection the
             // list made by itself is taken away and item 11 is the one row to delete.
             for (int r = 0; r < static_cast<int>(ids.size()); ++r)
                 view->SetItemState(r, r == row ? LVIS_SELECTED : 0, LVIS_SELECTED);
             CListHost host(view.get(), *m_doc);
             // Both questions have to be answered with yes, in this order, before the delete goes
             // ahead.
             messages.Expect(QStringLiteral("Určite zrušiť položku?"), mb::IDYES)
                 .Expect(QStringLiteral("Naozaj vymazať?"), mb::IDYES);
             m_doc->OnDelete();
         }},
        {"the week grid",
         [&](CScriptedMessages& messages) {
             m_doc->m_nViewKind = ViewKind::DiarTree;
             CDiarTree tree(*m_doc);
             tree.resize(900, 500);
             // 12 February 2025 is day 45700, the day of item 11. The date is set before
             // OnInitialUpdate so that the first fill of the grid already reads that week.
             tree.Grid().m_date = QDate(2025, 2, 12);
             tree.OnInitialUpdate();
             CDiarGrid& grid = tree.Grid();
             const int row =
                 rowOf(grid.GetItemCount(), [&](int r) { return grid.GetRowNode(r)->m_pItem->m_nID == 11; });
             ASSERT_GE(row, 0);
             grid.SelectRow(row);
             CListHost host(&tree, *m_doc);
             messages.Expect(QStringLiteral("Určite vymazať vyznačenú položku?"), mb::IDYES)
                 .Expect(QStringLiteral("Naozaj vymazať?"), mb::IDYES);
             m_doc->OnDelete();
         }},
        {"the planning tab of client 1",
         [&](CScriptedMessages& messages) {
             // The first slot is the client, here 1, the owner of items 10 to 13. Item 20 has no
             // client and does not belong to this tab.
             m_doc->m_Context = {1, 0, 0, 0, 0, 0};
             QWidget host;
             CDiarTDlg page(*m_doc);
             page.Create(&host);
             // February 2025 holds day 45700. With another month the row would be missing after
             // Reload.
             page.Filter()->SetPeriod(2025, 2);
             page.Reload();
             const int row = rowOf(page.List()->GetItemCount(), [&](int r) {
                 // The row is recognised by its name in column 2, as item 11 is called 'a'.
                 return page.List()->GetItemText(r, 2) == QLatin1String("a");
             });
             ASSERT_GE(row, 0);
             page.SelectRow(row);
             // The box counts the chosen rows, so it says 1 although the delete takes items 11, 12
             // and 13.
             messages.Expect(QStringLiteral("Chcete naozaj vymazať zvolených 1 položiek"), mb::IDYES);
             page.OnDelete();
         }},
        {"the details tree of item 10",
         [&](CScriptedMessages&) {
             // This path announces no question. The delete takes effect at once: the reject() that
             // closes the dialog of item 10 afterwards does not bring the branch back, as the row
             // checks below show.
             RunDialog(10, [](CDiaryDlg& d) {
                 d.Tabs()->setCurrentIndex(2);
                 QTreeWidget* tree = d.PodrobnostiPage()->Tree();
                 // Item 11 is the one direct child of item 10, so it can be taken by position.
                 QTreeWidgetItem* a = tree->topLevelItem(0)->child(0);
                 tree->setCurrentItem(a);
                 d.OnPageDelete();
                 d.reject();
             });
         }},
    };
    for (const Path& p : paths) {
        SCOPED_TRACE(p.name);
        Reset();
        {
            CScriptedMessages messages;
            p.remove(messages);
        }
        // The list hosts are locals of their paths and gone by now, so the document must not go on
        // pointing to a frame of theirs.
        m_doc->m_pFrame = nullptr;
        // The whole branch 11, 12, 13 is gone, while the parent 10 and the unrelated 20 stay.
        EXPECT_EQ(Ids(QStringLiteral("SELECT ID FROM Diar ORDER BY ID")), QStringLiteral("10,20"));
        // The expenses of the deleted items are kept with ID_Diar set to 0. Expenses 1 and 5 still
        // name their items 10 and 20.
        EXPECT_EQ(Ids(QStringLiteral("SELECT ID || ':' || ID_Diar FROM Vydavky ORDER BY ID")),
                  QStringLiteral("1:10,2:0,3:0,4:0,5:20"));
    }

    // A statement failing on the way down leaves all as it was.
    Reset();
    // The failure is put in the middle of the branch: deleting 11 also has to delete 12, and the
    // trigger aborts there.
    Session().ExecuteScript(QStringLiteral("CREATE TRIGGER Keep BEFORE DELETE ON Diar WHEN OLD.ID = 12 BEGIN "
                                           "SELECT RAISE(ABORT, 'kept'); END;"));
    {
        CScriptedMessages messages;
        messages.Expect(QStringLiteral("kept"));
        // Two items go in one call. Item 20 could be deleted without trouble, yet it has to stay
        // too, because the call succeeds or fails as a whole.
        EXPECT_FALSE(DeletePlanningItems(*m_doc, {11, 20}));
    }
    EXPECT_EQ(Ids(QStringLiteral("SELECT ID FROM Diar ORDER BY ID")), QStringLiteral("10,11,12,13,20"));
    // The links are back to 2:11, 3:12 and 4:13, so clearing them belongs to the same undone step
    // as the deletes.
    EXPECT_EQ(Ids(QStringLiteral("SELECT ID || ':' || ID_Diar FROM Vydavky ORDER BY ID")),
              QStringLiteral("1:10,2:11,3:12,4:13,5:20"));
}

// Items 11 to 13 have no category or handler, and item 20 names type 99, which has no row, and no
// client. A query that demanded a match for these owners would lose those items, so the list of
// IDs at the end matters as much as the names.
TEST_F(Planning, TheListRowReadsItsOwnersAndKeepsRowsWithoutThem)
{
    CDiarListQuery q;
    q.m_strOrderBy = QStringLiteral("Diar.ID");
    q.Open(Session(), &m_doc->m_propsRead);
    QStringList seen;
    // MoveNext returns something other than S_OK after the last row, which ends the loop. The
    // values are members of the query object and are overwritten by each move, so they are checked
    // inside the loop.
    for (long hr = q.MoveFirst(); hr == S_OK; hr = q.MoveNext()) {
        seen << QString::number(q.m_ID);
        if (q.m_ID == 10) {
            EXPECT_EQ(q.m_PartnerNazov, QStringLiteral("Alfa"));
            EXPECT_EQ(q.m_TypNazov, QStringLiteral("Úloha"));
            EXPECT_EQ(q.m_KategoriaNazov, QStringLiteral("Súd"));
            EXPECT_EQ(q.m_VybavujePriezvisko, QStringLiteral("Kováč"));
            EXPECT_EQ(q.m_SpisRok, 2024);
            EXPECT_DOUBLE_EQ(q.m_Koniec, 45700.75);
        }
        if (q.m_ID == 20) {
            // A missing owner is told by the null state of its column, not by comparing the text.
            EXPECT_TRUE(q.IsNull(CDiarListAccessor::colTypNazov));
            EXPECT_TRUE(q.IsNull(CDiarListAccessor::colPartnerNazov));
        }
    }
    EXPECT_EQ(seen.join(QLatin1Char(',')), QStringLiteral("10,11,12,13,20"));
}

// A new item gets its row before the user sees the dialog, so that expenses and sub-items can be
// linked to a real ID while it is open. Cancel then has to remove that row with what was linked to
// it.
TEST_F(Planning, ANewItemIsInsertedFirstAndCancelTakesWhatHungOnIt)
{
    m_doc->m_Context[OwnerLinkIds::CurrentPartnerId] = 1;
    long id = 0;
    EXPECT_FALSE(RunDialog(0, [&](CDiaryDlg& d) {
        id = d.RecordId();
        // While the dialog runs, the context names the new item, so whatever is created from
        // inside it finds its owner there.
        EXPECT_EQ(m_doc->m_Context[OwnerLinkIds::CurrentDiarId], id);
        // The row while the dialog is open: type 1 and a real day.
        EXPECT_EQ(
            Scalar(QStringLiteral("SELECT ID_UdalostTyp FROM Diar WHERE ID = ?"), {IdParam(id)}).toInt(), 1);
        // The day key is the start without its time: a start of 45700.5 goes with the key 45700.
        // The comparison is done in SQL and gives 1 when they agree.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT Kluc = CAST(Zaciatok AS INTEGER) FROM Diar WHERE ID = ?"),
                         {IdParam(id)})
                      .toInt(),
                  1);
        EXPECT_EQ(d.TypeBox()->currentText(), QStringLiteral("Poznámka")) << "the first type by name";
        // An expense and two levels of sub-items hang on the new row, so that Cancel has to go
        // deeper than the direct children.
        Exec(QStringLiteral("INSERT INTO Vydavky (ID_Diar, Suma) VALUES (?, 1)"), {IdParam(id)});
        Exec(QStringLiteral("INSERT INTO Diar (ID, ID_Rodic, Nazov) VALUES (30, ?, 'pod')"), {IdParam(id)});
        Exec(QStringLiteral("INSERT INTO Diar (ID, ID_Rodic, Nazov) VALUES (31, 30, 'pod pod')"));
        d.reject();
    }));
    // Shows that the act really ran; with an id of 0 the checks below would prove nothing.
    ASSERT_NE(id, 0);
    EXPECT_EQ(Ids(QStringLiteral("SELECT ID FROM Diar ORDER BY ID")), QStringLiteral("10,11,12,13,20"));
    // Here the added expense is deleted. That differs from a delete by the user, which keeps the
    // expenses and only clears their link.
    EXPECT_EQ(Ids(QStringLiteral("SELECT ID FROM Vydavky ORDER BY ID")), QStringLiteral("1,2,3,4,5"));
    EXPECT_EQ(m_doc->m_Context[OwnerLinkIds::CurrentPartnerId], 1) << "the caller's context is back";
}

// The insert needs the write lock of the data file. A second connection holds it, and the wait box
// has to appear first. Cancelling the wait ends RunNew without a dialog; releasing the lock lets
// the dialog open.
TEST_F(Planning, TheInsertWaitsForAnotherWorkstation)
{
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "released");
        CSession other;
        other.Open(DataFile());
        // BEGIN IMMEDIATE takes the write lock at once. A plain BEGIN would take it with the first
        // write, and nothing would be blocked here.
        ASSERT_EQ(sqlite3_exec(other.Handle(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        bool shown = false;
        CModalScript script;
        script.Then<CWaitDlg>([&](CWaitDlg& w) {
            EXPECT_EQ(w.m_strText, QStringLiteral("Iný používateľ práve vytvára položku plánovania ..."));
            if (cancel) {
                w.reject();
                return;
            }
            sqlite3_exec(other.Handle(), "COMMIT", nullptr, nullptr, nullptr);
            // The box has to close by itself once the lock is free. qWaitFor keeps handling events
            // meanwhile, for up to ten seconds, so the box can go on trying.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, 10000));
        });
        // After a cancelled wait no planning dialog may come, so no step for one is scripted in
        // that round.
        if (!cancel)
            script.Then<CDiaryDlg>([&](CDiaryDlg& d) {
                shown = true;
                d.reject();
            });
        CDiaryDlg dlg(*m_doc);
        EXPECT_FALSE(dlg.RunNew());
        EXPECT_EQ(shown, !cancel);
        // In the other round the step in the wait box has already ended this transaction.
        if (cancel)
            sqlite3_exec(other.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        // The five items of the fixture are what is left in both rounds: in one the insert did not
        // happen, in the other reject() took the new row back.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Diar")).toInt(), 5) << "no row remains";
    }
}

// Each case changes some controls of item 10, presses OK and compares the stored row column by
// column. Columns no control was touched for are listed too, because saving must hand them back
// unchanged.
TEST_F(Planning, OkWritesTheControlsAsTheRowSays)
{
    // One expected column. The type held by the value also picks the comparison in the loop below:
    // a double is compared with a tolerance, other values as text.
    struct Col
    {
        const char* name;
        QVariant value; // null: NULL
    };
    struct Case
    {
        const char* name;
        std::function<void(CDiaryDlg&)> set;
        std::vector<Col> row;
        const char* expenseOwners; // Vydavky 1: partner, contact, case
    };
    const Case cases[] = {
        {"an end date cleared with its time still set; start and day key",
         [](CDiaryDlg& d) {
             d.DateCtrl(CDiaryDlg::Start)->SetYMD(2025, 3, 5);
             d.TimeCtrl(CDiaryDlg::Start)->setTime(QTime(14, 30, 0));
             // Item 10 ends at 18:00, and that time stays in its control when the date is cleared.
             // The end must become NULL and not a bare time of day. The flag -1, Reschedule and
             // Hodiny in the expected row are the values item 10 started with.
             d.DateCtrl(CDiaryDlg::End)->SetStatus(COleDate::null);
             d.DateCtrl(CDiaryDlg::Reminder)->SetYMD(2025, 3, 4);
             d.TimeCtrl(CDiaryDlg::Reminder)->setTime(QTime(8, 0));
         },
         {{"Zaciatok", Ole(2025, 3, 5, 14, 30)},
          {"Kluc", Ole(2025, 3, 5)},
          {"Koniec", {}},
          {"Upozornenie", Ole(2025, 3, 4, 8, 0)},
          {"Vybavene", {}},
          {"Neupozornovat", -1},
          {"Reschedule", 45701.25},
          {"Hodiny", 0.125}},
         "1,0,1"},
        {"empty texts go as NULL; flags and the communication item of the context",
         [this](CDiaryDlg& d) {
             // An emptied edit has to arrive as NULL; an empty text in the column would not count
             // as one in the check below.
             d.UkonPage()->PlaceEdit()->clear();
             d.UkonPage()->DescriptionEdit()->clear();
             d.UkonPage()->ImportantCheck()->setChecked(true);
             d.UkonPage()->BasisEdit()->setText(QStringLiteral("hodinová"));
             // The decimal comma is what the user types; the column receives the number 12.5.
             d.UkonPage()->FeeEdit()->setText(QStringLiteral("12,5"));
             // A communication item that is there: a link to none is refused.
             Exec(QStringLiteral("INSERT OR IGNORE INTO Posta (ID) VALUES (7)"));
             // Set while the dialog is open, so the link must be taken from the context when OK
             // saves. The row itself had 0 before.
             m_doc->m_Context[OwnerLinkIds::CurrentPostaId] = 7;
         },
         {{"Nazov", QStringLiteral("Pojednávanie")},
          {"Miesto", {}},
          {"Popis", {}},
          {"Privatna", -1},
          {"Podla", QStringLiteral("hodinová")},
          {"Odmena", 12.5},
          {"ID_Posta", 7},
          {"ID_Mena", 0},
          {"ID_Vybavuje", 2},
          {"ID_Rodic", {}}},
         "1,0,1"},
        {"after \"&Preradiť\" a kind without a choice keeps the item's own",
         [](CDiaryDlg& d) { d.ApplyReassign(2, 0, 0); },
         {{"ID_Partner", 2}, {"ID_Projekt", 1}, {"ID_Kontakt", {}}},
         "2,0,1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        // OK has to be accepted here; a refused OK would leave the dialog open.
        EXPECT_TRUE(RunDialog(10, [&](CDiaryDlg& d) {
            c.set(d);
            d.OkButton()->click();
        }));
        for (const Col& col : c.row) {
            // A column name cannot be bound as a parameter, so it is put into the text; the names
            // come from the table above.
            const QVariant v =
                Scalar(QStringLiteral("SELECT %1 FROM Diar WHERE ID = 10").arg(QString::fromUtf8(col.name)));
            if (col.value.isNull())
                EXPECT_TRUE(v.isNull()) << col.name << " = " << v.toString().toStdString();
            else if (col.value.typeId() == QMetaType::Double)
                EXPECT_NEAR(v.toDouble(), col.value.toDouble(), 1e-6) << col.name;
            else
                EXPECT_EQ(v.toString(), col.value.toString()) << col.name;
        }
        // Expense 1 belongs to item 10, so OK has to leave it with the same owners as the item.
        // NULL and 0 both read as 0 here.
        EXPECT_EQ(
            Scalar(QStringLiteral("SELECT IFNULL(ID_Partner, 0) || ',' || IFNULL(ID_Kontakt, 0) || ',' || "
                                  "IFNULL(ID_Projekt, 0) FROM Vydavky WHERE ID = 1"))
                .toString(),
            QString::fromUtf8(c.expenseOwners));
    }
}

// Date and time sit in separate controls but are compared as one moment. The focus goes to the
// control that is wrong: the time if the day is the same, the date if the day itself is too early.
// An end equal to the start is accepted.
TEST_F(Planning, AnEndBeforeTheStartIsRefusedWithTheFocusOnTheEnd)
{
    const QString refusal = QStringLiteral("Koniec nemôže byť pred začiatkom.");
    struct Case
    {
        const char* name;
        QDate endDay;
        QTime endTime;
        bool refused;
        bool focusOnTime; // else on the end date
    };
    // The start is 11 December 2026 at 14:00. In the second case the end time 15:00 is later than
    // 14:00, so comparing the times alone would let the earlier day through.
    const Case cases[] = {
        {"an hour earlier that day", QDate(2026, 12, 11), QTime(13, 0), true, true},
        {"the day before, later in the day", QDate(2026, 12, 10), QTime(15, 0), true, false},
        {"the start itself", QDate(2026, 12, 11), QTime(14, 0), false, false},
        {"an hour and a half later", QDate(2026, 12, 11), QTime(15, 30), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        CScriptedMessages messages;
        if (c.refused)
            messages.Expect(refusal);
        bool stayed = false, focusOnEnd = false;
        // The focus is checked below, and QApplication::focusWidget() gives a widget only while a
        // window of the program is active.
        CModalScript script(CModalScript::Focus::Activate);
        script.Then<CDiaryDlg>([&](CDiaryDlg& d) {
            d.DateCtrl(CDiaryDlg::Start)->SetYMD(2026, 12, 11);
            d.TimeCtrl(CDiaryDlg::Start)->setTime(QTime(14, 0));
            d.DateCtrl(CDiaryDlg::End)->SetYMD(c.endDay.year(), c.endDay.month(), c.endDay.day());
            d.TimeCtrl(CDiaryDlg::End)->setTime(c.endTime);
            d.OkButton()->click();
            stayed = d.isVisible();
            QWidget* end = c.focusOnTime ? static_cast<QWidget*>(d.TimeCtrl(CDiaryDlg::End))
                                         : d.DateCtrl(CDiaryDlg::End);
            QWidget* focus = QApplication::focusWidget();
            // The focus may lie on an inner part of the control, so a child of it counts as well.
            focusOnEnd = focus && (focus == end || end->isAncestorOf(focus));
            // A refused OK leaves the dialog running. The end is corrected and OK pressed again,
            // which shows that a refusal does not block a later save.
            if (stayed) {
                // Mended, it saves.
                d.DateCtrl(CDiaryDlg::End)->SetYMD(2026, 12, 11);
                d.TimeCtrl(CDiaryDlg::End)->setTime(QTime(15, 30));
                d.OkButton()->click();
            }
        });
        EXPECT_TRUE(CDiaryDlg(*m_doc).RunById(10));
        EXPECT_EQ(stayed, c.refused);
        if (c.refused) {
            // Exactly one box: the second OK, with the end at 15:30, must not complain.
            EXPECT_EQ(messages.Shown().size(), 1u);
            EXPECT_TRUE(focusOnEnd);
        }
        // The refused cases were corrected to 15:30, the others keep the end they came with.
        const double end = c.refused ? Ole(2026, 12, 11, 15, 30) : OleFromDateTime(c.endDay, c.endTime);
        EXPECT_NEAR(Scalar(QStringLiteral("SELECT Koniec FROM Diar WHERE ID = 10")).toDouble(), end, 1e-6);
    }
}

// "8O" as the act's fee or overhead fee: OK says so and goes back to the act
// page and that edit from whatever tab the user is on, writing nothing.
TEST_F(Planning, AnActAmountThatIsNoNumberKeepsOkOnItsEditFromAnyTab)
{
    // The edit is reached through a pointer to the page's getter, because the page belongs to a
    // dialog that does not exist yet when the table is made.
    const struct
    {
        const char* name;
        QLineEdit* (CDiarUkonPage::*edit)() const;
    } amounts[] = {{"fee", &CDiarUkonPage::FeeEdit}, {"overhead", &CDiarUkonPage::OverheadEdit}};
    for (const auto& a : amounts) {
        SCOPED_TRACE(a.name);
        Reset();
        bool stayed = false, onEdit = false;
        int tab = -1;
        CScriptedMessages messages;
        CModalScript script(CModalScript::Focus::Activate);
        script.Then<CDiaryDlg>([&](CDiaryDlg& d) {
            // A valid change beside the bad amount. If OK wrote anything before checking the
            // amounts, Miesto would no longer be 'Súd' at the end.
            d.UkonPage()->PlaceEdit()->setText(QStringLiteral("Iné"));
            QLineEdit* edit = (d.UkonPage()->*a.edit)();
            edit->setText(QStringLiteral("8O"));
            // Tab 3 hides the act page, so OK has to switch back to tab 0 before its edit can take
            // the focus.
            d.Tabs()->setCurrentIndex(3);
            EXPECT_EQ(d.Tabs()->GetCurSel(), 3);
            messages.Expect(QStringLiteral("Prosím zadajte číslo."));
            d.OkButton()->click();
            // Checked while the dialog is still open, which ties the box to the OK click and not
            // to the reject() that follows.
            messages.VerifyAllUsed();
            stayed = d.isVisible();
            tab = d.Tabs()->GetCurSel();
            // The edit must also be visible, as having the focus on a hidden page would not help
            // the user.
            onEdit = QApplication::focusWidget() == edit && edit->isVisible();
            d.reject();
        });
        EXPECT_FALSE(CDiaryDlg(*m_doc).RunById(10));
        EXPECT_TRUE(stayed);
        EXPECT_EQ(tab, 0);
        EXPECT_TRUE(onEdit);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT Miesto FROM Diar WHERE ID = 10")).toString(),
                  QStringLiteral("Súd"));
    }
}

// The item and its expenses are saved as one step. The trigger lets the item's own update pass and
// stops the one on the expenses, so both the new name and the new client have to be undone.
TEST_F(Planning, AFailingRelinkKeepsTheDialogOpenWithNothingWritten)
{
    Session().ExecuteScript(QStringLiteral(
        "CREATE TRIGGER Keep BEFORE UPDATE ON Vydavky BEGIN SELECT RAISE(ABORT, 'kept'); END;"));
    CScriptedMessages messages;
    messages.Expect(QStringLiteral("Problém pri preraďovaní."));
    bool stayed = false;
    EXPECT_FALSE(RunDialog(10, [&](CDiaryDlg& d) {
        d.UkonPage()->NameBox()->setEditText(QStringLiteral("Nové"));
        // The change of client is what makes OK update the expenses and so run into the trigger.
        d.ApplyReassign(2, 0, 0);
        d.OkButton()->click();
        stayed = d.isVisible();
        d.reject();
    }));
    EXPECT_TRUE(stayed);
    // Name and client are read together: 'Pojednávanie' and client 1 give "Pojednávanie1", the
    // values from before.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Nazov || ID_Partner FROM Diar WHERE ID = 10")).toString(),
              QStringLiteral("Pojednávanie1"));
}

// "&Preradiť" offers clients, contact persons and case files in that order;
// the chosen client goes to the item and its expenses on OK, the kinds not
// chosen keep the item's own, and a cancelled chooser changes nothing.
TEST_F(Planning, ReassignTakesTheChooserResultOnOk)
{
    for (const bool chosen : {true, false}) {
        SCOPED_TRACE(chosen ? "chosen" : "cancelled");
        Reset();
        CModalScript script;
        // The steps are nested, not one after the other: click() on the reassign button does not
        // return until the chooser is closed, so the second step runs inside the first, and OK is
        // pressed afterwards.
        script
            .Then<CDiaryDlg>([](CDiaryDlg& d) {
                d.findChild<QPushButton*>(QStringLiteral("1169"))->click();
                d.OkButton()->click();
            })
            .Then<CSuvisSheet>([&](CSuvisSheet& sheet) {
                ASSERT_EQ(sheet.GetPageCount(), 3);
                // The page index has to equal the kind constant, because the pages are fetched by
                // kind.
                for (int kind : {SuvisKindPartner, SuvisKindKontakt, SuvisKindSpis})
                    EXPECT_EQ(sheet.GetPage(kind)->m_nKind, kind);
                ASSERT_TRUE(SelectListItem(*sheet.GetPage(0)->m_wndList, 1)); // Beta
                chosen ? sheet.accept() : sheet.reject();
            });
        CDiaryDlg dlg(*m_doc);
        EXPECT_TRUE(dlg.RunById(10));
        const QString owners = chosen ? QStringLiteral("2,0,1") : QStringLiteral("1,0,1");
        // The item and its expense must name the same owners. With Beta chosen both read 2,0,1,
        // and after a cancelled chooser both keep 1,0,1, although OK saves in both rounds.
        for (const char* table : {"Diar WHERE ID = 10", "Vydavky WHERE ID = 1"})
            EXPECT_EQ(Scalar(QStringLiteral("SELECT IFNULL(ID_Partner, 0) || ',' || IFNULL(ID_Kontakt, 0) || "
                                            "',' || IFNULL(ID_Projekt, 0) FROM %1")
                                 .arg(QString::fromUtf8(table)))
                          .toString(),
                      owners)
                << table;
    }
}

TEST_F(Planning, OkNeedsNameTypeCategoryAndTheRightOfTheMode)
{
    using namespace AccessRight;
    // An id of 0 opens a new item and the others a stored one. In the typed name, an empty text
    // clears the field while a null pointer leaves what was loaded.
    struct Case
    {
        const char* name;
        long id;
        short rights;
        const char* typed; // null: the name as loaded
        bool ok;
    };
    // A new item depends on the add right and a stored one on the edit right, so each mode is also
    // tried with just the other right. Item 20 names type 99, which does not exist, and cannot be
    // confirmed although it has a name.
    const Case cases[] = {
        {"new without a name", 0, View | Add, "", false},
        {"new with a name", 0, View | Add, "Porada", true},
        {"new without the add right", 0, View | Edit, "Porada", false},
        {"stored with the edit right", 10, View | Edit, nullptr, true},
        {"stored without the edit right", 10, View | Add, nullptr, false},
        {"stored with its name cleared", 10, View | Edit, "", false},
        {"stored whose type is gone", 20, View | Edit, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the dialog starts, so that it opens with these rights.
        m_doc->m_Rights[RightsArea::Diar] = c.rights;
        RunDialog(c.id, [&](CDiaryDlg& d) {
            if (c.typed)
                d.UkonPage()->NameBox()->setEditText(QString::fromUtf8(c.typed));
            EXPECT_EQ(d.OkButton()->isEnabled(), c.ok);
            EXPECT_EQ(d.TypeBox()->isEnabled(), c.id == 0) << "a stored item's type stays";
            d.reject();
        });
    }
    // The new items had rows while their dialogs were open; each reject() has to have removed its
    // own.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Diar")).toInt(), 5);
}

// A stored item's moments as its row holds them: a NULL end is none, a start
// never stored is day 0.
TEST_F(Planning, AStoredItemShowsItsMomentsNullsAsNone)
{
    // The start is left out and stays NULL. It reads as day 0, which is 30 December 1899.
    Exec(QStringLiteral("INSERT INTO Diar (ID, ID_UdalostTyp, Nazov) VALUES (30, 1, 'Bez začiatku')"));
    const struct
    {
        long id;
        QDate start;
        bool ended;
    } cases[] = {
        {10, QDate(2025, 2, 12), true},
        {11, QDate(2025, 2, 12), false},
        {30, QDate(1899, 12, 30), false},
    };
    for (const auto& c : cases) {
        RunDialog(c.id, [&](CDiaryDlg& d) {
            EXPECT_EQ(d.DateCtrl(CDiaryDlg::Start)->m_date.GetDate(), c.start) << c.id;
            EXPECT_EQ(d.DateCtrl(CDiaryDlg::End)->m_date.IsValid(), c.ended) << c.id;
            // Without an end date the time means nothing, so its control is locked.
            EXPECT_EQ(d.TimeCtrl(CDiaryDlg::End)->isEnabled(), c.ended) << c.id;
            d.reject();
        });
    }
}

// The button leads to one owner of the item. The client comes before the case file, and an owner
// the user has no view right for is passed over. With no owner left it shows the neutral label and
// is disabled.
TEST_F(Planning, TheSwitchButtonNamesTheFirstOwnerTheUserMayView)
{
    struct Case
    {
        const char* name;
        long id;
        bool partnerRight;
        const char* label;
        bool enabled;
    };
    const Case cases[] = {
        {"the client first", 10, true, " Klient", true},
        {"without the clients' right the case file", 10, false, " Spis", true},
        {"an item without owners", 20, true, " Prepni", false},
        {"a new item", 0, true, " Prepni", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Item 10 has both a client and a case, so taking away the client right has to move the
        // button on to " Spis".
        m_doc->m_Rights[RightsArea::Partner] = c.partnerRight ? AccessRight::View : 0;
        RunDialog(c.id, [&](CDiaryDlg& d) {
            EXPECT_EQ(d.SwitchButton()->text(), QString::fromUtf8(c.label));
            EXPECT_EQ(d.SwitchButton()->isEnabled(), c.enabled);
            d.reject();
        });
    }
}

// Two reasons for not opening: the row does not exist, or the document cannot take one more nested
// context. In both RunById says why, returns false and shows no dialog.
TEST_F(Planning, AGoneRowOrARefusedContextShowsNoDialog)
{
    {
        CScriptedMessages messages;
        messages.Expect(QStringLiteral("Položka plánovania už neexistuje."));
        CModalScript script;
        script.Never<CDiaryDlg>();
        CDiaryDlg dlg(*m_doc);
        EXPECT_FALSE(dlg.RunById(999));
    }
    // A value to recognise the context by. A refused run has to leave it as it is.
    m_doc->m_Context[OwnerLinkIds::CurrentPartnerId] = 2;
    int pushed = 0;
    {
        CScriptedMessages bound;
        bound.Expect(QStringLiteral("Príliš veľa vnorených okien."));
        // Fills the context stack to its limit. The push that is refused shows the box and ends
        // the loop, and it is not counted.
        while (m_doc->PushContext())
            ++pushed;
    }
    {
        CScriptedMessages messages;
        messages.Expect(QStringLiteral("Príliš veľa vnorených okien."));
        CModalScript script;
        script.Never<CDiaryDlg>();
        CDiaryDlg dlg(*m_doc);
        EXPECT_FALSE(dlg.RunById(10));
    }
    // Checked with the stack still full, so this is the caller's own context after the refused
    // dialog.
    EXPECT_EQ(m_doc->m_Context[OwnerLinkIds::CurrentPartnerId], 2);
    // One pop for each push that succeeded; one more would take away a context the test did not
    // make.
    for (int i = 0; i < pushed; ++i)
        m_doc->PopContext();
    EXPECT_EQ(m_doc->m_Context[OwnerLinkIds::CurrentPartnerId], 2);
}

TEST_F(Planning, TheWeekListShowsTheHandlersDaysMondayToSunday)
{
    // The week of Monday 31 March 2025 runs into April.
    Exec(QStringLiteral("INSERT INTO Diar (ID, ID_Vybavuje, ID_UdalostTyp, Zaciatok, Koniec, Nazov) VALUES "
                        "(40, 2, 1, ?, ?, 'Porada'), (41, 2, 1, ?, NULL, 'Budúci týždeň'), "
                        "(42, 0, 1, ?, NULL, 'Nikto'), (43, NULL, 1, ?, NULL, 'Bez'), "
                        "(44, 2, 1, ?, NULL, 'Minulý týždeň'), (45, 2, 3, ?, NULL, 'Nedeľa')"),
         {Ole(2025, 4, 1, 10, 0), Ole(2025, 4, 1, 11, 30), Ole(2025, 4, 7, 0, 0), Ole(2025, 3, 31, 8, 0),
          Ole(2025, 3, 31, 8, 0), Ole(2025, 3, 30, 23, 59), Ole(2025, 4, 6, 23, 59)});
    // One fill of the week page: the handler, the item to select afterwards, and the seven days
    // written as one text.
    struct Case
    {
        const char* name;
        long handler;
        long select;
        const char* days;
        long selected; // 0: nothing
    };
    // Items 41 and 44 lie just outside the week, on Monday 7 April at 0:00 and Sunday 30 March at
    // 23:59; item 45 is on its last minute, Sunday 6 April at 23:59. Items 42 and 43 share a
    // moment and differ in the handler, 0 against NULL.
    const Case cases[] = {
        {"the handler's items of the week, the asked one selected", 2, 40,
         "Pondelok 31.03.2025 (0)|Utorok 01.04.2025 (1:Porada)|Streda 02.04.2025 (0)|Štvrtok 03.04.2025 (0)|"
         "Piatok 04.04.2025 (0)|Sobota 05.04.2025 (0)|Nedeľa 06.04.2025 (1:Nedeľa)",
         40},
        {"handler 0 lists the items stored with 0, never those without one", 0, 0,
         "Pondelok 31.03.2025 (1:Nikto)|Utorok 01.04.2025 (0)|Streda 02.04.2025 (0)|Štvrtok 03.04.2025 (0)|"
         "Piatok 04.04.2025 (0)|Sobota 05.04.2025 (0)|Nedeľa 06.04.2025 (0)",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDiarGridPage week(*m_doc);
        // 3 April is a Thursday. The page has to go back to Monday 31 March by itself.
        week.m_date = QDate(2025, 4, 3);
        week.m_nVybavujeID = c.handler;
        week.Refresh(c.select);
        QStringList days;
        for (CTreeGridNode* day : week.GetRoots()) {
            QString text = day->m_pItem->m_strText;
            // The name of each item is put in before the closing bracket of the day's caption, so
            // "Utorok 01.04.2025 (1)" with the item Porada becomes "Utorok 01.04.2025 (1:Porada)".
            // The count comes from the page and the names from the child nodes.
            for (CTreeGridNode* item : day->m_listChildren)
                text.replace(QLatin1Char(')'), QLatin1Char(':') + item->m_pItem->m_arrTexts.value(1) + u')');
            days << text;
        }
        EXPECT_EQ(days.join(QLatin1Char('|')), QString::fromUtf8(c.days));
        const int row = week.GetSelectedRow();
        // Without a selection the row is negative, which is turned into 0 to match the table.
        EXPECT_EQ(row < 0 ? 0L : static_cast<long>(week.GetRowNode(row)->m_pItem->m_nID), c.selected);
    }
    // Root 1 is Tuesday, and item 40 is its first child. The item is fetched anew for each check
    // because Refresh fills the page again.
    const auto first = [](CDiarGridPage& w) {
        return w.GetRoots().value(1)->m_listChildren.value(0)->m_pItem;
    };
    CDiarGridPage week(*m_doc);
    week.m_date = QDate(2025, 4, 1);
    week.m_nVybavujeID = 2;
    week.Refresh();
    // Day and month with two digits, as every date of the program.
    EXPECT_EQ(first(week)->m_strText, QStringLiteral("01.04.2025  10:00"));
    EXPECT_EQ(first(week)->m_arrTexts.value(0), QStringLiteral("01.04.2025  11:30"));
    // Sunday belongs to the week that began six days earlier, and a Monday is its own start.
    EXPECT_EQ(WeekMonday(QDate(2025, 4, 6)), QDate(2025, 3, 31));
    EXPECT_EQ(WeekMonday(QDate(2025, 3, 31)), QDate(2025, 3, 31));
    // Each end the item may have, and a day caption of a year of three digits.
    for (const StoredDateCase& c : StoredDateCases()) {
        SCOPED_TRACE(c.name);
        // Item 40 keeps its start, so it stays in the same place while its end runs through the
        // stored values.
        Exec(QStringLiteral("UPDATE Diar SET Koniec = ? WHERE ID = 40"), {c.stored});
        week.Refresh();
        EXPECT_EQ(first(week)->m_arrTexts.value(0), QString::fromUtf8(c.wide));
    }
    // 9 July 999 falls in the week of Monday 8 July. The year is filled up to four digits, as
    // 0999.
    week.m_date = QDate(999, 7, 9);
    week.Refresh();
    EXPECT_EQ(week.GetRoots().value(0)->m_pItem->m_strText, QStringLiteral("Pondelok 08.07.0999 (0)"));
}

TEST_F(Planning, TheDetailsTreeOpensLevelByLevelAndDeletesWholeBranches)
{
    EXPECT_FALSE(RunDialog(10, [&](CDiaryDlg& d) {
        d.Tabs()->setCurrentIndex(2);
        QTreeWidget* tree = d.PodrobnostiPage()->Tree();
        QTreeWidgetItem* root = tree->topLevelItem(0);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->text(0), QStringLiteral("Pojednávanie"));
        ASSERT_EQ(root->childCount(), 1);
        QTreeWidgetItem* a = root->child(0);
        // Opening the dialog reads the root and its direct children. The expand sign on 'a' is
        // therefore forced, as the tree cannot yet know that 'b' exists.
        EXPECT_EQ(a->childCount(), 0) << "a level is read when it is opened";
        EXPECT_EQ(a->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
        a->setExpanded(true);
        ASSERT_EQ(a->childCount(), 1);
        EXPECT_EQ(a->child(0)->text(0), QStringLiteral("b"));

        tree->setCurrentItem(root);
        auto s = d.TabButtonStates(2);
        EXPECT_TRUE(s.bNew);
        EXPECT_FALSE(s.bChange) << "the item itself is edited here, not from its tree";
        EXPECT_FALSE(s.bDelete);
        tree->setCurrentItem(a);
        s = d.TabButtonStates(2);
        EXPECT_TRUE(s.bChange);
        EXPECT_TRUE(s.bDelete);
        // The rights change while the dialog is open and the same node stays current. The states
        // have to be worked out at each call, not remembered from the start.
        m_doc->m_Rights[RightsArea::Diar] = AccessRight::View | AccessRight::Edit;
        EXPECT_FALSE(d.TabButtonStates(2).bDelete) << "deleting needs the delete right";
        EXPECT_FALSE(d.TabButtonStates(2).bNew) << "adding needs the add right";
        // The delete right is needed again for the OnPageDelete that follows.
        m_doc->m_Rights[RightsArea::Diar] = AdministratorRights()[RightsArea::Diar];
        // Item 13 was not read into the tree, as 'b' was not opened. It still has to go, so the
        // branch must be followed in the data and not in the nodes.
        d.OnPageDelete();
        EXPECT_EQ(root->childCount(), 0);
        d.reject();
    }));
    EXPECT_EQ(Ids(QStringLiteral("SELECT ID FROM Diar ORDER BY ID")), QStringLiteral("10,20"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Vydavky")).toInt(), 5)
        << "expenses are not deleted";
    // With an empty first argument the text is the moment alone. It has seconds here, while the
    // week list stops at minutes.
    EXPECT_EQ(CDiarPodrobnostiPage::NodeText(QString(), Ole(2007, 3, 5, 14, 30)),
              QStringLiteral("05.03.2007  14:30:00"));
    for (const StoredDateCase& c : StoredDateCases()) {
        SCOPED_TRACE(c.name);
        // NodeText takes a plain number, so a NULL from the shared cases cannot be passed to it.
        if (!c.stored.isNull()) {
            EXPECT_EQ(CDiarPodrobnostiPage::NodeText(QString(), c.stored.toDouble()),
                      QString::fromUtf8(c.seconds));
        }
    }
}

// A user who keeps planning as a timesheet opens a task from its reminder:
// the details tree's "Nový" and "Zmeniť" still edit sub-items of the task in
// the planning item dialog, and the task shows them when opened again.
TEST_F(Planning, TheDetailsTreeMakesSubItemsOfTheTaskWhateverTheTimesheetSetting)
{
    m_doc->m_nDiarTyp = 1;
    ReminderRecord reminder;
    reminder.ID = 10;
    reminder.ID_UdalostTyp = DiarEventTask;
    reminder.Nazov = QStringLiteral("Pojednávanie");
    // Picks the open choice in the reminder and confirms it. Used twice, for the first opening and
    // for looking at the result.
    const auto open = [](CUpozornenieDlg& d) {
        d.ChoiceButton(ReminderOpen)->click();
        d.accept();
    };
    long typ = 0;
    {
        // The script steps stand in the order the windows open: the reminder, the task, then the
        // two sub-item dialogs. Those two run inside the step of the task, during OnPageNew and
        // OnPageChange.
        CModalScript script;
        script.Then<CUpozornenieDlg>(open);
        script.Then<CDiaryDlg>([](CDiaryDlg& d) {
            d.Tabs()->setCurrentIndex(2);
            QTreeWidget* tree = d.PodrobnostiPage()->Tree();
            tree->setCurrentItem(tree->topLevelItem(0));
            d.OnPageNew();
            // The root is fetched again, because the pointer from before OnPageNew may belong to a
            // tree that has been refilled since.
            QTreeWidgetItem* root = tree->topLevelItem(0);
            // Sub-item 'a' is found by its name, as the new sub-item may stand before or after it.
            for (int i = 0; i < root->childCount(); ++i)
                if (root->child(i)->text(0) == QLatin1String("a"))
                    tree->setCurrentItem(root->child(i));
            d.OnPageChange();
            d.reject();
        });
        // "Nový": a new sub-item.
        script.Then<CDiaryDlg>([&](CDiaryDlg& d) {
            // The parent is known to the dialog before anything is saved, so the new item hangs
            // under task 10.
            EXPECT_EQ(d.m_nIdRodic, 10);
            d.UkonPage()->NameBox()->setEditText(QStringLiteral("Podúloha"));
            // The type offered by default is kept for comparison with the stored row, so the test
            // does not depend on which type that is.
            typ = d.TypeBox()->currentData().toLongLong();
            d.OkButton()->click();
        });
        // "Zmeniť" of sub-item "a".
        script.Then<CDiaryDlg>([](CDiaryDlg& d) {
            EXPECT_EQ(d.RecordId(), 11);
            d.UkonPage()->NameBox()->setEditText(QStringLiteral("a2"));
            d.OkButton()->click();
        });
        // With the timesheet setting on, this is the dialog that must not appear for sub-items.
        script.Never<CTimesheetDlg>();
        EXPECT_EQ(ShowReminder(*m_doc, reminder), ReminderShown::Given);
    }
    // Shows that the step for the new sub-item ran and saw a real type.
    EXPECT_NE(typ, 0);
    // The missing category has to be stored as 0. A NULL would make the joined text NULL and the
    // comparison fail.
    EXPECT_EQ(Ids(QStringLiteral("SELECT ID_Rodic || ':' || ID_UdalostTyp || ':' || ID_Kategoria FROM Diar "
                                 "WHERE Nazov = 'Podúloha'")),
              QStringLiteral("10:%1:0").arg(typ));
    // Renaming must leave the parent 10 and the type 4 of the sub-item alone.
    EXPECT_EQ(Ids(QStringLiteral("SELECT ID_Rodic || ':' || ID_UdalostTyp || ':' || Nazov FROM Diar "
                                 "WHERE ID = 11")),
              QStringLiteral("10:4:a2"));
    // Opened again, the task shows both below it.
    QStringList shown;
    {
        CModalScript script;
        script.Then<CUpozornenieDlg>(open);
        script.Then<CDiaryDlg>([&](CDiaryDlg& d) {
            // The tree is read without going to its tab, so the top level is there as soon as the
            // dialog is open.
            QTreeWidgetItem* root = d.PodrobnostiPage()->Tree()->topLevelItem(0);
            for (int i = 0; root && i < root->childCount(); ++i)
                shown << root->child(i)->text(0);
            d.reject();
        });
        EXPECT_EQ(ShowReminder(*m_doc, reminder), ReminderShown::Given);
    }
    // The order of the two in the tree is not the point here. Sorted by character code, the
    // capital P comes before the small a.
    shown.sort();
    EXPECT_EQ(shown, QStringList({QStringLiteral("Podúloha"), QStringLiteral("a2")}));
}

// Choosing such a type hands the item over to the calendar editor, played here by a scripted one.
// Three rounds follow: closed without saving, saved and then cancelled, saved and confirmed. They
// share one calendar folder and one count of openings.
TEST_F(Planning, AnAppointmentTypeIsFilledInTheCalendarAndLocksItsFields)
{
    Exec(QStringLiteral("UPDATE Udalost_Typ SET System = 129 WHERE ID IN (2, 3, 4)"));
    const QString folder = m_office.File(QStringLiteral("kalendar"));
    // The calendar files go into folders of the test's own, and each dialog is given this store
    // before a type is chosen.
    const CCalendarStore store(folder + QStringLiteral("/a"), folder + QStringLiteral("/t"),
                               folder + QStringLiteral("/n"));
    CScriptedCalendar calendar;
    calendar.m_appointment.strSubject = QStringLiteral("Rokovanie");
    calendar.m_appointment.strLocation = QStringLiteral("Súd Žilina");
    calendar.m_appointment.start = QDateTime(QDate(2025, 3, 5), QTime(14, 30));
    calendar.m_appointment.end = QDateTime(QDate(2025, 3, 5), QTime(16, 0));
    calendar.m_appointment.bReminderSet = true;
    // Fifteen minutes before the start at 14:30, so the dialog has to show a reminder at 14:15.
    calendar.m_appointment.nReminderMinutes = 15;
    calendar.m_appointment.strBody = QStringLiteral("Vziať spis.");
    calendar.m_appointment.bPrivate = true;
    // Setting the index from code does not emit activated(), which Qt keeps for a choice by the
    // user, so the signal is sent by hand.
    const auto chooseAppointment = [](CDiaryDlg& d) {
        const int index = d.TypeBox()->findText(QStringLiteral("Stretnutie"));
        d.TypeBox()->setCurrentIndex(index);
        emit d.TypeBox()->activated(index);
    };

    // Closed without saving: nothing taken, the first type again.
    calendar.m_bSave = false;
    EXPECT_FALSE(RunDialog(0, [&](CDiaryDlg& d) {
        d.m_calendar = store;
        chooseAppointment(d);
        EXPECT_EQ(d.TypeBox()->currentIndex(), 0);
        EXPECT_TRUE(d.UkonPage()->CurrentName().isEmpty());
        // Asks whether the button would show inside the dialog, apart from whether the dialog
        // itself is on screen.
        EXPECT_FALSE(d.CalendarButton()->isVisibleTo(&d));
        d.reject();
    }));

    // Saved: the fields copied and locked; Cancel asks first, "Nie" keeps the dialog.
    calendar.m_bSave = true;
    long cancelled = 0;
    {
        CScriptedMessages messages;
        // The first reject() is answered with no and the second with yes, so the dialog survives
        // one attempt and closes at the next.
        messages.Expect(QStringLiteral("Úkon bol naplánovaný v kalendári"), mb::IDNO)
            .Expect(QStringLiteral("Vestoria a kalendárom"), mb::IDYES);
        EXPECT_FALSE(RunDialog(0, [&](CDiaryDlg& d) {
            cancelled = d.RecordId();
            d.m_calendar = store;
            chooseAppointment(d);
            CDiarUkonPage& page = *d.UkonPage();
            EXPECT_EQ(page.CurrentName(), QStringLiteral("Rokovanie"));
            EXPECT_EQ(page.PlaceEdit()->text(), QStringLiteral("Súd Žilina"));
            EXPECT_EQ(page.DescriptionEdit()->toPlainText(), QStringLiteral("Vziať spis."));
            EXPECT_TRUE(page.ImportantCheck()->isChecked());
            EXPECT_EQ(d.TimeCtrl(CDiaryDlg::Reminder)->time(), QTime(14, 15));
            EXPECT_EQ(d.DateCtrl(CDiaryDlg::Reminder)->m_date.GetDate(), QDate(2025, 3, 5));
            // Fields taken from the calendar can no longer be changed here, as the two would then
            // disagree. The type is locked too, while the date of completion stays open to the
            // user.
            for (QWidget* locked : std::initializer_list<QWidget*>{
                     page.NameBox(), page.PlaceEdit(), page.DescriptionEdit(), page.ImportantCheck(),
                     d.TypeBox(), d.DateCtrl(CDiaryDlg::Start), d.TimeCtrl(CDiaryDlg::End),
                     d.DateCtrl(CDiaryDlg::Reminder)})
                EXPECT_FALSE(locked->isEnabled()) << locked->objectName().toStdString();
            EXPECT_TRUE(d.DateCtrl(CDiaryDlg::Done)->isEnabled());
            EXPECT_TRUE(d.CalendarButton()->isVisibleTo(&d));
            d.reject();
            EXPECT_TRUE(d.isVisible()) << "\"Nie\" keeps the dialog";
            d.reject();
        }));
    }
    // Cancel removes the planning row as for any new item, even though the calendar item made from
    // it stays.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Diar WHERE ID = ?"), {IdParam(cancelled)}).toInt(),
              0);
    // One file, from this round; the round closed without saving has left none.
    EXPECT_EQ(QDir(folder + QStringLiteral("/a")).entryList(QDir::Files).size(), 1)
        << "the calendar keeps its item";

    // Saved and OK: the row takes the item and its ID, and keeps the money
    // typed before, which the calendar does not hold.
    EXPECT_TRUE(RunDialog(0, [&](CDiaryDlg& d) {
        d.m_calendar = store;
        // Typed before the type is chosen, so the copy from the calendar runs over a page that
        // already holds the amounts.
        d.UkonPage()->FeeEdit()->setText(QStringLiteral("90"));
        d.UkonPage()->OverheadEdit()->setText(QStringLiteral("15"));
        chooseAppointment(d);
        d.OkButton()->click();
    }));
    // The dialog is gone by now, and the row just inserted has the highest ID.
    const long id = Scalar(QStringLiteral("SELECT MAX(ID) FROM Diar")).toLongLong();
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT Nazov || '|' || Miesto || '|' || Privatna || '|' || ID_UdalostTyp || "
                              "'|' || Odmena || '|' || Rezia FROM Diar WHERE ID = ?"),
               {IdParam(id)})
            .toString(),
        QStringLiteral("Rokovanie|Súd Žilina|-1|3|90.0|15.0"));
    EXPECT_NEAR(Scalar(QStringLiteral("SELECT Upozornenie FROM Diar WHERE ID = ?"), {IdParam(id)}).toDouble(),
                Ole(2025, 3, 5, 14, 15), 1e-6);
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT LENGTH(ID_Outlook) FROM Diar WHERE ID = ?"), {IdParam(id)}).toInt(),
        36);
    // One opening for each round: neither Cancel nor OK opens the editor again.
    EXPECT_EQ(calendar.m_nOpened, 3);
}

// A linked calendar item edited by hand to end 27 years before it starts is
// refused with a box: no window opens, the planning item keeps its times and
// the file stays as it is.
TEST_F(Planning, AHandEditedCalendarItemIsRefusedAndLeftAsItIs)
{
    Exec(QStringLiteral("UPDATE Udalost_Typ SET System = 129 WHERE ID IN (2, 3, 4)"));
    // Item 20 becomes an appointment linked to the file written below; the link, the UID and the
    // file name are the same word.
    Exec(QStringLiteral("UPDATE Diar SET ID_UdalostTyp = 3, ID_Outlook = 'rucne' WHERE ID = 20"));
    const QString folder = m_office.File(QStringLiteral("kalendar"));
    const CCalendarStore store(folder + QStringLiteral("/a"), folder + QStringLiteral("/t"),
                               folder + QStringLiteral("/n"));
    // The negative duration of 10000 days puts the end about 27 years before the start. The text
    // is kept to compare the file with it byte by byte at the end.
    const QByteArray text =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Iny//Kalendar//SK\r\nBEGIN:VEVENT\r\n"
        "UID:rucne\r\nDTSTART:20250305T133000Z\r\nDURATION:-P10000D\r\nEND:VEVENT\r\n"
        "END:VCALENDAR\r\n";
    // QFile does not create missing folders, so the path must exist before the file is opened for
    // writing.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/a")));
    QFile file(folder + QStringLiteral("/a/rucne.ics"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    CScriptedCalendar calendar;
    CScriptedMessages messages;
    // The first box answers the click on the calendar button, the second the reject(): the item is
    // linked to the calendar, so closing still asks.
    messages.Expect(QStringLiteral("rucne.ics sa nedá použiť ako položka kalendára: končí skôr, ako začína."))
        .Expect(QStringLiteral("Úkon bol naplánovaný v kalendári"), mb::IDYES);
    EXPECT_FALSE(RunDialog(20, [&](CDiaryDlg& d) {
        d.m_calendar = store;
        // Taken from the controls before the click, so the check holds whatever item 20 shows at
        // that moment.
        const QDate start = d.DateCtrl(CDiaryDlg::Start)->m_date.GetDate();
        const QTime end = d.TimeCtrl(CDiaryDlg::End)->time();
        d.CalendarButton()->click();
        EXPECT_EQ(d.DateCtrl(CDiaryDlg::Start)->m_date.GetDate(), start);
        EXPECT_EQ(d.TimeCtrl(CDiaryDlg::End)->time(), end);
        d.reject();
    }));
    messages.VerifyAllUsed();
    // The refusal comes before the editor is opened, not after it.
    EXPECT_EQ(calendar.m_nOpened, 0);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), text) << "nothing saved back";
}

// The pure calculations behind the act's fee, tested without a document or a data file.
TEST(ActFee, HourlyStepsDurationAndVatText)
{
    CaseFeeTerms hourly;
    hourly.nKind = 1;
    hourly.dAmount = 1000;
    hourly.nMinutes = 15;
    CaseFeeTerms noStep = hourly;
    noStep.nMinutes = 0;
    struct Case
    {
        const CaseFeeTerms* terms;
        long minutes;
        double fee;
    };
    // Time is charged in started steps. At 1000 an hour and steps of 15 minutes, 50 minutes count
    // as 60 and cost 1000, and 61 count as 75 and cost 1250. A step of 0 minutes gives no fee
    // instead of a division by zero.
    for (const Case& c :
         {Case{&hourly, 50, 1000}, Case{&hourly, 61, 1250}, Case{&hourly, 0, 0}, Case{&noStep, 120, 0}}) {
        EXPECT_DOUBLE_EQ(HourlyFee(*c.terms, c.minutes), c.fee) << c.minutes;
    }
    // The terms price only the acts of the case that published them.
    hourly.nSpisId = 7;
    EXPECT_TRUE(PricesByTheHour(hourly, 7));
    EXPECT_FALSE(PricesByTheHour(hourly, 8)) << "another case";
    EXPECT_FALSE(PricesByTheHour(hourly, 0)) << "no case";
    CaseFeeTerms lump = hourly;
    // The case still matches, so the kind alone has to switch the hourly price off.
    lump.nKind = 2;
    EXPECT_FALSE(PricesByTheHour(lump, 7)) << "a lump sum";
    // Stands for an end that was not given. Such a duration has to be 0 and not an undefined
    // conversion to a whole number.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(ActDurationMinutes(Ole(2025, 3, 5, 14, 30), Ole(2025, 3, 5, 16, 0)), 90);
    // Ten minutes before midnight and 41 after it make 51. Moments are fractions of a day, so
    // their difference may fall slightly beside a whole minute and must still give 51.
    EXPECT_EQ(ActDurationMinutes(Ole(2025, 3, 5, 23, 50), Ole(2025, 3, 6, 0, 41)), 51) << "across midnight";
    EXPECT_EQ(ActDurationMinutes(Ole(2025, 3, 5, 16, 0), Ole(2025, 3, 5, 14, 30)), 0) << "end before start";
    EXPECT_EQ(ActDurationMinutes(Ole(2025, 3, 5, 16, 0), nan), 0) << "no end";
    // A whole rate is written without decimals and a broken one with two; a rate of 0 gives no
    // text at all.
    EXPECT_EQ(FormatVatRate(20), QStringLiteral("20"));
    EXPECT_EQ(FormatVatRate(19.5), QStringLiteral("19.50"));
    EXPECT_EQ(FormatVatRate(0), QString());
}

} // namespace

namespace {

// Pictures of the planning item, new and stored, with and without the fee
// fields, for a person to look at (VESTORIA_SHOTS names the folder).
TEST_F(Planning, Pictures)
{
    // Without the folder the test is skipped, so a normal run writes no pictures.
    const QString folder = ShotsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "VESTORIA_SHOTS not set";
    // Fills the fields the fixture leaves empty, so that the pictures show a complete item.
    Exec(QStringLiteral("UPDATE Diar SET Popis = 'Pojednávanie vo veci náhrady škody, účasť klienta nutná.', "
                        "Podla = 'zmluvy', Odmena = 1250, DPH = 20, Upozornenie = 45700.3 WHERE ID = 10"));
    Exec(QStringLiteral("UPDATE Diar SET ID_Vybavuje = 2, Miesto = 'Kancelária' WHERE ID IN (11, 12)"));
    Exec(QStringLiteral("UPDATE Diar SET Zaciatok = 45701.375 WHERE ID = 12"));
    struct Shot
    {
        const char* name;
        long id;
        short feeRights;
    };
    for (const Shot& s : {Shot{"new", 0, 0}, Shot{"stored", 10, AccessRight::View}}) {
        // Set before the dialog is built: the new item is shown without the right to the fee
        // fields, the stored one with it. The view right of the second round stays in force for
        // the case picture further down.
        m_doc->m_Rights[RightsArea::ProjPolozka] = s.feeRights;
        RunDialog(s.id, [&](CDiaryDlg& d) {
            d.resize(d.sizeHint());
            // Lets the pending layout and painting happen, as the picture would otherwise show the
            // dialog before its resize.
            QCoreApplication::processEvents();
            EXPECT_TRUE(
                d.grab().save(folder + QStringLiteral("/diar-%1.png").arg(QString::fromUtf8(s.name))));
            if (s.id != 0) {
                d.Tabs()->setCurrentIndex(2);
                // Opening the nodes also makes the page read the deeper levels, so the whole
                // branch of item 10 is in the picture.
                d.PodrobnostiPage()->Tree()->expandAll();
                QCoreApplication::processEvents();
                EXPECT_TRUE(d.grab().save(
                    folder + QStringLiteral("/diar-%1-podrobnosti.png").arg(QString::fromUtf8(s.name))));
                d.Tabs()->setCurrentIndex(3);
                QCoreApplication::processEvents();
                // The seven days take a row each, so more than seven means that at least one item
                // is listed under them.
                EXPECT_GT(d.StavPage()->WeekList()->GetItemCount(), 7);
                EXPECT_TRUE(d.grab().save(
                    folder + QStringLiteral("/diar-%1-stav.png").arg(QString::fromUtf8(s.name))));
            }
            d.reject();
        });
    }
    // A new act of a case file with its fee fields, and the wait box.
    m_doc->Part<CaseFeeTerms>().nKind = 2;
    m_doc->Part<CaseFeeTerms>().strText = QStringLiteral("zmluvy o právnej pomoci");
    m_doc->Part<CaseFeeTerms>().dOverhead = 300;
    CSession other;
    other.Open(DataFile());
    // Holds the write lock so that the insert of the new item has to wait and the wait box can be
    // pictured. The step in that box ends the transaction, or the dialog after it would not open.
    sqlite3_exec(other.Handle(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    CModalScript script;
    script.Then<CWaitDlg>([&](CWaitDlg& w) {
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.grab().save(folder + QStringLiteral("/diar-wait.png")));
        sqlite3_exec(other.Handle(), "COMMIT", nullptr, nullptr, nullptr);
        // The result is dropped on purpose: the picture has been taken, and how long the box stays
        // is checked in another test.
        static_cast<void>(QTest::qWaitFor([&] { return !w.isVisible(); }, 10000));
    });
    script.Then<CDiaryDlg>([&](CDiaryDlg& d) {
        d.resize(d.sizeHint());
        QCoreApplication::processEvents();
        EXPECT_TRUE(d.grab().save(folder + QStringLiteral("/diar-case.png")));
        d.reject();
    });
    CDiaryDlg dlg(*m_doc);
    // The page exists as soon as the dialog object does, so the flags can be set before RunNew
    // shows it. That is why this part does not use RunDialog, which builds the dialog itself.
    dlg.UkonPage()->m_bCaseOwner = true;
    dlg.UkonPage()->m_bFeeDefaults = true;
    dlg.RunNew();
}

} // namespace
