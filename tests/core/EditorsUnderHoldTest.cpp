// The groups, new-user and number-series editors while another workstation
// holds the data file: OK writes whole, in one transaction, while the dialog
// is still open. Held before the first entry, in the middle or at the commit,
// "Nie" leaves the dialog open as typed with nothing written; "Áno" once the
// file is free writes it all, once.
#include "core/DokladDlg.h"
#include "core/LockRetry.h"
#include "core/SkupinyDlg.h"
#include "core/TessaroDoc.h"
#include "core/UzivatelDlg.h"
#include "core/UzivateliaDlg.h"
#include "tests/support/HeldDataFile.h"
#include "tests/support/HeldWriteSteps.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/office/OfficeFixture.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

using Step = CHoldAtStep::Step;

// Plays three editors against a data file that gets locked during their write. Each entry of
// kKinds gives the seed rows, the call that opens the dialog, the scripted input and the expected
// table text. The first test crosses these with three moments of locking: it arms the hold, queues
// the script, and only then opens the dialog, which the script fills in and confirms. A Scene
// carries the hold and the nothing-written check into that script. The last test locks out readers
// as well, while a new user is saved.
struct Scene
{
    CHoldAtStep* hold;
    std::function<void()> nothing; // nothing written yet
};

// Flattens the list into one string, so that the dialog's state before OK and after "Nie" can be
// compared at once. A changed group reads like "2:2:Advokáti:3"; of the rights only the Diar word
// is included.
QString Groups(const std::vector<SkupinaItem>& items)
{
    QStringList out;
    for (const SkupinaItem& item : items)
        out << QStringLiteral("%1:%2:%3:%4")
                   .arg(item.state)
                   .arg(item.ID)
                   .arg(item.Nazov)
                   .arg(item.words[RightsArea::Diar]);
    return out.join(QLatin1Char(','));
}

// The members are plain function pointers, so the lambdas in the table cannot capture anything;
// all they need comes in as arguments.
struct Kind
{
    const char* name;
    // Empty when the case needs no rows of its own.
    const char* seed;
    void (*run)(CTessaroDoc& doc);
    // Only queues the steps; they run once run has opened the dialog.
    void (*edit)(CModalScript& script, const Scene& scene);
    const char* rows;   // the table as text
    const char* stored; // after the write
    int middleRow;
};

const Kind kKinds[] = {
    {"rights groups",
     "INSERT INTO Skupiny (ID, Nazov, Diar) VALUES (2, 'Advokáti', 31), (3, 'Sekretariát', 1), (4, 'Staré', "
     "1);",
     [](CTessaroDoc& doc) { doc.OnGroups(); },
     [](CModalScript& s, const Scene& scene) {
         s.Then<CSkupinyDlg>([scene](CSkupinyDlg& d) {
             // Changed rights of two groups, one deleted, one added.
             for (SkupinaItem& item : d.m_Items) {
                 if (item.Nazov == QStringLiteral("Staré")) {
                     // State 3 marks a group for deletion and state 2 one with changed rights; the
                     // rows themselves are written only on OK.
                     item.state = 3;
                 } else if (item.ID > 1) {
                     item.words[RightsArea::Diar] = 3;
                     item.state = 2;
                 }
             }
             // The new group copies the rights of the first item in the list, and they must be
             // stored with Diar 3.
             d.m_Items.push_back({0, 1, "Koncipienti", d.m_Items.front().words});
             // Taken before OK and captured by value, so that later changes in the dialog cannot
             // alter what it is compared with.
             const QString typed = Groups(d.m_Items);
             d.List()->setFocus(); // OK from the name field would add a group
             OkNoThenYes(
                 *scene.hold, d,
                 LockRetryQuestion(LockRetryKind::Write, QStringLiteral("skupiny a ich prístupové práva")),
                 "\"Advokáti\", \"Sekretariát\", \"Staré\" (vymazanie), \"Koncipienti\"",
                 [&d, typed] { EXPECT_EQ(Groups(d.m_Items), typed); }, scene.nothing);
         });
     },
     "SELECT group_concat(Nazov || ':' || Diar, ',') FROM (SELECT * FROM Skupiny WHERE ID > 1 ORDER BY ID)",
     "Advokáti:3,Sekretariát:3,Koncipienti:3", 2},
    {"new user", "",
     [](CTessaroDoc& doc) {
         CUzivateliaDlg list(&doc);
         list.show();
         list.OnNew();
     },
     [](CModalScript& s, const Scene& scene) {
         s.Then<CUzivatelDlg>([scene](CUzivatelDlg& d) {
             d.PriezviskoEdit()->setText("Čierna");
             d.MenoEdit()->setText("Eva");
             d.HesloEdit()->setText("eva1");
             d.PotvrdenieEdit()->setText("eva1");
             // Here pressing OK and testing visibility are passed in as functions, where the other
             // two editors pass the dialog itself.
             OkNoThenYes(
                 *scene.hold,
                 LockRetryQuestion(LockRetryKind::Write, QStringLiteral("nový užívateľ Čierna Eva")),
                 "\"Čierna Eva\"",
                 [&d] {
                     d.OkButton()->setFocus();
                     d.OkButton()->click();
                 },
                 [&d] { return d.isVisible(); },
                 [&d] {
                     EXPECT_EQ(d.PriezviskoEdit()->text(), "Čierna");
                     EXPECT_EQ(d.PotvrdenieEdit()->text(), "eva1");
                 },
                 scene.nothing);
         });
     },
     "SELECT group_concat(Priezvisko || ':' || Meno, ',') FROM Uzivatel WHERE Meno || '' = 'Eva'",
     "Čierna:Eva", 1},
    {"number series",
     "INSERT OR REPLACE INTO DokladFaktury (ID, Prefix, Cislo, Postfix, Rok) VALUES (1, 'F', 7, '', 2026);",
     [](CTessaroDoc& doc) { doc.OnNumberingFaktury(); },
     [](CModalScript& s, const Scene& scene) {
         s.Then<CDokladDlg>([scene](CDokladDlg& d) {
             d.PrefixEdit()->setText("FA");
             d.CisloEdit()->setText("120");
             OkNoThenYes(
                 *scene.hold, d,
                 LockRetryQuestion(LockRetryKind::Write, QStringLiteral("číselný rad \"Číslovanie faktúr\"")),
                 "číselný rad \"Číslovanie faktúr\"",
                 [&d] {
                     EXPECT_EQ(d.PrefixEdit()->text(), "FA");
                     EXPECT_EQ(d.CisloEdit()->text(), "120");
                 },
                 scene.nothing);
         });
     },
     "SELECT Prefix || ':' || Cislo || ':' || Rok FROM DokladFaktury WHERE ID = 1", "FA:120:2026", 1},
};

