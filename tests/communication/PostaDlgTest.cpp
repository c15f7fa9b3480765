// The communication dialog over the record-dialog host, on a real data file:
// the entry points, the kind's number taken at OK, the row as loaded and
// saved, the address text, the items page and the walk.
#include "communication/PostaDlg.h"
#include "clients/KontaktDlg.h"
#include "clients/PartnerDlg.h"
#include "codelists/AutorBox.h"
#include "communication/PostaPrilohyTDlg.h"
#include "controls/MultiPageTabCtrl.h"
#include "controls/OwnerDrawListCtrl.h"
#include "core/SqlHelpers.h"
#include "frame/DeleteCascade.h"
#include "frame/IneTDlg.h"
#include "frame/SuvisFilterEdit.h"
#include "frame/SuvisPage.h"
#include "frame/SuvisSheet.h"
#include "platform/db/Session.h"
#include "tests/communication/PostaFixture.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/WidgetInput.h"
#include "tests/support/office/IdWalk.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>

namespace {

// Runs the communication dialog as a user would and checks the stored rows afterwards. Each test
// changes the fixture's data by SQL, queues handlers in a CModalScript for the dialogs to come, in
// the order they open, and then calls RunNew, RunById or RunFromList, which return only when the
// dialog has closed. Inside a handler the test types, clicks and expects message boxes; a second
// session, or plain SQL between the steps, plays a colleague at another workstation. A new item
// has a row in Posta from the moment its dialog opens, which explains the counts and the clean-up
// on cancel.
QVariant Id(long id)
{
    // QVariant has no constructor for long, so passing one directly is ambiguous; qlonglong holds
    // every long value.
    return QVariant::fromValue<qlonglong>(id);
}

// Replaces the whole text and then emits textEdited, which setText leaves out. Without the signal,
// code that listens only for the user's own typing would not notice the change.
void Type(QLineEdit* edit, const QString& text)
{
    edit->setText(text);
    emit edit->textEdited(text);
}

QStringList Rows(const CPostaPrilohyTDlg& page)
{
    QStringList rows;
    for (int i = 0; i < page.List()->GetItemCount(); ++i)
        rows << page.List()->GetItemText(i, 0) + QLatin1Char('|') + page.List()->GetItemText(i, 1);
    return rows;
}

// OK with no box expected; a dialog it leaves open is closed.
void OkThenClose(CPostaDlg& d)
{
    {
        // Lives just for the click, so that no box is expected while OK runs and later steps can
        // set up their own.
        CScriptedMessages none;
        d.OkButton()->click();
    }
    // OK may have been refused. Rejecting ends the dialog's modal loop, so the test fails on its
    // checks instead of waiting for ever.
    if (d.isVisible())
        d.reject();
}

// The chooser closed with the first row of `page` that `filter` leaves.
void TakeFirstRow(CSuvisSheet& s, int page = 0, const QString& filter = {})
{
    // The order matters: the page is made active, the filter narrows its list, and only then is
    // row 0 taken, which without the filter may be another record.
    s.SetActivePage(page);
    if (!filter.isEmpty())
        s.m_wndFilter->setText(filter);
    // A failed ASSERT leaves only this helper, before accept(), and the calling test goes on.
    ASSERT_TRUE(SelectListItem(*s.GetPage(page)->m_wndList, 0));
    s.accept();
}

using PostaDialog = PostaFixture;

// Runs the dialog twice: once cancelled with an unsaved entry on its items page, once confirmed
// with two documents handed over by the caller.
TEST_F(PostaDialog, ANewItemLeavesNothingOnCancelAndItsPreAttachedDocumentsOnOk)
{
    SetContext(1, 11, 0);
    {
        CModalScript script;
        script.Then<CPostaDlg>([&](CPostaDlg& d) {
            // Three fixture items and the row of the new one, inserted before the dialog shows.
            // Cancel has to remove it, so the count is back at 3 below.
            EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Posta")), 4);
            // No subject has been typed yet.
            EXPECT_FALSE(d.OkButton()->isEnabled());
            // "Privat" chooses between a contact person's own address and the employer's, so it
            // shows because contact person 11 is the addressee.
            EXPECT_TRUE(d.PrivatCheck()->isVisibleTo(&d));
            EXPECT_TRUE(d.AddressEdit()->toPlainText().contains(QStringLiteral("Malý")));
            EXPECT_TRUE(d.AddressEdit()->isReadOnly());
            // Kept only in the page until OK; after the cancel, Posta_polozky still has its three
            // rows.
            d.ItemsPage()->AddEntry(1, QStringLiteral("Správca"), 2, QStringLiteral("neuložená"));
            d.reject();
        });
        EXPECT_FALSE(CPostaDlg(*m_doc).RunNew());
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Posta")), 3);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Posta_polozky")), 3);

    // The numbers are the entry's ID, 0 while it is not stored, then the author and the document.
    // The first entry is thus document 1 by author 2, "Kováč Ján".
    const CPostaPolozkaArray entries = {
        {0, 2, 1, RecordState::New, QStringLiteral("D1 Zmluva"), QStringLiteral("Kováč Ján")},
        {0, 1, 2, RecordState::New, QStringLiteral("D2"), QStringLiteral("Správca")}};
    CModalScript script;
    script.Then<CPostaDlg>([&](CPostaDlg& d) {
        EXPECT_EQ(Rows(*d.ItemsPage()), (QStringList{"D1 Zmluva|Kováč Ján", "D2|Správca"}));
        Type(d.SubjectEdit(), QStringLiteral("Zmluvy na podpis"));
        d.OkButton()->click();
    });
    ASSERT_TRUE(CPostaDlg(*m_doc).WithDocuments(entries).RunNew());
    const long id = Count(QStringLiteral("SELECT MAX(ID) FROM Posta"));
    EXPECT_EQ(
        Text(QStringLiteral("SELECT group_concat(ID_Dokument || ':' || Nazov, ',') FROM Posta_polozky WHERE "
                            "ID_Posta = ? ORDER BY ID"),
             {Id(id)}),
        QStringLiteral("1:D1 Zmluva,2:D2"));
    // Traced: "1110" is client 1, contact person 11 and case file 0; "111" is the addressee,
    // client 1 and contact person 11; then author 1 and Nova 0; "NN" stands for two columns left
    // NULL.
    EXPECT_EQ(
        Text(QStringLiteral("SELECT Nazov || '|' || ID_Partner || ID_Kontakt || ID_Projekt || '|' || "
                            "ID_AdrPartner || ID_AdrKontakt || '|' || ID_Autor || '|' || Nova || '|' || "
                            "ifnull(ID_Rozl, 'N') || ifnull(Dorucene, 'N') FROM Posta WHERE ID = ?"),
             {Id(id)}),
        QStringLiteral("Zmluvy na podpis|1110|111|1|0|NN"));
}

