// The generic code-list dialogs keep every record with its state; the
// commands open them only with the code-list right.
#include "codelists/BankaDlg.h"
#include "codelists/BankyDlg.h"
#include "codelists/CiselnikAnotDlg.h"
#include "codelists/CiselnikDlg.h"
#include "codelists/DphDlg.h"
#include "codelists/DphEdDlg.h"
#include "codelists/PlainCodeLists.h"
#include "codelists/PolozkaAnotDlg.h"
#include "codelists/PolozkaDlg.h"
#include "codelists/PostaDruhDlg.h"
#include "codelists/PostaDruhEdDlg.h"
#include "codelists/RecordListCtrl.h"
#include "tests/codelists/CodeListFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Drives the code-list dialogs by calling their handlers directly and checks both the rows on show
// and the records behind them. A deleted record leaves the list but stays in m_aRecords with its
// state, so row numbers and record numbers drift apart. Edit dialogs opened by a handler are
// modal: their steps are queued in CModalScript, and the expected message boxes in
// CScriptedMessages, before the call that opens them. The last test goes through the document's
// commands instead, to check the access right and what OK and Cancel leave in the data file.
std::vector<std::pair<long, int>> States(const std::vector<CodeListRecord>& records)
{
    std::vector<std::pair<long, int>> out;
    for (const CodeListRecord& r : records)
        out.emplace_back(r.nID, r.nState);
    return out;
}

// Gives the texts on show only; together with States it tells a row that has gone from a record
// that is still kept.
QStringList Rows(const QListWidget& list)
{
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        out << list.item(i)->text();
    return out;
}

} // namespace

using Dialogs = CodeListFixture;

TEST_F(Dialogs, TheListOfNamesKeepsEveryRecordWithItsState)
{
    CCiselnikDlg dlg(QStringLiteral("Právne formy"), 10);
    // The values are ID, state, name and annotation; state 0 is a record as loaded, with nothing
    // to write.
    dlg.m_aRecords = {{1, 0, "s.r.o.", ""}, {2, 0, "a.s.", ""}, {3, 0, "v.o.s.", ""}};
    dlg.show();
    EXPECT_EQ(dlg.NameEdit()->maxLength(), 10);
    EXPECT_FALSE(dlg.AddButton()->isEnabled());
    CScriptedMessages msgs;
    CModalScript script;

    // The trailing blanks do not hide the duplicate either: the name still counts as equal to
    // s.r.o.
    dlg.NameEdit()->setText("S.R.O.  ");
    EXPECT_TRUE(dlg.AddButton()->isEnabled());
    msgs.Expect("Duplicitná položka ...  ");
    dlg.OnAdd(); // a duplicate in other letter case
    dlg.NameEdit()->setText("k.s.  ");
    dlg.OnAdd();
    EXPECT_TRUE(dlg.NameEdit()->text().isEmpty());
    EXPECT_FALSE(dlg.AddButton()->isEnabled());

    // Delete the first row: the later rows now map to later records.
    dlg.List()->setCurrentRow(0);
    msgs.Expect("Určite zrušiť položku?  ", mb::IDYES);
    dlg.OnDelete();
    // Row 0 now stands for the second record, a.s., since the deleted s.r.o. keeps its place in
    // m_aRecords.
    dlg.List()->setCurrentRow(0);
    script.Then<CPolozkaDlg>([](CPolozkaDlg& ed) {
        EXPECT_EQ(ed.Edit()->text(), QStringLiteral("a.s."));
        ed.Edit()->setText(""); // an empty name is accepted as typed
        ed.accept();
    });
    dlg.OnChange();
    // Row 2 is the added k.s., the fourth record. It has no stored row to update yet, so a change
    // must leave it new.
    dlg.List()->setCurrentRow(2);
    script.Then<CPolozkaDlg>([](CPolozkaDlg& ed) {
        ed.Edit()->setText("k.s. ");
        ed.accept();
    });
    dlg.OnChange();
    dlg.List()->setCurrentRow(2);
    msgs.Expect("Určite zrušiť položku?  ", mb::IDNO);
    dlg.OnDelete();
    EXPECT_EQ(Rows(*dlg.List()), QStringList({"", "v.o.s.", "k.s. "}));
    // State 1 is new, 2 changed and 3 deleted: s.r.o. was deleted, a.s. renamed to an empty text,
    // v.o.s. left alone, and k.s. added with ID 0. Answering No to the last question changed
    // nothing.
    EXPECT_EQ(States(dlg.m_aRecords), (std::vector<std::pair<long, int>>{{1, 3}, {2, 2}, {3, 0}, {0, 1}}));
    EXPECT_EQ(dlg.m_aRecords[3].strNazov, QStringLiteral("k.s. ")) << "a new record stays new when changed";

    // Emptying the list disables the edit buttons; adding enables them again.
    for (int i = 0; i < 3; ++i) {
        // Row 0 each time, because the remaining rows move up after a deletion.
        dlg.List()->setCurrentRow(0);
        msgs.Expect("Určite zrušiť položku?  ", mb::IDYES);
        dlg.OnDelete();
    }
    EXPECT_FALSE(dlg.ChangeButton()->isEnabled());
    EXPECT_TRUE(dlg.m_bEmpty);
    // The added record is also marked deleted and not removed, so a record with ID 0 and state 3
    // can occur and has no row in the data file.
    EXPECT_EQ(States(dlg.m_aRecords), (std::vector<std::pair<long, int>>{{1, 3}, {2, 3}, {3, 3}, {0, 3}}));
    dlg.NameEdit()->setText("s.r.o.");
    dlg.OnAdd(); // a name deleted in this run may come back as a new record
    EXPECT_TRUE(dlg.DeleteButton()->isEnabled());
    EXPECT_EQ(dlg.m_aRecords.back().nState, RecordState::New);
}