class EditorsUnderHold : public COfficeFixture
{
protected:
    void SetUp() override
    {
        COfficeFixture::SetUp();
        OpenDocument();
    }
    QString Rows(const Kind& k) { return Scalar(QString::fromUtf8(k.rows)).toString(); }
};

TEST_F(EditorsUnderHold, AllEntriesOrNoneAndTheDialogStaysAsTypedUntilWrittenOnce)
{
    for (const Kind& k : kKinds)
        for (const Step step : {Step::FirstEntry, Step::Middle, Step::Commit}) {
            SCOPED_TRACE(std::string(k.name) + ", " + CHoldAtStep::Name(step));
            // All nine runs share one data file, so what the previous run stored is removed first.
            // The number series needs no clearing, because its seed replaces row 1.
            Exec("DELETE FROM Skupiny WHERE ID > 1");
            // Appending '' turns the column into an expression, so SQLite compares without the
            // column's collation or a plain index on it.
            Exec("DELETE FROM Uzivatel WHERE Meno || '' = 'Eva'");
            if (*k.seed)
                Session().ExecuteScript(QString::fromUtf8(k.seed));
            // Read after seeding and before the hold, as the state that must still stand after
            // "Nie".
            const QString before = Rows(k);
            // Created only after the seeding, so that the seed's own writes do not meet the hold.
            CHoldAtStep hold(m_doc->m_session, DataFile(), step, k.middleRow);
            const Scene scene{&hold, [this, &k, before] { EXPECT_EQ(Rows(k), before) << "written in part"; }};
            // The script must exist before run, which does not return until the dialog is done.
            CModalScript script(CModalScript::Focus::Activate);
            k.edit(script, scene);
            k.run(*m_doc);
            // The exact text also shows a single write: a group added twice would be listed twice.
            EXPECT_EQ(Rows(k), QString::fromUtf8(k.stored));
        }
}

// A save's own reads wait for another workstation's long write as its write
// does: a new user's password, compared with the others' before the write,
// meets a hold that keeps out readers too, and the question is the write's.
TEST_F(EditorsUnderHold, ANewUsersPasswordCheckUnderAFullHoldAsksToWriteAndSavesOnce)
{
    CHeldDataFile held(DataFile());
    // The object holds the file from its construction, so it is let go at once; the list and the
    // dialog have to open on a free file.
    held.Release();
    CModalScript script(CModalScript::Focus::Activate);
    script.Then<CUzivatelDlg>([&](CUzivatelDlg& d) {
        d.PriezviskoEdit()->setText("Čierna");
        d.MenoEdit()->setText("Eva");
        d.HesloEdit()->setText("eva1");
        d.PotvrdenieEdit()->setText("eva1");
        // Taken again only when all fields are filled, so the first access to meet the hold is one
        // made by OK.
        held.Take();
        CScriptedMessages messages;
        // The hold is released as the question is answered with yes, so the repeated attempt finds
        // the file free. Only one question is scripted, so the password check must not ask one of
        // its own.
        messages.Expect(LockRetryQuestion(LockRetryKind::Write, QStringLiteral("nový užívateľ Čierna Eva")),
                        mb::IDYES, [&] { held.Release(); });
        d.OkButton()->setFocus();
        d.OkButton()->click();
        messages.VerifyAllUsed();
        EXPECT_FALSE(d.isVisible());
    });
    CUzivateliaDlg list(m_doc.get());
    list.show();
    list.OnNew();
    // Exactly one row shows that the repeated attempt did not store the user twice.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Uzivatel WHERE Priezvisko = 'Čierna'").toInt(), 1);
}

} // namespace