TEST_F(PostaDialog, AFailingInsertShowsTheBoxAndNoDialogAndAMissingItemIsReported)
{
    // The row of a new item is inserted before the dialog appears, so a failing INSERT has to end
    // RunNew with the database's message and no dialog at all.
    Session().ExecuteScript(QStringLiteral(
        "CREATE TRIGGER NoInsert BEFORE INSERT ON Posta BEGIN SELECT RAISE(ABORT, 'nie'); END;"));
    {
        CModalScript script;
        script.Never<CPostaDlg>();
        CScriptedMessages messages;
        messages.Expect(QStringLiteral("nie"));
        EXPECT_FALSE(CPostaDlg(*m_doc).RunNew());
    }
    CModalScript script;
    script.Never<CPostaDlg>();
    CScriptedMessages messages;
    messages.Expect(QStringLiteral("Problém s najdením ID pošty, položka je nedostupná."));
    // No item has the ID 77, so the entry point reports it and returns false without opening the
    // dialog.
    EXPECT_FALSE(CPostaDlg(*m_doc).RunById(77));
}

TEST_F(PostaDialog, ANumberedKindNumbersANewItemAtOkAndAFailedSaveUsesNoNumber)
{
    // The counter holds the next number. From 7 the item becomes "P7/x" and the counter 8. If the
    // counter has moved to 8 by the time of OK, a box announces "P8/x" and the counter ends at 9.
    // Kind 3 gives no number, and its counter stays at 5.
    const struct
    {
        const char* name;
        long preset;
        bool takenMeanwhile; // another workstation takes the previewed number
        const char* box;     // the box of a number taken meanwhile
        const char* cislo;
        long counter;
    } cases[] = {
        {"the previewed number", 1, false, nullptr, "P7/x", 8},
        {"taken meanwhile", 1, true, "Nové číslo odoslanej pošty bude :  P8/x    ", "P8/x", 9},
        {"unnumbered kind", 3, false, nullptr, "", 5},
    };
    for (const auto& c : cases) {
        // Each numbered case moves the counter on, so it is set back to 7 before the next one.
        Exec(QStringLiteral("UPDATE Posta_druh SET Cislo = 7 WHERE ID = 1"));
        CModalScript script;
        script.Then<CPostaDlg>([&](CPostaDlg& d) {
            // The number shown on opening is only a preview; the final one is taken at OK, after
            // the colleague's change below.
            EXPECT_EQ(d.NumberEdit()->text(), c.preset == 1 ? QStringLiteral("P7/x") : QString()) << c.name;
            EXPECT_EQ(d.SendButton()->isEnabled(), c.preset == 3) << c.name;
            Type(d.SubjectEdit(), QStringLiteral("Výzva"));
            if (c.takenMeanwhile)
                Exec(QStringLiteral("UPDATE Posta_druh SET Cislo = 8 WHERE ID = 1"));
            CScriptedMessages messages;
            if (c.box)
                messages.Expect(QString::fromUtf8(c.box));
            d.OkButton()->click();
        });
        CPostaDlg dlg(*m_doc);
        dlg.m_nPresetDruh = c.preset;
        ASSERT_TRUE(dlg.RunNew()) << c.name;
        EXPECT_EQ(Text(QStringLiteral("SELECT Cislo FROM Posta ORDER BY ID DESC LIMIT 1")),
                  QString::fromUtf8(c.cislo))
            << c.name;
        EXPECT_EQ(DruhCislo(c.preset == 1 ? 1 : 3), c.counter) << c.name;
    }

    // A save that fails keeps the dialog open and the counter where it was.
    Exec(QStringLiteral("UPDATE Posta_druh SET Cislo = 7 WHERE ID = 1"));
    // The trigger fires only when Nazov is updated. Inserting the new row and opening the dialog
    // still work, and it is the save at OK that fails.
    Session().ExecuteScript(QStringLiteral(
        "CREATE TRIGGER NoUpdate BEFORE UPDATE OF Nazov ON Posta BEGIN SELECT RAISE(ABORT, 'nie'); END;"));
    // Counted after the loop above, which has left its own three items in the table.
    const long before = Count(QStringLiteral("SELECT COUNT(*) FROM Posta"));
    CModalScript script;
    script.Then<CPostaDlg>([&](CPostaDlg& d) {
        Type(d.SubjectEdit(), QStringLiteral("Výzva"));
        {
            CScriptedMessages messages;
            // The common error box with the data file's own description.
            messages.Expect(QStringLiteral("nie"));
            d.OkButton()->click();
        }
        EXPECT_TRUE(d.isVisible());
        // The number taken for the failed save must have been given back: a counter at 8 would
        // leave a gap in the numbering.
        EXPECT_EQ(DruhCislo(1), 7);
        d.reject();
    });
    CPostaDlg dlg(*m_doc);
    dlg.m_nPresetDruh = 1;
    EXPECT_FALSE(dlg.RunNew());
    // Cancelling after the failed save still removes the row that was inserted for the new item.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Posta")), before);
    EXPECT_EQ(DruhCislo(1), 7);
}

// Saves items 1 and 2 with nothing but the address changed, then compares the whole row as one
// text.
TEST_F(PostaDialog, AStoredItemIsSavedAsLoadedWithNullsKeptAndTextsCut)
{
    // ifnull writes "N" for NULL, because joining a NULL with || would make the whole text NULL.
    // For item 1, "1122" is ID_Rozl 1, ID_Doruc 1, ID_Autor 2 and ID_Vybavuje 2, and "1110" is
    // client 1, contact person 11 and case file 0.
    const QString row = QStringLiteral(
        "SELECT ifnull(Cislo,'N') || '|' || ifnull(Nazov,'N') || '|' || ifnull(ID_Rozl,'N') || "
        "ifnull(ID_Doruc,'N') || ifnull(ID_Autor,'N') || ifnull(ID_Vybavuje,'N') || '|' || "
        "ifnull(Dorucene,'N') || '|' || ifnull(Postovne,'N') || '|' || ifnull(ID_Druh,'N') || '|' || "
        "ifnull(ID_Partner,'N') || ifnull(ID_Kontakt,'N') || ifnull(ID_Projekt,'N') || '|' || "
        "ifnull(Nova,'N') || '|' || ifnull(length(Adresa),'N') || '|' || ifnull(Datum,'N') "
        "FROM Posta WHERE ID = ?");
    const struct
    {
        long id;
        const char* expected;
    } cases[] = {
        {1, "P1/x|Plná|1122|45001.0|1.5|1|1110|0|1023|45000.0"},
        // What the user did not touch stays NULL (the date shown as today included).
        {2, "N|Prázdna|NNNN|N|N|N|NNN|0|1023|N"},
    };
    for (const auto& c : cases) {
        CModalScript script;
        script.Then<CPostaDlg>([&](CPostaDlg& d) {
            // For a stored item the address chooser and the kind are locked, while moving it to
            // another owner is allowed.
            EXPECT_FALSE(d.AddressButton()->isEnabled());
            EXPECT_FALSE(d.KindCombo()->isEnabled());
            EXPECT_TRUE(d.ReassignButton()->isEnabled());
            // 1100 characters are more than the address may have; the row ends up with 1023, which
            // is the length expected in both cases.
            d.AddressEdit()->setPlainText(QString(1100, QLatin1Char('a')));
            d.OkButton()->click();
        });
        ASSERT_TRUE(CPostaDlg(*m_doc).RunById(c.id));
        QString expected = QString::fromUtf8(c.expected);
        if (expected.contains(QStringLiteral("%1")))
            expected = expected.arg(QString::number(std::floor(COleDate::Today().m_dt), 'f', 1));
        EXPECT_EQ(Text(row, {Id(c.id)}), expected) << c.id;
    }
}

