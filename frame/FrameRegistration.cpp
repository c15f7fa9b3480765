#include "frame/FrameRegistration.h"

#include "core/ListKinds.h"
#include "core/SubsystemRegistry.h"
#include "frame/ColumnChooserDlg.h"
#include "frame/WWWView.h"
#include "platform/ui/MessageService.h"

namespace {

template <class TDlg> bool RunChooser(CTessaroDoc& doc)
{
    TDlg dlg(doc);
    return dlg.DoModal() == mb::IDOK;
}

// The column chooser of each ListGroup.
bool (*const kChoosers[ListGroup::Count])(CTessaroDoc&) = {
    &RunChooser<CPartnerColumnsDlg>,  &RunChooser<CKontaktColumnsDlg>, &RunChooser<CProjektColumnsDlg>,
    &RunChooser<CDokumentColumnsDlg>, &RunChooser<CDiarColumnsDlg>,    &RunChooser<CPostaColumnsDlg>,
    &RunChooser<CVydavkyColumnsDlg>,  &RunChooser<CFakturyColumnsDlg>,
};

} // namespace

void RegisterFrame(CSubsystemRegistry& reg)
{
    reg.RegisterView(ViewKind::StartPage, ViewKind::StartPage,
                     {"CWWWView", [](QWidget* parent, CTessaroDoc&, int) -> QWidget* {
                          auto* view = new CWWWView(parent);
                          view->OnInitialUpdate();
                          return view;
                      }});
    reg.RegisterColumnChooser([](CTessaroDoc& doc, int group) {
        return group >= 0 && group < ListGroup::Count && kChoosers[group](doc);
    });
}
