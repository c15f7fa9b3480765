// The record-dialog host on its own: a dialog declared in a few lines over a
// code list, with one page of its own, one from the page registry and one
// that nobody has registered.
#include "frame/RecordDlg.h"
#include "controls/MultiPageTabCtrl.h"
#include "core/LockRetry.h"
#include "core/NewRows.h"
#include "core/SqlHelpers.h"
#include "core/SubsystemRegistry.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "frame/DeleteCascade.h"
#include "frame/PageDlg.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DataExchange.h"
#include "tests/support/HoldAtCommit.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/office/IdWalk.h"
#include "tests/support/office/OfficeFixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

namespace {

// A page that writes one Titul row named after its owner when saved.
class CTitulPage : public CPageDlg
{
public:
    // A result of -1 makes the host give up the whole save. On success a row is added without
    // looking for an earlier one, so the number of Titul rows tells how many page saves have
    // lasted.
    long Save(const PageOwner& owner) override
    {
        if (m_bFail)
            return -1;
        ExecuteSql(CTessaroDoc::Get()->m_session, QStringLiteral("INSERT INTO Titul (Nazov) VALUES (?)"),
                   {QStringLiteral("page of %1").arg(owner.nID)});
        return 0;
    }
    // Counted apart from Save, because a page may have saved within a transaction that is then
    // rolled back.
    void OnSaveCommitted() override { ++m_nCommitted; }
    bool m_bFail = false;
    int m_nCommitted = 0;
};

// The steps run in this order with the record's id bound to each "?". For id 50 the first removes
// the rows named 'page of 50' and the second the form itself. The trigger tests refuse the second
// step, when the first has already done its work.
const DeleteCascade kFormaCascade{
    {{DeleteCascadeStep::Kind::Statement, "DELETE FROM Titul WHERE Nazov = 'page of ' || ?"},
     {DeleteCascadeStep::Kind::Statement, "DELETE FROM Forma WHERE ID = ?"}},
    "Problém pri mazaní formy.",
    "",
    "FormaDlg"};

// The three ways a tab can get its page: its own create function, the page registry, or neither.
// The registry entry made in SetUp is for dialog 900 and index 1, which is the second tab here
// although its template number is 2.
const RecordTab kTabs[] = {
    {.caption = "Vlastná ", .nTemplate = 1, .create = [](CRecordDlg&) -> QWidget* { return new CTitulPage; }},
    {.caption = "Registrovaná ", .nTemplate = 2},
    {.caption = "Chýbajúca ", .nTemplate = 3},
};
// ownContext names the context slot this dialog fills with the id of the record it shows. The
// other slots read 0 while the dialog is there.
const RecordDlgDef kDef{.nTemplate = 900,
                        .ownContext = OwnerLinkIds::CurrentPartnerId,
                        .rightsArea = RightsArea::Partner,
                        .tabs = kTabs};

// A legal form as a record: its name is the whole row.
class CFormaDlg : public CRecordDlg
{
public:
    explicit CFormaDlg(CTessaroDoc& doc) : CRecordDlg(doc, kDef, nullptr)
    {
        edit = new QLineEdit(this);
        HeaderLayout()->addWidget(edit);
        // Qt emits textEdited for the user's typing but not for setText. That is why the tests
        // emit it by hand after setting the text; without it the OK button would keep its old
        // state.
        connect(edit, &QLineEdit::textEdited, this, [this] { UpdateOkButton(); });
        BuildPages();
    }
    // The row and its mark as a new row are committed together, so no unfinished row can be left
    // without the mark by which a later start finds it.
    long InsertRecord() override
    {
        CTransaction transaction(Doc().m_session);
        ExecuteSql(Doc().m_session, QStringLiteral("INSERT INTO Forma (Nazov) VALUES ('')"));
        long id = 0;
        // Read inside the transaction that made the insert, so another connection's new row cannot
        // come in between and be taken for this one.
        QueryScalar(DbType::I4, &id, Doc().m_session, QStringLiteral("SELECT MAX(ID) FROM Forma"));
        MarkNewRow(QStringLiteral("Forma"), id);
        transaction.Commit();
        return id;
    }
    // Only notes the id found in the table, which lets a test see that the host loaded the record
    // it was asked for.
    bool LoadRecord(long id) override
    {
        QueryScalar(DbType::I4, &m_nLoaded, Doc().m_session,
                    QStringLiteral("SELECT ID FROM Forma WHERE ID = ?"),
                    {QVariant::fromValue<qlonglong>(id)});
        return true;
    }
    // Writes m_strNazov, so the exchange has to have copied the edit into it first.
    bool WriteRecord() override
    {
        ExecuteSql(Doc().m_session, QStringLiteral("UPDATE Forma SET Nazov = ? WHERE ID = ?"),
                   {m_strNazov, QVariant::fromValue<qlonglong>(RecordId())});
        return true;
    }
    bool DeleteRecord(long id) override
    {
        return RunDeleteCascade(Doc().m_session, &Doc().m_propsRowset, kFormaCascade, id);
    }
    // A name of blanks alone counts as empty. UpdateOkButton reflects this answer in the OK
    // button.
    bool IsRecordValid() const override { return !edit->text().trimmed().isEmpty(); }
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, edit, m_strNazov); }

    QLineEdit* edit;
    QString m_strNazov;
    long m_nLoaded = 0;
};

