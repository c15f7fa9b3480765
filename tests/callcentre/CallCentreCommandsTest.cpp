#include "callcentre/CallCentreRegistration.h"
#include "callcentre/ComPortDlg.h"
#include "callcentre/ComPortSettings.h"
#include "callcentre/HovorDlg.h"
#include "callcentre/SerialPort.h"
#include "clients/DialText.h"
#include "codelists/ComboBoxTx.h"
#include "core/SubsystemRegistry.h"
#include "platform/serial/SerialDevice.h"
#include "platform/sys/WorkerThread.h"
#include "platform/ui/CommandRouter.h"
#include "resources/CommandIds.h"
#include "tests/callcentre/Modem.h"
#include "tests/support/LookCheck.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/office/OfficeFixture.h"

#include <QLabel>
#include <QLineEdit>

#include <atomic>

namespace {

class CallCentreCommands : public COfficeFixture
{
protected:
    void SetUp() override
    {
        COfficeFixture::SetUp();
        CSubsystemRegistry::Instance().Clear();
        RegisterCallCentre(CSubsystemRegistry::Instance());
        SetSerialLineApplier([this](QSerialPort&, const SerialLine&) {
            ++m_opens;
            return true;
        });
        SetSerialDeviceListHook([this](QStringList& ports) { ports << m_modem.Path(); });
        AttachDocument();
        m_doc->m_pSerialThread = std::make_unique<CWorkerThread>();
        ASSERT_TRUE(m_doc->m_pSerialThread->Create(&SerialPortThread, true));
        ComPortSettings& s = ComPort(*m_doc);
        s.Port = m_modem.Path();
        s.Ready = "ATS0=1";
        s.Call = "ATDT%s";
    }
    void TearDown() override
    {
        if (m_doc && m_doc->m_pSerialThread) {
            while (m_doc->m_pSerialThread->Resume() > 1) {
            }
            SerialPortStop();
            m_doc->m_pSerialThread->Join();
            m_doc->m_pSerialThread.reset();
        }
        SerialPortSend(QString());
        SetSerialLineApplier(nullptr);
        SetSerialDeviceListHook(nullptr);
        COfficeFixture::TearDown();
        CSubsystemRegistry::Instance().Clear();
    }
    void Run(unsigned id) { ASSERT_TRUE(m_doc->OnCmdMsg(id)); }
    CCmdUI Update(unsigned id)
    {
        CCmdUI ui(id);
        m_doc->OnUpdateCmdUI(ui);
        return ui;
    }

    CModem m_modem;
    std::atomic<int> m_opens{0};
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

TEST_F(CallCentreCommands, SettingsOkSwitchesBothModesOffAndKeepsUnlistedValues)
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

TEST_F(CallCentreCommands, ACallerLineRunsTheDialogAndIsAnnouncedAgainAfterIt)
{
    CScriptedMessages messages;
    std::atomic<int> announced{0};
    SetSerialPortNotify([&announced] { ++announced; });
    ComPort(*m_doc).Clip = "NMBR";
    ComPort(*m_doc).Clip1 = 7;
    Run(cmd::Prijimat);
    EXPECT_EQ(m_modem.Heard(), QByteArray("ATS0=1\r\n"));
    // A caller line without digits (a withheld number, a line cut short): no call.
    int said = 0;
    for (const QByteArray& line : {QByteArray("\r\nNMBR = P\r\n"), QByteArray("\r\nNMBR = \r\n")}) {
        m_modem.Say(line);
        ASSERT_TRUE(Until([&] { return announced == said + 1; })) << line.toStdString();
        ++said;
        CModalScript script;
        script.Never<CHovorDlg>();
        HandleCallerId(*m_doc);
    }
    const QByteArray caller("\r\nNMBR = 0123456789\r\n");
    m_modem.Say(caller);
    ASSERT_TRUE(Until([&] { return announced == said + 1; }));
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
            EXPECT_EQ(dlg.findChild<QLabel*>("1117")->text(), QString("0123456789"));
            dlg.reject();
        });
        HandleCallerId(*m_doc);
    }
    m_modem.Say(caller);  // the same text after the dialog: a new call
    EXPECT_TRUE(Until([&] { return announced == said + 2; }));
    SetSerialPortNotify(nullptr);
}

} // namespace
