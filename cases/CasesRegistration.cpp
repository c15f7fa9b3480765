#include "cases/CasesRegistration.h"

#include "cases/SeleProjektDlg.h"
#include "core/SubsystemRegistry.h"

void RegisterCases(CSubsystemRegistry& reg)
{
    reg.RegisterSearchDialog(ViewKind::Spisy, ViewKind::NesporObcan, &RunSearchDialog<CSeleProjektDlg>);
}
