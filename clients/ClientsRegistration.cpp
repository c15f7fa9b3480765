#include "clients/ClientsRegistration.h"

#include "clients/KontaktBar.h"
#include "clients/KontaktView.h"
#include "clients/PartnerBar.h"
#include "clients/PartnerView.h"
#include "clients/SeleKontaktDlg.h"
#include "clients/SelePartnerDlg.h"
#include "core/SubsystemRegistry.h"

void RegisterClients(CSubsystemRegistry& reg)
{
    reg.RegisterSearchDialog(ViewKind::Partner, ViewKind::Partner, &RunSearchDialog<CSelePartnerDlg>);
    reg.RegisterSearchDialog(ViewKind::Kontakt, ViewKind::Kontakt, &RunSearchDialog<CSeleKontaktDlg>);

    // The main window builds the client list before the login; the views read
    // nothing before their initial update.
    reg.RegisterView(ViewKind::Partner, ViewKind::Partner,
                     {QStringLiteral("CPartnerView"), [](QWidget* parent, CTessaroDoc& doc, int) -> QWidget* {
                          return new CPartnerView(doc, parent);
                      }});
    reg.RegisterView(ViewKind::Kontakt, ViewKind::Kontakt,
                     {QStringLiteral("CKontaktView"), [](QWidget* parent, CTessaroDoc& doc, int) -> QWidget* {
                          return new CKontaktView(doc, parent);
                      }});
    reg.RegisterFilterBar(
        FrameBar::PartnerBar,
        {[](QWidget* parent, CTessaroDoc& doc) -> QWidget* { return new CPartnerBar(doc, parent); },
         [](QWidget* bar) { static_cast<CPartnerBar*>(bar)->Refill(); }});
    reg.RegisterFilterBar(FrameBar::KontaktBar, {[](QWidget* parent, CTessaroDoc& doc) -> QWidget* {
                                                     return new CKontaktBar(doc, parent);
                                                 },
                                                 nullptr});
}
