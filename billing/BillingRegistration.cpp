#include "billing/BillingRegistration.h"

#include "billing/FaktUdajeDlg.h"
#include "billing/FaktVzorDlg.h"
#include "billing/KurzListDlg.h"
#include "billing/SeleFakturyDlg.h"
#include "billing/SeleVydavkyDlg.h"
#include "core/SubsystemRegistry.h"
#include "resources/CommandIds.h"

namespace {

template <class TDialog> void RunSettingsDialog(CTessaroDoc& doc)
{
    TDialog dlg(doc);
    dlg.DoModal();
}

} // namespace

void RegisterBilling(CSubsystemRegistry& reg)
{
    reg.RegisterSearchDialog(ViewKind::Vydavky, ViewKind::Vydavky, &RunSearchDialog<CSeleVydavkyDlg>);
    reg.RegisterSearchDialog(ViewKind::Fakturacia, ViewKind::Trovy, &RunSearchDialog<CSeleFakturyDlg>);
    reg.RegisterDialogCommand(cmd::KurzovyListok, &RunSettingsDialog<CKurzListDlg>);
    reg.RegisterDialogCommand(cmd::FakturacneUdaje, &RunSettingsDialog<CFaktUdajeDlg>);
    reg.RegisterDialogCommand(cmd::FakturaVzory, &RunSettingsDialog<CFaktVzorDlg>);
}
