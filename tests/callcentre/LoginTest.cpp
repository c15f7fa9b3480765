/*
 * Runs the document's login and start against user, group and settings rows, with passwords and
 * message boxes scripted in advance. Login picks the user, copies the group's rights and loads the
 * settings; a second login on the same document first saves the previous user's row. OnNewDocument
 * goes further: it opens the database, logs in and starts the reminder and serial workers, which
 * OnCloseDocument ends again. The serial worker comes from the shared subsystem registry, so it
 * has to be registered before a document is started.
 */
#include "tests/core/users/LoginFixture.h"

#include "callcentre/CallCentreRegistration.h"
#include "callcentre/ComPortSettings.h"
#include "callcentre/SerialPort.h"
#include "core/SubsystemRegistry.h"
#include "core/UserSettingsQuery.h"
#include "tests/callcentre/Modem.h"
#include "tests/support/ScriptedMessages.h"

#include <QFile>

#include <mutex>
#include <string>
#include <vector>

namespace {

// The document drives the call centre's serial worker it finds registered.
class Login : public LoginFixture
{
protected:
    // Clearing first drops whatever was registered before, so the call centre's registration is
    // the only one the document finds.
    void SetUp() override
    {
        LoginFixture::SetUp();
        CSubsystemRegistry::Instance().Clear();
        RegisterCallCentre(CSubsystemRegistry::Instance());
    }
    // Also removes hooks a test has put in itself, such as the wrapped serial body, whose captures
    // refer to locals of that test.
    void TearDown() override
    {
        CSubsystemRegistry::Instance().Clear();
        LoginFixture::TearDown();
    }
};

TEST_F(Login, RightAndWrongPasswordsAndTheAdministratorsRights)
{
    // Users get their IDs in the order they are added, from 1, and the tests rely on it: this one
    // is 1, the next one 2.
    AddUser("Správca", "", "tajne");
    Exec("INSERT INTO Skupiny (Nazov, Partner, Vydavky, Ciselnik) VALUES ('Sekretariát', 3, 1, 15)");
    const long group = Scalar("SELECT MAX(ID) FROM Skupiny").toLongLong();
    // The first name is stored with trailing spaces; the m_strUserName expected below has none.
    AddUser("Nováková", "Jana  ", "jana", group);

    {
        CTessaroDoc doc;
        ASSERT_TRUE(doc.OpenDatabase());
        Answer(doc, {"zle", "JANA"}); // a wrong one first; capitals match the lower-case password
        EXPECT_EQ(doc.Login(), 1);
        // Two prompts: the wrong password doesn't end the login but leads to another question.
        EXPECT_EQ(m_asked, 2);
        EXPECT_EQ(doc.m_nUserID, 2);
        EXPECT_EQ(doc.m_strUserName, QString("Nováková Jana"));
        // Copied by column name: Vydavky and Ciselnik swap places between table and areas.
        EXPECT_EQ(doc.m_Rights[RightsArea::Partner], 3);
        EXPECT_EQ(doc.m_Rights[RightsArea::Vydavky], 1);
        EXPECT_EQ(doc.m_Rights[RightsArea::Ciselnik], 15);
        EXPECT_EQ(doc.m_Rights[RightsArea::Diar], 0);
    }
    {
        CTessaroDoc doc;
        ASSERT_TRUE(doc.OpenDatabase());
        // The answers hold passwords only, so it is the password that selects the user: this one
        // gives user 1 and the full administrator rights.
        Answer(doc, {"tajne"});
        EXPECT_EQ(doc.Login(), 1);
        EXPECT_EQ(doc.m_strUserName, QString("Správca"));
        EXPECT_EQ(doc.m_Rights, AdministratorRights());
        EXPECT_EQ(doc.m_Rights[RightsArea::PIne], 19);
        EXPECT_EQ(doc.m_Rights[RightsArea::KVydavky], 1);
    }
    {
        CTessaroDoc doc;
        ASSERT_TRUE(doc.OpenDatabase());
        // With no answer scripted the prompt counts as cancelled; Login returns 0 and no user is
        // set.
        Answer(doc, {});
        EXPECT_EQ(doc.Login(), 0) << "cancelled";
        EXPECT_EQ(doc.m_nUserID, 0);
    }
}

TEST_F(Login, BlockedUserAndAGroupThatIsGone)
{
    AddUser("Správca", "", "tajne");
    AddUser("Blokovaný", "", "blok", 0, true);
    // A group deleted after its user was put in it: the user stays, without rights.
    Exec("INSERT INTO Skupiny (ID, Nazov) VALUES (99, 'Zrušená')");
    AddUser("Bez", "skupiny", "bez", 99);
    Exec("DELETE FROM Skupiny WHERE ID = 99");
    CTessaroDoc doc;
    ASSERT_TRUE(doc.OpenDatabase());
    CScriptedMessages messages;
    messages.Expect("Užívateľ je blokovaný, kontaktujte správcu ...  ");
    // The blocked user's password is correct, but it brings up the message and a new prompt. The
    // second answer then logs in the third user added, hence ID 3.
    Answer(doc, {"blok", "bez"});
    EXPECT_EQ(doc.Login(), 1);
    EXPECT_EQ(doc.m_nUserID, 3);
    for (short w : doc.m_Rights)
        EXPECT_EQ(w, 0);
}

TEST_F(Login, SettingsRowWithNullsKeepsLayoutsAndTakesDefaults)
{
    AddUser("Správca", "", "tajne");
    CTessaroDoc doc;
    ASSERT_TRUE(doc.OpenDatabase());
    // The port and the toolbar flag are set to values other than the defaults, so the checks for
    // COM1 and 1 prove that login has replaced them.
    ComPort(doc).Port = "x";
    doc.m_bStdToolBar = 0;
    // Taken before the login: a NULL layout column must leave the layout in memory as it was,
    // while NULL plain settings fall back to defaults.
    const QString layout = ListLayoutText(doc.Layout(ListGroup::Partner).columns);
    Answer(doc, {"tajne"});
    ASSERT_EQ(doc.Login(), 1);
    EXPECT_EQ(ListLayoutText(doc.Layout(ListGroup::Partner).columns), layout);
    EXPECT_EQ(doc.m_bStdToolBar, 1);
    EXPECT_EQ(doc.m_bCommonNumbering, 1);
    EXPECT_EQ(doc.m_bOutlook, 0);
    EXPECT_EQ(ComPort(doc).Port, QString("COM1"));
    EXPECT_EQ(ComPort(doc).BaudRate, 9600);
    EXPECT_EQ(ComPort(doc).ByteSize, 8);
    EXPECT_EQ(doc.ListFilter(ViewKind::Partner).search, QString());
}

TEST_F(Login, ReLoginSavesTheFirstUsersRowAndKeepsBothHashes)
{
    AddUser("Správca", "", "tajne");
    AddUser("Kováč", "", "druhe");
    // Both hashes are read before any login, so that saving a user's row can be seen not to touch
    // the password.
    const QString hash1 = Scalar("SELECT Heslo FROM Uzivatel WHERE ID = 1").toString();
    const QString hash2 = Scalar("SELECT Heslo FROM Uzivatel WHERE ID = 2").toString();
    // The layout text holds three numbers for each column: order, width and flag. '0 70 0 1 80 2 '
    // therefore gives column 0 order 0 and width 70, and column 1 order 1, width 80 and flag 2;
    // later columns are not covered.
    Exec("UPDATE Uzivatel SET PartnerColumn = '0 70 0 1 80 2 ', Outlook = 1 WHERE ID = 2");
    // Leaves no kind of communication with an action, so the Outlook = 1 stored for the second
    // user must still end as 0 in the document.
    Exec("UPDATE Posta_druh SET Akcia = 0");

    CTessaroDoc doc;
    ASSERT_TRUE(doc.OpenDatabase());
    int rebuilt = 0;
    doc.SetTreeRebuilder([&] { ++rebuilt; });
    Answer(doc, {"tajne"});
    ASSERT_EQ(doc.Login(), 1);
    EXPECT_EQ(rebuilt, 0) << "the first login leaves the tree to the frame";
    // These changes exist only in memory until the second login, which has to write them to the
    // first user's row before it loads the second user's.
    doc.Layout(ListGroup::Partner).columns[0].width = 123;
    doc.ListFilter(ViewKind::Dokument).barValues[4] = 0;
    doc.ListFilter(ViewKind::Partner).search = "Partner.Nazov LIKE 'Č%' ";
    ComPort(doc).Ready = "";

    Answer(doc, {"druhe"});
    ASSERT_EQ(doc.Login(), 1);
    EXPECT_EQ(rebuilt, 1);
    EXPECT_EQ(doc.m_nUserID, 2);
    // The second user's stored layout applies over the first user's values; his unset ones stay.
    EXPECT_EQ(doc.Layout(ListGroup::Partner).columns[0].order, 0);
    // The width 123 set above gives way to the stored 70, yet 123 must turn up in the first user's
    // row below.
    EXPECT_EQ(doc.Layout(ListGroup::Partner).columns[0].width, 70);
    EXPECT_EQ(doc.Layout(ListGroup::Partner).columns[1].flag, 2);
    EXPECT_EQ(doc.Layout(ListGroup::Partner).columns[2].order, 0)
        << "entries beyond the stored text keep their values";
    EXPECT_EQ(doc.m_bOutlook, 0) << "no kind of communication is bound to the mail client";

    // The first user's row holds the exact text forms; the search is stored, empty texts are NULL.
    EXPECT_TRUE(
        Scalar("SELECT PartnerColumn FROM Uzivatel WHERE ID = 1").toString().startsWith("1 123 1 0 0 0 "));
    EXPECT_EQ(Scalar("SELECT DokumentSQL FROM Uzivatel WHERE ID = 1").toString(),
              QString("2 0 0 0 0 0 0 0 0 0 2 2 "));
    EXPECT_EQ(Scalar("SELECT PartnerLievik FROM Uzivatel WHERE ID = 1").toString(),
              QString("Partner.Nazov LIKE 'Č%' "));
    EXPECT_TRUE(Scalar("SELECT Ready FROM Uzivatel WHERE ID = 1").isNull());
    EXPECT_EQ(Scalar("SELECT Port FROM Uzivatel WHERE ID = 1").toString(), QString("COM1"));
    EXPECT_EQ(Scalar("SELECT Meno FROM Uzivatel WHERE ID = 1").toString(), QString());
    EXPECT_FALSE(Scalar("SELECT Meno FROM Uzivatel WHERE ID = 1").isNull())
        << "a NULL name is written back empty";
    EXPECT_EQ(Scalar("SELECT Heslo FROM Uzivatel WHERE ID = 1").toString(), hash1);
    EXPECT_EQ(Scalar("SELECT Heslo FROM Uzivatel WHERE ID = 2").toString(), hash2);
}

TEST_F(Login, FailedReLoginLeavesThePreviousUserInPlace)
{
    AddUser("Správca", "", "tajne");
    Exec("INSERT INTO Skupiny (Nazov, Partner) VALUES ('A', 1)");
    // Belongs to group 1, inserted just above, so this login has to read Skupiny; the first user's
    // login came before the table was renamed.
    AddUser("Druhý", "", "druhe", 1);
    CTessaroDoc doc;
    ASSERT_TRUE(doc.OpenDatabase());
    Answer(doc, {"tajne"});
    ASSERT_EQ(doc.Login(), 1);
    // A copy taken while the first user is logged in. The failed login must not leave the document
    // with part of the new user's name, ID or rights.
    const RightsWords before = doc.m_Rights;
    // The group table cannot be read any more.
    Exec("ALTER TABLE Skupiny RENAME TO Skupiny_stare");
    CScriptedMessages messages;
    messages.Expect("Problém s otvorením tabuľky \"Skupiny\".");
    Answer(doc, {"druhe"});
    EXPECT_EQ(doc.Login(), 0);
    EXPECT_EQ(doc.m_nUserID, 1);
    EXPECT_EQ(doc.m_strUserName, QString("Správca"));
    EXPECT_EQ(doc.m_Rights, before);
}

TEST_F(Login, DialingSettingsResumeTheSerialWorker)
{
    AddUser("Správca", "", "tajne");
    Exec("UPDATE Uzivatel SET Vytacat = 1, Prijimat = 1, Ready = 'ATZ', Port = '/dev/ttyS9' WHERE ID = 1");
    // Each worker notes when its body has returned; the serial worker's body
    // is the registered one, wrapped.
    std::mutex mutex;
    std::vector<std::string> ended;
    // Called from both worker threads, so the lock guards the vector while a name is added.
    const auto note = [&](const char* who) {
        std::lock_guard lock(mutex);
        ended.emplace_back(who);
    };
    SerialPortHooks hooks = *CSubsystemRegistry::Instance().SerialPort();
    // The original body is kept before hooks.body is replaced, because the wrapper calls it. The
    // wrapper notes "serial" only after that body has returned, so the entry marks the worker's
    // end and not its start.
    const auto serialBody = hooks.body;
    hooks.body = [serialBody, note](CWorkerThread& self) {
        serialBody(self);
        note("serial");
    };
    // Registered before the document exists, so that the document starts the wrapped body.
    CSubsystemRegistry::Instance().RegisterSerialPort(hooks);

    CTessaroDoc doc;
    std::atomic<bool> reminderRan{false};
    std::atomic<bool> serialRanAtReminderEnd{false};
    // Waits until the close signals stop, then checks the serial worker as its last act before
    // noting its own end. Had the serial worker been stopped first, serialRanAtReminderEnd would
    // be false.
    doc.m_pfnReminderBody = [&](CWorkerThread&, CEvent& stop) {
        reminderRan = true;
        stop.Wait();
        serialRanAtReminderEnd = SerialPortIsRunning();
        note("reminder");
    };
    Answer(doc, {"tajne"});
    ASSERT_TRUE(doc.OnNewDocument());
    ASSERT_TRUE(doc.m_pSerialThread);
    // A count of 0 means the worker is no longer suspended: the dialing settings in the user's row
    // were enough to resume it.
    EXPECT_EQ(doc.m_pSerialThread->SuspendCount(), 0);
    EXPECT_TRUE(SerialPortIsRunning());
    EXPECT_EQ(SerialPortName(), QString("/dev/ttyS9"));
    EXPECT_EQ(SerialPortPendingText(), QString("ATZ"));
    // Close: the reminder worker ends first, then the serial worker, both waited for.
    doc.OnCloseDocument();
    EXPECT_TRUE(reminderRan);
    // Read without the lock, since both workers have ended by the time OnCloseDocument returns.
    EXPECT_EQ(ended, (std::vector<std::string>{"reminder", "serial"}));
    EXPECT_TRUE(serialRanAtReminderEnd) << "the serial worker still ran when the reminder worker ended";
    EXPECT_FALSE(doc.m_hReminderThread);
    EXPECT_FALSE(doc.m_pSerialThread);
    EXPECT_FALSE(SerialPortIsRunning());
}

// A port name stored longer than the settings keep (put in by hand) is read
// whole and refused at the start by its whole name; the row keeps it.
TEST_F(Login, AStoredPortNameLongerThanItsWidthIsRefusedWholeAtTheStart)
{
    const QString port = QStringLiteral("/home/jana.novakova/modem"); // 25 characters
    AddUser("Správca", "", "tajne");
    Exec(QStringLiteral("UPDATE Uzivatel SET Prijimat = 1, Ready = 'ATZ', Port = '%1' WHERE ID = 1")
             .arg(port));
    CScriptedMessages messages;
    messages.Expect("Problém pri otváraní sériového portu.");
    CTessaroDoc doc;
    Answer(doc, {"tajne"});
    // The start succeeds although the port is refused; a bad port costs only the call reception,
    // not the login.
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(ComPort(doc).Port, port);
    // The refusal may be reported after OnNewDocument has returned, so the test waits for the
    // message instead of reading it at once.
    ASSERT_TRUE(Until([&] { return messages.Shown().size() == 1; }));
    // Lets events still queued run before Prijimat is checked, which must have been switched off
    // by the refusal.
    QCoreApplication::processEvents();
    const QString text = messages.Shown()[0].text;
    EXPECT_TRUE(text.contains(QStringLiteral("„%1“ je dlhší ako 20 znakov").arg(port))) << text.toStdString();
    EXPECT_EQ(ComPort(doc).Prijimat, 0);
    doc.OnCloseDocument();
    // Read after the close, so a shortened name written back on closing would show up here as
    // well.
    EXPECT_EQ(Scalar("SELECT Port FROM Uzivatel WHERE ID = 1").toString(), port);
}

// Uses no fixture, so it registers the call centre itself, and the office it creates has no data
// file.
TEST(Start, MissingDataFileIsReportedAndNotCreated)
{
    CSubsystemRegistry::Instance().Clear();
    RegisterCallCentre(CSubsystemRegistry::Instance());
    COffice office;
    CScriptedMessages messages;
    messages.Expect("Problém s otvorením databáze \"Vestoria.db\".");
    {
        // The document lives in its own block, so it is closed and destroyed before the file is
        // looked for. A file created at any point of its life would be found.
        CTessaroDoc doc;
        EXPECT_FALSE(doc.OnNewDocument());
        EXPECT_TRUE(doc.m_pSerialThread) << "the suspended worker exists until the close";
        doc.OnCloseDocument();
        EXPECT_FALSE(doc.m_pSerialThread);
    }
    EXPECT_FALSE(QFile::exists(office.File("Vestoria.db")));
}

} // namespace
