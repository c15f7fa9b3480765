#include "clients/ClientsRegistration.h"

#include "clients/SeleKontaktDlg.h"
#include "clients/SelePartnerDlg.h"
#include "core/SubsystemRegistry.h"

void RegisterClients(CSubsystemRegistry& reg)
{
    reg.RegisterSearchDialog(ViewKind::Partner, ViewKind::Partner, &RunSearchDialog<CSelePartnerDlg>);
    reg.RegisterSearchDialog(ViewKind::Kontakt, ViewKind::Kontakt, &RunSearchDialog<CSeleKontaktDlg>);
}
