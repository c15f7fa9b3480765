// Number series, common numbering, basic settings, exchange rates and currency names.
#include "core/DokladDlg.h"
#include "core/HodIntervalDlg.h"
#include "frame/MainFrame.h"
#include "platform/db/RowLock.h"
#include "platform/sys/AppError.h"
#include "platform/sys/OleDate.h"
#include "platform/sys/ProfileFile.h"
#include "resources/CommandIds.h"
#include "tests/core/users/UsersFixture.h"
#include "tests/support/FullDisk.h"
#include "tests/support/LockFileStandIns.h"
#include "tests/support/ScriptedMessages.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <fcntl.h>
#include <optional>
#include <sys/mount.h>
#include <unistd.h>

namespace {

using Settings = UsersFixture;

// expCislo and expRok count only for accepted input; after a refusal the test does not look at
// them.
struct DokladCase
{
    const char* cislo;
    const char* rok;
    const char* message; // nullptr: accepted
    long expCislo;
    int expRok;
};

TEST_F(Settings, NumberSeriesDialogFieldRules)
{
    const DokladCase cases[] = {
        {"42", "2024", nullptr, 42, 2024},
        {"", "", nullptr, 0, 0},                            // empty fields store 0
        {"slovo", "2024", "Prosím zadajte číslo.  ", 0, 0}, // pasted past the digits-only edit
        {"7", "rok", "Prosím zadajte číslo.  ", 0, 0},
        {"7", "20245", nullptr, 7, 2024}, // the edit keeps 4 characters
    };
    for (const DokladCase& c : cases) {
        SCOPED_TRACE(std::string(c.cislo) + " / " + c.rok);
        CScriptedMessages msgs;
        if (c.message)
            msgs.Expect(c.message);
        CDokladDlg dlg(QStringLiteral("Číslovanie faktúr"));
        dlg.m_nCislo = 5;
        ShowActive(dlg);
        EXPECT_EQ(dlg.windowTitle(), QString("Číslovanie faktúr"));
        EXPECT_EQ(dlg.CisloEdit()->text(), QString("5"));
        // In Qt, setText passes by a validator but is still cut to the edit's maximum length. So
        // "slovo" gets in and has to be refused at OK, while "20245" arrives as 2024.
        dlg.CisloEdit()->setText(c.cislo);
        dlg.RokEdit()->setText(c.rok);
        dlg.accept();
        // A refused OK leaves the dialog open, so visibility tells the two outcomes apart.
        EXPECT_EQ(dlg.isVisible(), c.message != nullptr);
        if (!c.message) {
            EXPECT_EQ(dlg.m_nCislo, c.expCislo);
            EXPECT_EQ(dlg.m_nRok, c.expRok);
        }
    }
    // Typed letters never reach the number fields.
    CDokladDlg dlg(QStringLiteral("x"));
    ShowActive(dlg);
    dlg.CisloEdit()->clear();
    // Keys do pass through the edit's input check: "1" is taken, "a" dropped and "2" taken.
    QTest::keyClicks(dlg.CisloEdit(), "1a2");
    EXPECT_EQ(dlg.CisloEdit()->text(), QString("12"));
}

// One command run against one counter row. When dialog is false the editor must not appear; when
// act is empty the editor is simply accepted.
struct SeriesCase
{
    const char* name;
    unsigned command;
    const char* table;
    long row;
    bool dialog;                          // the editor opens
    std::function<void(CDokladDlg&)> act; // what the user does in it
    bool locked;                          // a numbering holds the row meanwhile
    const char* message;                  // the error box, nullptr none
    const char* after;                    // Prefix|Cislo|Postfix|Rok afterwards
};

TEST_F(Settings, NumberSeriesCommands)
{
    // Three starting states: a full row, a row with a NULL postfix, and a table without its
    // counter row.
    Exec("UPDATE DokladSpisy SET Prefix = 'S-', Cislo = 10, Postfix = '/x', Rok = 2023 WHERE ID = 3");
    Exec("UPDATE DokladFaktury SET Prefix = 'F', Cislo = 5, Postfix = NULL, Rok = 2024 WHERE ID = 1");
    Exec("DELETE FROM DokladZalohy");
    const auto accept = [](CDokladDlg& d) { d.accept(); };
    // The cases run in order on one database, so each starts from the row the one before left. The
    // DokladSpisy row goes from S-|10 to T-|12 and then to T-|100.
    const SeriesCase cases[] = {
        {"a missing counter row", 32843, "DokladZalohy", 1, false, nullptr, false,
         "Problém tabuľke \"DokladZalohy\".", ""},
        {"cancel writes nothing", 32849, "DokladSpisy", 3, true,
         [](CDokladDlg& d) {
             d.PrefixEdit()->setText("X");
             d.reject();
         },
         false, nullptr, "S-|10|/x|2023"},
        {"numbers handed out meanwhile stay", 32849, "DokladSpisy", 3, true,
         [this, accept](CDokladDlg& d) {
             EXPECT_EQ(d.windowTitle(), QString("Sporová agenda"));
             EXPECT_EQ(d.PrefixEdit()->text() + d.CisloEdit()->text() + d.PostfixEdit()->text() +
                           d.RokEdit()->text(),
                       QString("S-10/x2023"));
             // The editor was opened with 10. The user does not touch the number, so OK has to
             // leave this 12 alone and write only the prefix and the postfix; writing back 10
             // would hand out numbers twice.
             Exec("UPDATE DokladSpisy SET Cislo = 12 WHERE ID = 3");
             d.PrefixEdit()->setText("T-");
             d.PostfixEdit()->clear();
             accept(d);
         },
         false, nullptr, "T-|12||2023"},
        {"a changed number is written", 32849, "DokladSpisy", 3, true,
         [accept](CDokladDlg& d) {
             // Here the user did change the number, so 100 replaces the 12 in the table.
             d.CisloEdit()->setText("100");
             accept(d);
         },
         false, nullptr, "T-|100||2023"},
        // A numbering holds the row: the editor does not open, nothing changes.
        {"a series held by a numbering", 32835, "DokladFaktury", 1, false, nullptr, true,
         "Tento číselný rad práve používa iný užívateľ.", "F|5||2024"},
        {"the invoice series, held while the editor is open", 32835, "DokladFaktury", 1, true,
         [this, accept](CDokladDlg& d) {
             EXPECT_EQ(d.windowTitle(), QString("Číslovanie faktúr"));
             EXPECT_EQ(d.PostfixEdit()->text(), QString()) << "NULL shows empty";
             // A numbering meanwhile meets the lock (and asks to retry).
             const QString file = m_office.File("Vestoria.db");
             // Seen from outside the editor's own lock, its row counts as taken for as long as the
             // editor is open.
             EXPECT_TRUE(CRowLock::IsLockedElsewhere(file, "DokladFaktury", 1));
             CRowLock numbering;
             try {
                 numbering.Lock(file, "DokladFaktury", 1);
                 ADD_FAILURE() << "the row was free while the editor showed it";
             } catch (const CAppError& e) {
                 // The failure has to be a lock conflict and not some other error, because that is
                 // what a numbering answers with its retry question.
                 EXPECT_TRUE(e.IsLockConflict());
             }
             d.PrefixEdit()->setText("G");
             accept(d);
         },
         false, nullptr, "G|5||2024"},
        {"OK without a change writes nothing", 32835, "DokladFaktury", 1, true,
         [this, accept](CDokladDlg& d) {
             // A write that passed by the lock: what the editor did not change stays.
             Exec("UPDATE DokladFaktury SET Prefix = 'H', Cislo = 6, Postfix = NULL WHERE ID = 1");
             accept(d);
         },
         false, nullptr, "H|6||2024"},
    };
    auto doc = OpenDoc(1);
    CMainFrame frame(doc.get()); // routes the commands to the document
    for (const SeriesCase& c : cases) {
        SCOPED_TRACE(c.name);
        CScriptedMessages msgs;
        if (c.message)
            msgs.Expect(c.message);
        // Released at the end of each pass, so a held row does not disturb the next case.
        CRowLock lock;
        if (c.locked)
            lock.Lock(m_office.File("Vestoria.db"), c.table, c.row);
        {
            CModalScript script(CModalScript::Focus::Activate);
            if (c.dialog)
                script.Then<CDokladDlg>(c.act ? c.act : accept);
            else
                script.Never<CDokladDlg>();
            // The command counts as executed even when it only shows the box about a held or
            // missing row.
            EXPECT_TRUE(CCommandRouter::Instance().Execute(c.command));
        }
        // In SQL, joining with NULL gives NULL, so the postfix needs the ifnull. A missing row
        // gives a null value, which reads as the empty text expected in the first case.
        const QVariant after =
            Scalar(QStringLiteral("SELECT Prefix || '|' || Cislo || '|' || ifnull(Postfix, '') || "
                                  "'|' || Rok FROM %1 WHERE ID = ?")
                       .arg(c.table),
                   {qlonglong(c.row)});
        EXPECT_EQ(after.toString(), QString(c.after));
    }
    EXPECT_EQ(Scalar("SELECT typeof(Postfix) FROM DokladSpisy WHERE ID = 3").toString(), QString("text"))
        << "an empty postfix is an empty text, not NULL";
    EXPECT_EQ(Scalar("SELECT typeof(Postfix) FROM DokladFaktury WHERE ID = 1").toString(), QString("null"))
        << "an unchanged column is not written";
    EXPECT_FALSE(CRowLock::IsLockedElsewhere(m_office.File("Vestoria.db"), "DokladFaktury", 1))
        << "the editor let the row go";
}

// Something put in the lock file's place refuses the lock the editor holds
// its row with: said once, naming the file, and no editor opens.
TEST_F(Settings, ANumberSeriesEditorTellsARefusedLockFile)
{
    auto doc = OpenDoc(1);
    CMainFrame frame(doc.get());
    const QString series = QStringLiteral("SELECT Prefix || '|' || Cislo FROM DokladFaktury WHERE ID = 1");
    const QString before = Scalar(series).toString();
    // The first function passes on whether the command reported failure. That differs from a row
    // held by a numbering, where Execute above returns true. The second checks that the series is
    // untouched.
    ExpectEachLockFileStandInToldOnce<CDokladDlg>(
        m_office.File("Vestoria.db") + QStringLiteral("-locks"),
        [] { return !CCommandRouter::Instance().Execute(32835); },
        [&] { EXPECT_EQ(Scalar(series).toString(), before); });
}

// The invoice, advance and receipt series are invoicing settings: they need
// the code lists' right as the others do, on every way in.
TEST_F(Settings, TheInvoiceSeriesNeedTheInvoicingSettingsRight)
{
    // The commands for invoices, advances and receipts.
    const unsigned series[] = {32835, 32843, 32844};
    for (const short right : {short(0), short(AccessRight::View)}) {
        SCOPED_TRACE(right);
        // Every other right, but not invoicing's.
        RightsWords rights = AdministratorRights();
        // Taken away in both passes, so the right to the code lists alone decides.
        rights[RightsArea::Faktury] = 0;
        rights[RightsArea::Ciselnik] = right;
        auto clerk = OpenDoc(2, rights);
        CMainFrame frame(clerk.get());
        CCommandRouter& router = CCommandRouter::Instance();
        // Brings the enabled state of the actions up to date with this document's rights before it
        // is read.
        router.UpdateAll();
        for (const unsigned id : series) {
            SCOPED_TRACE(id);
            QAction* action = router.Action(id);
            ASSERT_NE(action, nullptr);
            // The menu, its keys and a toolbar button all trigger this action.
            EXPECT_EQ(action->isEnabled(), right != 0);
            if (right != 0)
                continue;
            CModalScript none;
            none.Never<CDokladDlg>();
            // Qt ignores trigger on a disabled action, so this covers only the menu's way in. The
            // router call below goes round the action and must be stopped by a check of its own.
            action->trigger();
            router.Execute(id); // dispatched past the greyed item
        }
        // The last way in calls the document's handlers directly, so neither the action nor the
        // router can do the refusing for them.
        if (right == 0) {
            CModalScript none;
            none.Never<CDokladDlg>();
            clerk->OnNumberingFaktury();
            clerk->OnNumberingZalohy();
            clerk->OnNumberingPokladna();
        }
    }
}

TEST_F(Settings, CommonNumberingSwitchesTheSeriesInTheMenu)
{
    auto doc = OpenDoc(1);
    doc->m_bCommonNumbering = 1;
    CMainFrame frame(doc.get());
    frame.InitialUpdateFrame(); // the tree's build asks for the number-series menu
    CCommandRouter& router = CCommandRouter::Instance();
    QMenu* agendas = frame.MenuPopup(QStringLiteral("Cislovanie"));
    ASSERT_NE(agendas, nullptr);
    // The list holds the state expected at the start of each pass. The trigger at the end of a
    // pass turns the flag over for the next: 1, then 0, then 1 again.
    for (int flag : {1, 0, 1}) {
        SCOPED_TRACE(flag);
        EXPECT_EQ(doc->m_bCommonNumbering, flag);
        router.UpdateAll();
        EXPECT_EQ(router.Action(cmd::NumberingSpisy)->isEnabled(), flag == 1);
        // The two are exclusive: with common numbering the single series is offered, without it
        // the menu of separate agendas.
        EXPECT_EQ(agendas->menuAction()->isEnabled(), flag == 0);
        EXPECT_EQ(router.Action(cmd::CommonNumbering)->isChecked(), flag == 1);
        router.Action(cmd::CommonNumbering)->trigger();
    }
}

struct IntervalCase
{
    bool dph;
    const char* days;
    const char* minutes;
    const char* message; // nullptr: accepted
};

TEST_F(Settings, BasicSettingsDialogRules)
{
    // Both ends of the range for the minutes are tried: 1 and 60 pass, 0 and 61 do not. For the
    // days 0 is allowed, but an empty field is not.
    const IntervalCase cases[] = {
        {true, "30", "15", nullptr},
        {false, "0", "60", nullptr},
        {false, "14", "1", nullptr},
        {false, "14", "0", "Vložte číslo od 1 do 60.  "},
        {false, "14", "61", "Vložte číslo od 1 do 60.  "},
        {false, "", "60", "Please enter an integer."},
        {false, "14", "", "Please enter an integer."},
    };
    for (const IntervalCase& c : cases) {
        SCOPED_TRACE(std::string(c.days) + " / " + c.minutes);
        CScriptedMessages msgs;
        if (c.message)
            msgs.Expect(c.message);
        CHodIntervalDlg dlg;
        dlg.m_bPlatcaDph = 1;
        dlg.m_nSplatnost = 14;
        ShowActive(dlg);
        EXPECT_TRUE(dlg.PlatcaDphBox()->isChecked());
        // The test does not set this member, so 60 is the dialog's own default.
        EXPECT_EQ(dlg.DelenieHodinyEdit()->text(), QString("60"));
        dlg.PlatcaDphBox()->setChecked(c.dph);
        dlg.SplatnostEdit()->setText(c.days);
        dlg.DelenieHodinyEdit()->setText(c.minutes);
        dlg.accept();
        EXPECT_EQ(dlg.isVisible(), c.message != nullptr);
        if (!c.message) {
            EXPECT_EQ(dlg.m_bPlatcaDph, c.dph ? 1 : 0);
            EXPECT_EQ(dlg.m_nSplatnost, QString(c.days).toInt());
            EXPECT_EQ(dlg.m_nDelenieHodiny, QString(c.minutes).toInt());
        } else {
            // The focus has to land on the field at fault. In this table that is the days only
            // when they are empty; each other refusal comes from the minutes.
            EXPECT_TRUE(QApplication::focusWidget() ==
                        (QString(c.days).isEmpty() ? dlg.SplatnostEdit() : dlg.DelenieHodinyEdit()));
        }
    }
}

TEST_F(Settings, BasicSettingsCommandWritesTheIniAndTheDocument)
{
    const QString ini = m_office.IniPath();
    QFile::remove(ini);
    // A key that is absent reads as "-", which keeps it apart from a stored value.
    const auto iniText = [&ini]() -> QString {
        return CProfileFile::GetString(ini, "Fakturacia", "DPH", "-") + "|" +
               CProfileFile::GetString(ini, "Fakturacia", "Splatnost", "-") + "|" +
               CProfileFile::GetString(ini, "Ukon", "DelenieHodiny", "-");
    };
    auto doc = OpenDoc(1);
    {
        // Cancel after changes: nothing is written, no file is made.
        CModalScript script(CModalScript::Focus::Activate);
        script.Then<CHodIntervalDlg>([](CHodIntervalDlg& d) {
            d.SplatnostEdit()->setText("45");
            d.reject();
        });
        doc->OnSettings();
    }
    EXPECT_FALSE(QFile::exists(ini));
    EXPECT_EQ(doc->m_nSplatnost, 14);
    // The office became a VAT payer on another workstation.
    ASSERT_TRUE(CProfileFile::WriteString(ini, "Fakturacia", "DPH", "Y"));
    {
        CModalScript script(CModalScript::Focus::Activate);
        script.Then<CHodIntervalDlg>([](CHodIntervalDlg& d) {
            // The document was opened before the file said "Y", so a ticked box proves that the
            // dialog reads the file when it opens.
            EXPECT_TRUE(d.PlatcaDphBox()->isChecked());
            EXPECT_EQ(d.SplatnostEdit()->text(), QString("14"));
            d.PlatcaDphBox()->setChecked(false);
            d.SplatnostEdit()->setText("30");
            d.DelenieHodinyEdit()->setText("15");
            d.accept();
        });
        doc->OnSettings();
    }
    // The three fields changed in the dialog, in the order VAT payer, days, minutes; the checks
    // after it want the same values in the document.
    EXPECT_EQ(iniText(), QString("N|30|15"));
    EXPECT_EQ(doc->m_bDph, 0);
    EXPECT_EQ(doc->m_nSplatnost, 30);
    EXPECT_EQ(doc->m_nDelenieHodiny, 15);
    EXPECT_EQ(CTessaroDoc().m_nDelenieHodiny, 15) << "the next start reads them";

    // Without the code lists' view right the command does nothing, whatever the menu showed.
    RightsWords rights = AdministratorRights();
    rights[RightsArea::Ciselnik] = 0;
    auto clerk = OpenDoc(2, rights);
    CModalScript none;
    none.Never<CHodIntervalDlg>();
    // Called on the document itself, so the refusal has to come from the handler.
    clerk->OnSettings();
}

// Two workstations with the dialog open at once: each OK writes only what its
// user changed, and a dialog shows the office's values as they are when it opens.
TEST_F(Settings, BasicSettingsOkWritesOnlyWhatItsUserChanged)
{
    const QString ini = m_office.IniPath();
    const auto iniText = [&ini]() -> QString {
        return CProfileFile::GetString(ini, "Fakturacia", "DPH", "-") + "|" +
               CProfileFile::GetString(ini, "Fakturacia", "Splatnost", "-") + "|" +
               CProfileFile::GetString(ini, "Ukon", "DelenieHodiny", "-");
    };
    ASSERT_TRUE(CProfileFile::WriteString(ini, "Fakturacia", "Splatnost", "14"));
    auto first = OpenDoc(1);
    auto second = OpenDoc(1); // another workstation, started at the same time
    {
        CModalScript script(CModalScript::Focus::Activate);
        script.Then<CHodIntervalDlg>([&](CHodIntervalDlg& d) {
            // The only field this user changes. The two values written meanwhile must survive the
            // OK, which gives Y|30|15.
            d.SplatnostEdit()->setText("30");
            // Meanwhile another workstation sets the billing unit and the VAT payer.
            ASSERT_TRUE(CProfileFile::WriteString(ini, "Ukon", "DelenieHodiny", "15"));
            ASSERT_TRUE(CProfileFile::WriteString(ini, "Fakturacia", "DPH", "Y"));
            d.accept();
        });
        first->OnSettings();
    }
    EXPECT_EQ(iniText(), QString("Y|30|15"));
    EXPECT_EQ(first->m_nSplatnost, 30);
    EXPECT_EQ(first->m_nDelenieHodiny, 15) << "the office's value, not the one read at the start";
    EXPECT_EQ(first->m_bDph, 1);
    {
        // The second workstation read 14 days and 60 minutes at its start.
        CModalScript script(CModalScript::Focus::Activate);
        script.Then<CHodIntervalDlg>([](CHodIntervalDlg& d) {
            EXPECT_EQ(d.SplatnostEdit()->text(), QString("30"));
            EXPECT_EQ(d.DelenieHodinyEdit()->text(), QString("15"));
            EXPECT_TRUE(d.PlatcaDphBox()->isChecked());
            // Again a single change, now by a document that started with older values: only the
            // last part moves, giving Y|30|30. Writing back its 14 days would undo the first
            // user's change.
            d.DelenieHodinyEdit()->setText("30");
            d.accept();
        });
        second->OnSettings();
    }
    EXPECT_EQ(iniText(), QString("Y|30|30"));
    EXPECT_EQ(second->m_nSplatnost, 30);
    EXPECT_EQ(second->m_nDelenieHodiny, 30);
}

// Another writer's hold on the settings of `ini`, as its lock file's
// descriptor (closing it lets go); -1 when it could not be taken.
int HoldSettingsLock(const QString& ini)
{
    // Opened without O_CREAT, so the lock file has to exist already; the callers write a setting
    // first. Write access is needed for an exclusive lock.
    const int fd = ::open(QFile::encodeName(ini + "-lock").constData(), O_RDWR | O_CLOEXEC);
    // The empty braces set all fields to zero. Locks of this kind demand a zero l_pid.
    struct flock fl
    {
    };
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_len = 1;
    // An open-file-description lock belongs to this descriptor and not to the process, so it also
    // stands against the code under test in the same process; an ordinary fcntl lock would not.
    // F_OFD_SETLK returns at once when the lock is taken.
    if (fd >= 0 && ::fcntl(fd, F_OFD_SETLK, &fl) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// An OK while another workstation writes the settings waits for it under a
// wait cursor, then writes; the cursor goes with the wait.
TEST_F(Settings, BasicSettingsOkWaitsForAnotherWorkstationUnderAWaitCursor)
{
    const QString ini = m_office.IniPath();
    ASSERT_TRUE(CProfileFile::WriteString(ini, "Fakturacia", "Splatnost", "14"));
    // The other workstation holds the settings' lock.
    int held = HoldSettingsLock(ini);
    ASSERT_GE(held, 0);
    // Stays empty if the save never waited, which the comparison at the end would show.
    std::optional<Qt::CursorShape> whileWaiting;
    // The hook refers to this test's local variables, so it has to be removed before they go out
    // of scope.
    CProfileFile::SetWriteStepHook([&](CProfileFile::WriteStep step) {
        if (step != CProfileFile::WriteStep::Waiting)
            return;
        // An arrow stands for "no override cursor", so a wait without the wait cursor fails the
        // comparison too.
        whileWaiting =
            QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
        ::close(held); // its write is done
        // Marks the descriptor as closed, so the clean-up below does not close the same number
        // again when it may already belong to another file.
        held = -1;
    });
    auto doc = OpenDoc(1);
    {
        CModalScript script(CModalScript::Focus::Activate);
        script.Then<CHodIntervalDlg>([](CHodIntervalDlg& d) {
            d.SplatnostEdit()->setText("30");
            d.accept();
            EXPECT_FALSE(d.isVisible());
        });
        doc->OnSettings();
    }
    CProfileFile::SetWriteStepHook({});
    // Reached with an open descriptor only when the save did not wait.
    if (held >= 0)
        ::close(held);
    EXPECT_EQ(whileWaiting, std::optional<Qt::CursorShape>(Qt::WaitCursor));
    // The override cursor was set for the wait alone; one left behind would cover the whole
    // application.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(CProfileFile::GetString(ini, "Fakturacia", "Splatnost", "-"), QString("30"));
    EXPECT_EQ(doc->m_nSplatnost, 30);
}

// A writer that holds the settings past the wait (another account on this
// computer or another computer): OK is refused with a warning that fits
// either, and the dialog stays open with what was typed.
TEST_F(Settings, BasicSettingsOkThatGivesUpOnAnotherWriterWarnsAndStaysOpen)
{
    const QString ini = m_office.IniPath();
    ASSERT_TRUE(CProfileFile::WriteString(ini, "Fakturacia", "Splatnost", "14"));
    // Kept until OnSettings has returned, so the wait inside OK cannot succeed.
    const int held = HoldSettingsLock(ini);
    ASSERT_GE(held, 0);
    auto doc = OpenDoc(1);
    CScriptedMessages msgs;
    msgs.Expect(QStringLiteral("práve doň zapisuje iný používateľ alebo iný počítač; skúste to o chvíľu znova"));
    bool open = false;
    QString typed;
    CModalScript script(CModalScript::Focus::Activate);
    script.Then<CHodIntervalDlg>([&](CHodIntervalDlg& d) {
        d.SplatnostEdit()->setText("30");
        d.accept();
        // Read before the reject below, which closes the dialog whatever OK did.
        open = d.isVisible();
        typed = d.SplatnostEdit()->text();
        d.reject();
    });
    doc->OnSettings();
    ::close(held);
    msgs.VerifyAllUsed();
    ASSERT_EQ(msgs.Shown().size(), 1u);
    // The mask leaves only the icon part of the style, so the choice of buttons does not matter
    // here.
    EXPECT_EQ(msgs.Shown()[0].style & 0xF0u, mb::ICONWARNING);
    EXPECT_TRUE(open);
    EXPECT_EQ(typed, QString("30"));
    EXPECT_EQ(CProfileFile::GetString(ini, "Fakturacia", "Splatnost", "-"), QString("14"));
}

// An OK whose write fails says so, naming the file and why, and keeps the
// dialog open with nothing taken on this workstation: the office keeps its
// values, and so does the document. OK again once the disk allows it writes.
TEST_F(Settings, BasicSettingsOkThatCannotWriteSaysSoAndStaysOpen)
{
    // spoil makes writing to the small disk fail, mend makes it possible again, and why is the
    // reason the message has to contain.
    const struct
    {
        const char* name;
        const char* why;
        std::function<void(const CFullDisk&)> spoil;
        std::function<void(const CFullDisk&)> mend;
    } cases[] = {
        {"a full disk", "na disku nie je miesto", [](const CFullDisk& disk) { disk.Fill(0); },
         [](const CFullDisk& disk) { QFile::remove(disk.File("vypln")); }},
        {"a read-only folder", "disk je len na čítanie",
         [](const CFullDisk& disk) {
             // Changes the mounted disk to read-only in place, so the file already on it can still
             // be read. Mending mounts it again without that flag.
             ASSERT_EQ(::mount(nullptr, QFile::encodeName(disk.File("")).constData(), nullptr,
                               MS_REMOUNT | MS_RDONLY, nullptr),
                       0);
         },
         [](const CFullDisk& disk) {
             ASSERT_EQ(
                 ::mount(nullptr, QFile::encodeName(disk.File("")).constData(), nullptr, MS_REMOUNT, nullptr),
                 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CFullDisk disk(256 * 1024);
        if (!disk.Mounted())
            GTEST_SKIP() << "mounting a small disk needs root (the CI runs as root)";
        auto doc = OpenDoc(1);
        // Moves this document's settings onto the small disk; it has to be set before IniPath is
        // asked for.
        doc->m_strAppDir = disk.File("") + "/";
        const QString ini = doc->IniPath();
        // Written while the disk is still in order, so there is a file whose content can be
        // compared after the failure.
        ASSERT_TRUE(CProfileFile::WriteString(ini, "Fakturacia", "Splatnost", "14"));
        // The placeholder makes a file that cannot be opened differ from one that is merely empty.
        const auto iniBytes = [&ini] {
            QFile f(ini);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
        };
        const QByteArray before = iniBytes();
        c.spoil(disk);
        CScriptedMessages msgs;
        msgs.Expect(QStringLiteral("Súbor \"%1\" sa nepodarilo zapísať: ").arg(ini));
        CModalScript script(CModalScript::Focus::Activate);
        script.Then<CHodIntervalDlg>([&](CHodIntervalDlg& d) {
            d.PlatcaDphBox()->setChecked(true);
            d.SplatnostEdit()->setText("30");
            d.accept();
            EXPECT_TRUE(d.isVisible()) << "the dialog stays open";
            ASSERT_EQ(msgs.Shown().size(), 1u);
            EXPECT_TRUE(msgs.Shown()[0].text.contains(c.why)) << msgs.Shown()[0].text.toStdString();
            // Byte for byte the same: a failed write must not shorten the file or leave half of
            // the changes in it.
            EXPECT_EQ(iniBytes(), before);
            EXPECT_EQ(doc->m_nSplatnost, 14);
            EXPECT_EQ(doc->m_bDph, 0);
            c.mend(disk);
            // The same dialog with the same input: after the first refusal nothing has to be typed
            // again.
            d.accept();
            EXPECT_FALSE(d.isVisible());
        });
        doc->OnSettings();
        msgs.VerifyAllUsed();
        EXPECT_EQ(CProfileFile::GetString(ini, "Fakturacia", "Splatnost", "-"), QString("30"));
        EXPECT_EQ(CProfileFile::GetString(ini, "Fakturacia", "DPH", "-"), QString("Y"));
        EXPECT_EQ(doc->m_nSplatnost, 30);
        EXPECT_EQ(doc->m_bDph, 1);
        // Looks for helper files named after the settings file with something appended, which
        // neither the failed write nor the successful one may leave.
        EXPECT_EQ(QDir(disk.File("")).entryList(QDir::Files | QDir::Hidden).filter("Vestoria.ini."),
                  QStringList())
            << "nothing is left beside the file";
    }
}

struct RateCase
{
    const char* name;
    COleDate date;
    int mena;
    double rate;
    int units;
};

TEST_F(Settings, ExchangeRatesAndCurrencyNames)
{
    // A whole number of days, which means midnight. The sheet for this day is stored under exactly
    // this value.
    const double day = OleFromDate(QDate(2024, 3, 15));
    // The sheet of the day: EUR left empty, CZK per 100, USD per 1.
    Exec("INSERT INTO Kurzovy_listok (Datum, CZK_kurz, CZK_mnoz, USD_kurz, USD_mnoz, EUR_kurz, EUR_mnoz) "
         "VALUES (?, 120.5, 100, 35.25, 1, NULL, NULL)",
         {day});
    // A sheet stored with a time of day is found by no date.
    Exec("INSERT INTO Kurzovy_listok (Datum, USD_kurz, USD_mnoz) VALUES (?, 99, 1)", {day + 1.5});
    // The time of day is dropped from the date asked for, not from the one stored: day + 0.75
    // finds the sheet at day, but day + 1 does not find the one stored at day + 1.5. An empty
    // column, an unknown currency and a missing sheet give the same answer, rate 0 for 0 units,
    // and only the home currency gets 1 for 1 without a date.
    const RateCase cases[] = {
        {"home currency needs no date", COleDate(), 0, 1.0, 1},
        {"a rate per 100 units", COleDate(day), 2, 120.5, 100},
        {"a rate per unit", COleDate(day), 13, 35.25, 1},
        {"the time of day is not part of the date", COleDate(day + 0.75), 13, 35.25, 1},
        {"empty columns of the sheet", COleDate(day), 4, 0.0, 0},
        {"no such currency", COleDate(day), 16, 0.0, 0},
        {"a day without a sheet", COleDate(day + 2), 13, 0.0, 0},
        {"a sheet with a time of day", COleDate(day + 1), 13, 0.0, 0},
        {"no date", COleDate(), 13, 0.0, 0},
        {"an invalid date", COleDate(day, COleDate::invalid), 13, 0.0, 0},
    };
    auto doc = OpenDoc(1);
    for (const RateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A value that no case expects, so a call that leaves the units unset is noticed.
        int units = -1;
        EXPECT_DOUBLE_EQ(doc->GetExchangeRate(c.date, c.mena, &units), c.rate);
        EXPECT_EQ(units, c.units);
    }

    // A row without a name has to give an empty text, while an id with no row at all falls back to
    // "Sk", the name of currency 0.
    Exec("INSERT INTO Mena (ID, Nazov) VALUES (20, NULL)");
    EXPECT_EQ(doc->GetMenaName(0), QString("Sk"));
    EXPECT_EQ(doc->GetMenaName(4), QString("EUR"));
    EXPECT_EQ(doc->GetMenaName(20), QString(""));
    EXPECT_EQ(doc->GetMenaName(99), QString("Sk"));
}

} // namespace
