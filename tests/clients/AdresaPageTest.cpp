// The address page's phones and e-mail addresses on a real data file, driven
// through its buttons and edit dialogs as a user does, then saved as the
// owner saves: inside its transaction, committed or rolled back.
#include "clients/AdresaTDlg.h"
#include "clients/TelefonEdDlg.h"
#include "clients/TelefonEmailPanel.h"
#include "codelists/FaceComboBox.h"
#include "codelists/PolozkaDlg.h"
#include "controls/OwnerDrawListCtrl.h"
#include "core/SubsystemRegistry.h"
#include "core/TessaroDoc.h"
#include "platform/db/Transaction.h"
#include "tests/support/ModalScript.h"
#include "tests/support/Printers.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/WidgetInput.h"
#include "tests/support/office/OfficeFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// Checks that edits to phones and e-mail addresses reach the data file exactly once and survive a
// failed save. A test loads the page for client 7, creates its widgets, runs edit steps through
// the panel's buttons and then saves with OwnerSave, which plays the part of the owning dialog.
// The stored rows are read back by SQL and the shown rows from the lists, so the two can be
// checked independently. The dialling tests replace the serial port with hooks that record what
// would be sent.
class AdresaPage : public COfficeFixture
{
protected:
    // Client 7 has two phones and two addresses; the contact with the same ID
    // (Subjekt 2) has its own, which the client's page never touches.
    QString DataScript() const override
    {
        // Phone types are cleared first so that IDs 1 to 3 carry known names. The phone and
        // address rows are repeated in ResetRows; change both together.
        return QStringLiteral("INSERT INTO Partner (ID, Nazov) VALUES (7, 'Alfa'); INSERT INTO Kontakt (ID, "
                              "Priezvisko) VALUES (7, 'Malý');"
                              "DELETE FROM Telefon_typ; INSERT INTO Telefon_typ (ID, Nazov) VALUES (1, "
                              "'Mobil'), (2, 'Fax'), (3, 'Byt');"
                              "INSERT INTO Telefon (ID, ID_Typ, ID_Subjekt, Subjekt, Cislo, Klapka) VALUES "
                              "(10, 1, 7, 1, '111', ''), (11, 2, 7, 1, '222', ''), (12, 1, 7, 2, '999', '');"
                              "INSERT INTO Email (ID, ID_Subjekt, Subjekt, email) VALUES "
                              "(20, 7, 1, 'a@x.sk'), (21, 7, 1, 'b@x.sk'), (22, 7, 2, 'k@x.sk');");
    }
    void SetUp() override
    {
        COfficeFixture::SetUp();
        OpenDocument();
    }

    // Tests that run many cases share one data file, and each case commits. Putting the rows back
    // with their fixed IDs gives every case the same start.
    void ResetRows()
    {
        Exec(QStringLiteral("DELETE FROM Telefon"));
        Exec(QStringLiteral("DELETE FROM Email"));
        Exec(QStringLiteral("INSERT INTO Telefon (ID, ID_Typ, ID_Subjekt, Subjekt, Cislo, Klapka) VALUES "
                            "(10, 1, 7, 1, '111', ''), (11, 2, 7, 1, '222', ''), (12, 1, 7, 2, '999', '')"));
        Exec(QStringLiteral("INSERT INTO Email (ID, ID_Subjekt, Subjekt, email) VALUES "
                            "(20, 7, 1, 'a@x.sk'), (21, 7, 1, 'b@x.sk'), (22, 7, 2, 'k@x.sk')"));
    }

    // The stored phones of every owner as "Subjekt/type:number", in ID order.
    QString StoredPhones()
    {
        // The inner query sorts before the rows are joined. It filters by ID_Subjekt alone, so the
        // contact's phone appears too and any damage to it shows. For example, "1/2:222" is the
        // client's fax. A NULL in any part would make the whole entry NULL, and group_concat would
        // skip it.
        return Scalar(
                   QStringLiteral("SELECT group_concat(r, ',') FROM (SELECT Subjekt || '/' || ID_Typ || ':' "
                                  "|| Cislo AS r FROM Telefon WHERE ID_Subjekt = 7 ORDER BY ID)"))
            .toString();
    }
    QString StoredEmails()
    {
        return Scalar(QStringLiteral("SELECT group_concat(r, ',') FROM (SELECT Subjekt || '/' || email AS r "
                                     "FROM Email WHERE ID_Subjekt = 7 ORDER BY ID)"))
            .toString();
    }