TEST_F(Dialogs, TheAnnotatedListShowsAndKeepsEachAnnotation)
{
    CCiselnikAnotDlg dlg(QStringLiteral("Číseník vzťahov"));
    dlg.m_aRecords = {{1, 0, "Dodávateľ", "dodáva tovar"}, {2, 0, "Odberateľ", "kupuje"}};
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Číseník vzťahov"));
    // The first row is selected as the dialog is shown, so its annotation appears without a click.
    EXPECT_EQ(dlg.AnnotationBox()->toPlainText(), QStringLiteral("dodáva tovar"));
    dlg.List()->setCurrentRow(1);
    EXPECT_EQ(dlg.AnnotationBox()->toPlainText(), QStringLiteral("kupuje"));

    CScriptedMessages msgs;
    CModalScript script;
    script.Then<CPolozkaAnotDlg>([](CPolozkaAnotDlg& ed) {
        EXPECT_FALSE(ed.OkButton()->isEnabled());
        // The duplicate check has to fold letters outside ASCII too, here Ľ, and to ignore the
        // blank at the end.
        ed.NameEdit()->setText("ODBERATEĽ ");
        // The annotation is limited to 1023 characters; the 77 beyond that are cut as the text is
        // set.
        ed.AnnotationEdit()->setPlainText(QString(1100, QLatin1Char('x')));
        EXPECT_EQ(ed.AnnotationEdit()->toPlainText().size(), 1023);
        ed.OkButton()->click();
    });
    msgs.Expect("Duplicitná položka ...  ");
    dlg.OnNew();
    script.Then<CPolozkaAnotDlg>([](CPolozkaAnotDlg& ed) {
        ed.NameEdit()->setText("Partner");
        ed.AnnotationEdit()->setPlainText("spolupracuje");
        ed.OkButton()->click();
    });
    dlg.OnNew();
    // The new row becomes the current one, so the box shows its annotation at once.
    EXPECT_EQ(dlg.AnnotationBox()->toPlainText(), QStringLiteral("spolupracuje"));
    dlg.List()->setCurrentRow(0);
    script.Then<CPolozkaAnotDlg>([](CPolozkaAnotDlg& ed) {
        EXPECT_TRUE(ed.OkButton()->isEnabled());
        // The name stays as it was, and no message is expected: a record must not count as a
        // duplicate of itself.
        ed.AnnotationEdit()->setPlainText("dodáva služby");
        ed.OkButton()->click();
    });
    dlg.OnChange();
    msgs.Expect("Určite zrušiť položku?  ", mb::IDYES);
    dlg.OnDelete();
    EXPECT_EQ(dlg.List()->currentItem()->text(), QStringLiteral("Odberateľ")) << "the next row shows";
    EXPECT_EQ(dlg.AnnotationBox()->toPlainText(), QStringLiteral("kupuje"));
    // Two loaded records and Partner make three; the refused ODBERATEĽ left no record behind.
    ASSERT_EQ(dlg.m_aRecords.size(), 3u);
    // Deleting replaces the state Changed, while the edited annotation stays in the record.
    EXPECT_EQ((std::tuple{dlg.m_aRecords[0].nState, dlg.m_aRecords[0].strAnotacia}),
              (std::tuple{int(RecordState::Deleted), QStringLiteral("dodáva služby")}));
    EXPECT_EQ((std::tuple{dlg.m_aRecords[2].nID, dlg.m_aRecords[2].nState}),
              (std::tuple{0L, int(RecordState::New)}));
}