TEST_F(PostaDialog, ALongStoredTextOpensCutToItsBufferAndStaysWholeUnlessEdited)
{
    const struct
    {
        // Each case names a column, the number of characters its control shows, and a way to read
        // the control's text.
        const char* column;
        int shown;
        std::function<QString(CPostaDlg&)> text;
    } cases[] = {
        {"Nazov", 150, [](CPostaDlg& d) { return d.SubjectEdit()->text(); }},
        {"Poznamka", 1023, [](CPostaDlg& d) { return d.NotePage()->m_strText; }},
    };
    for (const auto& c : cases) {
        const QString column = QString::fromLatin1(c.column);
        // Stored 40 characters longer than what is shown: 190 for Nazov and 1063 for Poznamka.
        // Writing the shown text back at OK would cut the column to 150 or 1023, so an unedited
        // text must be left out of the save.
        Exec(QStringLiteral("UPDATE Posta SET %1 = ? WHERE ID = 1").arg(column),
             {QString(c.shown + 40, QLatin1Char('b'))});
        CModalScript script;
        script.Then<CPostaDlg>([&](CPostaDlg& d) {
            EXPECT_EQ(c.text(d), QString(c.shown, QLatin1Char('b'))) << c.column;
            d.OkButton()->click();
        });
        ASSERT_TRUE(CPostaDlg(*m_doc).RunById(1)) << c.column;
        EXPECT_EQ(Count(QStringLiteral("SELECT length(%1) FROM Posta WHERE ID = 1").arg(column)),
                  c.shown + 40)
            << c.column;
    }
}

TEST_F(PostaDialog, OpeningMarksTheItemReadEvenOnCancel)
{
    CModalScript script;
    script.Then<CPostaDlg>([&](CPostaDlg& d) { d.reject(); });
    EXPECT_FALSE(CPostaDlg(*m_doc).RunById(1));
    // The mark is cleared when the dialog opens, not at OK, and the cancel does not take it back.
    EXPECT_EQ(Count(QStringLiteral("SELECT Nova FROM Posta WHERE ID = 1")), 0);
    EXPECT_EQ(Text(QStringLiteral("SELECT Nazov FROM Posta WHERE ID = 1")), QStringLiteral("Plná"));
}

TEST_F(PostaDialog, TheAddressTextFollowsTheAddresseeAndCarriesTheSidOnce)
{
    // Here setup is the part of an UPDATE that chooses the addressee, first is how the address
    // text must begin, and privatShown holds where the addressee is a contact person.
    const struct
    {
        const char* name;
        const char* setup;
        const char* first;
        bool privatShown;
    } cases[] = {
        {"contact at the employer", "ID_AdrPartner = 0, ID_AdrKontakt = 11, Privat = 0", "Alfa", true},
        {"contact's own address", "ID_AdrPartner = 0, ID_AdrKontakt = 11, Privat = -1", "Peter Malý", true},
        {"client", "ID_AdrPartner = 2, ID_AdrKontakt = 0", "Beta", false},
        {"none", "ID_AdrPartner = 0, ID_AdrKontakt = 0, Adresa = 'Voľná adresa'", "Voľná adresa", false},
        {"none, empty", "ID_AdrPartner = 0, ID_AdrKontakt = 0, Adresa = ''", "a@b.sk", false},
    };
    for (const auto& c : cases) {
        Exec(QStringLiteral("UPDATE Posta SET SID = 'a@b.sk', ") + QString::fromUtf8(c.setup) +
             QStringLiteral(" WHERE ID = 1"));
        // The first OK may store the address together with the SID. Opening the item again must
        // then recognise the SID already in the text; appending it once more would give a count of
        // 2.
        for (int round = 0; round < 2; ++round) {
            CModalScript script;
            script.Then<CPostaDlg>([&](CPostaDlg& d) {
                const QString text = d.AddressEdit()->toPlainText();
                EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.first)))
                    << c.name << ": " << text.toStdString();
                EXPECT_TRUE(text.endsWith(QStringLiteral("a@b.sk"))) << c.name;
                EXPECT_EQ(text.count(QStringLiteral("a@b.sk")), 1) << c.name;
                // A row of 24 equals signs parts the address from the SID. It is missing only in
                // the last case, where there is no address and the text is the SID alone,
                // beginning with a small "a"; "Alfa" has a capital.
                EXPECT_EQ(text.contains(QString(24, QLatin1Char('='))), *c.first != 'a') << c.name;
                EXPECT_EQ(d.PrivatCheck()->isVisibleTo(&d), c.privatShown) << c.name;
                d.OkButton()->click();
            });
            ASSERT_TRUE(CPostaDlg(*m_doc).RunById(1)) << c.name;
        }
    }
}

