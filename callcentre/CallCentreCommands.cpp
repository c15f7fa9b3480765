#include "callcentre/CallCentreCommands.h"

#include "callcentre/ComPortDlg.h"
#include "callcentre/SerialPort.h"
#include "core/TessaroDoc.h"
#include "frame/MainFrame.h"
#include "platform/sys/WorkerThread.h"
#include "platform/ui/CommandRouter.h"
#include "platform/ui/MessageService.h"
#include "resources/CommandIds.h"

namespace {

void SetReceivingPane(const QString& text)
{
    if (CMainFrame* frame = CMainFrame::Get())
        frame->SetPaneText(2, text);
}

void ReleasePort(CTessaroDoc& doc)
{
    // The worker is suspended only once it has closed the device.
    SerialPortClose();
    if (doc.m_pSerialThread)
        doc.m_pSerialThread->Suspend();
}

void UsePort(CTessaroDoc& doc)
{
    const ComPortSettings& s = doc.m_ComPort;
    SerialPortSetup(s.Port, s.BaudRate, s.ByteSize, s.Parity, s.StopBits);
    if (doc.m_pSerialThread)
        while (doc.m_pSerialThread->Resume() > 1) {
        }
}

QString TrimmedRight(const QString& text)
{
    int end = int(text.size());
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

void OnVytacat(CTessaroDoc& doc)
{
    ComPortSettings& s = doc.m_ComPort;
    if (s.Vytacat) {
        s.Vytacat = 0;
        if (!s.Prijimat)
            ReleasePort(doc);
        return;
    }
    s.Vytacat = 1;
    if (!SerialPortIsOpen() && !SerialPortIsOpenRequested())
        UsePort(doc);
}

void OnPrijimat(CTessaroDoc& doc)
{
    ComPortSettings& s = doc.m_ComPort;
    if (s.Prijimat) {
        s.Prijimat = 0;
        SetReceivingPane(QString());
        if (!s.Vytacat)
            ReleasePort(doc);
        return;
    }
    s.Prijimat = 1;
    SetReceivingPane(QStringLiteral("Príjem..."));
    if (!SerialPortIsOpen() && !SerialPortIsOpenRequested())
        UsePort(doc);
    SerialPortSend(s.Ready);
}

// A mode whose command is empty is switched off (the flag only) and disabled.
void UpdateMode(CCmdUI& ui, QString& command, int& mode)
{
    command = TrimmedRight(command);
    if (command.isEmpty())
        mode = 0;
    ui.SetCheck(mode ? 1 : 0);
    ui.Enable(!command.isEmpty());
}

void OnCallCentrum(CTessaroDoc& doc)
{
    CComPortDlg dlg;
    dlg.m_settings = doc.m_ComPort;
    if (dlg.DoModal() != mb::IDOK)
        return;
    const int vytacat = doc.m_ComPort.Vytacat, prijimat = doc.m_ComPort.Prijimat;
    doc.m_ComPort = dlg.m_settings;
    doc.m_ComPort.Vytacat = vytacat;
    doc.m_ComPort.Prijimat = prijimat;
    doc.m_ComPort.Clip = TrimmedRight(doc.m_ComPort.Clip);
    ReleasePort(doc);
    doc.m_ComPort.Vytacat = 0;
    doc.m_ComPort.Prijimat = 0;
    SetReceivingPane(QString());
}

} // namespace

void InstallCallCentreCommands(CTessaroDoc& doc)
{
    doc.OnCommand(cmd::CallCentrum, [&doc] { OnCallCentrum(doc); });
    doc.OnCommand(cmd::Vytacat, [&doc] { OnVytacat(doc); });
    doc.OnCommand(cmd::Prijimat, [&doc] { OnPrijimat(doc); });
    doc.OnUpdate(cmd::Vytacat, [&doc](CCmdUI& ui) { UpdateMode(ui, doc.m_ComPort.Call, doc.m_ComPort.Vytacat); });
    doc.OnUpdate(cmd::Prijimat,
                 [&doc](CCmdUI& ui) { UpdateMode(ui, doc.m_ComPort.Ready, doc.m_ComPort.Prijimat); });
}