TEST_F(Dialogs, RecordListsEditTheirRecordsInTheirOwnDialogs)
{
    CBankyDlg banks;
    banks.m_aRecords = {{5, 0, "Banka Javor", "8110"}};
    banks.show();
    EXPECT_EQ(banks.List()->GetItemText(0, 1), QStringLiteral("8110"));
    CScriptedMessages msgs;
    CModalScript script;
    script.Then<CBankaDlg>([](CBankaDlg& ed) {
        ed.NameEdit()->setText("BANKA JAVOR");
        ed.accept();
    });
    msgs.Expect("Duplicitný názov banky ...  ");
    banks.OnAdd();
    // Unlike a duplicate, an empty name is accepted, and this becomes the second record.
    script.Then<CBankaDlg>([](CBankaDlg& ed) { ed.accept(); }); // a bank without a name
    banks.OnAdd();
    banks.List()->SelectItem(0);
    // Renaming a bank to its own name in other letter case is no duplicate, since the record being
    // changed is left out of the comparison.
    script.Then<CBankaDlg>([](CBankaDlg& ed) {
        EXPECT_EQ(ed.CodeEdit()->text(), QStringLiteral("8110"));
        ed.NameEdit()->setText("banka javor");
        ed.accept();
    });
    // Enter in the list changes the selected row instead of closing.
    banks.List()->setFocus();
    // The key press runs the edit dialog to its end before it returns, so the step above has to be
    // queued first.
    QTest::keyClick(banks.List(), Qt::Key_Return);
    EXPECT_TRUE(banks.isVisible());
    ASSERT_EQ(banks.m_aRecords.size(), 2u);
    EXPECT_EQ((std::tuple{banks.m_aRecords[0].nState, banks.m_aRecords[0].strNazov}),
              (std::tuple{int(RecordState::Changed), QStringLiteral("banka javor")}));
    EXPECT_EQ(banks.m_aRecords[1].nState, RecordState::New);
    msgs.Expect("Určite zrušiť položku?  ", mb::IDYES);
    banks.OnDelete();
    msgs.Expect("Určite zrušiť položku?  ", mb::IDYES);
    // No row is selected in between: after the first deletion the selection has to rest on the
    // remaining bank by itself.
    banks.OnDelete();
    EXPECT_TRUE(banks.ChangeButton()->isEnabled()) << "the banks keep their buttons";

    CDphDlg vat;
    vat.m_aRecords = {{1, 0, "Základná", 20.5}};
    vat.show();
    // The list shows the rate with two decimals and a percent sign, the edit dialog the bare
    // number 20.5.
    EXPECT_EQ(vat.List()->GetItemText(0, 1), QStringLiteral("20.50%"));
    script.Then<CDphEdDlg>([](CDphEdDlg& ed) {
        EXPECT_EQ(ed.RateEdit()->text(), QStringLiteral("20.5"));
        // Text that is no number brings the message and keeps the dialog open, so the same dialog
        // can be corrected and accepted below.
        ed.RateEdit()->setText("dvadsať");
        {
            CScriptedMessages wrong;
            wrong.Expect("Zadajte číslo.  ");
            ed.accept();
        }
        // A decimal comma is read like a point: 19,6 is kept as 19.6.
        ed.RateEdit()->setText("19,6");
        ed.accept();
    });
    vat.List()->SelectItem(0);
    vat.OnChange();
    EXPECT_DOUBLE_EQ(vat.m_aRecords[0].fSadzba, 19.6);
    msgs.Expect("Určite zrušiť položku?  ", mb::IDYES);
    vat.OnDelete();
    EXPECT_EQ(msgs.Shown().back().caption, QStringLiteral("Dotaz ..."));

    CPostaDruhDlg kinds;
    kinds.m_aRecords = {{1, 0, "List", 1, 0, 1, "L", 3, "", 3}};
    kinds.show();
    EXPECT_EQ(kinds.List()->GetItemText(0, 1), QStringLiteral("Prijatá"));
    EXPECT_EQ(kinds.List()->GetItemText(0, 3), QStringLiteral("ÁNO"));
    // Nothing was selected by hand, so the deletion relies on the first row being selected when
    // the dialog is shown.
    msgs.Expect("Určite zrušiť položku?  ", mb::IDYES);
    kinds.OnDelete();
    EXPECT_FALSE(kinds.ChangeButton()->isEnabled()) << "an emptied list of kinds";
    script.Then<CPostaDruhEdDlg>([](CPostaDruhEdDlg& ed) {
        ed.NameEdit()->setText("E-mail");
        ed.AkciaCombo()->setCurrentIndex(1);
        ed.accept();
    });
    kinds.OnAdd();
    EXPECT_EQ(kinds.List()->GetItemText(0, 2), QStringLiteral("Poštová schránka")) << "the new kind's own values";
    // The first record added to the emptied list brings the buttons back.
    EXPECT_TRUE(kinds.ChangeButton()->isEnabled());
}

