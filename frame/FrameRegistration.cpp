/*
 * Fills the given registry with a factory for the start page, which runs the new view's
 * OnInitialUpdate before returning it, and with a column chooser that opens CLayoutChooserDlg in
 * its List mode.
 */
#include "frame/FrameRegistration.h"

#include "core/SubsystemRegistry.h"
#include "frame/ColumnChooserDlg.h"
#include "frame/WWWView.h"

void RegisterFrame(CSubsystemRegistry& reg)
{
    reg.RegisterView(ViewKind::StartPage, ViewKind::StartPage,
                     {"CWWWView", [](QWidget* parent, CTessaroDoc&, int) -> QWidget* {
                          auto* view = new CWWWView(parent);
                          view->OnInitialUpdate();
                          return view;
                      }});
    reg.RegisterColumnChooser([](CTessaroDoc& doc, int group) {
        return CLayoutChooserDlg::Run(doc, group, CLayoutChooserDlg::List);
    });
}