// The legal form with its name kept by the host as the row's column (a save
// finds the row as it stands now) and a number on its own page, read by its
// exchange as a record dialog reads a page it lays out itself.
class CFormaRowDlg : public CFormaDlg
{
public:
    explicit CFormaRowDlg(CTessaroDoc& doc) : CFormaDlg(doc)
    {
        // PageWidget(0) exists at this point because the base constructor has already run
        // BuildPages.
        number = new QLineEdit(PageWidget(0));
        (new QVBoxLayout(PageWidget(0)))->addWidget(number);
    }
    // Ties the Nazov column to the edit, so the host itself reads and writes it and can notice
    // that the row has gone.
    RecordRow Row() override
    {
        return {QStringLiteral("Forma"), {{.column = "Nazov", .member = TextIn(edit)}}};
    }
    // Nothing is left to write here, since the row's only column belongs to the host.
    bool WriteRecord() override { return true; }
    void DoDataExchange(CDataExchange* pDX) override
    {
        CFormaDlg::DoDataExchange(pDX);
        DDX_Text(pDX, number, m_strNumber);
        // The number is stored nowhere. It is there so that a test can make the exchange fail on a
        // field inside a page.
        ParseDoubleField(pDX, m_strNumber, m_dNumber, QStringLiteral("Prosím zadajte číslo.  "));
    }

    QLineEdit* number;
    QString m_strNumber;
    double m_dNumber = 0;
};

class RecordHost : public COfficeFixture
{
protected:
    void SetUp() override
    {
        COfficeFixture::SetUp();
        // The registry is one object for the whole process, so registrations from other tests
        // would otherwise show up here. TearDown clears it again for the tests that follow.
        CSubsystemRegistry::Instance().Clear();
        OpenDocument();
        CSubsystemRegistry::Instance().RegisterRecordPage(
            900, 1, [](CTessaroDoc&, QWidget*) -> QWidget* { return new CTitulPage; });
    }
    void TearDown() override
    {
        CSubsystemRegistry::Instance().Clear();
        COfficeFixture::TearDown();
    }
    long Count(const char* sql) { return Scalar(QString::fromUtf8(sql)).toLongLong(); }
};

