// The document dialog over the record-dialog host, on a real data file: the
// choices a new document offers, OK by name and rights, the binder number
// taken at OK, Cancel leaving nothing, and a stored document's save.
#include "documents/DokumentDlg.h"
#include "clients/PartnerDlg.h"
#include "controls/OwnerDrawListCtrl.h"
#include "frame/DeleteCascade.h"
#include "frame/SuvisPage.h"
#include "frame/SuvisSheet.h"
#include "frame/IneTDlg.h"
#include "codelists/AutorBox.h"
#include "controls/DateCtrl.h"
#include "controls/MultiPageTabCtrl.h"
#include "platform/db/Session.h"
#include "platform/db/Transaction.h"
#include "tests/documents/DocumentsFixture.h"
#include "tests/support/FakeShell.h"
#include "tests/support/HeldDataFile.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/WidgetInput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

QVariant Id(long id)
{
    // QVariant has no constructor for long, and a plain conversion would be ambiguous.
    return QVariant::fromValue<qlonglong>(id);
}

// Keeps the order of the box, so comparing the list checks the sorting as well.
QStringList Items(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// A new document without a file: only the row is written.
void NoFile(CDokumentDlg& d)
{
    // A click toggles the box, so this works once, on a dialog whose box starts checked; a second
    // call would bring the file back.
    d.HasFileCheck()->click();
}

using DokumentDialog = DocumentsFixture;

// The script is queued before the dialog runs, because RunNew returns only when the dialog closes.
// The lambda checks the open dialog; the stored row is checked afterwards.
TEST_F(DokumentDialog, TheChoicesOfANewDocumentFollowTheBinderAndTheTemplate)
{
    CModalScript script;
    script.Then<CDokumentDlg>([&](CDokumentDlg& d) {
        // With no binder chosen, the templates on offer are those with binder 0, which is template
        // 3 alone.
        EXPECT_EQ(d.BinderCombo()->currentText(), QStringLiteral("--nezaradené--"));
        EXPECT_EQ(Items(d.TemplateCombo()), (QStringList{"--žiadny--", "Žiadosť"}));
        EXPECT_EQ(d.EditorCombo()->currentText(), QStringLiteral("Písanie"));
        EXPECT_TRUE(d.HasFileCheck()->isChecked());
        // Nothing is typed as a name yet, and that alone keeps OK off for a user who may add.
        EXPECT_FALSE(d.OkButton()->isEnabled());
        EXPECT_FALSE(d.DocumentButton()->isEnabled());
        EXPECT_FALSE(d.SwitchButton()->isEnabled());
        EXPECT_FALSE(d.ReassignButton()->isEnabled());
        EXPECT_FALSE(d.SendButton()->isEnabled());

        Pick(d.BinderCombo(), QStringLiteral("Zmluvy"));
        // Prefix, counter and postfix joined: "P", 7 and "/x". This is a preview; the counter
        // moves at OK.
        EXPECT_EQ(d.NumberEdit()->text(), QStringLiteral("P7/x"));
        // Template 4's editor is gone.
        EXPECT_EQ(Items(d.TemplateCombo()), (QStringList{"--žiadny--", "Plná moc", "Zmluva"}));
        // Template 2 names editor 2, so the editor follows it and is locked. Going back to no
        // template unlocks the box and returns it to the first editor.
        Pick(d.TemplateCombo(), QStringLiteral("Plná moc"));
        EXPECT_EQ(d.EditorCombo()->currentText(), QStringLiteral("Text"));
        EXPECT_FALSE(d.EditorCombo()->isEnabled());
        Pick(d.TemplateCombo(), QStringLiteral("--žiadny--"));
        EXPECT_TRUE(d.EditorCombo()->isEnabled());
        EXPECT_EQ(d.EditorCombo()->currentText(), QStringLiteral("Písanie"));

        // Blanks alone do not count as a name. The next name has blanks around it, and the row
        // checked below holds it trimmed.
        TypeInto(d.NameEdit(), QStringLiteral("   "));
        EXPECT_FALSE(d.OkButton()->isEnabled());
        TypeInto(d.NameEdit(), QStringLiteral("  Kúpna zmluva "));
        EXPECT_TRUE(d.OkButton()->isEnabled());
        EXPECT_TRUE(d.DocumentButton()->isEnabled());
        // Without a file there is nothing to open and no template to copy, so both controls go off
        // although the name is still valid.
        NoFile(d);
        EXPECT_FALSE(d.DocumentButton()->isEnabled());
        EXPECT_FALSE(d.TemplateCombo()->isEnabled());
        d.OkButton()->click();
    });
    ASSERT_TRUE(CDokumentDlg(*m_doc).ForOwners(1, 11, 0).RunNew());
    const long id = Count(QStringLiteral("SELECT MAX(ID) FROM Dokument"));
    // FID equals the new ID. "1110" is client 1, contact 11 and project 0 run together; then come
    // author 1, binder 1, template 0, no file and kind 0.
    EXPECT_EQ(
        Text(QStringLiteral("SELECT FID || '|' || Cislo || '|' || Nazov || '|' || ID_Partner || ID_Kontakt"
                            " || ID_Projekt || '|' || ID_Autor || '|' || ID_Sanon || '|' || ID_Vzor || '|'"
                            " || JeSubor || '|' || Druh FROM Dokument WHERE ID = ?"),
             {Id(id)}),
        QStringLiteral("%1|P7/x|Kúpna zmluva|1110|1|1|0|0|0").arg(id));
    // Number 7 went to this document, so the binder stands at 8.
    EXPECT_EQ(SanonCislo(1), 8);
}

TEST_F(DokumentDialog, ANumberTakenMeanwhileIsShownAndSaved)
{
    CModalScript script;
    script.Then<CDokumentDlg>([&](CDokumentDlg& d) {
        Pick(d.BinderCombo(), QStringLiteral("Zmluvy"));
        TypeInto(d.NameEdit(), QStringLiteral("Zmluva"));
        // Runs after the dialog has shown P7/x and before OK, so the save passes only if it reads
        // the counter again instead of trusting the number on screen.
        NoFile(d);
        // Another workstation takes P7/x.
        Exec(QStringLiteral("UPDATE Sanon SET Cislo = 8 WHERE ID = 1"));
        CScriptedMessages messages;
        messages.Expect(QStringLiteral("Nové číslo dokumentu bude :  P8/x    "));
        d.OkButton()->click();
    });
    ASSERT_TRUE(CDokumentDlg(*m_doc).ForOwners(0, 0, 0).RunNew());
    EXPECT_EQ(Text(QStringLiteral("SELECT Cislo FROM Dokument ORDER BY ID DESC LIMIT 1")),
              QStringLiteral("P8/x"));
    // The other workstation left the counter at 8; this document used 8 and moved it to 9.
    EXPECT_EQ(SanonCislo(1), 9);
}

// Another workstation's long write at OK: the save waits as every record
// save does and asks again; "Nie" keeps the dialog as typed with no number
// taken, "Áno" once the file is free saves it once with the next number.
TEST_F(DokumentDialog, ABinderHeldElsewhereIsAskedAgainAndTakesOneNumberOnce)
{
    CModalScript script;
    script.Then<CDokumentDlg>([&](CDokumentDlg& d) {
        Pick(d.BinderCombo(), QStringLiteral("Zmluvy"));
        TypeInto(d.NameEdit(), QStringLiteral("Zmluva"));
        NoFile(d);
        // Only writes are held: the counter is still read below while the lock stands.
        CHeldDataFile held(DataFile(), CHeldDataFile::Hold::Writes);
        {
            // The block ends this set of expected messages before the next one is made for the
            // second attempt.
            CScriptedMessages messages;
            messages.Expect(QStringLiteral("Opakovať pokus o zápis?"), mb::IDNO);
            d.OkButton()->click();
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(d.NameEdit()->text(), QStringLiteral("Zmluva"));
        }
        // The refused attempt has left the counter where it was, so no gap appears in the binder's
        // numbers.
        EXPECT_EQ(SanonCislo(1), 7);
        CScriptedMessages messages;
        // The lock is released as part of answering the question. Released before the click, it
        // would let the save through and the question would never come.
        messages.Expect(QStringLiteral("Opakovať pokus o zápis?"), mb::IDYES, [&] { held.Release(); });
        d.OkButton()->click();
    });
    ASSERT_TRUE(CDokumentDlg(*m_doc).ForOwners(0, 0, 0).RunNew());
    EXPECT_EQ(SanonCislo(1), 8);
    // group_concat joins every matching row, so a document saved twice would show up as two
    // numbers separated by a comma.
    EXPECT_EQ(Text(QStringLiteral("SELECT group_concat(Cislo) FROM Dokument WHERE Nazov = 'Zmluva'")),
              QStringLiteral("P7/x"));
}

TEST_F(DokumentDialog, OkFollowsTheNameAndTheRightOfTheDocumentsMode)
{
    // Each mode is tried with its own right and with the other one's, so a dialog that took either
    // right for both modes would fail two of the four cases.
    const struct
    {
        const char* name;
        short rights;
        bool stored;
        bool ok;
    } cases[] = {
        {"new, add right", AccessRight::View | AccessRight::Add, false, true},
        {"new, edit right only", AccessRight::View | AccessRight::Edit, false, false},
        {"stored, edit right", AccessRight::View | AccessRight::Edit, true, true},
        {"stored, add right only", AccessRight::View | AccessRight::Add, true, false},
    };
    for (const auto& c : cases) {
        // All areas start at zero and only the document area gets rights, so no other right can
        // influence OK.
        RightsWords rights{};
        rights[RightsArea::Dokument] = c.rights;
        OpenDocument(2, rights);
        // The checks sit in the lambda, so a dialog that never opened would pass unnoticed; the
        // flag catches that.
        bool seen = false;
        CModalScript script;
        script.Then<CDokumentDlg>([&](CDokumentDlg& d) {
            seen = true;
            // The same valid name in each case leaves the right as the only thing that decides
            // about OK.
            TypeInto(d.NameEdit(), QStringLiteral("Nový názov"));
            EXPECT_EQ(d.OkButton()->isEnabled(), c.ok) << c.name;
            EXPECT_FALSE(d.AutorBox()->isEnabled()) << c.name;
            // Cancelling keeps document 1 unchanged for the cases that follow.
            d.reject();
        });
        if (c.stored)
            CDokumentDlg(*m_doc).RunById(1);
        else
            CDokumentDlg(*m_doc).ForOwners(0, 0, 0).RunNew();
        EXPECT_TRUE(seen) << c.name;
    }
}

TEST_F(DokumentDialog, WithoutEditorsANewDocumentHasNoFile)
{
    // Has to come before the dialog is opened, since the editors on offer decide its starting
    // state.
    Exec(QStringLiteral("DELETE FROM Editor"));
    CModalScript script;
    script.Then<CDokumentDlg>([&](CDokumentDlg& d) {
        EXPECT_FALSE(d.HasFileCheck()->isChecked());
        EXPECT_FALSE(d.HasFileCheck()->isEnabled());
        EXPECT_FALSE(d.TemplateCombo()->isEnabled());
        EXPECT_FALSE(d.EditorCombo()->isEnabled());
        EXPECT_FALSE(d.FindFileButton()->isEnabled());
        d.reject();
    });
    EXPECT_FALSE(CDokumentDlg(*m_doc).ForOwners(0, 0, 0).RunNew());
}

TEST_F(DokumentDialog, AStoredDocumentKeepsItsChoicesAndNumber)
{
    CModalScript script;
    script.Then<CDokumentDlg>([&](CDokumentDlg& d) {
        // The stored number stays, although binder 1 would now offer P7/x.
        EXPECT_EQ(d.NumberEdit()->text(), QStringLiteral("P6/x"));
        EXPECT_EQ(d.BinderCombo()->currentText(), QStringLiteral("Zmluvy"));
        EXPECT_EQ(d.TemplateCombo()->currentText(), QStringLiteral("Plná moc"));
        EXPECT_EQ(d.EditorCombo()->currentText(), QStringLiteral("Text"));
        // The casts give the three boxes one common type, which the braced list needs for the
        // loop.
        for (QWidget* w : {static_cast<QWidget*>(d.BinderCombo()), static_cast<QWidget*>(d.TemplateCombo()),
                           static_cast<QWidget*>(d.EditorCombo())})
            EXPECT_FALSE(w->isEnabled());
        EXPECT_EQ(d.SwitchButton()->text(), QStringLiteral(" Klient"));
        EXPECT_TRUE(d.SwitchButton()->isEnabled());
        // The communication and expense pages come with their subsystems.
        EXPECT_TRUE(d.IsPending(CDokumentDlg::TabPosta));
        EXPECT_TRUE(d.IsPending(CDokumentDlg::TabVydavky));
        EXPECT_FALSE(d.IsPending(CDokumentDlg::TabPoznamka));
        // The note page is not pending, so its text box can be filled without switching to the tab
        // first.
        d.NotePage()->TextBox()->setPlainText(QStringLiteral("overené"));
        d.OkButton()->click();
    });
    ASSERT_TRUE(CDokumentDlg(*m_doc).RunById(1));
    EXPECT_EQ(
        Text(QStringLiteral("SELECT Cislo || '|' || Poznamka || '|' || Ext FROM Dokument WHERE ID = 1")),
        QStringLiteral("P6/x|overené|txt"));
    // Saving a stored document takes no number, so the binder stays at 7.
    EXPECT_EQ(SanonCislo(1), 7);
}

TEST_F(DokumentDialog, CancellingANewDocumentLeavesNoRowExpenseOrFile)
{
    const long before = Count(QStringLiteral("SELECT COUNT(*) FROM Dokument"));
    QString path;
    CModalScript script;
    script.Then<CDokumentDlg>([&](CDokumentDlg& d) {
        // The new document has its record id before OK, so rows can already hang on it. Cancel has
        // to remove them too.
        Exec(QStringLiteral("INSERT INTO Vydavky (ID_Dokument, Nazov) VALUES (?, 'kolok')"),
             {Id(d.RecordId())});
        path = d.m_strPath;
        // Puts a file exactly where the dialog expects the document's own, as if an editor had
        // saved it there.
        m_office.WriteFile(QStringLiteral("dokumenty/") + QFileInfo(path).fileName(), "obsah");
        d.reject();
    });
    EXPECT_FALSE(CDokumentDlg(*m_doc).ForOwners(1, 0, 0).RunNew());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Dokument")), before);
    // The one left is the fixture's expense 1, which has the same name and belongs to document 1.
    // The one added through the dialog is gone.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Vydavky WHERE Nazov = 'kolok'")), 1);
    // Guards the next check: with an empty path, "does not exist" would hold without proving
    // anything.
    ASSERT_FALSE(path.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(DokumentDialog, AnEmptyDateIsStoredAsNull)
{
    CModalScript script;
    script.Then<CDokumentDlg>([&](CDokumentDlg& d) {
        TypeInto(d.NameEdit(), QStringLiteral("Bez dátumu"));
        NoFile(d);
        // A default-constructed date stands for the empty one, replacing whatever the dialog
        // filled in.
        d.DateCtrl()->SetDate(COleDate());
        d.OkButton()->click();
    });
    ASSERT_TRUE(CDokumentDlg(*m_doc).ForOwners(0, 0, 0).RunNew());
    // Asks for NULL in SQL, because reading the value as text would give the same empty result for
    // NULL and for an empty string.
    EXPECT_EQ(
        Count(QStringLiteral("SELECT COUNT(*) FROM Dokument WHERE Nazov = 'Bez dátumu' AND Datum IS NULL")),
        1);
}

TEST_F(DokumentDialog, AFailingSaveKeepsTheDialogOpenWithNothingWritten)
{
    // The trigger fires for each expense row that is updated. Document 1 has two, so moving it to
    // another client must fail partway through the save.
    Session().ExecuteScript(QStringLiteral(
        "CREATE TRIGGER NoMove BEFORE UPDATE ON Vydavky BEGIN SELECT RAISE(ABORT, 'nie'); END;"));
    CModalScript script;
    script.Then<CDokumentDlg>([&](CDokumentDlg& d) {
        TypeInto(d.NameEdit(), QStringLiteral("Premenovaná"));
        // Sets the fields directly, without the chooser. Moving to client 2 is what makes the save
        // touch the expenses.
        d.m_bReassigned = true;
        d.m_newOwners = {2, 0, 0};
        {
            CScriptedMessages messages;
            messages.Expect(QStringLiteral("Problém pri preraďovaní."));
            d.OkButton()->click();
        }
        EXPECT_TRUE(d.isVisible());
        // The failed save left the dialog open, so it has to be closed here for RunById to return.
        d.reject();
    });
    CDokumentDlg(*m_doc).RunById(1);
    // Neither the new name nor client 2 was kept: the failure over the expenses undoes the
    // document's own changes too.
    EXPECT_EQ(Text(QStringLiteral("SELECT Nazov || '|' || ID_Partner FROM Dokument WHERE ID = 1")),
              QStringLiteral("Stará zmluva|1"));
}

TEST_F(DokumentDialog, AReassignedDocumentTakesItsExpensesAlong)
{
    CModalScript script;
    script.Then<CDokumentDlg>([&](CDokumentDlg& d) {
        // As the link chooser leaves it.
        d.m_bReassigned = true;
        // Client, contact and project, in that order; the document's row below reads them run
        // together as "2115".
        d.m_newOwners = {2, 11, 5};
        d.OkButton()->click();
    });
    ASSERT_TRUE(CDokumentDlg(*m_doc).RunById(1));
    EXPECT_EQ(
        Text(QStringLiteral("SELECT ID_Partner || ID_Kontakt || ID_Projekt FROM Dokument WHERE ID = 1")),
        QStringLiteral("2115"));
    // Both expenses of document 1 move with all three owners. Expense 3 belongs to document 2 and
    // is not counted.
    EXPECT_EQ(
        Count(QStringLiteral("SELECT COUNT(*) FROM Vydavky WHERE ID_Dokument = 1 AND ID_Partner = 2 AND "
                             "ID_Kontakt = 11 AND ID_Projekt = 5")),
        2);
}

TEST_F(DokumentDialog, TheSwitchButtonNamesTheFirstOwnerTheUserMayView)
{
    // One row for each situation: no owner, client with contact, project alone, contact alone. Row
    // 21 shows that the client comes before the contact.
    Exec(QStringLiteral(
        "INSERT INTO Dokument (ID, FID, ID_Partner, ID_Kontakt, ID_Projekt, Nazov, JeSubor) VALUES"
        " (20, 20, 0, 0, 0, 'a', 0), (21, 21, 1, 11, 0, 'b', 0), (22, 22, 0, 0, 1, 'c', 0),"
        " (23, 23, 0, 11, 0, 'd', 0)"));
    // Takes away only the right to projects, so row 22 has an owner the user may not view and the
    // button falls back to its neutral, disabled form.
    RightsWords noCases = AdministratorRights();
    noCases[RightsArea::Projekt] = 0;
    const struct
    {
        long id;
        bool caseRight;
        const char* label;
        bool enabled;
    } cases[] = {
        {20, true, " Prepni", false}, {21, true, " Klient", true}, {22, false, " Prepni", false},
        {22, true, " Spis", true},    {23, true, " Občan", true},
    };
    for (const auto& c : cases) {
        // Rights belong to the open document, so each case opens it again before its dialog.
        OpenDocument(2, c.caseRight ? AdministratorRights() : noCases);
        CModalScript script;
        script.Then<CDokumentDlg>([&](CDokumentDlg& d) {
            EXPECT_EQ(d.SwitchButton()->text(), QString::fromUtf8(c.label)) << c.id;
            EXPECT_EQ(d.SwitchButton()->isEnabled(), c.enabled) << c.id;
            EXPECT_EQ(d.SwitchArrow()->isEnabled(), c.enabled) << c.id;
            // Reassigning does not depend on an owner: it is on even for row 20, which has none.
            EXPECT_TRUE(d.ReassignButton()->isEnabled());
            d.reject();
        });
        CDokumentDlg(*m_doc).RunById(c.id);
    }
}

// Client Delta (4) is deleted on another workstation, through its list's
// delete, while its "Dokumenty" tab here still shows it. A new document made
// there is refused naming the client, in Slovak, and nothing is stored; the
// dialog keeps what was typed, and "&Preradiť" files it under Gama instead.
TEST_F(DokumentDialog, ANewDocumentOfAClientDeletedMeanwhileIsRefusedAndFiledElsewhere)
{
    // A second session on the same data file plays the other workstation; the open document here
    // is not told of the delete.
    CSession other;
    other.Open(DataFile());
    ASSERT_TRUE(RunDeleteCascade(other, &m_doc->m_propsRowset, CPartnerDlg::Cascade(), 4));
    // Counted after the delete, so whatever the cascade removed does not disturb the comparison at
    // the end.
    const long before = Count(QStringLiteral("SELECT COUNT(*) FROM Dokument"));
    bool open = false;
    bool reassignable = false;
    QString kept;
    QStringList shown;
    CModalScript script;
    script.Then<CDokumentDlg>([&](CDokumentDlg& d) {
        TypeInto(d.NameEdit(), QStringLiteral("Návrh zmluvy"));
        NoFile(d);
        {
            CScriptedMessages messages;
            messages.Expect(QStringLiteral("Klienta medzitým zmazal iný používateľ. Záznam sa neuložil."));
            d.OkButton()->click();
            // Checked before the texts are copied, so the refusal is known to have come from this
            // click.
            messages.VerifyAllUsed();
            for (const auto& m : messages.Shown())
                shown << m.text;
        }
        open = d.isVisible();
        kept = d.NameEdit()->text();
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Dokument WHERE Nazov = 'Návrh zmluvy'")), 0);
        reassignable = d.ReassignButton()->isEnabled();
        // The click opens the chooser inside this step. The second step of the script, queued
        // below, answers it while this lambda is still waiting.
        d.ReassignButton()->click();
        d.OkButton()->click();
        // If the second save is refused as well, cancelling lets RunNew return false and the test
        // fail instead of hanging in an open dialog.
        if (d.isVisible())
            d.reject();
    });
    script.Then<CSuvisSheet>([](CSuvisSheet& sheet) {
        COwnerDrawListCtrl& list = *sheet.GetPage(0)->m_wndList;
        // Finds the client by the start of its text, so neither the row order nor anything shown
        // after the name matters.
        for (int row = 0; row < list.GetItemCount(); ++row)
            if (list.GetItemText(row, 0).startsWith(QStringLiteral("Gama")))
                SelectListItem(list, row);
        sheet.accept();
    });
    // True comes from the second OK, since the first one was refused.
    EXPECT_TRUE(CDokumentDlg(*m_doc).ForOwners(4, 0, 0).RunNew());
    EXPECT_TRUE(open) << "the refusal keeps the dialog open";
    EXPECT_EQ(kept, QStringLiteral("Návrh zmluvy"));
    EXPECT_TRUE(reassignable);
    ASSERT_EQ(shown.size(), 1);
    // The user gets the sentence in Slovak, without the database's own constraint error in it.
    EXPECT_FALSE(shown[0].contains(QStringLiteral("constraint"))) << shown[0].toStdString();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Dokument")), before + 1);
    // Client 3 is Gama, though the dialog was started for client 4.
    EXPECT_EQ(Text(QStringLiteral("SELECT ID_Partner FROM Dokument WHERE Nazov = 'Návrh zmluvy'")),
              QStringLiteral("3"));
}

} // namespace
