#include "cases/CasesRegistration.h"

#include "cases/ProjektBar.h"
#include "cases/ProjektView.h"
#include "cases/SeleProjektDlg.h"
#include "cases/SpisDlg.h"
#include "core/SubsystemRegistry.h"
#include "core/TessaroDoc.h"
#include "frame/ListViewEx.h"
#include "frame/RecordWalk.h"

namespace {

// The case dialog behind Show and Delete of the five case lists.
std::optional<CUpdateHint> ShowCase(CTessaroDoc& doc, IRecordListView& view)
{
    auto* list = dynamic_cast<CListViewEx*>(&view);
    const int row = list ? list->MoveToItem(-1) : -1;
    if (row < 0)
        return std::nullopt;
    CListWalk<CListViewEx> walk(*list);
    CSpisDlg dlg(doc);
    if (!dlg.EditCaseFile(&walk, row))
        return std::nullopt;
    return CUpdateHint::ForRecord(UpdateHint::Changed);
}

class CCaseDeleter : public IRecordDeleter
{
public:
    explicit CCaseDeleter(CTessaroDoc& doc) : m_dlg(doc) {}
    bool DeleteRecord(long id) override { return m_dlg.DeleteCaseFile(id) == 1; }

private:
    CSpisDlg m_dlg;
};

} // namespace

void RegisterCases(CSubsystemRegistry& reg)
{
    // New, Show and Delete of the case kinds are registered here together:
    // a kind's entry is replaced as a whole.
    RecordHandlers handlers;
    handlers.showRecord = &ShowCase;
    handlers.makeDeleter = [](CTessaroDoc& doc) -> std::unique_ptr<IRecordDeleter> {
        return std::make_unique<CCaseDeleter>(doc);
    };
    handlers.deleteContext = OwnerLinkIds::CurrentSpisId;
    reg.RegisterRecordHandlers(ViewKind::Spisy, ViewKind::NesporObcan, handlers);
    reg.RegisterOpenRecord(3, [](CTessaroDoc& doc, long id) { CSpisDlg(doc).OpenCaseFile(id); });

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
