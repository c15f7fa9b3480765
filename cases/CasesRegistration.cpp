#include "cases/CasesRegistration.h"

#include "cases/KlientiPage.h"
#include "cases/ProjektBar.h"
#include "cases/ProjektView.h"
#include "cases/ProjektyTDlg.h"
#include "cases/SeleProjektDlg.h"
#include "cases/SpisDlg.h"
#include "cases/SpisyDruhDlg.h"
#include "cases/SpisySuvisPage.h"
#include "core/SubsystemRegistry.h"
#include "core/TessaroDoc.h"
#include "frame/CascadeDeleter.h"

namespace {

// The case dialog behind Show and Delete of the five case lists.
std::optional<CUpdateHint> ShowCase(CTessaroDoc& doc, IRecordListView& view)
{
    CSpisDlg dlg(doc);
    return ShowListRecord(dlg, view);
}

class CCaseDeleter : public CCascadeDeleter
{
public:
    explicit CCaseDeleter(CTessaroDoc& doc) : CCascadeDeleter(doc, CSpisDlg::Cascade()), m_dlg(doc) {}

private:
    CSpisDlg m_dlg; // holds the document's context while the cases go
};

} // namespace

void RegisterCases(CSubsystemRegistry& reg)
{
    // New, Show and Delete of the case kinds are registered here together:
    // a kind's entry is replaced as a whole.
    RecordHandlers handlers;
    handlers.newRecord = [](CTessaroDoc& doc, int agenda) -> long {
        if (agenda < DruhTrestne || agenda > DruhNesporObcan)
            return 0;
        return CSpisDlg(doc).ForAgenda(agenda).RunNew() ? 1 : 0;
    };
    handlers.showRecord = &ShowCase;
    handlers.makeDeleter = [](CTessaroDoc& doc) -> std::unique_ptr<IRecordDeleter> {
        return std::make_unique<CCaseDeleter>(doc);
    };
    handlers.deleteContext = OwnerLinkIds::CurrentSpisId;
    reg.RegisterRecordHandlers(ViewKind::Spisy, ViewKind::NesporObcan, handlers);
    reg.RegisterOpenRecord(3, [](CTessaroDoc& doc, long id) { CSpisDlg(doc).RunById(id); });

    // A case whose new dialog never ended goes, unless invoices name it.
    reg.RegisterNewRowRemover(QStringLiteral("Spisy"), [](CTessaroDoc& doc, long id) {
        return CSpisDlg::HasInvoices(doc.m_session, id) ||
               RunDeleteCascade(doc.m_session, &doc.m_propsRowset, CSpisDlg::Cascade(), id);
    });
    reg.RegisterAgendaChooser([](CTessaroDoc&) { return CSpisyDruhDlg::Choose(); });
    // The parties of a case: its own pages take the case's agenda.
    reg.RegisterRecordPage(284, 1, [](CTessaroDoc& doc, QWidget* parent) -> QWidget* {
        auto* host = qobject_cast<CSpisDlg*>(parent);
        return new CKlientiPage(doc, host ? host->m_nDruh : 0, parent);
    });
    reg.RegisterRecordPage(284, 7, [](CTessaroDoc& doc, QWidget* parent) -> QWidget* {
        return new CSpisySuvisPage(doc, parent);
    });
    // The "Spisy " tab of the client subject (157) and the contact person (149) dialogs.
    for (const auto& [owner, kontakt] : {std::pair{157u, false}, std::pair{149u, true}})
        reg.RegisterRecordPage(owner, 2, [kontakt](CTessaroDoc& doc, QWidget* parent) -> QWidget* {
            return new CProjektyTDlg(doc, kontakt, parent);
        });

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