    // Returns what Save returned. A failed save, or one called with commit false, leaves before
    // Commit, and the page is not told that anything was stored.
    long OwnerSave(CAdresaTDlg& page, bool commit)
    {
        CTransaction transaction(m_doc->m_session);
        const long hr = page.Save(kOwner);
        if (hr != 0 || !commit)
            return hr; // the guard rolls back
        // The page may settle its edits only once the rows are really stored. Told earlier, it
        // would treat them as saved even if the transaction were undone, and the next save would
        // skip them.
        transaction.Commit();
        page.OnSaveCommitted();
        return hr;
    }

    // The client's rows carry Subjekt 1; the contact with the same number carries Subjekt 2.
    static constexpr PageOwner kOwner{PageOwnerKind::Partner, 7};
};

// One user action, shared by the phone and the e-mail tests. Fields an action does not use are
// left 0 or empty.
struct Step
{
    enum Kind
    {
        Add,
        Change,
        Delete
    } kind;
    // Counted in the list as it stands when the step runs. With two phones, deleting row 0 and
    // adding one puts the new phone at row 1.
    int row;          // the list row (Change, Delete)
    const char* typ;  // phones: the type chosen
    const char* text; // the number or address
};

struct SequenceCase
{
    const char* name;
    std::vector<Step> steps;
    // Written in the form of StoredPhones or StoredEmails, so the contact's untouched row is part
    // of it.
    QString stored; // the client's rows after the save
};