// A new letter made from a client's, contact person's or case file's tab
// goes to a court: "Výber adresy" closed with OK and no row chosen leaves no
// addressee and an empty address to type, "Privat" hidden, and the letter is
// stored with the typed address and no addressee, filed under its owners
// still. "Zrušiť" there keeps the address as it was, linked or typed.
TEST_F(PostaDialog, NoAddresseeChosenGivesAnAddressToTypeAndZrusitKeepsTheAddress)
{
    const QString court = QStringLiteral("Okresný súd Nitra\nŠtúrova 9\n949 01 Nitra");
    const struct
    {
        const char* name;
        long partner, kontakt, spis; // the tab the letter is made from
        bool privat;                 // "Privat" ticked first
        // The answers to "Výber adresy" in turn: 'O' OK with no row chosen
        // (the court's address then typed), 'Z' "Zrušiť".
        const char* answers;
        const char* stored; // ID_Partner|ID_Kontakt|ID_Projekt/ID_AdrPartner|ID_AdrKontakt|Privat
    } cases[] = {
        {"client's tab", 1, 0, 0, false, "O", "1|0|0/0|0|0"},
        {"contact person's tab", 1, 11, 0, false, "O", "1|11|0/0|0|0"},
        {"contact person's tab, at home", 1, 11, 0, true, "O", "1|11|0/0|0|0"},
        {"case file's tab", 1, 0, 7, false, "O", "1|0|7/0|0|0"},
        {"client's tab, Zrušiť", 1, 0, 0, false, "Z", "1|0|0/1|0|0"},
        {"the court typed, then Zrušiť", 1, 0, 0, false, "OZ", "1|0|0/0|0|0"},
    };
    // The case file's tab below uses the ID 7, so the row has to exist before the item is filed
    // under it.
    Exec(QStringLiteral("INSERT INTO Spisy (ID) VALUES (7)"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A subject of its own lets the final query find the row of this case among those of the
        // earlier ones.
        const QString subject = QStringLiteral("Žaloba ") + QString::fromUtf8(c.name);
        // What happens is noted as texts and compared in one go after the dialog has closed, so a
        // failure shows the whole sequence.
        QStringList steps;
        QString last;
        CModalScript script;
        script.Then<CPostaDlg>([&](CPostaDlg& d) {
            QPlainTextEdit* edit = d.AddressEdit();
            Type(d.SubjectEdit(), subject);
            if (c.privat)
                d.PrivatCheck()->click();
            steps << QStringLiteral("owner's: %1 %2")
                         .arg(edit->toPlainText().isEmpty() ? "empty" : "shown")
                         .arg(edit->isReadOnly() ? "fixed" : "typed");
            for (const char* a = c.answers; *a; ++a) {
                // Text and read-only state are both taken before the click, because "Zrušiť" has
                // to leave an owner's address fixed and a typed one open to typing.
                const QString before = edit->toPlainText();
                const bool fixed = edit->isReadOnly();
                d.AddressButton()->click();
                if (*a == 'Z') {
                    const bool kept = edit->toPlainText() == before && edit->isReadOnly() == fixed;
                    steps << (kept ? QStringLiteral("Z: kept") : QStringLiteral("Z: changed"));
                    continue;
                }
                steps << QStringLiteral("O: %1 %2 Privat %3")
                             .arg(edit->toPlainText().isEmpty() ? "empty" : edit->toPlainText())
                             .arg(edit->isReadOnly() ? "fixed" : "typed")
                             .arg(d.PrivatCheck()->isVisibleTo(&d) ? "shown" : "hidden");
                // The address goes in by key presses, not by setPlainText: a field that is still
                // read-only would ignore them. Return has to start a new line here and not press
                // the dialog's OK.
                edit->setFocus();
                const QStringList lines = court.split(u'\n');
                for (int i = 0; i < lines.size(); ++i) {
                    if (i > 0)
                        QTest::keyClick(edit, Qt::Key_Return);
                    TypeKeys(edit, lines[i]);
                }
                steps << (edit->toPlainText() == court ? QStringLiteral("court typed")
                                                       : QStringLiteral("typed: ") + edit->toPlainText());
            }
            last = edit->toPlainText();
            OkThenClose(d);
        });
        // One handler per answer, queued behind the dialog's own and in the same order as the
        // clicks. For "OZ" the first chooser is accepted with no row and the second rejected.
        for (const char* a = c.answers; *a; ++a) {
            if (*a == 'O')
                script.Then<CSuvisSheet>([](CSuvisSheet& s) { s.accept(); });
            else
                script.Then<CSuvisSheet>([](CSuvisSheet& s) { s.reject(); });
        }
        SetContext(c.partner, c.kontakt, c.spis);
        EXPECT_TRUE(CPostaDlg(*m_doc).RunNew());
        QStringList expected{QStringLiteral("owner's: shown fixed")};
        // Builds the expected steps from the same letters: "O" gives two entries, the empty field
        // and the typed court, "Z" gives one.
        for (const char* a = c.answers; *a; ++a)
            expected << (*a == 'Z' ? QStringList{QStringLiteral("Z: kept")}
                                   : QStringList{QStringLiteral("O: empty typed Privat hidden"),
                                                 QStringLiteral("court typed")});
        EXPECT_EQ(steps, expected);
        // The court's address as typed, else the owner's as shown.
        const QString address = QByteArray(c.answers).contains('O')
                                    ? QStringLiteral("Okresný súd Nitra\r\nŠtúrova 9\r\n949 01 Nitra")
                                    : AddressForRow(last);
        // The part before the slash must still hold the owners, "1|0|7" for the case file's tab.
        // The part after it is all zero once no addressee was chosen, Privat too, even where it
        // was ticked first.
        EXPECT_EQ(
            Text(QStringLiteral("SELECT ID_Partner || '|' || ID_Kontakt || '|' || ID_Projekt || '/' || "
                                "ID_AdrPartner || '|' || ID_AdrKontakt || '|' || Privat || '/' || Adresa "
                                "FROM Posta WHERE Nazov = ?"),
                 {subject}),
            QString(QString::fromUtf8(c.stored) + u'/' + address));
    }
}

TEST_F(PostaDialog, TheItemsPageWritesItsEditsAtOk)
{
    // Each sequence edits item 3's entries (1 D1 Zmluva, 2 free text, 3 D2).
    const struct
    {
        const char* name;
        std::function<void(CPostaDlg&, CModalScript&)> edit;
        const char* rows; // ID_Dokument:Nazov:ID_Autor by ID after OK
    } cases[] = {
        {"nothing", [](CPostaDlg&, CModalScript&) {}, "1:D1 Zmluva:2,0:Poznámka ručne:1,2:D2 Bez prípony:2"},
        {"a free-text item added, one with an empty name",
         [](CPostaDlg& d, CModalScript& s) {
             s.Then<CPostaPolozkaDlg>([](CPostaPolozkaDlg& e) {
                 EXPECT_EQ(e.AutorBox()->m_nID, 1);
                 // The trailing spaces are cut on the way to the table, where "Zavolať" is
                 // expected.
                 Type(e.NameEdit(), QStringLiteral("Zavolať   "));
                 e.accept();
             });
             // Accepted untouched: an empty name is allowed and gives the entry "0::1", with no
             // document and author 1.
             s.Then<CPostaPolozkaDlg>([](CPostaPolozkaDlg& e) { e.accept(); });
             d.ItemsPage()->OnNew();
             d.ItemsPage()->OnNew();
         },
         "1:D1 Zmluva:2,0:Poznámka ručne:1,2:D2 Bez prípony:2,0:Zavolať:1,0::1"},
        {"the free-text item renamed, showing its own author",
         [](CPostaDlg& d, CModalScript& s) {
             s.Then<CPostaPolozkaDlg>([](CPostaPolozkaDlg& e) {
                 EXPECT_EQ(e.NameEdit()->text(), QStringLiteral("Poznámka ručne"));
                 EXPECT_EQ(e.AutorBox()->m_nID, 1);
                 Type(e.NameEdit(), QStringLiteral("Iná poznámka"));
                 e.AutorBox()->SelectID(2);
                 e.accept();
             });
             // Row 1 is the second entry, the free text. It has to be selected first, because
             // OnShow opens the selected row.
             d.ItemsPage()->List()->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
             d.ItemsPage()->OnShow();
         },
         "1:D1 Zmluva:2,0:Iná poznámka:2,2:D2 Bez prípony:2"},
        {"one deleted, one added and deleted before OK",
         [](CPostaDlg& d, CModalScript&) {
             CScriptedMessages messages;
             messages.Expect(QStringLiteral("Určite zrušiť položku?"), mb::IDYES);
             // Each of the two deletions asks its own question.
             messages.Expect(QStringLiteral("Určite zrušiť položku?"), mb::IDYES);
             d.ItemsPage()->OnDelete(); // the first row
             // This entry is added and deleted within the same run, so at OK there is nothing to
             // insert or remove for it; only the stored "D1 Zmluva" goes.
             d.ItemsPage()->AddEntry(1, QStringLiteral("Správca"), 2, QStringLiteral("na chvíľu"));
             d.ItemsPage()->OnDelete(); // the row just added
         },
         "0:Poznámka ručne:1,2:D2 Bez prípony:2"},
    };
    for (const auto& c : cases) {
        // The previous case has changed item 3's entries, so they are put back with fixed IDs,
        // which also fixes their order.
        Exec(QStringLiteral("DELETE FROM Posta_polozky WHERE ID_Posta = 3"));
        Exec(QStringLiteral(
            "INSERT INTO Posta_polozky (ID, ID_Posta, ID_Autor, ID_Dokument, Nazov) VALUES"
            " (1, 3, 2, 1, 'D1 Zmluva'), (2, 3, 1, 0, 'Poznámka ručne'), (3, 3, 2, 2, 'D2 Bez prípony')"));
        CModalScript script;
        script.Then<CPostaDlg>([&](CPostaDlg& d) {
            c.edit(d, script);
            d.OkButton()->click();
        });
        ASSERT_TRUE(CPostaDlg(*m_doc).RunById(3)) << c.name;
        // The inner query sorts the entries by ID before group_concat joins them, so new entries
        // are expected at the end.
        EXPECT_EQ(
            Text(QStringLiteral("SELECT group_concat(r, ',') FROM (SELECT ID_Dokument || ':' || Nazov || "
                                "':' || ID_Autor AS r FROM Posta_polozky WHERE ID_Posta = 3 ORDER BY ID)")),
            QString::fromUtf8(c.rows))
            << c.name;
    }
}

TEST_F(PostaDialog, AChangedItemAnotherWorkstationDeletedStopsTheWholeSave)
{
    CModalScript script;
    script.Then<CPostaDlg>([&](CPostaDlg& d) {
        Type(d.SubjectEdit(), QStringLiteral("Nový predmet"));
        script.Then<CPostaPolozkaDlg>([](CPostaPolozkaDlg& e) {
            Type(e.NameEdit(), QStringLiteral("Zmenená"));
            e.accept();
        });
        d.ItemsPage()->List()->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        d.ItemsPage()->OnShow();
        // Removed after the entry was edited in the page but before OK, so the save has a change
        // to write and no row to put it in.
        Exec(QStringLiteral("DELETE FROM Posta_polozky WHERE ID = 2"));
        {
            CScriptedMessages messages;
            messages.Expect(QStringLiteral("Položka je nedostupná."));
            d.OkButton()->click();
        }
        EXPECT_TRUE(d.isVisible());
        d.reject();
    });
    EXPECT_FALSE(CPostaDlg(*m_doc).RunById(3));
    // The new subject must not be stored either: the item and its entries are saved together or
    // not at all.
    EXPECT_EQ(Text(QStringLiteral("SELECT Nazov FROM Posta WHERE ID = 3")), QStringLiteral("S položkami"));
}

TEST_F(PostaDialog, AKindAnotherWorkstationGaveTheItemMeanwhileStaysWithoutAQuestion)
{
    // A second session on the same data file plays the other workstation.
    CSession other;
    other.Open(DataFile());
    CModalScript script;
    script.Then<CPostaDlg>([&](CPostaDlg& d) {
        Type(d.SubjectEdit(), QStringLiteral("Nový predmet"));
        ExecuteSql(other, QStringLiteral("UPDATE Posta SET ID_Druh = 2 WHERE ID = 1"));
        CScriptedMessages messages; // no question: the kind was not touched here
        d.OkButton()->click();
        messages.VerifyAllUsed();
    });
    EXPECT_TRUE(CPostaDlg(*m_doc).RunById(1));
    // Both changes survive: the subject typed here and the kind 2 set there. Writing every column
    // back as loaded would have returned the kind to 1.
    EXPECT_EQ(Text(QStringLiteral("SELECT Nazov || '|' || ID_Druh FROM Posta WHERE ID = 1")),
              QStringLiteral("Nový predmet|2"));
}

TEST_F(PostaDialog, TheWalkStopsAtTheEndsOfTheCallersList)
{
    // The fields prev and next say whether each button is enabled, with start as an index into
    // ids: a single item has neither, the first of three only next, the last only prev.
    const struct
    {
        std::vector<long> ids;
        int start;
        bool prev, next;
    } cases[] = {
        {{2}, 0, false, false},
        {{1, 2, 3}, 0, false, true},
        {{1, 2, 3}, 1, true, true},
        {{1, 2, 3}, 2, true, false},
    };
    for (const auto& c : cases) {
        CIdWalk walk(c.ids);
        CModalScript script;
        script.Then<CPostaDlg>([&](CPostaDlg& d) {
            EXPECT_EQ(d.Button(RecordDlgIds::Prev)->isEnabled(), c.prev);
            EXPECT_EQ(d.Button(RecordDlgIds::Next)->isEnabled(), c.next);
            if (c.next) {
                // Next loads the neighbour into the same dialog. From index 0 of {1, 2, 3} that is
                // item 2, and its subject is compared with the table.
                d.Button(RecordDlgIds::Next)->click();
                EXPECT_EQ(d.SubjectEdit()->text(),
                          Text(QStringLiteral("SELECT Nazov FROM Posta WHERE ID = ?"),
                               {Id(c.ids[static_cast<size_t>(c.start) + 1])}));
            }
            d.reject();
        });
        CPostaDlg(*m_doc).RunFromList(&walk, c.start);
    }
}

TEST_F(PostaDialog, AReassignedItemTakesItsExpensesAlongAndLeavesItsPlanning)
{
    CModalScript script;
    script.Then<CPostaDlg>([&](CPostaDlg& d) {
        // What "&Preradiť" leaves behind when client 2 was chosen.
        m_doc->m_Context[OwnerLinkIds::CurrentPartnerId] = 2;
        m_doc->m_Context[OwnerLinkIds::CurrentKontaktId] = 0;
        m_doc->m_Context[OwnerLinkIds::CurrentSpisId] = 0;
        d.m_bReassigned = true;
        d.OkButton()->click();
    });
    ASSERT_TRUE(CPostaDlg(*m_doc).RunById(3));
    // "200" is client 2 with neither contact person nor case file. The expense checked next has to
    // show the same three values.
    EXPECT_EQ(Text(QStringLiteral("SELECT ID_Partner || ID_Kontakt || ID_Projekt FROM Posta WHERE ID = 3")),
              QStringLiteral("200"));
    EXPECT_EQ(Text(QStringLiteral("SELECT ID_Partner || ID_Kontakt || ID_Projekt FROM Vydavky WHERE ID = 1")),
              QStringLiteral("200"));
    // This expense stays with client 1, so the move must not reach all rows of Vydavky.
    EXPECT_EQ(Count(QStringLiteral("SELECT ID_Partner FROM Vydavky WHERE ID = 2")), 1);
    // The planning entry still points at item 3.
    EXPECT_EQ(Count(QStringLiteral("SELECT ID_Posta FROM Diar WHERE ID = 1")), 3);
}

TEST_F(PostaDialog, TheSwitchButtonGoesToTheFirstOwnerTheUserMayView)
{
    // Starts from the administrator's rights and clears the words of the given areas in a copy, so
    // each case takes away only what it names.
    const auto without = [](std::initializer_list<int> areas) {
        RightsWords rights = AdministratorRights();
        for (int area : areas)
            rights[static_cast<size_t>(area)] = 0;
        return rights;
    };
    const struct
    {
        const char* owners; // the Posta columns of item 1
        RightsWords rights;
        const char* label;
    } cases[] = {
        {"ID_Partner = 1, ID_Kontakt = 11, ID_Projekt = 0", AdministratorRights(), " Klient"},
        {"ID_Partner = 1, ID_Kontakt = 11, ID_Projekt = 0", without({RightsArea::Partner}), " Občan"},
        {"ID_Partner = 1, ID_Kontakt = 0, ID_Projekt = 0", without({RightsArea::Partner}), " Prepni"},
        {"ID_Partner = 0, ID_Kontakt = 0, ID_Projekt = 0", AdministratorRights(), " Prepni"},
    };
    for (const auto& c : cases) {
        Exec(QStringLiteral("UPDATE Posta SET ") + QString::fromUtf8(c.owners) +
             QStringLiteral(" WHERE ID = 1"));
        // The rights are handed over when the document is opened, so it is opened again for each
        // case.
        OpenDocument(1, c.rights);
        CModalScript script;
        script.Then<CPostaDlg>([&](CPostaDlg& d) {
            EXPECT_EQ(d.SwitchButton()->text(), QString::fromUtf8(c.label)) << c.owners;
            // Each label begins with a space, so its second character tells them apart: the "P" of
            // " Prepni" marks the disabled button, while "K" and "O" belong to an owner to go to.
            EXPECT_EQ(d.SwitchButton()->isEnabled(), *(c.label + 1) != 'P') << c.owners;
            d.reject();
        });
        CPostaDlg(*m_doc).RunById(1);
    }
}

// The client of a new item is deleted on another workstation while the item
// is typed (its row names no owner until OK, so the delete goes through): OK
// is refused naming the client and stores nothing; "&Preradiť", disabled for
// a new item with owners until then and also after the subject changes,
// files it under a client that exists with everything typed, and addresses
// it to that client where its addressee was the one that went: one OK stores it.
TEST_F(PostaDialog, ANewItemWhoseClientWentMeanwhileIsFiledUnderAnother)
{
    CSession other;
    other.Open(DataFile());
    // The starting values are the opposite of what is expected below, so a handler that never ran
    // would fail the checks instead of passing them.
    bool before = true;
    bool after = false;
    bool open = false;
    long stored = -1;
    QStringList shown;
    QString address;
    CModalScript script;
    script.Then<CPostaDlg>([&](CPostaDlg& d) {
        Type(d.SubjectEdit(), QStringLiteral("Výzva"));
        before = d.ReassignButton()->isEnabled();
        // The delete runs in the other session while this dialog is open, and it has to succeed
        // for the refusal below to mean anything.
        ASSERT_TRUE(RunDeleteCascade(other, &m_doc->m_propsRowset, CPartnerDlg::Cascade(), 2));
        // Presses OK with one refusal expected and keeps the text of each box shown, so the end of
        // the test can check that there was exactly one.
        const auto ok = [&](const char* refusal) {
            CScriptedMessages messages;
            messages.Expect(QString::fromUtf8(refusal));
            d.OkButton()->click();
            messages.VerifyAllUsed();
            for (const auto& m : messages.Shown())
                shown << m.text;
        };
        ok("Klienta");
        open = d.isVisible();
        // The row of the open item exists already but must not have received its subject, so
        // nothing matches the pattern.
        stored = Count(QStringLiteral("SELECT COUNT(*) FROM Posta WHERE Nazov LIKE 'Výzva%'"));
        Type(d.SubjectEdit(), QStringLiteral("Výzva na úhradu"));
        after = d.ReassignButton()->isEnabled();
        // Opens the owner chooser, which the handler queued after this one answers with the first
        // client.
        d.ReassignButton()->click();
        address = d.AddressEdit()->toPlainText();
        OkThenClose(d);
    });
    // Alfa, the only client left.
    script.Then<CSuvisSheet>([](CSuvisSheet& s) { TakeFirstRow(s); });
    SetContext(2, 0, 0);
    EXPECT_TRUE(CPostaDlg(*m_doc).RunNew());
    EXPECT_FALSE(before) << "a new item keeps the owners it came with";
    EXPECT_TRUE(open) << "the refusal keeps the dialog open";
    EXPECT_EQ(stored, 0);
    EXPECT_TRUE(after);
    EXPECT_EQ(shown.size(), 1) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(address.startsWith(QStringLiteral("Alfa"))) << address.toStdString();
    // "100" is client 1 with no contact person and no case file, and the last 1 is the addressee.
    // A second stored letter would add another part to the joined text.
    EXPECT_EQ(
        Text(QStringLiteral("SELECT group_concat(Nazov || '|' || ID_Partner || ID_Kontakt || ID_Projekt || "
                            "'|' || ID_AdrPartner) FROM Posta WHERE Nazov LIKE 'Výzva%'")),
        QStringLiteral("Výzva na úhradu|100|1"));
    // Neither as owner nor as addressee may a row still name the deleted client.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Posta WHERE ID_Partner = 2 OR ID_AdrPartner = 2")),
              0);
}

