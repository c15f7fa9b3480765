/*
 * Hands the call centre's functions to the subsystem registry, so that code elsewhere can drive
 * the port, load and store the modem settings and install the commands through function pointers
 * alone.
 */
#include "callcentre/CallCentreRegistration.h"

#include "callcentre/CallCentreCommands.h"
#include "callcentre/ComPortSettings.h"
#include "callcentre/HovorDlg.h"
#include "callcentre/SerialPort.h"
#include "core/SubsystemRegistry.h"

void RegisterCallCentre(CSubsystemRegistry& reg)
{
    // Designated initialisers have to follow the order in which the struct declares its members.
    reg.RegisterSerialPort({.body = &SerialPortThread,
                            .setup = &SerialPortSetup,
                            .send = &SerialPortSend,
                            .close = &SerialPortClose,
                            .stop = &SerialPortStop,
                            .loadSettings = &LoadComPortSettings,
                            .fillSettings = &FillComPortSettings,
                            .afterLogin = &OpenPortAfterLogin,
                            .dialling = &Dialling,
                            .dialCommand = &DialCommand});
    // This link runs the other way: the port code reports a loss through it and need not know the
    // modes.
    SetSerialPortLostHandler(&SwitchModesOffAfterPortLost);
    reg.RegisterCallerIdHandler(&HandleCallerId);
    reg.RegisterDocumentCommands(&InstallCallCentreCommands);
}