// The second argument gives the new state and the third the bits that may change, so the row
// becomes both selected and focused.
void SelectPhone(CTelefonEmailPanel& panel, int row)
{
    panel.PhoneList()->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// Buttons 1127, 1128 and 1129 add, change and delete a phone. A failed ASSERT leaves only this
// function, so the calling test carries on with its remaining steps.
void RunPhoneStep(CTelefonEmailPanel& panel, const Step& s)
{
    const QString typ = QString::fromUtf8(s.typ);
    const QString text = QString::fromUtf8(s.text);
    switch (s.kind) {
    case Step::Add: {
        panel.TypBox()->setCurrentIndex(panel.TypBox()->findText(typ));
        TypeInto(panel.CisloEdit(), text);
        ASSERT_TRUE(panel.Button(1127)->isEnabled());
        panel.Button(1127)->click();
        // The click uses up the entry; were the button still active, a second click could add the
        // same phone twice.
        EXPECT_FALSE(panel.Button(1127)->isEnabled());
        EXPECT_TRUE(panel.CisloEdit()->text().isEmpty());
        break;
    }
    case Step::Change: {
        // The change button opens a modal dialog that holds up the click until it closes, so its
        // answers must be scripted beforehand.
        CModalScript script;
        script.Then<CTelefonEdDlg>([typ, text](CTelefonEdDlg& d) {
            const int index = d.TypBox()->findText(typ);
            ASSERT_GE(index, 0);
            d.TypBox()->setCurrentIndex(index);
            // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so
            // the test emits it itself.
            emit d.TypBox()->activated(index);
            d.CisloEdit()->setText(text);
            d.OkButton()->click();
        });
        SelectPhone(panel, s.row);
        panel.Button(1128)->click();
        break;
    }
    case Step::Delete: {
        // The question must be expected before the click. VerifyAllUsed then fails if the row was
        // deleted without asking.
        CScriptedMessages messages;
        messages.Expect(QStringLiteral("Určite zrušiť položku?"), mb::IDYES);
        SelectPhone(panel, s.row);
        panel.Button(1129)->click();
        messages.VerifyAllUsed();
        break;
    }
    }
}

// The counterpart of RunPhoneStep with buttons 1130, 1131 and 1132. An address has no type, so
// changing it needs only a dialog with one text box.
void RunEmailStep(CTelefonEmailPanel& panel, const Step& s)
{
    const QString text = QString::fromUtf8(s.text);
    switch (s.kind) {
    case Step::Add:
        TypeInto(panel.EmailEdit(), text);
        ASSERT_TRUE(panel.Button(1130)->isEnabled());
        panel.Button(1130)->click();
        EXPECT_FALSE(panel.Button(1130)->isEnabled());
        break;
    case Step::Change: {
        CModalScript script;
        script.Then<CPolozkaDlg>([text](CPolozkaDlg& d) {
            d.Edit()->setText(text);
            d.accept();
        });
        panel.EmailList()->setCurrentRow(s.row);
        panel.Button(1131)->click();
        break;
    }
    case Step::Delete: {
        CScriptedMessages messages;
        messages.Expect(QStringLiteral("Určite zrušiť položku?"), mb::IDYES);
        panel.EmailList()->setCurrentRow(s.row);
        panel.Button(1132)->click();
        messages.VerifyAllUsed();
        break;
    }
    }
}

// The rows a list shows, in the stored form, from the list's own cells.
QString ShownPhones(CTelefonEmailPanel& panel)
{
    // Column 0 holds the type's name and column 1 the number, giving "Mobil:111" with no owner in
    // front. Compare the result only with another shown list, not with StoredPhones.
    QStringList rows;
    for (int row = 0; row < panel.PhoneList()->GetItemCount(); ++row)
        rows << panel.PhoneList()->GetItemText(row, 0) + u':' + panel.PhoneList()->GetItemText(row, 1);
    return rows.join(u',');
}

QString ShownEmails(CTelefonEmailPanel& panel)
{
    QStringList rows;
    for (int row = 0; row < panel.EmailList()->count(); ++row)
        rows << panel.EmailList()->item(row)->text();
    return rows.join(u',');
}

// Lets two lists be compared regardless of order while duplicates still count. Entries are split
// at commas, so the test data must not contain any within a number or address.
QString Sorted(const QString& rows)
{
    QStringList list = rows.split(u',');
    list.sort();
    return list.join(u',');
}

// Each case saves three times. The first save is rolled back and must leave the file as it was,
// the second must still write every edit, and the third must find nothing left to write.
TEST_F(AdresaPage, PhoneEditSequencesAreWrittenOnceAndSurviveARollback)
{
    const QString before = QStringLiteral("1/1:111,1/2:222,2/1:999");
    // Results come in ID order. A changed phone keeps its row, so ID 10 becomes 1/3:444 and stays
    // first, while a new phone gets a higher ID and follows the contact's 2/1:999. A phone added
    // and deleted before the save must leave no trace.
    const std::vector<SequenceCase> cases = {
        {"add", {{Step::Add, 0, "Byt", "333"}}, "1/1:111,1/2:222,2/1:999,1/3:333"},
        {"change", {{Step::Change, 0, "Byt", "444"}}, "1/3:444,1/2:222,2/1:999"},
        {"delete", {{Step::Delete, 0, "", ""}}, "1/2:222,2/1:999"},
        {"add then delete", {{Step::Add, 0, "Byt", "333"}, {Step::Delete, 2, "", ""}}, before},
        {"add then change",
         {{Step::Add, 0, "Byt", "333"}, {Step::Change, 2, "Fax", "555"}},
         "1/1:111,1/2:222,2/1:999,1/2:555"},
        {"stored, changed, deleted",
         {{Step::Change, 1, "Byt", "444"}, {Step::Delete, 1, "", ""}},
         "1/1:111,2/1:999"},
        // After the delete the list row of the new phone is not its array index.
        {"delete then add",
         {{Step::Delete, 0, "", ""}, {Step::Add, 0, "Byt", "333"}, {Step::Change, 1, "Mobil", "666"}},
         "1/2:222,2/1:999,1/1:666"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetRows();
        QDialog host;
        CAdresaTDlg page(*m_doc);
        ASSERT_EQ(page.Load(kOwner), 0);
        page.Create(&host);
        for (const Step& s : c.steps)
            RunPhoneStep(*page.Panel(), s);

        // Save has run its statements by now, but they are undone. If it had already marked the
        // edits as done, the next save would write nothing.
        EXPECT_EQ(OwnerSave(page, false), 0);
        EXPECT_EQ(StoredPhones(), before) << "the rolled-back save left rows behind";
        EXPECT_EQ(OwnerSave(page, true), 0);
        EXPECT_EQ(StoredPhones(), c.stored);
        const QString shown = ShownPhones(*page.Panel());
        // An added phone still counted as new would be inserted again here, and the stored text
        // would show it twice.
        EXPECT_EQ(OwnerSave(page, true), 0);
        EXPECT_EQ(StoredPhones(), c.stored) << "a second save wrote again";

        // What the page shows is what a fresh load of the client shows (the
        // load keeps the order the data file returns).
        CAdresaTDlg fresh(*m_doc);
        ASSERT_EQ(fresh.Load(kOwner), 0);
        fresh.Create(&host);
        EXPECT_EQ(Sorted(ShownPhones(*fresh.Panel())), Sorted(shown));
        // After the commit every item left has a real ID and no pending change. Deleted items must
        // therefore be gone from the array, not merely hidden from the list.
        for (const TelefonItem& item : page.Panel()->m_Telefony) {
            EXPECT_NE(item.nID, 0);
            EXPECT_EQ(item.nState, RecordState::Loaded);
        }
    }
}

// The same three saves as for phones, judged by the stored and shown addresses; item states are
// not looked at here.
TEST_F(AdresaPage, EmailEditSequencesAreWrittenOnceAndSurviveARollback)
{
    const QString before = QStringLiteral("1/a@x.sk,1/b@x.sk,2/k@x.sk");
    const std::vector<SequenceCase> cases = {
        {"add", {{Step::Add, 0, "", "n@x.sk"}}, "1/a@x.sk,1/b@x.sk,2/k@x.sk,1/n@x.sk"},
        {"change", {{Step::Change, 0, "", "c@x.sk"}}, "1/c@x.sk,1/b@x.sk,2/k@x.sk"},
        {"delete", {{Step::Delete, 0, "", ""}}, "1/b@x.sk,2/k@x.sk"},
        {"add then delete", {{Step::Add, 0, "", "n@x.sk"}, {Step::Delete, 2, "", ""}}, before},
        {"add then change",
         {{Step::Add, 0, "", "n@x.sk"}, {Step::Change, 2, "", "m@x.sk"}},
         "1/a@x.sk,1/b@x.sk,2/k@x.sk,1/m@x.sk"},
        {"stored, changed, deleted",
         {{Step::Change, 1, "", "c@x.sk"}, {Step::Delete, 1, "", ""}},
         "1/a@x.sk,2/k@x.sk"},
        {"delete then add",
         {{Step::Delete, 0, "", ""}, {Step::Add, 0, "", "n@x.sk"}, {Step::Change, 1, "", "m@x.sk"}},
         "1/b@x.sk,2/k@x.sk,1/m@x.sk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetRows();
        QDialog host;
        CAdresaTDlg page(*m_doc);
        ASSERT_EQ(page.Load(kOwner), 0);
        page.Create(&host);
        for (const Step& s : c.steps)
            RunEmailStep(*page.Panel(), s);

        EXPECT_EQ(OwnerSave(page, false), 0);
        EXPECT_EQ(StoredEmails(), before) << "the rolled-back save left rows behind";
        EXPECT_EQ(OwnerSave(page, true), 0);
        EXPECT_EQ(StoredEmails(), c.stored);
        const QString shown = ShownEmails(*page.Panel());
        EXPECT_EQ(OwnerSave(page, true), 0);
        EXPECT_EQ(StoredEmails(), c.stored) << "a second save wrote again";

        // A second page reads the data file from scratch, so an address the first page shows but
        // never stored is noticed.
        CAdresaTDlg fresh(*m_doc);
        ASSERT_EQ(fresh.Load(kOwner), 0);
        fresh.Create(&host);
        EXPECT_EQ(Sorted(ShownEmails(*fresh.Panel())), Sorted(shown));
    }
}

// The page holds a change to address 20 and a new address when row 20 disappears from the table.
TEST_F(AdresaPage, AnEmailDeletedElsewhereIsReportedAndTheRestIsWritten)
{
    QDialog host;
    CAdresaTDlg page(*m_doc);
    ASSERT_EQ(page.Load(kOwner), 0);
    page.Create(&host);
    RunEmailStep(*page.Panel(), {Step::Change, 0, "", "c@x.sk"});
    RunEmailStep(*page.Panel(), {Step::Add, 0, "", "n@x.sk"});
    // This must come after Load, so that the page still believes row 20 exists.
    Exec(QStringLiteral("DELETE FROM Email WHERE ID = 20"));
    CScriptedMessages messages;
    messages.Expect(QStringLiteral("Problém s ID v tabuľke \"Email\"."));
    // The missing row is reported but does not fail the save: Save returns 0, the transaction
    // commits and the new address is stored. The changed address is not inserted anew.
    EXPECT_EQ(OwnerSave(page, true), 0);
    messages.VerifyAllUsed();
    EXPECT_EQ(StoredEmails(), QStringLiteral("1/b@x.sk,2/k@x.sk,1/n@x.sk"));
}

// Dropping the table makes the save fail outright. The nonzero result tells the owner to give up,
// and OwnerSave then returns without committing.
TEST_F(AdresaPage, AFailedPhoneSaveReportsToTheOwnerAndKeepsTheEdits)
{
    QDialog host;
    CAdresaTDlg page(*m_doc);
    ASSERT_EQ(page.Load(kOwner), 0);
    page.Create(&host);
    RunPhoneStep(*page.Panel(), {Step::Add, 0, "Byt", "333"});
    Exec(QStringLiteral("DROP TABLE Telefon"));
    CScriptedMessages messages;
    messages.Expect(QStringLiteral("Problém s otvorením tabuľky \"Telefón\"."));
    EXPECT_NE(OwnerSave(page, true), 0);
    messages.VerifyAllUsed();
    // An added phone goes to the end of the array. It must still be new and without an ID, so that
    // a later save would insert it rather than update a row that was never stored.
    EXPECT_EQ(page.Panel()->m_Telefony.back().nState, RecordState::New);
    EXPECT_EQ(page.Panel()->m_Telefony.back().nID, 0);
}

struct DialCase
{
    const char* name;
    // The dial command; the number takes the place of its first %s.
    const char* call;
    const char* number; // as stored by other means
    // No value means that nothing may be sent at all, which is different from sending an empty
    // text.
    std::optional<QString> sent;
};

// Each case stores one number, dials it through button 1135 and compares the text handed to the
// port.
TEST_F(AdresaPage, DiallingSendsOnlyTheDialCharactersInTheFirstPercentS)
{
    QStringList sent;
    QString call;
    // The hooks refer to the local variables above, so each round can change the command without
    // registering again.
    SerialPortHooks hooks;
    hooks.send = [&sent](const QString& text) { sent << text; };
    hooks.dialling = [](CTessaroDoc&) { return true; };
    hooks.dialCommand = [&call](CTessaroDoc&) { return call; };
    CSubsystemRegistry::Instance().RegisterSerialPort(hooks);
    // Worked example: 421911222333 is 421 followed by nine digits, so 421 gives way to 0 and
    // 0911222333 is dialled. 42122328664 has only eight digits after 421 and gets 00 in front,
    // like a foreign number. With 00 or + already before %s, the number goes out with no prefix
    // added.
    const std::vector<DialCase> cases = {
        {"blanks", "ATDT%s", "0905 123 456", QStringLiteral("ATDT0905123456")},
        {"pauses and tones", "ATDT%s", "0905,,123W4#", QStringLiteral("ATDT0905,,123W4#")},
        {"other conversions stay text", "%n%s%s", "0905", QStringLiteral("%n0905%s")},
        // A, H, CR and LF go; T is a dial character.
        {"modem command in the number", "ATDT%s", "0905\r\nATH", QStringLiteral("ATDT0905T")},
        {"no digit", "ATDT%s", "ATH *#", std::nullopt},
        // Digits alone, not starting with 0, 10 or more: a country code and
        // number, dialled from home unless the command puts its own prefix.
        {"home country code", "ATDT%s", "421911222333", QStringLiteral("ATDT0911222333")},
        {"another country's code", "ATDT%s", "420602123456", QStringLiteral("ATDT00420602123456")},
        {"another country's code with blanks", "ATDT%s", "420 602 123 456",
         QStringLiteral("ATDT00420602123456")},
        {"ten digits", "ATDT%s", "4312345678", QStringLiteral("ATDT004312345678")},
        {"home country code before eight digits", "ATDT%s", "42122328664",
         QStringLiteral("ATDT0042122328664")},
        {"pause before the number", "ATDT0,%s", "420602123456", QStringLiteral("ATDT0,00420602123456")},
        // An outside-line digit is no prefix of the number's own.
        {"outside line 0, home", "ATDT0%s", "421911222333", QStringLiteral("ATDT00911222333")},
        {"outside line 0, abroad", "ATDT0%s", "420602123456", QStringLiteral("ATDT000420602123456")},
        {"outside line 9, abroad", "ATDT9%s", "420602123456", QStringLiteral("ATDT900420602123456")},
        {"outside line 0 and prefix 00 in the command", "ATDT000%s", "421911222333",
         QStringLiteral("ATDT000421911222333")},
        {"prefix 00 in the command, home", "ATDT00%s", "421911222333", QStringLiteral("ATDT00421911222333")},
        {"prefix 00 in the command, abroad", "ATDT00%s", "420602123456",
         QStringLiteral("ATDT00420602123456")},
        {"plus in the command", "ATD+%s;", "421911222333", QStringLiteral("ATD+421911222333;")},
        {"plus in the command, abroad", "ATD+%s;", "420 602 123 456", QStringLiteral("ATD+420602123456;")},
        // Every other number as stored.
        {"home number", "ATDT%s", "0911222333", QStringLiteral("ATDT0911222333")},
        {"prefix 00 stored", "ATDT%s", "00420602123456", QStringLiteral("ATDT00420602123456")},
        {"plus stored", "ATDT%s", "+420602123456", QStringLiteral("ATDT+420602123456")},
        {"nine digits", "ATDT%s", "911222333", QStringLiteral("ATDT911222333")},
        {"a pause among the digits", "ATDT%s", "420602,123456", QStringLiteral("ATDT420602,123456")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sent.clear();
        Exec(QStringLiteral("DELETE FROM Telefon"));
        // The number goes straight into the table, past the page's own input, and as a bound
        // value, so its line breaks arrive unchanged.
        Exec(QStringLiteral(
                 "INSERT INTO Telefon (ID_Typ, ID_Subjekt, Subjekt, Cislo, Klapka) VALUES (1, 7, 1, ?, '')"),
             {QString::fromUtf8(c.number)});
        call = QString::fromUtf8(c.call);
        QDialog host;
        CAdresaTDlg page(*m_doc);
        ASSERT_EQ(page.Load(kOwner), 0);
        page.Create(&host);
        SelectPhone(*page.Panel(), 0);
        ASSERT_TRUE(page.Panel()->Button(1135)->isEnabled());
        page.Panel()->Button(1135)->click();
        // Otherwise exactly one text must be sent; a second call to the port would fail the case.
        EXPECT_EQ(sent, c.sent ? QStringList{*c.sent} : QStringList{});
    }
    // The registry outlives this test, so hooks that refer to its locals must be removed before
    // they go out of scope.
    CSubsystemRegistry::Instance().RegisterSerialPort({});
}

// The loop variable is the dialling setting itself, read through the hook. Nothing is saved, so
// both rounds load the same two phones without resetting the rows.
TEST_F(AdresaPage, ButtonsFollowTheListsTheDiallingSettingAndThePhoneTypes)
{
    QDialog host;
    int vytacat = 0;
    SerialPortHooks hooks;
    hooks.dialling = [&vytacat](CTessaroDoc&) { return vytacat != 0; };
    CSubsystemRegistry::Instance().RegisterSerialPort(hooks);
    for (vytacat = 0; vytacat <= 1; ++vytacat) {
        SCOPED_TRACE(vytacat);
        CAdresaTDlg page(*m_doc);
        ASSERT_EQ(page.Load(kOwner), 0);
        page.Create(&host);
        CTelefonEmailPanel& panel = *page.Panel();
        EXPECT_FALSE(panel.Button(1127)->isEnabled());
        EXPECT_FALSE(panel.Button(1130)->isEnabled());
        EXPECT_EQ(panel.Button(1135)->isEnabled(), vytacat != 0);
        // With one of the two phones deleted, the other can still be changed. Once the last is
        // gone, the buttons that need a phone must all be off.
        RunPhoneStep(panel, {Step::Delete, 0, "", ""});
        EXPECT_TRUE(panel.Button(1128)->isEnabled());
        RunPhoneStep(panel, {Step::Delete, 0, "", ""});
        for (const int id : {1128, 1129, 1135})
            EXPECT_FALSE(panel.Button(id)->isEnabled()) << id;
        // The first phone added to an empty list brings the buttons back without the test
        // selecting a row. Dialling returns only if the setting allows it.
        RunPhoneStep(panel, {Step::Add, 0, "Fax", "1"});
        EXPECT_TRUE(panel.Button(1128)->isEnabled());
        EXPECT_EQ(panel.Button(1135)->isEnabled(), vytacat != 0);
    }
    // Without a phone type nothing can be added.
    Exec(QStringLiteral("DELETE FROM Telefon_typ"));
    // The types must be gone before this page is built. The typed number alone must not enable the
    // add button.
    CAdresaTDlg page(*m_doc);
    page.Create(&host);
    TypeInto(page.Panel()->CisloEdit(), QStringLiteral("123"));
    EXPECT_FALSE(page.Panel()->Button(1127)->isEnabled());
    CSubsystemRegistry::Instance().RegisterSerialPort({});
}

TEST_F(AdresaPage, TelefonColumnsStandInTheBoundOrderAndNullsReadEmpty)
{
    // Pins the exact columns of Telefon and their order, so that adding or moving one fails here
    // first.
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT group_concat(name, ',') FROM pragma_table_info('Telefon')")).toString(),
        QStringLiteral("ID,ID_Typ,ID_Subjekt,Subjekt,Cislo,Klapka"));
    Exec(QStringLiteral("DELETE FROM Telefon"));
    Exec(QStringLiteral("INSERT INTO Telefon_typ (ID, Nazov) VALUES (9, 'Zrušený')"));
    // Phone 30 has NULL for its type, number and extension; phone 31 has a type that is deleted in
    // the next step.
    Exec(QStringLiteral("INSERT INTO Telefon (ID, ID_Typ, ID_Subjekt, Subjekt, Cislo, Klapka) VALUES "
                        "(30, NULL, 7, 1, NULL, NULL), (31, 9, 7, 1, '5', '')"));
    Exec(QStringLiteral("DELETE FROM Telefon_typ WHERE ID = 9"));
    QDialog host;
    CAdresaTDlg page(*m_doc);
    ASSERT_EQ(page.Load(kOwner), 0);
    page.Create(&host);
    ASSERT_EQ(page.Panel()->m_Telefony.size(), 2u);
    // A NULL type is read as 0 and a NULL number as empty text. In the expected ":,:5", phone 30
    // gives just the colon, and phone 31 gives its number after an empty type name.
    EXPECT_EQ(page.Panel()->m_Telefony[0].nTypID, 0);
    EXPECT_TRUE(page.Panel()->m_Telefony[0].strCislo.isEmpty());
    // A type that no longer exists shows an empty name.
    EXPECT_EQ(ShownPhones(*page.Panel()), QStringLiteral(":,:5"));
}

} // namespace
