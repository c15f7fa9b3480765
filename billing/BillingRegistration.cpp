#include "billing/BillingRegistration.h"

#include "billing/SeleFakturyDlg.h"
#include "billing/SeleVydavkyDlg.h"
#include "core/SubsystemRegistry.h"

void RegisterBilling(CSubsystemRegistry& reg)
{
    reg.RegisterSearchDialog(ViewKind::Vydavky, ViewKind::Vydavky, &RunSearchDialog<CSeleVydavkyDlg>);
    reg.RegisterSearchDialog(ViewKind::Fakturacia, ViewKind::Trovy, &RunSearchDialog<CSeleFakturyDlg>);
}