// A new item of Alfa's addressed to someone else (another client, or a
// contact person of another client at the employer or at home, deleted
// alone or with her employer) whom a colleague deletes while it is typed: OK
// is refused naming the addressee as the address shows it; "&Preradiť"
// files it under the chosen client and
// leaves the addressee unlinked with the address text as shown (no "Privat"
// without a contact person), so one OK stores the letter as it was sent.
TEST_F(PostaDialog, ANewItemWhoseOtherAddresseeWentKeepsTheAddressShown)
{
    struct Case
    {
        const char* addressee;
        int page; // of the address chooser: 0 clients, 1 contact persons
        bool privat;
        // Points to the function that supplies the delete steps for a client or a contact person;
        // gone is the ID deleted with them.
        const DeleteCascade& (*cascade)();
        long gone;
        const char* refusal;
        const char* line; // of the address shown
    };
    const Case cases[] = {
        {"Gama", 0, false, &CPartnerDlg::Cascade, 5,
         "Adresáta „Gama s.r.o.“ medzitým zmazal iný používateľ. Záznam sa neuložil.", "Mierová 57"},
        {"Horn", 1, false, &CKontaktDlg::Cascade, 15,
         "Adresáta „Eva Horná“ medzitým zmazal iný používateľ. Záznam sa neuložil.", "Eva Horná"},
        {"Horn", 1, true, &CKontaktDlg::Cascade, 15,
         "Adresáta „Eva Horná“ medzitým zmazal iný používateľ. Záznam sa neuložil.", "Záhradná 4"},
        {"Horn", 1, false, &CPartnerDlg::Cascade, 5,
         "Adresáta „Eva Horná“ medzitým zmazal iný používateľ. Záznam sa neuložil.", "Eva Horná"},
    };
    CSession other;
    other.Open(DataFile());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.addressee) + (c.privat ? " privat" : "") +
                     (c.gone == 5 ? " with Gama" : ""));
        // An earlier case may have deleted these rows. OR IGNORE puts back only those that are
        // missing and leaves the others as they are.
        Exec(QStringLiteral("INSERT OR IGNORE INTO Partner (ID, Nazov, Ulica, Mesto, PSC, ID_Forma) VALUES"
                            " (5, 'Gama', 'Mierová 57', 'Levice', '93401', 1)"));
        Exec(QStringLiteral(
            "INSERT OR IGNORE INTO Kontakt (ID, ID_Partner, Priezvisko, Meno, Ulica, Mesto, PSC)"
            " VALUES (15, 5, 'Horná', 'Eva', 'Záhradná 4', 'Tekov', '93501')"));
        // Gives each case its own subject: "Výzva Gama5", "Výzva Horn15", "Výzva HornP15" and
        // "Výzva Horn5". The final query relies on it to find a single row.
        const QString subject =
            QStringLiteral("Výzva %1%2%3").arg(c.addressee).arg(c.privat ? "P" : "").arg(c.gone);
        QString shown;
        QString kept;
        QStringList refusals;
        bool privatShown = true;
        CModalScript script;
        script.Then<CPostaDlg>([&](CPostaDlg& d) {
            Type(d.SubjectEdit(), subject);
            d.AddressButton()->click();
            if (c.privat)
                d.PrivatCheck()->click();
            // Taken while the addressee still exists; after the deletion this text can no longer
            // be built from the tables, and it is what has to be kept.
            shown = d.AddressEdit()->toPlainText();
            ASSERT_TRUE(RunDeleteCascade(other, &m_doc->m_propsRowset, c.cascade(), c.gone));
            {
                CScriptedMessages messages;
                messages.Expect(QString::fromUtf8(c.refusal));
                d.OkButton()->click();
                messages.VerifyAllUsed();
                for (const auto& m : messages.Shown())
                    refusals << m.text;
            }
            d.ReassignButton()->click();
            kept = d.AddressEdit()->toPlainText();
            privatShown = d.PrivatCheck()->isVisibleTo(&d);
            OkThenClose(d);
        });
        // The address button is clicked before the reassign button, so this chooser answers for
        // the addressee and the one after it for the owner.
        script.Then<CSuvisSheet>(
            [&](CSuvisSheet& s) { TakeFirstRow(s, c.page, QString::fromUtf8(c.addressee)); });
        // Alfa, the item's own client.
        script.Then<CSuvisSheet>([](CSuvisSheet& s) { TakeFirstRow(s); });
        SetContext(1, 0, 0);
        EXPECT_TRUE(CPostaDlg(*m_doc).RunNew());
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.line))) << shown.toStdString();
        EXPECT_EQ(refusals, QStringList{QString::fromUtf8(c.refusal)});
        EXPECT_EQ(kept, shown);
        EXPECT_FALSE(privatShown);
        // Client 1 as owner, then "000" for no addressee client, no addressee contact person and
        // no Privat. The text is copied before replace, which changes a string in place, and its
        // line breaks become those of the column.
        const QString stored =
            QStringLiteral("1|000|") + QString(shown).replace(u'\n', QStringLiteral("\r\n"));
        EXPECT_EQ(
            Text(QStringLiteral("SELECT ID_Partner || '|' || ID_AdrPartner || ID_AdrKontakt || Privat || '|' "
                                "|| Adresa FROM Posta WHERE Nazov = ?"),
                 {subject}),
            stored);
    }
}