TEST_F(RecordHost, AnUnregisteredPageIsANoticeAndOkWritesEverythingOrNothing)
{
    Exec(QStringLiteral("INSERT INTO Forma (ID, Nazov) VALUES (50, 'stará')"));
    // A value in a slot that the dialog does not own: it has to be hidden while the dialog exists
    // and come back afterwards.
    m_doc->m_Context[OwnerLinkIds::CurrentKontaktId] = 7;
    {
        CFormaDlg dlg(*m_doc);
        EXPECT_EQ(m_doc->m_Context[OwnerLinkIds::CurrentKontaktId], 0) << "a kind the dialog does not own";
        CModalScript script;
        // RunById blocks until the dialog closes, so everything done inside the dialog is scripted
        // beforehand and runs from within that call.
        script.Then<CRecordDlg>([&](CRecordDlg& d) {
            auto& f = static_cast<CFormaDlg&>(d);
            EXPECT_EQ(f.m_nLoaded, 50);
            EXPECT_TRUE(f.Tabs()->IsTabEnabled(1));
            EXPECT_FALSE(f.IsPending(1));
            EXPECT_TRUE(f.IsPending(2));
            // A page that nobody registered keeps its tab, disabled and with a notice, so the
            // positions of the others hold.
            EXPECT_FALSE(f.Tabs()->IsTabEnabled(2));
            EXPECT_EQ(f.Tabs()->GetItemCount(), 3) << "tab indexes never shift";
            EXPECT_NE(f.PageWidget(2)->findChild<QLabel*>(QStringLiteral("pending")), nullptr);
            EXPECT_FALSE(f.OkButton()->isEnabled()) << "no name";

            f.edit->setText(QStringLiteral("nová"));
            emit f.edit->textEdited(f.edit->text());
            ASSERT_TRUE(f.OkButton()->isEnabled());
            // Both casts are sound because the first tab's create function and the registry entry
            // make the same page class.
            auto* own = static_cast<CTitulPage*>(f.PageWidget(0));
            auto* registered = static_cast<CTitulPage*>(f.PageWidget(1));
            // A failing page: nothing of the save stays, the dialog stays open with the text.
            registered->m_bFail = true;
            f.OkButton()->click();
            EXPECT_TRUE(f.isVisible());
            // No row from the page that succeeded either: whatever the save had written is undone
            // together with the record's new name.
            EXPECT_EQ(Count("SELECT COUNT(*) FROM Titul"), 0);
            EXPECT_EQ(Scalar(QStringLiteral("SELECT Nazov FROM Forma WHERE ID = 50")).toString(),
                      QStringLiteral("stará"));
            // The commit notice is not sent for a save that was rolled back.
            EXPECT_EQ(own->m_nCommitted, 0);
            EXPECT_EQ(f.edit->text(), QStringLiteral("nová"));

            registered->m_bFail = false;
            f.OkButton()->click();
            EXPECT_FALSE(f.isVisible());
            EXPECT_EQ(own->m_nCommitted, 1);
            EXPECT_EQ(registered->m_nCommitted, 1);
        });
        EXPECT_TRUE(dlg.RunById(50));
    }
    EXPECT_EQ(m_doc->m_Context[OwnerLinkIds::CurrentKontaktId], 7) << "popped";
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Nazov FROM Forma WHERE ID = 50")).toString(),
              QStringLiteral("nová"));
    // One row from each of the two pages, both from the second OK. Anything surviving from the
    // failed one would raise the count.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Titul WHERE Nazov = 'page of 50'"), 2);
}

