// What another workstation (a second connection of the data file) does while
// a client or contact dialog or a delete question is open here: a title or
// legal form it deletes from the code list is chosen again, and an expense it
// moves to a record between the delete's two questions is named and asked
// about before the delete takes it ("Nie" keeps everything).
#include "clients/KontaktDlg.h"
#include "clients/KontaktView.h"
#include "clients/PartnerDlg.h"
#include "clients/PartnerView.h"
#include "codelists/FormaBox.h"
#include "codelists/TitulBox.h"
#include "controls/OwnerDrawListCtrl.h"
#include "core/SqlHelpers.h"
#include "frame/DeleteCascade.h"
#include "frame/SuvisPage.h"
#include "frame/SuvisSheet.h"
#include "tests/clients/ClientDialogsFixture.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/WidgetInput.h"
#include "tests/support/office/ListHost.h"

#include <functional>

namespace {

// Adds two titles and two legal forms to the base fixture's data, so that entry 7 can vanish while
// entry 8 is left to choose instead, and opens a second session on the same data file to play the
// other workstation.
class GoneClientRows : public ClientDialogs
{
protected:
    void SetUp() override
    {
        // The base has to run first: it sets up the session the script runs on and the data file
        // the second session opens.
        ClientDialogs::SetUp();
        Session().ExecuteScript(
            QStringLiteral("INSERT INTO Titul (ID, Nazov) VALUES (7, 'Ing.'), (8, 'Mgr.');"
                           "INSERT INTO Forma (ID, Nazov) VALUES (7, 's.r.o.'), (8, 'a.s.');"));
        m_other.Open(DataFile());
    }

