#include "communication/CommunicationRegistration.h"

#include "communication/SelePostaDlg.h"
#include "core/SubsystemRegistry.h"

void RegisterCommunication(CSubsystemRegistry& reg)
{
    reg.RegisterSearchDialog(ViewKind::Posta, ViewKind::Posta, &RunSearchDialog<CSelePostaDlg>);
}
