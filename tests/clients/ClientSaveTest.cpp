// The client and contact dialogs saving while another workstation (a second
// connection of the data file) saved the same row: only what was changed
// here is written, a field changed on both sides is asked about.
#include "clients/AdresaTDlg.h"
#include "clients/KontaktDlg.h"
#include "clients/PartnerDlg.h"
#include "core/SqlHelpers.h"
#include "tests/clients/ClientDialogsFixture.h"
#include "tests/support/FieldQuestion.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/WidgetInput.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Plays two workstations on one data file: the dialog works through the document, while m_other
// writes to the same rows directly in SQL. The tests type into an open dialog, let the other side
// save, and press OK, all inside a CModalScript handler. That order matters, because the dialog
// must have loaded the old row before the other save lands. Results are then read back from the
// database, not from the dialog alone.
class ClientSave : public ClientDialogs
{
protected:
    void SetUp() override
    {
        ClientDialogs::SetUp();
        // The base SetUp has to run first, since the second connection opens the data file it
        // prepares.
        m_other.Open(DataFile());
    }
    // The other workstation's save.
    void OtherSaves(const char* sql) { ExecuteSql(m_other, QString::fromUtf8(sql)); }
    QString Partner(const char* column)
    {
        // The column name is pasted in because SQL cannot bind an identifier. A NULL column comes
        // back as an empty string, which the checks for an unwritten field rely on.
        return Scalar(QStringLiteral("SELECT %1 FROM Partner WHERE ID = 1").arg(QString::fromUtf8(column))).toString();
    }

    CSession m_other;
};

// Different fields changed on each side merge without a question. Writing the whole row back would
// put the old DIC over 2020202020.
TEST_F(ClientSave, TheIcoTypedHereAndTheDicSavedElsewhereAreBothKept)
{
    CModalScript script;
    script.Then<CPartnerDlg>([&](CPartnerDlg& d) {
        TypeInto(d.Edit(1059), QStringLiteral("12345678"));
        OtherSaves("UPDATE Partner SET DIC = '2020202020' WHERE ID = 1");
        d.OkButton()->click();
    });
    EXPECT_TRUE(CPartnerDlg(*m_doc).RunById(1));
    EXPECT_EQ(Partner("ICO"), QStringLiteral("12345678"));
    EXPECT_EQ(Partner("DIC"), QStringLiteral("2020202020"));
    // Neither side touched the name, so it keeps its loaded value.
    EXPECT_EQ(Partner("Nazov"), QStringLiteral("Alfa"));
}

