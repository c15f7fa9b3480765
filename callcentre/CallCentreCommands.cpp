/*
 * Turns a modem's dialling and receiving modes on and off and keeps the serial port in step with
 * them. Both modes are flags in the document's ComPortSettings, and they share one port: switching
 * on the first requests it, switching off the last releases it. The command handlers, the login
 * hook and the port-lost handler go through the same small helpers, so flags, status pane and
 * worker thread change together. The port is set up before the worker is resumed, and closed
 * before it is suspended.
 */
#include "callcentre/CallCentreCommands.h"

#include "callcentre/ComPortDlg.h"
#include "callcentre/ComPortSettings.h"
#include "callcentre/HovorDlg.h"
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

// The pane empties, and what the modem reported until now opens no window later.
void StopReceiving(ComPortSettings& s)
{
    s.Prijimat = 0;
    SetReceivingPane(QString());
    DropCallerReports();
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
    const ComPortSettings& s = ComPort(doc);
    SerialPortSetup(s.Port, s.BaudRate, s.ByteSize, s.Parity, s.StopBits);
    // ReleasePort can run several times in a row (the settings dialog calls it even with both
    // modes off), so Resume is repeated until it returns 1 or less.
    if (doc.m_pSerialThread)
        while (doc.m_pSerialThread->Resume() > 1) {
        }
}

// Leading blanks stay: " AT  " becomes " AT", and a text of blanks alone becomes empty.
QString TrimmedRight(const QString& text)
{
    int end = int(text.size());
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

void OnVytacat(CTessaroDoc& doc)
{
    ComPortSettings& s = ComPort(doc);
    if (s.Vytacat) {
        s.Vytacat = 0;
        // Receiving may still need the port, which closes only when neither mode is left.
        if (!s.Prijimat)
            ReleasePort(doc);
        return;
    }
    s.Vytacat = 1;
    // Receiving may have the port open or requested already; then it is not set up a second time.
    if (!SerialPortIsOpen() && !SerialPortIsOpenRequested())
        UsePort(doc);
}

void OnPrijimat(CTessaroDoc& doc)
{
    ComPortSettings& s = ComPort(doc);
    if (s.Prijimat) {
        StopReceiving(s);
        if (!s.Vytacat)
            ReleasePort(doc);
        return;
    }
    s.Prijimat = 1;
    SetReceivingPane(QStringLiteral("Príjem..."));
    if (!SerialPortIsOpen() && !SerialPortIsOpenRequested())
        UsePort(doc);
    // Sent at each switch-on, even when dialling already holds the port, because dialling never
    // sends this command.
    SerialPortSend(s.Ready);
}

// A mode whose command is empty is switched off (the flag only) and disabled.
void UpdateMode(CCmdUI& ui, QString& command, int& mode)
{
    // Both parameters refer to the document's own settings, so a mere update of the menu trims the
    // stored command.
    command = TrimmedRight(command);
    if (command.isEmpty())
        mode = 0;
    ui.SetCheck(mode ? 1 : 0);
    ui.Enable(!command.isEmpty());
}

void OnCallCentrum(CTessaroDoc& doc)
{
    ComPortSettings& settings = ComPort(doc);
    CComPortDlg dlg;
    dlg.m_settings = settings;
    if (dlg.DoModal() != mb::IDOK)
        return;
    const int vytacat = settings.Vytacat, prijimat = settings.Prijimat;
    settings = dlg.m_settings;
    settings.Vytacat = vytacat;
    settings.Prijimat = prijimat;
    settings.Clip = TrimmedRight(settings.Clip);
    // After OK both modes end up off. New port values reach the worker only through UsePort, which
    // runs when a mode is switched on with the port closed.
    ReleasePort(doc);
    settings.Vytacat = 0;
    StopReceiving(settings);
}

} // namespace

void InstallCallCentreCommands(CTessaroDoc& doc)
{
    // The handlers look the settings up at each call, so they see what a login or the dialog has
    // changed since.
    doc.OnCommand(cmd::CallCentrum, [&doc] { OnCallCentrum(doc); });
    doc.OnCommand(cmd::Vytacat, [&doc] { OnVytacat(doc); });
    doc.OnCommand(cmd::Prijimat, [&doc] { OnPrijimat(doc); });
    doc.OnUpdate(cmd::Vytacat, [&doc](CCmdUI& ui) {
        ComPortSettings& s = ComPort(doc);
        UpdateMode(ui, s.Call, s.Vytacat);
    });
    doc.OnUpdate(cmd::Prijimat, [&doc](CCmdUI& ui) {
        ComPortSettings& s = ComPort(doc);
        UpdateMode(ui, s.Ready, s.Prijimat);
    });
}

void OpenPortAfterLogin(CTessaroDoc& doc)
{
    const ComPortSettings& s = ComPort(doc);
    // The pane follows this user's receiving, not the previous user's.
    SetReceivingPane(s.Prijimat ? QStringLiteral("Príjem...") : QString());
    if (!s.Vytacat && !s.Prijimat)
        return;
    UsePort(doc);
    if (s.Prijimat)
        SerialPortSend(s.Ready);
}

void SwitchModesOffAfterPortLost()
{
    CTessaroDoc* doc = CTessaroDoc::Get();
    if (!doc)
        return;
    ComPortSettings& s = ComPort(*doc);
    s.Vytacat = 0;
    StopReceiving(s);
    // Leaves the port closed and the worker suspended as after a normal switch-off, so the next
    // UsePort starts from the same state.
    ReleasePort(*doc);
}

bool Dialling(CTessaroDoc& doc)
{
    return ComPort(doc).Vytacat != 0;
}

QString DialCommand(CTessaroDoc& doc)
{
    return ComPort(doc).Call;
}