// A new item made from its owner's own tab (contact person Peter Malý of
// Alfa, to him at Alfa or at home; or client Beta) while a colleague deletes
// that owner: "Výber adresy" closed with "Zrušiť" leaves the address as it
// was; OK is refused naming the owner; "&Preradiť" makes the chosen one
// the addressee whole, as an item made from its own tab has it (the chosen
// client with no contact person, or the chosen contact person with her own
// employer, at the employer's address), never Alfa with the person dropped
// nor a person with the old employer; one OK stores it so.
TEST_F(PostaDialog, ANewItemWhoseOwnerAddresseeWentIsAddressedToTheChosenOneWhole)
{
    // One row per way of choosing a new owner. The three groups of numbers and the address are
    // what both the dialog and the stored row must show after the change.
    struct Case
    {
        const char* name;
        long partner, kontakt; // the owner, its tab's
        bool privat;
        int page; // of the chooser: 0 clients, 1 contact persons
        const char* chosen;
        const char* owners;    // ID_Partner ID_Kontakt ID_Projekt stored
        const char* addressee; // ID_AdrPartner ID_AdrKontakt Privat stored
        const char* address;   // the start of the address shown and stored
    };
    const char* beta = "Beta s.r.o.\nDlhá 2\n";
    // With a contact person at her employer the address starts with the employer's name, then
    // hers, then the employer's street. Her own street would mean that "Privat" was carried over
    // from the person deleted.
    const char* eva = "Gama s.r.o.\nEva Horná\nMierová 57\n";
    const Case cases[] = {
        {"another client", 1, 11, false, 0, "Beta", "2|0|0", "2|0|0", beta},
        {"another client, from Privat", 1, 11, true, 0, "Beta", "2|0|0", "2|0|0", beta},
        {"another client's contact person", 1, 11, false, 1, "Horn", "5|15|0", "5|15|0", eva},
        {"another client's contact person, from Privat", 1, 11, true, 1, "Horn", "5|15|0", "5|15|0", eva},
        {"a client's item to a contact person", 2, 0, false, 1, "Horn", "5|15|0", "5|15|0", eva},
    };
    CSession other;
    other.Open(DataFile());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case deletes its owner, client 2 or contact person 11, so the next one needs them
        // back. Rows that still exist are left alone by OR IGNORE.
        Exec(QStringLiteral("INSERT OR IGNORE INTO Partner (ID, Nazov, Ulica, Mesto, PSC, ID_Forma) VALUES"
                            " (2, 'Beta', 'Dlhá 2', 'Levice', '93401', 1),"
                            " (5, 'Gama', 'Mierová 57', 'Levice', '93401', 1)"));
        Exec(QStringLiteral(
            "INSERT OR IGNORE INTO Kontakt (ID, ID_Partner, Priezvisko, Meno, Ulica, Mesto, PSC) VALUES"
            " (11, 1, 'Malý', 'Peter', 'Krátka 3', 'Trnava', '91701'),"
            " (15, 5, 'Horná', 'Eva', 'Záhradná 4', 'Tekov', '93501')"));
        // The refusal names the kind of owner as well as the name, so the expected start differs
        // between a contact person and a client.
        const QString owner = c.kontakt != 0 ? QStringLiteral("Kontaktnú osobu „Peter Malý“")
                                             : QStringLiteral("Klienta „Beta s.r.o.“");
        const QString refusal =
            owner + QStringLiteral(" medzitým zmazal iný používateľ. Záznam sa neuložil.");
        const QString subject = QStringLiteral("Výzva ") + QString::fromUtf8(c.name);
        QString shown, unchosen, refiled;
        bool privatKept = false;
        bool privatShown = false;
        QStringList refusals;
        CModalScript script;
        script.Then<CPostaDlg>([&](CPostaDlg& d) {
            Type(d.SubjectEdit(), subject);
            if (c.privat)
                d.PrivatCheck()->click();
            shown = d.AddressEdit()->toPlainText();
            d.AddressButton()->click();
            unchosen = d.AddressEdit()->toPlainText();
            // After "Zrušiť" both the visibility and the tick must be as before: visible only if
            // the owner is a contact person, ticked only if the case ticked it.
            privatKept = d.PrivatCheck()->isVisibleTo(&d) == (c.kontakt != 0) &&
                         d.PrivatCheck()->isChecked() == c.privat;
            // Deletes the owner itself: the contact person where the case has one, otherwise the
            // client. Client 1 therefore stays in the first four cases.
            ASSERT_TRUE(RunDeleteCascade(other, &m_doc->m_propsRowset,
                                         c.kontakt != 0 ? CKontaktDlg::Cascade() : CPartnerDlg::Cascade(),
                                         c.kontakt != 0 ? c.kontakt : c.partner));
            {
                CScriptedMessages messages;
                messages.Expect(refusal);
                d.OkButton()->click();
                messages.VerifyAllUsed();
                for (const auto& m : messages.Shown())
                    refusals << m.text;
            }
            // Opens the second chooser of this run; the first was the address chooser closed with
            // "Zrušiť".
            d.ReassignButton()->click();
            refiled = d.AddressEdit()->toPlainText();
            privatShown = d.PrivatCheck()->isVisibleTo(&d);
            OkThenClose(d);
        });
        // "Výber adresy" closed with "Zrušiť".
        script.Then<CSuvisSheet>([](CSuvisSheet& s) { s.reject(); });
        script.Then<CSuvisSheet>(
            [&](CSuvisSheet& s) { TakeFirstRow(s, c.page, QString::fromUtf8(c.chosen)); });
        SetContext(c.partner, c.kontakt, 0);
        EXPECT_TRUE(CPostaDlg(*m_doc).RunNew());
        EXPECT_TRUE(shown.contains(c.kontakt != 0 ? QStringLiteral("Peter Malý") : QStringLiteral("Dlhá 2")))
            << shown.toStdString();
        EXPECT_EQ(unchosen, shown);
        EXPECT_TRUE(privatKept);
        EXPECT_EQ(refusals, QStringList{refusal});
        // Only the start is compared here, as the town follows; the stored row is compared below
        // with the full text shown.
        EXPECT_TRUE(refiled.startsWith(QString::fromUtf8(c.address))) << refiled.toStdString();
        EXPECT_EQ(privatShown, c.page == 1) << "\"Privat\" goes with a contact person";
        // For contact person 15 the row starts "5|15|0/5|15|0": owner and addressee are the same
        // pair, with her employer 5 and not the earlier client. AddressForRow turns the shown text
        // into the form in which the column keeps it.
        EXPECT_EQ(
            Text(QStringLiteral("SELECT ID_Partner || '|' || ID_Kontakt || '|' || ID_Projekt || '/' || "
                                "ID_AdrPartner || '|' || ID_AdrKontakt || '|' || Privat || '/' || Adresa "
                                "FROM Posta WHERE Nazov = ?"),
                 {subject}),
            QString(QString::fromUtf8(c.owners) + u'/' + QString::fromUtf8(c.addressee) + u'/' +
                    AddressForRow(refiled)));
    }
}
} // namespace