// Each case meets the same conflict, 111 typed here against 999 stored there, and differs only in
// the answer. Yes writes 111 and closes. No puts 999 into the dialog, and Cancel leaves 111 in it;
// both keep the dialog open and the row at 999.
TEST_F(ClientSave, AnIcoChangedOnBothSidesIsAskedAndEachAnswerDoesWhatItSays)
{
    struct Case
    {
        const char* name;
        int answer;
        bool closed;         // OK closed the dialog
        const char* shown;   // the IČO the dialog shows afterwards
        const char* stored;  // the IČO in the row afterwards
    };
    const Case cases[] = {
        {"keep mine", mb::IDYES, true, "111", "111"},
        {"take the other's: the dialog stays and shows it", mb::IDNO, false, "999", "999"},
        {"back to the dialog", mb::IDCANCEL, false, "111", "999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a clean start. The first one leaves 111 in the row, so typing 111 again
        // in the second would change nothing and raise no question.
        Exec(QStringLiteral("UPDATE Partner SET ICO = NULL, Nazov1 = NULL WHERE ID = 1"));
        bool closed = false;
        QString shown;
        CModalScript script;
        script.Then<CPartnerDlg>([&](CPartnerDlg& d) {
            TypeInto(d.Edit(1059), QStringLiteral("111"));
            // A second edit without a conflict, to show whether the save was held back as a whole
            // or only for the disputed field.
            TypeInto(d.Edit(1053), QStringLiteral("Spoločnosť"));
            OtherSaves("UPDATE Partner SET ICO = '999' WHERE ID = 1");
            CScriptedMessages messages;
            messages.Expect(QStringLiteral("IČO"), c.answer);
            d.OkButton()->click();
            messages.VerifyAllUsed();
            const QString text = messages.Shown().at(0).text;
            EXPECT_TRUE(text.contains(QStringLiteral("111")) && text.contains(QStringLiteral("999")));
            // Read before the reject below, which would hide the dialog in every case.
            closed = !d.isVisible();
            shown = d.Edit(1059)->text();
            // A dialog still open has to be ended here, otherwise RunById would not return.
            if (!closed)
                d.reject();
        });
        CPartnerDlg(*m_doc).RunById(1);
        EXPECT_EQ(closed, c.closed);
        EXPECT_EQ(shown, QString::fromUtf8(c.shown));
        EXPECT_EQ(Partner("ICO"), QString::fromUtf8(c.stored));
        // The field only this side changed is written only by a save that went through.
        EXPECT_EQ(Partner("Nazov1"), c.closed ? QStringLiteral("Spoločnosť") : QString());
    }
}

// The question names each field as the dialog labels it and writes each
// value as the dialog shows it: a legal form by its name, not its ID.
TEST_F(ClientSave, AFieldChangedOnBothSidesIsAskedUnderItsLabelWithItsValuesAsShown)
{
    Exec(QStringLiteral("INSERT INTO Forma (ID, Nazov) VALUES (19, 'a.s.'), (21, 's.r.o.')"));
    CScriptedMessages messages;
    // One answer for each of the three disputed fields. The texts are compared after the run,
    // where their order counts too.
    messages.Expect(QString(), mb::IDYES).Expect(QString(), mb::IDYES).Expect(QString(), mb::IDYES);
    CModalScript script;
    script.Then<CPartnerDlg>([&](CPartnerDlg& d) {
        TypeInto(d.Edit(1042), QStringLiteral("Alfa Plus"));
        Pick(d.findChild<QComboBox*>(QStringLiteral("1048")), QStringLiteral("s.r.o."));
        d.m_pAdresa->Edit(1072)->setText(QStringLiteral("Hlavná 1"));
        OtherSaves("UPDATE Partner SET Nazov = 'Alfa Group', ID_Forma = 19, Ulica = 'Dlhá 2' WHERE ID = 1");
        d.OkButton()->click();
    });
    EXPECT_TRUE(CPartnerDlg(*m_doc).RunById(1));
    messages.VerifyAllUsed();
    // The value from this dialog comes first and the other side's second. The forms appear as
    // s.r.o. and a.s., although the row holds 21 and 19.
    EXPECT_EQ(ShownTexts(messages), QStringList({FieldQuestion("Názov", "Alfa Plus", "Alfa Group"),
                                                 FieldQuestion("Forma", "s.r.o.", "a.s."),
                                                 FieldQuestion("Ulica", "Hlavná 1", "Dlhá 2")}));
    EXPECT_EQ(Partner("ID_Forma"), QStringLiteral("21"));
}

// After No, 999 has to become the value the dialog compares with as well as the one it shows. The
// second OK then finds only DIC changed here and writes 222 next to the other side's 999.
TEST_F(ClientSave, TakingTheOthersValueThenOkSavesTheRestWithoutAskingAgain)
{
    CModalScript script;
    script.Then<CPartnerDlg>([&](CPartnerDlg& d) {
        TypeInto(d.Edit(1059), QStringLiteral("111"));
        TypeInto(d.Edit(1062), QStringLiteral("222"));
        OtherSaves("UPDATE Partner SET ICO = '999' WHERE ID = 1");
        {
            // The scope ends the scripted answers before the second OK, for which no question is
            // expected.
            CScriptedMessages messages;
            messages.Expect(QStringLiteral("IČO"), mb::IDNO);
            d.OkButton()->click();
        }
        ASSERT_TRUE(d.isVisible());
        d.OkButton()->click();
    });
    EXPECT_TRUE(CPartnerDlg(*m_doc).RunById(1));
    EXPECT_EQ(Partner("ICO"), QStringLiteral("999"));
    EXPECT_EQ(Partner("DIC"), QStringLiteral("222"));
}

// The row disappears between loading and OK. The dialog reports it, closes by itself and makes
// RunById return false, so the caller does not take it for a save.
TEST_F(ClientSave, AClientDeletedMeanwhileIsReportedAndNothingIsWritten)
{
    CModalScript script;
    script.Then<CPartnerDlg>([&](CPartnerDlg& d) {
        TypeInto(d.Edit(1059), QStringLiteral("111"));
        OtherSaves("DELETE FROM Partner WHERE ID = 3");
        CScriptedMessages messages;
        messages.Expect(QStringLiteral("Záznam medzitým zmazal iný používateľ"));
        d.OkButton()->click();
        messages.VerifyAllUsed();
        EXPECT_FALSE(d.isVisible()) << "closed: nothing more goes under it";
        // Reached only when the check above failed; it keeps the modal call from hanging the test.
        if (d.isVisible())
            d.reject();
    });
    EXPECT_FALSE(CPartnerDlg(*m_doc).RunById(3));
    // A count of zero also rules out that the save inserted the client again.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Partner WHERE ID = 3")), 0);
}

// The contact dialog follows the same merge rule on its own table: Pavol is written from here, and
// the surname Menší stays as the other side left it.
TEST_F(ClientSave, TheContactsFirstNameTypedHereAndTheSurnameSavedElsewhereAreBothKept)
{
    CModalScript script;
    script.Then<CKontaktDlg>([&](CKontaktDlg& d) {
        TypeInto(d.FirstNameEdit(), QStringLiteral("Pavol"));
        OtherSaves("UPDATE Kontakt SET Priezvisko = 'Menší' WHERE ID = 11");
        d.OkButton()->click();
    });
    EXPECT_TRUE(CKontaktDlg(*m_doc).RunById(11));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Meno FROM Kontakt WHERE ID = 11")).toString(), QStringLiteral("Pavol"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Priezvisko FROM Kontakt WHERE ID = 11")).toString(),
              QStringLiteral("Menší"));
}

} // namespace
