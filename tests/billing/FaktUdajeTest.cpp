// The billing profiles: the name a profile needs, which row the list selects
// after a change or a delete, and what a save writes.
#include "billing/FaktUdajeDlg.h"
#include "billing/FaktUdajeInfoDlg.h"
#include "core/LockRetry.h"
#include "tests/support/HeldWriteSteps.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/office/OfficeFixture.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Drives the dialogs of the billing profiles through scripted modal steps and then reads
// Fakturacne_udaje to see what was stored. A test queues its script steps and the expected
// messages first, since DoModal and Edit return only when the dialog is closed; the steps run
// while it is open. The list dialog opens the edit dialog itself, so a step for the second can run
// inside a click made by the first. The tests share one open document, and the last one also holds
// the data file while a profile is being saved.
class FaktUdaje : public COfficeFixture
{
protected:
    void SetUp() override
    {
        COfficeFixture::SetUp();
        OpenDocument();
    }
    // The dialog keeps its edits under a common type, indexed by the record's fields. The cast is
    // unchecked, so it must match the widget: Profil is a single-line edit, while Nazov is a
    // QPlainTextEdit.
    QLineEdit* ProfilEdit(CFaktUdajeInfoDlg& d)
    {
        return static_cast<QLineEdit*>(d.m_edits[CFaktUdajeRecord::Profil]);
    }
    // An empty selection gets a text of its own, so that it cannot pass for a selected item whose
    // name is empty.
    static QString Selected(CFaktUdajeDlg& d)
    {
        const auto items = d.m_list->selectedItems();
        return items.isEmpty() ? QStringLiteral("<none>") : items.first()->text();
    }
};

TEST_F(FaktUdaje, OkNeedsAProfileNameBeyondBlanks)
{
    // Spaces and tabs alone count as no name, yet blanks around a letter do no harm: " a " enables
    // OK.
    const std::pair<const char*, bool> cases[] = {{"", false}, {"   ", false}, {"\t ", false}, {" a ", true}};
    CScriptedMessages messages;
    CModalScript script;
    script.Then<CFaktUdajeInfoDlg>([&](CFaktUdajeInfoDlg& d) {
        EXPECT_FALSE(d.m_btnOK->isEnabled()); // a new profile has no name
        for (const auto& [text, enabled] : cases) {
            ProfilEdit(d)->setText(QString::fromUtf8(text));
            EXPECT_EQ(d.m_btnOK->isEnabled(), enabled) << '"' << text << '"';
        }
        // Closing by reject is what makes Edit return false below, with no row written.
        d.reject();
    });
    CFaktUdajeInfoDlg dlg(*m_doc);
    EXPECT_FALSE(dlg.Edit(0));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Fakturacne_udaje")).toInt(), 0);
}

TEST_F(FaktUdaje, AChangedProfileIsSelectedByItsNameInAnyCase)
{
    // Modrý has NULL for its name and street, which lets the end of the test tell an untouched
    // field from one saved as empty text.
    Exec(QStringLiteral(
        "INSERT INTO Fakturacne_udaje (ID, Profil, Nazov, Ulica) VALUES "
        "(1, 'Biely', 'Kancelária', 'Hlavná 1'), (2, 'Modrý', NULL, NULL), (3, 'Zelený', NULL, NULL)"));
    CScriptedMessages messages;
    CModalScript script;
    script.Then<CFaktUdajeDlg>([](CFaktUdajeDlg& d) {
        EXPECT_EQ(Selected(d), "Biely"); // the first on opening
        d.m_list->setCurrentRow(1);
        // The click opens the edit dialog, and the second script step fills and accepts it before
        // click() returns. The next line therefore already sees the refilled list, with Modrý
        // renamed to Čierny.
        d.m_btnChange->click();
        EXPECT_EQ(Selected(d), "Čierny");
        EXPECT_EQ(d.m_list->item(0)->text(), "Biely");
        EXPECT_EQ(d.m_list->item(1)->text(), "Čierny"); // sorted as Slovak: Č after C
        // The names differ from the stored ones in the case of accented letters too, so a
        // comparison that folds only ASCII would find neither Čierny nor Zelený.
        d.Refill(QStringLiteral("čierny"));
        EXPECT_EQ(Selected(d), "Čierny");
        d.Refill(QStringLiteral("ZELENÝ"));
        EXPECT_EQ(Selected(d), "Zelený");
        // A name that no row has leaves nothing selected, and both buttons that need a selected
        // row go off.
        d.Refill(QStringLiteral("nikto"));
        EXPECT_EQ(Selected(d), "<none>");
        EXPECT_FALSE(d.m_btnChange->isEnabled());
        EXPECT_FALSE(d.m_btnDelete->isEnabled());
        d.reject();
    });
    script.Then<CFaktUdajeInfoDlg>([&](CFaktUdajeInfoDlg& d) {
        ProfilEdit(d)->setText(QStringLiteral("Čierny"));
        static_cast<QPlainTextEdit*>(d.m_edits[CFaktUdajeRecord::Nazov])
            ->setPlainText(QStringLiteral("Advokát\nBratislava"));
        d.accept();
    });
    CFaktUdajeDlg dlg(*m_doc);
    dlg.DoModal();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Nazov FROM Fakturacne_udaje WHERE ID = 2")).toString(),
              "Advokát\nBratislava");
    // The street was NULL and was not edited, so the save must leave it NULL and not turn it into
    // an empty text.
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT Ulica FROM Fakturacne_udaje WHERE ID = 2")).isNull());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Ulica FROM Fakturacne_udaje WHERE ID = 1")).toString(),
              "Hlavná 1");
}