TEST_F(Dialogs, CommandsNeedTheCodeListRightAndWriteAfterOk)
{
    const unsigned forms = 32783;
    CCmdUI ui(forms);
    m_doc->m_Rights[RightsArea::Ciselnik] = 0;
    // The document answers for the command even without the right; only the enabled flag tells
    // that it may not run.
    ASSERT_TRUE(m_doc->OnUpdateCmdUI(ui));
    EXPECT_FALSE(ui.m_bEnabled);
    EXPECT_TRUE(m_doc->OnCmdMsg(forms)) << "handled, and nothing opens";
    for (unsigned id : {222u, 32795u, 32826u, 32830u}) {
        CCmdUI other(id);
        m_doc->OnUpdateCmdUI(other);
        EXPECT_FALSE(other.m_bEnabled) << id;
    }

    // The right to view is enough both to open the list and, further down, to write it with OK.
    m_doc->m_Rights[RightsArea::Ciselnik] = AccessRight::View;
    CCmdUI allowed(forms);
    m_doc->OnUpdateCmdUI(allowed);
    EXPECT_TRUE(allowed.m_bEnabled);
    // The fixture clears the registry and then registers the code lists alone, so nothing there
    // can run the templates' dialog.
    CCmdUI templates(32796);
    m_doc->OnUpdateCmdUI(templates);
    EXPECT_FALSE(templates.m_bEnabled) << "the templates wait for their dialog";

    Exec("INSERT INTO Forma (Nazov) VALUES ('s.r.o.')");
    CModalScript script;
    script.Then<CCiselnikDlg>([](CCiselnikDlg& dlg) {
        EXPECT_EQ(dlg.List()->count(), 1);
        dlg.NameEdit()->setText("a.s.");
        dlg.OnAdd();
        dlg.reject();
    });
    m_doc->OnCmdMsg(forms);
    EXPECT_EQ(Column("SELECT Nazov FROM Forma"), QStringList{"s.r.o."}) << "Cancel writes nothing";
    // The dialog loads its records anew, so the a.s. dropped by Cancel is no duplicate now.
    script.Then<CCiselnikDlg>([](CCiselnikDlg& dlg) {
        dlg.NameEdit()->setText("a.s.");
        dlg.OnAdd();
        dlg.accept();
    });
    m_doc->OnCmdMsg(forms);
    EXPECT_EQ(Column("SELECT Nazov FROM Forma ORDER BY Nazov"), QStringList({"a.s.", "s.r.o."}));
}
