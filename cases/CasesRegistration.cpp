#include "cases/CasesRegistration.h"

#include "cases/ProjektBar.h"
#include "cases/ProjektView.h"
#include "cases/SeleProjektDlg.h"
#include "core/SubsystemRegistry.h"

void RegisterCases(CSubsystemRegistry& reg)
{
    reg.RegisterSearchDialog(ViewKind::Spisy, ViewKind::NesporObcan, &RunSearchDialog<CSeleProjektDlg>);

    // One class for the five case lists; the navigation tree builds it anew for each.
    reg.RegisterView(
        ViewKind::Spisy, ViewKind::NesporObcan,
        {QStringLiteral("CProjektView"), [](QWidget* parent, CTessaroDoc& doc, int kind) -> QWidget* {
             return new CProjektView(doc, kind, parent);
         }});
    // Built with the main window, before the login; its boxes fill at the first case list.
    reg.RegisterFilterBar(
        FrameBar::ProjektBar,
        {[](QWidget* parent, CTessaroDoc& doc) -> QWidget* { return new CProjektBar(doc, parent); },
         [](QWidget* bar) { static_cast<CProjektBar*>(bar)->Refill(); }});
}
