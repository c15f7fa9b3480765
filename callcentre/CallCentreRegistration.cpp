#include "callcentre/CallCentreRegistration.h"

#include "callcentre/CallCentreCommands.h"
#include "callcentre/HovorDlg.h"
#include "callcentre/SerialPort.h"
#include "core/SubsystemRegistry.h"

void RegisterCallCentre(CSubsystemRegistry& reg)
{
    reg.RegisterSerialPort(
        {&SerialPortThread, &SerialPortSetup, &SerialPortSend, &SerialPortClose, &SerialPortStop});
    reg.RegisterCallerIdHandler(&HandleCallerId);
    reg.RegisterDocumentCommands(&InstallCallCentreCommands);
}