TEST_F(RecordHost, NewSavesInOneTransactionAndCancelRunsTheCascade)
{
    struct Case
    {
        const char* name;
        bool ok;
        long forms;  // Forma rows afterwards
        long titles; // Titul rows afterwards
    };
    const auto marks = [this] { return Count("SELECT COUNT(*) FROM Nove_zaznamy WHERE Tabulka = 'Forma'"); };
    // The fourth and third values are what the tables hold after the dialog has closed; Cancel has
    // to leave both empty.
    const Case cases[] = {{"OK", true, 1, 4}, {"Cancel", false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The OK case leaves its rows behind, so both tables are emptied before each pass.
        Exec(QStringLiteral("DELETE FROM Forma"));
        Exec(QStringLiteral("DELETE FROM Titul"));
        CFormaDlg dlg(*m_doc);
        CModalScript script;
        script.Then<CRecordDlg>([&](CRecordDlg& d) {
            auto& f = static_cast<CFormaDlg&>(d);
            f.edit->setText(QStringLiteral("a.s."));
            emit f.edit->textEdited(f.edit->text());
            EXPECT_EQ(marks(), 1) << "a new dialog's row until saved";
            // As a case page's "&Nový..." does: the new row is written once before OK.
            EXPECT_TRUE(f.SaveNow());
            EXPECT_EQ(marks(), 0) << "saved, an ordinary record";
            // SaveNow has already taken the mark off, yet Cancel still has to delete the row,
            // because the dialog was opened for a new record.
            if (c.ok)
                f.OkButton()->click();
            else
                f.reject();
        });
        EXPECT_EQ(dlg.RunNew(), c.ok);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM Forma WHERE Nazov = 'a.s.'"), c.forms);
        // Two saves of two pages: these pages write a row at every save (a
        // page's own business); the cascade removes them with the record.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM Titul"), c.titles);
        EXPECT_EQ(marks(), 0);
    }
}

TEST_F(RecordHost, ANewRecordUnderAnotherWorkstationsHoldIsSavedOnceAndNeverToldAsFailed)
{
    // The question names the window by its title, so the title set in the script below has to be
    // the same "Forma".
    const QString question =
        LockRetryQuestion(LockRetryKind::Write, QString::fromUtf8("záznam okna „Forma“"));
    for (const SaveHoldCase& c : SaveHoldCases()) {
        SCOPED_TRACE(c.name);
        Exec(QStringLiteral("DELETE FROM Forma"));
        Exec(QStringLiteral("DELETE FROM Titul"));
        CSaveUnderHold save(m_doc->m_session, DataFile(), c, question);
        int committed = 0;
        CFormaRowDlg dlg(*m_doc);
        CModalScript script;
        script.Then<CRecordDlg>([&](CRecordDlg& d) {
            auto& f = static_cast<CFormaRowDlg&>(d);
            f.setWindowTitle(QStringLiteral("Forma"));
            f.edit->setText(QStringLiteral("a.s."));
            emit f.edit->textEdited(f.edit->text());
            // The check passed along makes sure that the typed name is still in the edit while the
            // save is held up.
            save.PressOk(f, *f.OkButton(), [&] { EXPECT_EQ(f.edit->text(), QStringLiteral("a.s.")); });
            committed = static_cast<CTitulPage*>(f.PageWidget(0))->m_nCommitted;
        });
        EXPECT_TRUE(dlg.RunNew());
        save.Verify();
        EXPECT_EQ(Count("SELECT COUNT(*) FROM Forma WHERE Nazov = 'a.s.'"), 1);
        // Two pages saved once give 2 rows. A retry that kept the rows of an earlier attempt would
        // give more.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM Titul"), 2) << "each page saved once";
        EXPECT_EQ(committed, 1);
    }
}

TEST_F(RecordHost, ACancelWhoseDeleteFailsLeavesTheNewRowToTheNextStart)
{
    // The clean-up at a start finds the remover by the table's name and deletes through the same
    // cascade as the dialog's Cancel.
    CSubsystemRegistry::Instance().RegisterNewRowRemover(
        QStringLiteral("Forma"), [](CTessaroDoc& doc, long id) {
            return RunDeleteCascade(doc.m_session, &doc.m_propsRowset, kFormaCascade, id);
        });
    // Makes SQLite refuse each delete from Forma, so the cascade fails at its second step.
    Session().ExecuteScript(QStringLiteral(
        "CREATE TRIGGER NoDelete BEFORE DELETE ON Forma BEGIN SELECT RAISE(ABORT, 'kept'); END;"));
    // -1 shows a script that never ran; the expected answer is 0.
    int removedMeanwhile = -1;
    {
        CScriptedMessages messages;
        messages.Expect(QStringLiteral("Problém pri mazaní formy."));
        CFormaDlg dlg(*m_doc);
        CModalScript script;
        script.Then<CRecordDlg>([&](CRecordDlg& d) {
            // Its dialog is open (here): a start leaves it.
            removedMeanwhile = RemoveAbandonedNewRows(*m_doc);
            d.reject();
        });
        EXPECT_FALSE(dlg.RunNew());
    }
    // The row was marked at that moment and was still left alone, because its dialog was open.
    EXPECT_EQ(removedMeanwhile, 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Forma"), 1) << "the delete was refused";
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Nove_zaznamy"), 1) << "its mark stays, held by nobody";
    Exec(QStringLiteral("DROP TRIGGER NoDelete"));
    // With the trigger dropped and the dialog destroyed, the clean-up can take the row; its mark
    // goes too.
    EXPECT_EQ(RemoveAbandonedNewRows(*m_doc), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Forma"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Nove_zaznamy"), 0);
}

TEST_F(RecordHost, ARefusedContextPushKeepsTheDialogFromRunning)
{
    // Twenty nested dialogs fill the stack.
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(m_doc->PushContext());
    const int depth = m_doc->ContextDepth();
    {
        CScriptedMessages messages;
        // Expected before the dialog is constructed, because it is the dialog's own context push
        // that gets refused.
        messages.Expect(QStringLiteral("Príliš veľa vnorených okien."));
        CModalScript script;
        script.Never<CRecordDlg>();
        CFormaDlg dlg(*m_doc);
        EXPECT_FALSE(dlg.RunNew());
    }
    // A dialog whose push was refused must not pop either, or it would take away the context of
    // the dialog beneath it.
    EXPECT_EQ(m_doc->ContextDepth(), depth);
    // RunNew gives up before it inserts, so there is no empty row to clean up.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Forma"), 0);
}

TEST_F(RecordHost, ACascadeThatFailsHalfWayLeavesEverythingAndSaysSo)
{
    Session().ExecuteScript(QStringLiteral(
        "INSERT INTO Forma (ID, Nazov) VALUES (5, 'x'); INSERT INTO Titul (Nazov) VALUES ('page of 5');"
        "CREATE TRIGGER NoDelete BEFORE DELETE ON Forma BEGIN SELECT RAISE(ABORT, 'kept'); END;"));
    CFormaDlg dlg(*m_doc);
    CScriptedMessages messages;
    messages.Expect(QStringLiteral("Problém pri mazaní formy."));
    // Called without a dialog: the Titul row is already deleted when the trigger refuses the Forma
    // row, so both survive only if the steps share one transaction.
    EXPECT_FALSE(RunDeleteCascade(m_doc->m_session, &m_doc->m_propsRowset, kFormaCascade, 5));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Titul"), 1) << "the first step is rolled back";
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Forma"), 1);
}

TEST_F(RecordHost, ARecordDeletedElsewhereClosesItsDialogAtOkAndNothingIsWritten)
{
    Exec(QStringLiteral("INSERT INTO Forma (ID, Nazov) VALUES (50, 'stará')"));
    // A second connection to the same file plays the other user.
    CSession other;
    other.Open(DataFile());
    bool closed = false;
    CScriptedMessages messages;
    CModalScript script;
    script.Then<CRecordDlg>([&](CRecordDlg& d) {
        auto& f = static_cast<CFormaRowDlg&>(d);
        f.edit->setText(QStringLiteral("nová"));
        emit f.edit->textEdited(f.edit->text());
        // Deleted after the dialog has loaded the row and the name was edited, so only OK can
        // discover it.
        ExecuteSql(other, QStringLiteral("DELETE FROM Forma WHERE ID = 50"));
        messages.Expect(QStringLiteral("Záznam medzitým zmazal iný používateľ. Zmeny sa nezapísali."));
        f.OkButton()->click();
        messages.VerifyAllUsed();
        closed = !f.isVisible();
        // Needed only when the check has failed: without it the modal loop would never end and the
        // test would hang.
        if (!closed)
            f.reject();
    });
    CFormaRowDlg dlg(*m_doc);
    EXPECT_FALSE(dlg.RunById(50));
    EXPECT_TRUE(closed);
    // The dialog closes as if cancelled, although OK was pressed, so the caller does not take the
    // record for saved.
    EXPECT_EQ(dlg.result(), mb::IDCANCEL);
    EXPECT_TRUE(dlg.RowWasMissing()) << "the list drops it";
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Titul"), 0) << "no page wrote under it";

    // Opened once it is gone: a notice, no dialog.
    script.Never<CRecordDlg>();
    messages.Expect(QStringLiteral("Záznam medzitým zmazal iný používateľ."));
    CFormaRowDlg again(*m_doc);
    EXPECT_FALSE(again.RunById(50));
    EXPECT_TRUE(again.RowWasMissing());
    // One message from OK in the first dialog and one from opening the second, which is checked
    // for its caption and icon.
    ASSERT_EQ(messages.Shown().size(), 2u);
    EXPECT_EQ(messages.Shown()[1].caption, QStringLiteral("Oznam"));
    EXPECT_EQ(messages.Shown()[1].style, mb::OK | mb::ICONINFORMATION);
}

TEST_F(RecordHost, ACheckThatFailsAtOkShowsItsTabAndEditAndWritesNothing)
{
    Exec(QStringLiteral("INSERT INTO Forma (ID, Nazov) VALUES (50, 'stará')"));
    // Gathered inside the script and checked after the run, because closing the dialog changes
    // visibility and focus.
    bool stayed = false, onEdit = false;
    int tab = -1;
    CScriptedMessages messages;
    // The dialog has to be the active window, or focusWidget could not report its edit.
    CModalScript script(CModalScript::Focus::Activate);
    script.Then<CRecordDlg>([&](CRecordDlg& d) {
        auto& f = static_cast<CFormaRowDlg&>(d);
        f.edit->setText(QStringLiteral("nová"));
        emit f.edit->textEdited(f.edit->text());
        // A digit followed by the capital letter O, which does not parse as a number.
        f.number->setText(QStringLiteral("8O"));
        // The user went on to another tab.
        f.Tabs()->setCurrentIndex(1);
        messages.Expect(QStringLiteral("Prosím zadajte číslo."));
        f.OkButton()->click();
        messages.VerifyAllUsed();
        stayed = f.isVisible();
        // The failing edit lies on the first tab, so the dialog has to come back there from the
        // second before the edit can take the focus.
        tab = f.Tabs()->GetCurSel();
        onEdit = QApplication::focusWidget() == f.number && f.number->isVisible();
        f.reject();
    });
    CFormaRowDlg dlg(*m_doc);
    EXPECT_FALSE(dlg.RunById(50));
    EXPECT_TRUE(stayed);
    EXPECT_EQ(tab, 0);
    EXPECT_TRUE(onEdit);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Nazov FROM Forma WHERE ID = 50")).toString(),
              QStringLiteral("stará"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Titul"), 0);
}

// Rows of the walk found gone leave it: each is said once, a row that cannot
// be read is passed over, and "<<" or ">>" is disabled once nothing is left
// that way.
TEST_F(RecordHost, RowsFoundGoneLeaveTheWalkAndDisableItsEnds)
{
    // One click and the state expected after it; prev and nextEnabled refer to the "<<" and ">>"
    // buttons.
    struct Press
    {
        bool next; // ">>", else "<<"
        int at;    // the row shown after it
        bool told; // "Záznam medzitým zmazal iný používateľ."
        bool prev, nextEnabled;
    };
    struct Case
    {
        const char* name;
        std::vector<long> rows; // Forma 50 and 51 are there, 60 and 61 are gone
        int start;
        std::vector<Press> presses;
    };
    // In "two gone in a row" the walk stands on 50. The first ">>" finds 60 gone, says so and
    // stays, and the second does the same with 61. The third reaches 51 at position 3, and "<<"
    // then goes straight back to 50, since both gone rows have left the walk. Id 0 is the row that
    // cannot be read: from 50 a single ">>" passes over it to 51 without a word.
    const Case cases[] = {
        {"the last row gone", {50, 60}, 0, {{true, 0, true, false, false}}},
        {"the first row gone", {60, 50}, 1, {{false, 1, true, false, false}}},
        {"two gone in a row",
         {50, 60, 61, 51},
         0,
         {{true, 0, true, false, true},
          {true, 0, true, false, true},
          {true, 3, false, true, false},
          {false, 0, false, false, true}}},
        {"a row that cannot be read",
         {50, 0, 51},
         0,
         {{true, 2, false, true, false}, {false, 0, false, false, true}}},
        {"only a row that cannot be read ahead", {50, 0}, 0, {{true, 0, false, false, false}}},
    };
    Exec(QStringLiteral("INSERT INTO Forma (ID, Nazov) VALUES (50, 'a'), (51, 'b')"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CIdWalk walk(c.rows);
        CModalScript script;
        script.Then<CRecordDlg>([&](CRecordDlg& d) {
            auto& f = static_cast<CFormaRowDlg&>(d);
            for (const Press& p : c.presses) {
                SCOPED_TRACE(p.next ? ">>" : "<<");
                // Created anew for each press, so the count below covers that press alone.
                CScriptedMessages messages;
                if (p.told)
                    messages.Expect(QStringLiteral("Záznam medzitým zmazal iný používateľ."));
                f.Button(p.next ? RecordDlgIds::Next : RecordDlgIds::Prev)->click();
                messages.VerifyAllUsed();
                EXPECT_EQ(messages.Shown().size(), p.told ? 1u : 0u);
                // The position is one in the original list: positions do not move up when gone
                // rows leave the walk.
                const long id = c.rows[static_cast<size_t>(p.at)];
                EXPECT_EQ(f.WalkIndex(), p.at);
                EXPECT_EQ(f.RecordId(), id);
                // The dialog's own context slot has to follow the walk, and a failed step must not
                // leave the id of a gone row in it.
                EXPECT_EQ(m_doc->m_Context[OwnerLinkIds::CurrentPartnerId], id);
                EXPECT_EQ(f.Button(RecordDlgIds::Prev)->isEnabled(), p.prev);
                EXPECT_EQ(f.Button(RecordDlgIds::Next)->isEnabled(), p.nextEnabled);
            }
            f.reject();
        });
        CFormaRowDlg dlg(*m_doc);
        // True although the dialog is closed with reject.
        EXPECT_TRUE(dlg.RunFromList(&walk, c.start));
        EXPECT_FALSE(dlg.RowWasMissing()) << "the shown record is there";
    }
}

} // namespace