    // Separate from the document's session, so that a change made through it reaches the file
    // without passing through the document or an open dialog.
    CSession m_other;
};

TEST_F(GoneClientRows, ACodeListEntryDeletedWhileTheDialogShowsItIsChosenAgain)
{
    struct Case
    {
        const char* name;
        // A function, because the two dialogs give access to their box differently: the title is
        // found by its object name, the legal form through an accessor.
        std::function<QComboBox*(CRecordDlg&)> box;
        std::function<bool(CTessaroDoc&, long)> run;
        long id;
        const char* gone;
        const char* refusal;
        const char* stored; // the column's value after the entry chosen again
    };
    // The two cases delete from different tables and edit different records, so the first leaves
    // nothing behind that the second depends on.
    const Case cases[] = {
        {"a contact person's title",
         [](CRecordDlg& d) { return d.findChild<QComboBox*>(QStringLiteral("1120")); },
         [](CTessaroDoc& doc, long id) { return CKontaktDlg(doc).RunById(id); }, 11,
         "DELETE FROM Titul WHERE ID = 7",
         "Položku „Ing.“ číselníka „Titul“ medzitým zmazal iný používateľ. Vyberte prosím inú.",
         "SELECT ID_Titul FROM Kontakt WHERE ID = 11"},
        {"a client's legal form", [](CRecordDlg& d) { return static_cast<CPartnerDlg&>(d).FormaBox(); },
         [](CTessaroDoc& doc, long id) { return CPartnerDlg(doc).RunById(id); }, 3,
         "DELETE FROM Forma WHERE ID = 7",
         "Položku „s.r.o.“ číselníka „Forma“ medzitým zmazal iný používateľ. Vyberte prosím inú.",
         "SELECT ID_Forma FROM Partner WHERE ID = 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CScriptedMessages messages;
        messages.Expect(QString::fromUtf8(c.refusal));
        // Starts false, so a script that never reached the dialog fails the check after the loop's
        // run as well.
        bool open = false;
        CModalScript script;
        // One script serves both dialogs: pick entry 7, lose it on the other session, get refused,
        // pick entry 8 and save. The comparison with control 1120 decides whether titles or legal
        // forms are picked.
        const auto act = [&](CRecordDlg& d) {
            QComboBox* box = c.box(d);
            ASSERT_NE(box, nullptr);
            Pick(box, box == d.findChild<QComboBox*>(QStringLiteral("1120")) ? QStringLiteral("Ing.")
                                                                             : QStringLiteral("s.r.o."));
            // Has to come after the pick and before OK: the box must still have held the entry
            // when it was chosen, and the save must be what finds it gone.
            ExecuteSql(m_other, QString::fromUtf8(c.gone));
            d.OkButton()->click();
            open = d.isVisible();
            // Checked before the second OK, so the refusal is known to have come from the first
            // click.
            messages.VerifyAllUsed();
            Pick(box, box == d.findChild<QComboBox*>(QStringLiteral("1120")) ? QStringLiteral("Mgr.")
                                                                             : QStringLiteral("a.s."));
            d.OkButton()->click();
            // If the second OK is refused too, the dialog is closed here; the modal run then
            // returns and the test fails instead of hanging.
            if (d.isVisible())
                d.reject();
        };
        if (c.id == 11)
            script.Then<CKontaktDlg>(act);
        else
            script.Then<CPartnerDlg>(act);
        EXPECT_TRUE(c.run(*m_doc, c.id));
        EXPECT_TRUE(open) << "the refusal keeps the dialog open";
        // 8 is the entry picked after the refusal; 7 here would mean the deleted entry was stored.
        EXPECT_EQ(Scalar(QString::fromUtf8(c.stored)).toLongLong(), 8);
    }
}

// Gama (3) and Čech Eva (13) are deleted from their lists; between the two
// questions another workstation moves expense 3 to them.
TEST_F(GoneClientRows, ARowFiledUnderARecordAfterItsDeleteWasAskedIsNamedAndAskedAbout)
{
    struct Case
    {
        const char* name;
        int kind;
        long id;
        const char* move;
        int answer; // to the question that names the expense
    };
    const Case cases[] = {
        {"a client, Nie", ViewKind::Partner, 3,
         "UPDATE Vydavky SET ID_Partner = 3, Nazov = 'Kolok' WHERE ID = 3", mb::IDNO},
        {"a client, Áno", ViewKind::Partner, 3,
         "UPDATE Vydavky SET ID_Partner = 3, Nazov = 'Kolok' WHERE ID = 3", mb::IDYES},
        {"a contact person, Nie", ViewKind::Kontakt, 13,
         "UPDATE Vydavky SET ID_Kontakt = 13, Nazov = 'Kolok' WHERE ID = 3", mb::IDNO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows are rebuilt for each case, since the case answered Áno deletes client 3 and
        // expense 3. Expense 3 starts under client 2 and contact 12, so at the first question
        // neither Gama nor Čech Eva has an expense.
        Session().ExecuteScript(
            QStringLiteral("DELETE FROM Vydavky; DELETE FROM Partner WHERE ID = 3;"
                           "DELETE FROM Kontakt WHERE ID = 13;"
                           "INSERT INTO Partner (ID, Nazov) VALUES (3, 'Gama');"
                           "INSERT INTO Kontakt (ID, ID_Partner, Priezvisko, Meno) VALUES "
                           "(13, 0, 'Čech', 'Eva');"
                           "INSERT INTO Vydavky (ID, ID_Partner, ID_Kontakt) VALUES (1, 1, 0), "
                           "(2, 1, 11), (3, 2, 12);"));
        // Taken after the rebuild, so the comparison at the end shows what the delete did and not
        // what the preparation did.
        const QString before = Counts();
        m_doc->m_nViewKind = c.kind;
        std::unique_ptr<CListViewEx> view;
        if (c.kind == ViewKind::Partner)
            view = ShownList<CPartnerView>(*m_doc);
        else
            view = ShownList<CKontaktView>(*m_doc);
        const std::vector<long> listed = ListIds(*view);
        // Finds the row by its id, whatever the sort order, and clears the selection of the
        // others: with the mask LVIS_SELECTED, state 0 deselects a row. Exactly one record is then
        // up for deletion.
        for (int row = 0; row < static_cast<int>(listed.size()); ++row)
            view->SetItemState(row, listed[row] == c.id ? LVIS_SELECTED : 0, LVIS_SELECTED);
        // Declared after the view, so it is destroyed before the view it points to.
        CListHost host(view.get(), *m_doc);
        CScriptedMessages messages;
        // The move is tied to the second question, so the expense joins the record only after the
        // first one has been put. The third question exists only because of that move and is
        // matched by the part of its text that names the expense.
        messages.Expect(QStringLiteral("Určite zrušiť položku?"), mb::IDYES)
            .Expect(QStringLiteral("Naozaj vymazať?"), mb::IDYES,
                    [&] { ExecuteSql(m_other, QString::fromUtf8(c.move)); })
            .Expect(QStringLiteral("výdavok „Kolok“"), c.answer);
        m_doc->OnDelete();
        messages.VerifyAllUsed();
        // Must be an ASSERT, as the next check reads the third message by its index.
        ASSERT_EQ(messages.Shown().size(), 3u);
        EXPECT_TRUE(messages.Shown()[2].text.contains(QStringLiteral("Naozaj vymazať?")));
        const bool deleted = c.answer == mb::IDYES;
        const QString table =
            c.kind == ViewKind::Partner ? QStringLiteral("Partner") : QStringLiteral("Kontakt");
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID = %2").arg(table).arg(c.id)),
                  deleted ? 0 : 1);
        // With Áno the expense goes together with its new owner; with Nie both stay, and the
        // expense remains where the other session moved it.
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Vydavky WHERE ID = 3")), deleted ? 0 : 1);
        if (!deleted) {
            EXPECT_EQ(Counts(), before) << "nothing deleted";
        }
    }
}

// The employer of a new contact person is deleted on another workstation
// while the person is typed (its row names no employer until OK, so the
// delete goes through): OK is refused naming the client and stores nothing;
// "&Preradiť", disabled for a new person until then, files the person with
// everything typed under a client that exists.
TEST_F(GoneClientRows, ANewContactWhoseEmployerWentMeanwhileIsFiledUnderAnother)
{
    // The flags and the count start at the opposite or at an impossible value (-1 for a count), so
    // a dialog step that never ran cannot pass for the expected result.
    bool before = true;
    bool open = false;
    bool after = false;
    QString kept;
    long stored = -1;
    CModalScript script;
    script.Then<CKontaktDlg>([&](CKontaktDlg& k) {
        TypeInto(k.SurnameEdit(), QStringLiteral("Nový"));
        before = k.TransferButton()->isEnabled();
        // Runs the client's whole delete cascade on the other session. It succeeds because the
        // typed person is not in the file yet, so nothing there ties it to client 3.
        ASSERT_TRUE(RunDeleteCascade(m_other, &m_doc->m_propsRowset, CPartnerDlg::Cascade(), 3));
        {
            CScriptedMessages messages;
            messages.Expect(QStringLiteral("Klienta"));
            k.OkButton()->click();
            messages.VerifyAllUsed();
        }
        open = k.isVisible();
        kept = k.SurnameEdit()->text();
        // Counted while the dialog is still open, between the refused OK and the second one, when
        // the person must not have been written.
        stored = Count(QStringLiteral("SELECT COUNT(*) FROM Kontakt WHERE Priezvisko = 'Nový'"));
        // Read again after the refusal: the same button was disabled before it, and the click
        // below needs it enabled.
        after = k.TransferButton()->isEnabled();
        k.TransferButton()->click();
        k.OkButton()->click();
        if (k.isVisible())
            k.reject();
    });
    // Queued before the dialog runs, though it is used only when the transfer button is clicked
    // inside the first step; the sheet opens within that click.
    script.Then<CSuvisSheet>([](CSuvisSheet& sheet) {
        ASSERT_TRUE(SelectListItem(*sheet.GetPage(0)->m_wndList, 1)); // Beta
        sheet.accept();
    });
    // The new person takes its employer from the context, here Gama (3), the client that is
    // deleted meanwhile.
    m_doc->m_Context[OwnerLinkIds::CurrentPartnerId] = 3;
    EXPECT_TRUE(CKontaktDlg(*m_doc).RunNew());
    EXPECT_FALSE(before) << "a new person keeps its employer";
    EXPECT_TRUE(open) << "the refusal keeps the dialog open";
    EXPECT_EQ(kept, QStringLiteral("Nový"));
    EXPECT_EQ(stored, 0);
    EXPECT_TRUE(after);
    // group_concat also shows duplicates: a person written twice would give "2,2" instead of "2".
    EXPECT_EQ(Scalar(QStringLiteral("SELECT group_concat(ID_Partner) FROM Kontakt WHERE Priezvisko = 'Nový'"))
                  .toString(),
              QStringLiteral("2"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Kontakt WHERE ID_Partner = 3")), 0);
}

} // namespace