TEST_F(FaktUdaje, OfTwoProfilesOfOneNameTheFirstIsSelected)
{
    // Sorted, the list is A, Rovnaký, Rovnaký, so the first match is row 1; one selected item
    // shows that the second was not taken along.
    Exec(QStringLiteral(
        "INSERT INTO Fakturacne_udaje (ID, Profil) VALUES (1, 'A'), (2, 'Rovnaký'), (3, 'Rovnaký')"));
    CScriptedMessages messages;
    CModalScript script;
    script.Then<CFaktUdajeDlg>([](CFaktUdajeDlg& d) {
        d.Refill(QStringLiteral("rovnaký"));
        EXPECT_EQ(d.m_list->currentRow(), 1);
        EXPECT_EQ(d.m_list->selectedItems().size(), 1);
        d.reject();
    });
    CFaktUdajeDlg dlg(*m_doc);
    dlg.DoModal();
}

TEST_F(FaktUdaje, DeletingTheOnlyProfileLeavesNothingToChange)
{
    Exec(QStringLiteral("INSERT INTO Fakturacne_udaje (ID, Profil) VALUES (4, 'Jediný')"));
    CScriptedMessages messages;
    // The same question is answered twice, in this order: the first click on delete gets No and
    // keeps the row, the second gets Yes.
    messages.Expect(QStringLiteral("Určite zrušiť položku?"), mb::IDNO)
        .Expect(QStringLiteral("Určite zrušiť položku?"), mb::IDYES);
    CModalScript script;
    script.Then<CFaktUdajeDlg>([](CFaktUdajeDlg& d) {
        EXPECT_TRUE(d.m_btnDelete->isEnabled());
        d.m_btnDelete->click(); // No
        EXPECT_EQ(d.m_list->count(), 1);
        d.m_btnDelete->click(); // Yes
        EXPECT_EQ(d.m_list->count(), 0);
        EXPECT_FALSE(d.m_btnChange->isEnabled());
        EXPECT_FALSE(d.m_btnDelete->isEnabled());
        d.m_btnChange->click(); // nothing to change: no dialog
        d.reject();
    });
    CFaktUdajeDlg dlg(*m_doc);
    dlg.DoModal();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Fakturacne_udaje")).toInt(), 0);
}

// Another workstation holding the data file when OK is pressed, or as the
// profile is written, or at its commit: "Nie" keeps the dialog open as typed
// with nothing written, "Áno" once the file is free writes the profile once.
TEST_F(FaktUdaje, AHeldDataFileKeepsTheProfileAsTypedUntilItIsWrittenOnce)
{
    using Step = CHoldAtStep::Step;
    const long stored = [this] {
        Exec("INSERT INTO Fakturacne_udaje (Profil, Nazov, Ucet) VALUES ('Kancelária', 'JUDr. Malý', '123')");
        return Scalar("SELECT MAX(ID) FROM Fakturacne_udaje").toInt();
    }();
    // Puts the table into one text in ID order, such as "Kancelária:123,Pobočka:456". IFNULL is
    // needed because joining NULL with || gives NULL, and group_concat would leave that row out.
    const auto rows = [this] {
        return Scalar("SELECT group_concat(Profil || ':' || IFNULL(Ucet, ''), ',') FROM "
                      "(SELECT * FROM Fakturacne_udaje ORDER BY ID)")
            .toString();
    };
    // Six rounds: a stored profile and a new one, for which the id is 0, each held at three steps
    // of the write.
    for (const long id : {stored, 0L})
        for (const Step step : {Step::FirstEntry, Step::Middle, Step::Commit}) {
            SCOPED_TRACE(std::string(id ? "changed, " : "new, ") + CHoldAtStep::Name(step));
            // Every round starts from the one stored row with its first values, whatever the round
            // before has written.
            Exec("DELETE FROM Fakturacne_udaje WHERE ID <> ?", {qlonglong(stored)});
            Exec("UPDATE Fakturacne_udaje SET Profil = 'Kancelária', Ucet = '123'");
            const QString before = rows();
            CHoldAtStep hold(m_doc->m_session, DataFile(), step, 1);
            CModalScript script;
            script.Then<CFaktUdajeInfoDlg>([&](CFaktUdajeInfoDlg& d) {
                ProfilEdit(d)->setText("Pobočka");
                static_cast<QLineEdit*>(d.m_edits[CFaktUdajeRecord::Ucet])->setText("456");
                // The first callback checks that the edits still hold what was typed, the second
                // that the table still equals the snapshot taken before the hold.
                OkNoThenYes(
                    hold, d, LockRetryQuestion(LockRetryKind::Write, "fakturačné údaje \"Pobočka\""),
                    "\"Pobočka\"",
                    [&] {
                        EXPECT_EQ(ProfilEdit(d)->text(), "Pobočka");
                        EXPECT_EQ(static_cast<QLineEdit*>(d.m_edits[CFaktUdajeRecord::Ucet])->text(), "456");
                    },
                    [&] { EXPECT_EQ(rows(), before) << "written before its dialog was done"; });
            });
            CFaktUdajeInfoDlg dlg(*m_doc);
            EXPECT_TRUE(dlg.Edit(id));
            // A changed profile leaves one row and a new one adds a second. A write repeated after
            // the retry would show here as another "Pobočka:456".
            EXPECT_EQ(rows(), id ? QString("Pobočka:456") : QString("Kancelária:123,Pobočka:456"));
        }
}

} // namespace
