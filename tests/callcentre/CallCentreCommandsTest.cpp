#include "callcentre/CallCentreCommands.h"
#include "callcentre/CallCentreRegistration.h"
#include "callcentre/ComPortDlg.h"
#include "callcentre/ComPortSettings.h"
#include "callcentre/HovorDlg.h"
#include "callcentre/SerialPort.h"
#include "clients/AdresaTDlg.h"
#include "clients/DialText.h"
#include "clients/TelefonEdDlg.h"
#include "clients/TelefonEmailPanel.h"
#include "codelists/ComboBoxTx.h"
#include "controls/OwnerDrawListCtrl.h"
#include "core/SubsystemRegistry.h"
#include "frame/MainFrame.h"
#include "platform/db/Transaction.h"
#include "platform/serial/SerialDevice.h"
#include "platform/sys/WorkerThread.h"
#include "platform/ui/CommandRouter.h"
#include "resources/CommandIds.h"
#include "tests/callcentre/CallCentreFixture.h"
#include "tests/callcentre/UnderWindowManager.h"
#include "tests/support/LookCheck.h"
#include "tests/support/LookTests.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/WidgetInput.h"
#include "tests/support/office/OfficeFixture.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <optional>
#include <vector>

namespace {

class CallCentreCommands : public CCallCentreFixture
{
};

TEST_F(CallCentreCommands, ThePortStaysOpenWhileEitherModeIsOn)
{
    CScriptedMessages messages;
    Run(cmd::Prijimat);
    EXPECT_EQ(m_modem.Heard(), QByteArray("ATS0=1\r\n"));
    ASSERT_TRUE(SerialPortIsOpen());
    Run(cmd::Vytacat);
    EXPECT_EQ(Update(cmd::Vytacat).m_nCheck, 1);
    EXPECT_EQ(Update(cmd::Prijimat).m_nCheck, 1);
    Run(cmd::Prijimat);  // receiving off: the port stays for dialling
    EXPECT_TRUE(SerialPortIsOpen());
    EXPECT_EQ(m_opens, 1);
    // Dialling a stored number with blanks sends the digits alone.
    SerialPortSend(*BuildDialText(ComPort(*m_doc).Call, "0123 456 789"));
    EXPECT_EQ(m_modem.Heard(), QByteArray("ATDT0123456789\r\n"));
    Run(cmd::Vytacat);  // dialling off too: released
    EXPECT_FALSE(SerialPortIsOpen());
    EXPECT_EQ(m_doc->m_pSerialThread->SuspendCount(), 1);
    Run(cmd::Prijimat);  // receiving on again: set up again, Ready again
    EXPECT_EQ(m_modem.Heard(), QByteArray("ATS0=1\r\n"));
    EXPECT_EQ(m_opens, 2);
}

TEST_F(CallCentreCommands, AModeWithoutItsCommandIsOffAndDisabled)
{
    struct Case
    {
        const char* call;
        bool enabled;
    };
    for (const Case& c : {Case{"", false}, Case{"   ", false}, Case{"ATDT%s  ", true}}) {
        SCOPED_TRACE(c.call);
        ComPort(*m_doc).Call = c.call;
        ComPort(*m_doc).Vytacat = 1;
        const CCmdUI ui = Update(cmd::Vytacat);
        EXPECT_EQ(ui.m_bEnabled, c.enabled);
        EXPECT_EQ(ui.m_nCheck, c.enabled ? 1 : 0);
        EXPECT_EQ(ComPort(*m_doc).Vytacat, c.enabled ? 1 : 0);
    }
}

LOOK_TEST_F(CallCentreCommands, SettingsOkSwitchesBothModesOffAndKeepsUnlistedValues)
{
    CScriptedMessages messages;
    Run(cmd::Prijimat);
    Run(cmd::Vytacat);
    ASSERT_TRUE(Until([] { return SerialPortIsOpen(); }));
    ComPort(*m_doc).Port = m_modem.Path().toUpper().left(8); // "/DEV/PTS": the first listed that begins so
    ComPort(*m_doc).BaudRate = 12345;                        // in no list
    ComPort(*m_doc).Parity = 0;
    ComPort(*m_doc).Clip = "NMBR  ";
    {
        CModalScript script;
        script.Then<CComPortDlg>([this](CComPortDlg& dlg) {
            EXPECT_TRUE(CutTexts(&dlg).isEmpty()) << CutTexts(&dlg).join(", ").toStdString();
            const auto boxes = dlg.findChildren<CComboBoxTx*>();
            ASSERT_EQ(boxes.size(), 4);
            EXPECT_EQ(boxes[0]->currentText(), m_modem.Path());
            EXPECT_EQ(boxes[1]->currentIndex(), -1);
            EXPECT_EQ(boxes[2]->currentText(), QString("Bez parity"));
            EXPECT_EQ(boxes[3]->currentText(), QString("1 bit"));
            dlg.grab().save(QStringLiteral("/tmp/callc_comport.png"));
            dlg.accept();
        });
        Run(cmd::CallCentrum);
    }
    const ComPortSettings& s = ComPort(*m_doc);
    EXPECT_EQ(s.Vytacat + s.Prijimat, 0);
    EXPECT_FALSE(SerialPortIsOpen());
    EXPECT_EQ(s.BaudRate, 12345);
    EXPECT_EQ(s.Port, m_modem.Path());
    EXPECT_EQ(s.Clip, QString("NMBR"));
}

TEST_F(CallCentreCommands, TheDefaultPortNameSelectsNoPortAndAnEmptyOneTheFirst)
{
    const QString first = ListSerialDevices().first();  // the machine's ports, then the modem
    for (const QString& stored : {QString("COM1"), QString()}) {
        CComPortDlg dlg;
        dlg.m_settings.Port = stored;
        dlg.show();
        const auto* port = dlg.findChildren<CComboBoxTx*>().at(0);
        EXPECT_EQ(port->currentText(), stored.isEmpty() ? first : QString());
        dlg.accept();
        EXPECT_EQ(dlg.m_settings.Port, stored.isEmpty() ? first : stored);
    }
}

// A listed port is chosen whole: a name longer than the settings keep is
// refused at OK with a box naming it, never cut.
TEST_F(CallCentreCommands, ThePortListRefusesANameLongerThanTheSettingsKeep)
{
    const CDeviceLink fits(m_modem.Path(), 20), tooLong(m_modem.Path(), 21);
    SetSerialDeviceListHook([&](QStringList& ports) { ports << fits.Path() << tooLong.Path(); });
    for (const CDeviceLink* link : {&tooLong, &fits}) {
        const bool refused = link == &tooLong;
        SCOPED_TRACE(link->Path().toStdString());
        CScriptedMessages messages;
        if (refused)
            messages.Expect(QStringLiteral("„%1“").arg(link->Path()));
        CComPortDlg dlg;
        dlg.m_settings.Port = "COM1";
        dlg.show();
        auto* port = dlg.findChildren<CComboBoxTx*>().at(0);
        port->setCurrentIndex(port->findText(link->Path()));
        dlg.accept();
        EXPECT_EQ(dlg.isVisible(), refused) << "a refused name keeps the dialog open";
        EXPECT_EQ(dlg.m_settings.Port, refused ? QString("COM1") : link->Path());
        ASSERT_EQ(messages.Shown().size(), refused ? 1u : 0u);
        if (refused) {
            const QString text = messages.Shown()[0].text;
            EXPECT_TRUE(text.contains("dlhší ako 20 znakov")) << text.toStdString();
            EXPECT_TRUE(text.contains("symbolický odkaz")) << text.toStdString();
        }
        dlg.reject();
    }
}

TEST_F(CallCentreCommands, ACallerLineRunsTheDialogAndIsAnnouncedAgainAfterIt)
{
    CScriptedMessages messages;
    std::atomic<int> announced{0};
    SetSerialPortNotify([&announced] { ++announced; });
    ComPort(*m_doc).Clip = "NMBR";
    ComPort(*m_doc).Clip1 = 7;
    Run(cmd::Prijimat);
    EXPECT_EQ(m_modem.Heard(), QByteArray("ATS0=1\r\n"));
    const QByteArray caller("\r\nNMBR = 0123456789\r\n");
    m_modem.Say(caller);
    ASSERT_TRUE(Until([&] { return announced == 1; }));
    ComPort(*m_doc).Clip.clear();
    {
        CModalScript script;
        script.Never<CHovorDlg>();
        HandleCallerId(*m_doc);  // no caller-line setting: nothing opens
    }
    ComPort(*m_doc).Clip = "NMBR";
    {
        CModalScript script;
        script.Then<CHovorDlg>([](CHovorDlg& dlg) {
            EXPECT_EQ(Shown(dlg), QString("0123456789"));
            ASSERT_TRUE(LookupOver(dlg));
            dlg.reject();
        });
        HandleCallerId(*m_doc);
    }
    m_modem.Say(caller);  // the same text after the dialog: a new call
    EXPECT_TRUE(Until([&] { return announced == 2; }));
    SetSerialPortNotify(nullptr);
}

// Every caller line opens the dialog: a withheld number ("P" private, "O" out
// of area) and a caller nobody stored too, with no record; a number the
// exchange presents with its country code finds the caller stored without it.
TEST_F(CallCentreCommands, EveryCallerLineOpensTheDialogAndOnlyAKnownCallerIsRecorded)
{
    CScriptedMessages messages;
    TakeNmbrReports();
    Exec("INSERT INTO Partner (Nazov) VALUES ('Beta s.r.o.')");
    Exec("INSERT INTO Telefon (ID_Subjekt, Subjekt, Cislo) VALUES ((SELECT MAX(ID) FROM Partner), 1, "
         "'+421 902 328 664')");
    Run(cmd::Prijimat);
    EXPECT_EQ(m_modem.Heard(), QByteArray("ATS0=1\r\n"));
    struct Case
    {
        const char* line;
        const char* shown;
        int rows;
    };
    const Case cases[] = {
        {"\r\nNMBR = P\r\n", "neznámeho čísla", 0},
        {"\r\nNMBR = O\r\n", "neznámeho čísla", 0},
        {"\r\nNMBR = +421905111222\r\n", "+421905111222", 0},
        {"\r\nNMBR = +421902328664\r\n", "+421902328664", 1},
        {"\r\nNMBR = 0902328664\r\n", "0902328664", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ASSERT_NO_FATAL_FAILURE(Ring(c.line, [&c](CHovorDlg& dlg) {
            EXPECT_EQ(Shown(dlg), QString::fromUtf8(c.shown));
            EXPECT_EQ(dlg.List()->topLevelItemCount(), c.rows);
        }));
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Posta").toInt(), c.rows);
    }
    SetSerialPortNotify(nullptr);
}

// A number typed with its country code into the phone edits, which keep its
// digits alone: the client's on the address page, the contact person's in
// the change dialog. A call presenting it in any spelling finds both and is
// recorded; another number, and the same digits behind another country's
// code, find nobody.
TEST_F(CallCentreCommands, ANumberTypedWithTheCountryCodeIsFoundWhateverTheExchangePresents)
{
    CScriptedMessages messages;
    TakeNmbrReports();
    Exec("INSERT INTO Partner (Nazov) VALUES ('Gama s.r.o.')");
    const long partner = Scalar("SELECT MAX(ID) FROM Partner").toLongLong();
    Exec("INSERT INTO Kontakt (ID_Partner, Priezvisko) VALUES (?, 'Malý')", {qint64(partner)});
    const long kontakt = Scalar("SELECT MAX(ID) FROM Kontakt").toLongLong();
    Exec("INSERT INTO Telefon (ID_Subjekt, Subjekt, Cislo) VALUES (?, 2, '1')", {qint64(kontakt)});
    const QString typed = QStringLiteral("+421 902 328 664");
    const auto typeAndSave = [&](const PageOwner& owner,
                                 const std::function<void(CTelefonEmailPanel&)>& type) {
        QDialog host;
        CAdresaTDlg page(*m_doc);
        ASSERT_EQ(page.Load(owner), 0);
        page.Create(&host);
        type(*page.Panel());
        CTransaction transaction(m_doc->m_session);
        ASSERT_EQ(page.Save(owner), 0);
        transaction.Commit();
        page.OnSaveCommitted();
    };
    typeAndSave({PageOwnerKind::Partner, partner}, [&](CTelefonEmailPanel& panel) {
        TypeKeys(panel.CisloEdit(), typed);
        panel.Button(1127)->click();
    });
    typeAndSave({PageOwnerKind::Kontakt, kontakt}, [&](CTelefonEmailPanel& panel) {
        CModalScript script;
        script.Then<CTelefonEdDlg>([&](CTelefonEdDlg& d) {
            d.CisloEdit()->clear();
            TypeKeys(d.CisloEdit(), typed);
            d.OkButton()->click();
        });
        panel.PhoneList()->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        panel.Button(1128)->click();
    });
    ASSERT_EQ(Scalar("SELECT group_concat(Cislo, ' ') FROM Telefon WHERE Cislo LIKE '4%'").toString(),
              QString("421902328664 421902328664"));

    Run(cmd::Prijimat);
    EXPECT_EQ(m_modem.Heard(), QByteArray("ATS0=1\r\n"));
    struct Case
    {
        const char* line;
        int rows;
    };
    const Case cases[] = {
        {"\r\nNMBR = 0902328664\r\n", 2},     {"\r\nNMBR = +421902328664\r\n", 2},
        {"\r\nNMBR = 00421902328664\r\n", 2}, {"\r\nNMBR = 421902328664\r\n", 2},
        {"\r\nNMBR = 0902328665\r\n", 0},     {"\r\nNMBR = +420902328664\r\n", 0},
        {"\r\nNMBR = 42190232866\r\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ASSERT_NO_FATAL_FAILURE(
            Ring(c.line, [&c](CHovorDlg& dlg) { EXPECT_EQ(dlg.List()->topLevelItemCount(), c.rows); }));
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Posta").toInt(), c.rows ? 1 : 0);
    }
    SetSerialPortNotify(nullptr);
}

// However the modem's text falls into reads, and whatever the window does
// meanwhile, each caller report opens the incoming-call window once, whole,
// and a known caller is recorded once. Each piece below is a read of its own;
// a held-up window (a long write elsewhere) runs nothing while they come,
// else it handles each read as it comes. A modem sending the date and time
// first is read with the prefix on the number's line (NMBR at 7) and with the
// one its first line starts with (DATE, the number 33 characters on).
TEST_F(CallCentreCommands, EachCallerReportOpensTheWindowOnceHoweverTheReadsFall)
{
    CScriptedMessages messages;
    Exec("DELETE FROM Posta_druh WHERE Akcia = 2");
    Exec("INSERT INTO Partner (Nazov) VALUES ('Delta s.r.o.')");
    Exec("INSERT INTO Telefon (ID_Subjekt, Subjekt, Cislo) VALUES ((SELECT MAX(ID) FROM Partner), 1, "
         "'0902 328 664')");
    CMainFrame frame(m_doc.get());
    frame.InitialUpdateFrame(); // the navigation tree hears of every new read
    struct Case
    {
        const char* what;
        std::vector<QByteArray> reads;
        bool held;
        bool dated; // the report starts with the date: DATE at 33 reads it too
    };
    const Case cases[] = {
        {"RING, then the report, each a read", {"\r\nRING\r\n", "\r\nNMBR = 0902328664\r\n"}, false, false},
        {"RING and the report in one read", {"\r\nRING\r\n\r\nNMBR = 0902328664\r\n"}, false, false},
        {"the report, then RING before the window gets to it",
         {"\r\nNMBR = 0902328664\r\n", "\r\nRING\r\n"},
         true,
         false},
        {"RING and the report while the window is held up",
         {"\r\nRING\r\n", "\r\nNMBR = 0902328664\r\n"},
         true,
         false},
        {"the report cut in its number", {"\r\nNMBR = 09023", "28664\r\n"}, false, false},
        {"the report cut in its prefix", {"\r\nRING\r\n\r\nNM", "BR = 0902328664\r\n"}, false, false},
        {"the report cut before its line end", {"\r\nNMBR = 0902328664", "\r\n"}, false, false},
        {"date, time and number in one read",
         {"\r\nDATE = 1216\r\nTIME = 1030\r\nNMBR = 0902328664\r\n"},
         false,
         true},
        {"RING, date, time and number in one read",
         {"\r\nRING\r\n\r\nDATE = 1216\r\nTIME = 1030\r\nNMBR = 0902328664\r\n"},
         false,
         true},
        {"date, time and number cut in the number",
         {"\r\nDATE = 1216\r\nTIME = 1030\r\nNMBR = 09023", "28664\r\n"},
         false,
         true},
        {"date, time and number cut line by line, then RING, held up",
         {"\r\nDATE = 1216\r\n", "TIME = 1030\r\n", "NMBR = 0902328664\r\n", "\r\nRING\r\n"},
         true,
         true},
    };
    struct Setting
    {
        const char* clip;
        int clip1;
    };
    for (const Case& c : cases) {
        for (const Setting& setting : {Setting{"NMBR", 7}, Setting{"DATE", 33}}) {
            if (setting.clip == std::string("DATE") && !c.dated)
                continue;
            SCOPED_TRACE(std::string(c.what) + ", " + setting.clip);
            ComPort(*m_doc).Clip = setting.clip;
            ComPort(*m_doc).Clip1 = setting.clip1;
            Exec("DELETE FROM Posta");
            // Each case a call of its own, on a port opened anew.
            m_now += 60000;
            Run(cmd::Prijimat);
            EXPECT_EQ(m_modem.Heard(), QByteArray("ATS0=1\r\n"));
            CCallWindows windows;
            for (const QByteArray& read : c.reads) {
                const int before = SerialPortChunksRead();
                m_modem.Say(read);
                ASSERT_TRUE(ReadPast(before));
                if (!c.held)
                    QCoreApplication::processEvents();
            }
            // Every read was announced before it counted as read: the window
            // hears of them all now.
            QCoreApplication::processEvents();
            EXPECT_EQ(windows.Seen(), QStringList{"0902328664, 1 listed"});
            EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Posta").toInt(), 1);
            Run(cmd::Prijimat);
        }
    }
    EXPECT_TRUE(messages.Shown().empty());
}

// Another caller's report while the window is open, or read together with
// the first, opens a second window over the first, a step lower and to the
// right so both show (closed first, so listed first here); each call is
// recorded.
TEST_F(CallCentreCommands, AnotherCallerWhileTheWindowIsOpenOpensASecondWindowOverIt)
{
    CScriptedMessages messages;
    DeltaCallsFromTwoNumbers();
    CMainFrame frame(m_doc.get());
    frame.InitialUpdateFrame();
    ComPort(*m_doc).Clip = "NMBR";
    ComPort(*m_doc).Clip1 = 7;
    const QByteArray first("\r\nRING\r\n\r\nNMBR = 0902328664\r\n"), second("\r\nNMBR = 0911222333\r\n");
    const auto byNumber = [](const QString& shown) { return shown; };
    for (const bool together : {false, true}) {
        SCOPED_TRACE(together ? "both read at once" : "the second read while the first window is open");
        Exec("DELETE FROM Posta");
        m_now += 60000;
        Run(cmd::Prijimat);
        EXPECT_EQ(m_modem.Heard(), QByteArray("ATS0=1\r\n"));
        QStringList closed;
        bool rang = together;
        QTimer timer;
        timer.callOnTimeout([&] {
            CHovorDlg* dlg = CallWindowToClose();
            if (!dlg)
                return;
            if (!rang) {
                rang = true;
                const int before = SerialPortChunksRead();
                m_modem.Say(second);
                ASSERT_TRUE(ReadPast(before));
                return;
            }
            closed << CallWindowPile(byNumber);
            dlg->reject();
        });
        timer.start(5);
        const int before = SerialPortChunksRead();
        m_modem.Say(together ? first + second : first);
        ASSERT_TRUE(ReadPast(before));
        QCoreApplication::processEvents();
        EXPECT_EQ(closed, (QStringList{"0902328664 < 0911222333", "0902328664"}));
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Posta").toInt(), 2);
        Run(cmd::Prijimat);
    }
    EXPECT_TRUE(messages.Shown().empty());
}

// A modem that repeats its caller report at every ring: more rings while the
// window is open, and one just after it closed, make one window and one
// record; another caller ringing meanwhile still gets a window of their own,
// over the first so both show. The ring cycle alone tells one call from the
// next: the same number calling again once its ringing stopped is a new call
// with a window and a record of its own, also while the first call's window
// is still open.
TEST_F(CallCentreCommands, ARingingCallIsOneWindowAndOneRecordHoweverOftenItsReportIsRepeated)
{
    CScriptedMessages messages;
    Exec("DELETE FROM Posta_druh WHERE Akcia = 2");
    DeltaCallsFromTwoNumbers();
    CMainFrame frame(m_doc.get());
    frame.InitialUpdateFrame();
    struct Caller
    {
        const char* ring; // what the modem says at each of its rings
        const char* shown;
    };
    struct Modem
    {
        const char* what;
        const char* clip;
        int clip1;
        Caller a, b;
        const char* recorded; // the numbers of the call records, in order
    };
    const Modem modems[] = {
        {"NMBR at 7",
         "NMBR",
         7,
         {"\r\nRING\r\n\r\nNMBR = 0902328664\r\n", "0902328664"},
         {"\r\nRING\r\n\r\nNMBR = 0911222333\r\n", "0911222333"},
         "0911222333 0902328664 0902328664 0902328664"},
        {"+CLIP at 8",
         "+CLIP: \"",
         8,
         {"\r\nRING\r\n\r\n+CLIP: \"0902328664\",129,,,,0\r\n", "0902328664"},
         {"\r\nRING\r\n\r\n+CLIP: \"0911222333\",129,,,,0\r\n", "0911222333"},
         "0911222333 0902328664 0902328664 0902328664"},
        {"NMBR at 7, the first caller withheld",
         "NMBR",
         7,
         {"\r\nRING\r\n\r\nNMBR = P\r\n", "neznámeho čísla"},
         {"\r\nRING\r\n\r\nNMBR = 0911222333\r\n", "0911222333"},
         "0911222333"},
    };
    struct Step
    {
        qint64 at;       // the ring clock, ms
        const char* act; // "A" or "B" rings; "-A", "-B": the top window of that caller is closed
        const char* pile; // the windows open then (see CallWindowPile)
    };
    const Step steps[] = {
        {0, "A", "A"},
        {4000, "A", "A"},
        {5000, "B", "A < B"},
        {8000, "A", "A < B"},
        {12000, "A", "A < B"},
        {13000, "-B", "A"},
        {20000, "A", "A"},      // 8 s after the last ring, its window open: rings on
        {140000, "A", "A < A"}, // two minutes on, the first window still open: a new call over it
        {147000, "A", "A < A"}, // which rings on
        {148000, "-A", "A"},
        {148500, "-A", ""},
        {154000, "A", ""},      // still ringing after both windows closed
        {170000, "A", "A"},     // the ringing stopped long ago: a new call
        {170500, "-A", ""},
    };
    for (const Modem& m : modems) {
        SCOPED_TRACE(m.what);
        ComPort(*m_doc).Clip = m.clip;
        ComPort(*m_doc).Clip1 = m.clip1;
        Exec("DELETE FROM Posta");
        const qint64 start = m_now + 600000; // each modem's calls long after the last's
        Run(cmd::Prijimat);
        EXPECT_EQ(m_modem.Heard(), QByteArray("ATS0=1\r\n"));
        const auto letter = [&m](const QString& shown) {
            return shown == QString::fromUtf8(m.a.shown)   ? QStringLiteral("A")
                   : shown == QString::fromUtf8(m.b.shown) ? QStringLiteral("B")
                                                           : shown;
        };
        QStringList piles;
        size_t next = 0;
        int waited = 0;
        bool done = false;
        QTimer timer;
        // Each step from inside the windows' own event loops, once the last
        // one's window had its time to open and every window looked its
        // caller up.
        timer.callOnTimeout([&] {
            if (!OpenCallsLookedUp())
                return;
            if (next > 0) {
                const QString pile = CallWindowPile(letter);
                if (pile != QString::fromLatin1(steps[next - 1].pile) && ++waited < 200)
                    return;
                piles << pile;
                waited = 0;
            }
            if (next == std::size(steps)) {
                timer.stop();
                // Whatever a fault left open is closed, so every loop ends.
                for (CHovorDlg* dlg : OpenCallWindows())
                    dlg->reject();
                done = true;
                return;
            }
            const Step& step = steps[next++];
            m_now = start + step.at;
            const QString who = QString::fromLatin1(step.act).remove(u'-');
            if (step.act[0] == '-') {
                CHovorDlg* top = nullptr;
                for (CHovorDlg* dlg : OpenCallWindows())
                    if (letter(Shown(*dlg)) == who && (!top || dlg->pos().y() > top->pos().y()))
                        top = dlg;
                if (top)
                    top->reject();
                return;
            }
            const int before = SerialPortChunksRead();
            m_modem.Say(who == "A" ? m.a.ring : m.b.ring);
            ASSERT_TRUE(ReadPast(before));
        });
        timer.start(5);
        ASSERT_TRUE(Until([&] { return done; }));
        QStringList expected;
        for (const Step& step : steps)
            expected << QString::fromLatin1(step.pile);
        EXPECT_EQ(piles, expected);
        EXPECT_EQ(Scalar("SELECT group_concat(SID, ' ') FROM (SELECT SID FROM Posta ORDER BY ID)").toString(),
                  QString::fromLatin1(m.recorded));
        Run(cmd::Prijimat);
    }
    EXPECT_TRUE(messages.Shown().empty());
}

// Under a window manager the frame of a window shown a while is known, and
// that of one opening not yet: a later call's window still lies a full step
// over the one open. The ringing test above, run again on an X server of its
// own under openbox.
TEST(CallWindowsUnderAWindowManager, ALaterCallsWindowLiesAFullStepOverTheOpenOne)
{
    RunUnderWindowManager(
        "CallCentreCommands.ARingingCallIsOneWindowAndOneRecordHoweverOftenItsReportIsRepeated");
}

// A call is recorded at the day and minute it rang, not when its window is
// closed: three calls of one caller while nobody is at the desk, each rung
// with the windows of the ones before still open, closed together later.
TEST_F(CallCentreCommands, ACallIsRecordedAtTheMinuteItRang)
{
    CScriptedMessages messages;
    Exec("DELETE FROM Posta_druh WHERE Akcia = 2");
    DeltaCallsFromTwoNumbers();
    CMainFrame frame(m_doc.get());
    frame.InitialUpdateFrame();
    ComPort(*m_doc).Clip = "NMBR";
    ComPort(*m_doc).Clip1 = 7;
    Run(cmd::Prijimat);
    EXPECT_EQ(m_modem.Heard(), QByteArray("ATS0=1\r\n"));
    const qint64 rings[] = {0, 68000, 128000}; // 17:15:04, 17:16:12, 17:17:12
    size_t next = 0;
    int waited = 0;
    QTimer timer;
    // Each ring from inside the windows open then, once the last one's opened.
    timer.callOnTimeout([&] {
        if (OpenCallWindows().size() < qsizetype(next) && ++waited < 200)
            return;
        waited = 0;
        if (next == std::size(rings)) {
            if (!OpenCallsLookedUp())
                return;
            timer.stop();
            for (CHovorDlg* dlg : OpenCallWindows())
                dlg->reject();
            return;
        }
        m_now = rings[next++];
        const int before = SerialPortChunksRead();
        m_modem.Say("\r\nRING\r\n\r\nNMBR = 0902328664\r\n");
        ASSERT_TRUE(ReadPast(before));
    });
    timer.start(5);
    ASSERT_TRUE(Until([&] { return !timer.isActive(); }));
    EXPECT_EQ(Scalar("SELECT group_concat(strftime('%d.%m.%Y %H:%M:%S', Zaciatok + 2415018.5), ', ') "
                     "FROM (SELECT Zaciatok FROM Diar ORDER BY Zaciatok)")
                  .toString(),
              QString("05.03.2024 17:15:00, 05.03.2024 17:16:00, 05.03.2024 17:17:00"));
    EXPECT_EQ(Scalar("SELECT group_concat(strftime('%d.%m.%Y', p.Datum + 2415018.5) || ' ' || "
                     "strftime('%d.%m.%Y', d.Kluc + 2415018.5), ', ') FROM Posta p JOIN Diar d ON d.ID_Posta = p.ID")
                  .toString(),
              QString("05.03.2024 05.03.2024, 05.03.2024 05.03.2024, 05.03.2024 05.03.2024"));
    EXPECT_TRUE(messages.Shown().empty());
}

// Receiving switched off and on while a call rings, the port closed and
// opened again: its next rings open nothing more; once its ringing stopped
// it is a new call again.
TEST_F(CallCentreCommands, ACallRingingOnWhileReceivingIsSwitchedOffAndOnIsOneCall)
{
    CScriptedMessages messages;
    TakeNmbrReports();
    DeltaCallsFromTwoNumbers();
    Run(cmd::Prijimat);
    EXPECT_EQ(m_modem.Heard(), QByteArray("ATS0=1\r\n"));
    struct Step
    {
        qint64 at;     // the clock as it rings
        bool switched; // receiving switched off and on just before
        bool window;
    };
    const Step steps[] = {{0, false, true}, {7000, true, false}, {14000, true, false}, {26000, false, true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.at);
        if (step.switched) {
            Run(cmd::Prijimat);
            Run(cmd::Prijimat);
            EXPECT_EQ(m_modem.Heard(), QByteArray("ATS0=1\r\n"));
        }
        m_now = step.at;
        const int before = m_announced;
        m_modem.Say("\r\nRING\r\n\r\nNMBR = 0902328664\r\n");
        ASSERT_TRUE(Until([&] { return m_announced == before + 1; }));
        CModalScript script;
        if (step.window)
            script.Then<CHovorDlg>([](CHovorDlg& dlg) {
                ASSERT_TRUE(LookupOver(dlg));
                dlg.reject();
            });
        else
            script.Never<CHovorDlg>();
        HandleCallerId(*m_doc);
    }
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Posta").toInt(), 2);
    SetSerialPortNotify(nullptr);
}

// A report is timed as the modem's text is read, not when the program gets
// to it: repeats of a ringing call read while the program is held up (the
// window's filling waits on a colleague's long write, or the program is busy
// after it closed) are the same call, however late they are taken.
TEST_F(CallCentreCommands, ARepeatedReportIsTimedWhenReadNotWhenTheProgramGetsToIt)
{
    CScriptedMessages messages;
    TakeNmbrReports();
    DeltaCallsFromTwoNumbers();
    Run(cmd::Prijimat);
    EXPECT_EQ(m_modem.Heard(), QByteArray("ATS0=1\r\n"));
    struct Case
    {
        const char* what;
        bool inWindow;                // held up with the window open, else after it closed
        std::vector<qint64> repeats;  // the clock at each repeat read while held up
        qint64 free;                  // the clock as the program gets to them
    };
    const Case cases[] = {
        {"the window held up", true, {5000, 10000}, 10500},
        {"the program busy after the window", false, {6000, 12000}, 13000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Exec("DELETE FROM Posta");
        const qint64 start = m_now + 60000;
        const auto ring = [&](qint64 at) {
            m_now = start + at;
            const int before = SerialPortChunksRead();
            m_modem.Say("\r\nRING\r\n\r\nNMBR = 0902328664\r\n");
            ASSERT_TRUE(ReadPast(before));
        };
        const auto holdUp = [&] {
            for (const qint64 at : c.repeats)
                ring(at);
            m_now = start + c.free;
        };
        QStringList seen;
        QTimer timer;
        timer.callOnTimeout([&] {
            CHovorDlg* dlg = CallWindowToClose();
            if (!dlg)
                return;
            seen << Shown(*dlg);
            if (c.inWindow && seen.size() == 1)
                holdUp();
            dlg->reject();
        });
        timer.start(5);
        ring(0);
        HandleCallerId(*m_doc);
        if (!c.inWindow) {
            holdUp();
            HandleCallerId(*m_doc);
        }
        EXPECT_EQ(seen, QStringList{"0902328664"});
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Posta").toInt(), 1);
    }
    SetSerialPortNotify(nullptr);
}

// Reports read before receiving is switched off open nothing afterwards,
// though dialling keeps the port open.
TEST_F(CallCentreCommands, ReportsReadBeforeReceivingIsSwitchedOffAreDropped)
{
    CScriptedMessages messages;
    TakeNmbrReports();
    Run(cmd::Vytacat);
    Run(cmd::Prijimat);
    EXPECT_EQ(m_modem.Heard(), QByteArray("ATS0=1\r\n"));
    m_modem.Say("\r\nRING\r\n\r\nNMBR = 0902328664\r\n");
    ASSERT_TRUE(Until([&] { return m_announced == 1; }));
    Run(cmd::Prijimat);
    ASSERT_TRUE(SerialPortIsOpen());
    CModalScript script;
    script.Never<CHovorDlg>();
    HandleCallerId(*m_doc);
    SetSerialPortNotify(nullptr);
}

// Reports the modem gave while receiving was off and the port closed wait in
// the device: switching receiving on drops them, as switching it off drops
// what was read. A call ringing from then on opens its window and is recorded.
TEST_F(CallCentreCommands, ReportsWaitingInThePortWhileReceivingWasOffOpenNothing)
{
    CScriptedMessages messages;
    TakeNmbrReports();
    DeltaCallsFromTwoNumbers();
    Run(cmd::Prijimat);
    EXPECT_EQ(m_modem.Heard(), QByteArray("ATS0=1\r\n"));
    Run(cmd::Prijimat);
    ASSERT_FALSE(SerialPortIsOpen());
    m_modem.LineWithoutEcho();
    m_modem.Say("\r\nRING\r\n\r\nNMBR = 0902328664\r\n");
    m_now += 60000;
    Run(cmd::Prijimat);
    EXPECT_EQ(m_modem.Heard(), QByteArray("ATS0=1\r\n"));
    const int announced = m_announced;
    m_modem.Say("\r\nOK\r\n"); // the modem's answer is read: so would be anything before it
    ASSERT_TRUE(Until([&] { return m_announced > announced; }));
    {
        CModalScript script;
        script.Never<CHovorDlg>();
        HandleCallerId(*m_doc);
    }
    ASSERT_NO_FATAL_FAILURE(Ring("\r\nRING\r\n\r\nNMBR = 0911222333\r\n",
                                 [](CHovorDlg& dlg) { EXPECT_EQ(dlg.List()->topLevelItemCount(), 1); }));
    EXPECT_EQ(Scalar("SELECT group_concat(SID) FROM Posta").toString(), QString("0911222333"));
    SetSerialPortNotify(nullptr);
}

// The phone edits keep digits alone, so "+421 911 222 333" is stored as
// 421911222333: such a number is dialled as at home, another country's with
// 00 before it, also after an outside-line digit; every other as stored. A
// command with its own "00" or "+" right before the number gets it as kept.
TEST_F(CallCentreCommands, ANumberTypedWithTheCountryCodeIsDialledAsAtHome)
{
    CScriptedMessages messages;
    Exec("INSERT INTO Partner (Nazov) VALUES ('Epsilon s.r.o.')");
    const PageOwner owner{PageOwnerKind::Partner, long(Scalar("SELECT MAX(ID) FROM Partner").toLongLong())};
    Run(cmd::Vytacat);
    ASSERT_TRUE(Until([] { return SerialPortIsOpen(); }));
    struct Case
    {
        const char* typed;
        const char* dialled;
        const char* call = "ATDT%s";
    };
    const Case cases[] = {
        {"+421 911 222 333", "ATDT0911222333"},       {"421911222333", "ATDT0911222333"},
        {"0911 222 333", "ATDT0911222333"},           {"00421 911 222 333", "ATDT00421911222333"},
        {"+420 911 222 333", "ATDT00420911222333"},   {"+421 91 122 233", "ATDT0042191122233"},
        {"+421 911 222 3334", "ATDT004219112223334"}, {"02/232 86 64", "ATDT022328664"},
        {"+421 911 222 333", "ATDT00911222333", "ATDT0%s"},
        {"+420 602 123 456", "ATDT000420602123456", "ATDT0%s"},
        {"+420 602 123 456", "ATDT900420602123456", "ATDT9%s"},
        {"0911 222 333", "ATDT00911222333", "ATDT0%s"},
        {"+421 911 222 333", "ATDT00421911222333", "ATDT00%s"},
        {"+421 911 222 333", "ATD+421911222333;", "ATD+%s;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.call) + " " + c.typed);
        ComPort(*m_doc).Call = c.call;
        QDialog host;
        CAdresaTDlg page(*m_doc);
        ASSERT_EQ(page.Load(owner), 0);
        page.Create(&host);
        CTelefonEmailPanel& panel = *page.Panel();
        TypeKeys(panel.CisloEdit(), QString::fromUtf8(c.typed));
        panel.Button(1127)->click();
        panel.PhoneList()->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        ASSERT_TRUE(panel.Button(1135)->isEnabled());
        panel.Button(1135)->click();
        EXPECT_EQ(m_modem.Heard(), QByteArray(c.dialled).append("\r\n"));
    }
}

// A port that does not open, chosen from the menu or at a start with the
// modes restored: one box, both modes off, and the receiving pane empty; a
// start that opens the port shows the pane as the menu command does.
TEST_F(CallCentreCommands, APortThatDoesNotOpenSwitchesBothModesOff)
{
    const QString noModem = ShortTempPath("none");
    QFile::remove(noModem);
    struct Case
    {
        const char* what;
        bool modemThere;
        bool atStart; // else "Prijímať" chosen
    };
    const Case cases[] = {
        {"Prijímať chosen with no modem", false, false},
        {"a start receiving and dialling with no modem", false, true},
        {"a start receiving with the modem there", true, true},
    };
    CMainFrame frame(m_doc.get());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ComPortSettings& s = ComPort(*m_doc);
        s.Port = c.modemThere ? m_modem.Path() : noModem;
        s.Prijimat = s.Vytacat = 0;
        frame.SetPaneText(2, QString());
        CScriptedMessages messages;
        if (!c.modemThere)
            messages.Expect("Problém pri otváraní sériového portu.");
        if (c.atStart) {
            s.Prijimat = 1;
            s.Vytacat = c.modemThere ? 0 : 1;
            OpenPortAfterLogin(*m_doc);
        } else {
            Run(cmd::Prijimat);
        }
        if (c.modemThere) {
            EXPECT_EQ(m_modem.Heard(), QByteArray("ATS0=1\r\n"));
            EXPECT_TRUE(SerialPortIsOpen());
            EXPECT_EQ(Update(cmd::Prijimat).m_nCheck, 1);
            EXPECT_EQ(frame.PaneText(2), QString("Príjem..."));
            Run(cmd::Prijimat);
            EXPECT_EQ(frame.PaneText(2), QString());
            continue;
        }
        ASSERT_TRUE(Until([&] { return messages.Shown().size() == 1; }));
        QCoreApplication::processEvents();
        EXPECT_EQ(Update(cmd::Prijimat).m_nCheck, 0);
        EXPECT_EQ(Update(cmd::Vytacat).m_nCheck, 0);
        EXPECT_EQ(s.Prijimat, 0);
        EXPECT_EQ(s.Vytacat, 0);
        EXPECT_TRUE(frame.PaneText(2).trimmed().isEmpty()) << frame.PaneText(2).toStdString();
        EXPECT_FALSE(SerialPortIsOpenRequested());
        EXPECT_EQ(m_doc->m_pSerialThread->SuspendCount(), 1) << "the worker let go of the port";
        EXPECT_EQ(messages.Shown().size(), 1u);
    }
}

// A port that does not open is told by its name, with the cause and the way
// on; a name longer than the settings keep is refused whole, never cut and
// opened as another port.
TEST_F(CallCentreCommands, AFailedOpenNamesThePortTheCauseAndTheWayOn)
{
    const QString missing = ShortTempPath("none");
    QFile::remove(missing);
    const CDeviceLink fits(m_modem.Path(), 20), tooLong(m_modem.Path(), 21);
    CModem forbidden;
    ASSERT_EQ(::chmod(forbidden.Path().toLocal8Bit().constData(), 0), 0);
    CModem held; // another program has it
    QSerialPort holder;
    holder.setPortName(held.Path());
    ASSERT_TRUE(holder.open(QIODevice::ReadWrite));
    struct Case
    {
        const char* what;
        QString port;
        std::vector<const char*> told; // empty: the port opens
        bool heldToFileModes = false;
    };
    const Case cases[] = {
        {.what = "a name of 20 characters", .port = fits.Path(), .told = {}},
        {.what = "a name of 21 characters",
         .port = tooLong.Path(),
         .told = {"je dlhší ako 20 znakov", "symbolický odkaz"}},
        {.what = "a missing path", .port = missing, .told = {"neexistuje", "nie je pripojený"}},
        {.what = "a port another program has", .port = held.Path(), .told = {"používa iný program"}},
        {.what = "a port the user may not open",
         .port = forbidden.Path(),
         .told = {"nemáte právo", "„dialout“"},
         .heldToFileModes = true},
    };
    CMainFrame frame(m_doc.get());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<CHeldToFileModes> held;
        if (c.heldToFileModes) {
            held.emplace();
            RestartWorker();
        }
        ComPortSettings& s = ComPort(*m_doc);
        s.Port = c.port;
        s.Vytacat = 1;
        s.Prijimat = 0;
        CScriptedMessages messages;
        if (!c.told.empty())
            messages.Expect("Problém pri otváraní sériového portu.");
        Run(cmd::Prijimat);
        if (c.told.empty()) {
            EXPECT_EQ(m_modem.Heard(), QByteArray("ATS0=1\r\n"));
            EXPECT_TRUE(SerialPortIsOpen());
            Run(cmd::Prijimat);
            Run(cmd::Vytacat);
            EXPECT_FALSE(SerialPortIsOpen());
            continue;
        }
        ASSERT_TRUE(Until([&] { return messages.Shown().size() == 1; }));
        QCoreApplication::processEvents();
        const QString text = messages.Shown()[0].text;
        EXPECT_TRUE(text.contains(QStringLiteral("„%1“").arg(c.port))) << text.toStdString();
        for (const char* part : c.told)
            EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << " in " << text.toStdString();
        EXPECT_TRUE(text.contains("Príjem hovorov aj vytáčanie sú vypnuté.")) << text.toStdString();
        EXPECT_TRUE(text.contains("zvoľte znova „Prijímať“")) << text.toStdString();
        EXPECT_EQ(s.Prijimat + s.Vytacat, 0);
        EXPECT_EQ(frame.PaneText(2), QString());
        EXPECT_FALSE(SerialPortIsOpenRequested());
        EXPECT_EQ(m_doc->m_pSerialThread->SuspendCount(), 1) << "the worker let go of the port";
    }
}

// A modem unplugged while receiving: one box, the port closed and both modes
// off, and the program goes on; switching receiving on opens the port again.
TEST_F(CallCentreCommands, ALostModemIsToldOnceAndReceivingStartsAgain)
{
    CScriptedMessages messages;
    messages.Expect("Problém pri čítaní zo sériového portu.");
    CMainFrame frame(m_doc.get());
    Run(cmd::Vytacat);
    Run(cmd::Prijimat);
    EXPECT_EQ(frame.PaneText(2), QString("Príjem..."));
    EXPECT_EQ(m_modem.Heard(), QByteArray("ATS0=1\r\n"));
    m_modem.HangUp();
    ASSERT_TRUE(Until([&] { return messages.Shown().size() == 1; }));
    // The box tells what became of the modes and how to go on.
    EXPECT_TRUE(messages.Shown()[0].text.contains("Príjem hovorov aj vytáčanie sú vypnuté."));
    EXPECT_TRUE(messages.Shown()[0].text.contains("Keď bude modem znova pripojený, zvoľte znova „Prijímať“"));
    EXPECT_EQ(frame.PaneText(2), QString());
    // A port kept open would fail its next reads at once: give them the time.
    const QDeadlineTimer settle(600);
    while (!settle.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(messages.Shown().size(), 1u);
    EXPECT_FALSE(SerialPortIsOpen());
    EXPECT_FALSE(SerialPortIsOpenRequested());
    EXPECT_EQ(Update(cmd::Prijimat).m_nCheck, 0);
    EXPECT_EQ(Update(cmd::Vytacat).m_nCheck, 0);
    EXPECT_EQ(m_doc->m_pSerialThread->SuspendCount(), 1);

    CModem plugged;  // the modem back, on a device of its own
    ComPort(*m_doc).Port = plugged.Path();
    Run(cmd::Prijimat);
    EXPECT_EQ(plugged.Heard(), QByteArray("ATS0=1\r\n"));
    EXPECT_TRUE(SerialPortIsOpen());
    EXPECT_EQ(Update(cmd::Prijimat).m_nCheck, 1);
    EXPECT_EQ(messages.Shown().size(), 1u);
}

} // namespace
