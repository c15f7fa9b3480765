#include "planning/PlanningRegistration.h"

#include "core/SubsystemRegistry.h"
#include "core/TessaroDoc.h"
#include "planning/DatumovnikView.h"
#include "planning/DiarBar.h"
#include "planning/DiarGrid.h"
#include "planning/DiarTDlg.h"
#include "planning/DiarView.h"
#include "planning/DiaryDlg.h"
#include "planning/ReminderThread.h"
#include "planning/SeleDiarDlg.h"

namespace {

// The "Úkon/Plánovanie " tab of the owner dialogs: {dialog template, tab,
// a case file owns the items}. The case file's key is its tab in the table
// of the agendas with a detail tab.
struct DiarTab
{
    unsigned ownerTemplate;
    int tab;
    bool caseOwner;
};
constexpr DiarTab kDiarTabs[] = {
    {157, 4, false}, // client
    {149, 4, false}, // contact person
    {284, 4, true},  // case file
    {267, 1, false}, // communication item
};

} // namespace

void RegisterPlanning(CSubsystemRegistry& reg)
{
    reg.RegisterSearchDialog(ViewKind::DiarTree, ViewKind::DiarList, &RunSearchDialog<CSeleDiarDlg>);
    reg.RegisterReminderWorker(&ReminderThread);
    // A planning item whose new dialog never ended goes as any deleted item
    // does: with its sub-items, their expenses kept without the link.
    reg.RegisterNewRowRemover(QStringLiteral("Diar"),
                              [](CTessaroDoc& doc, long id) { return DeletePlanningItems(doc, {id}); });
    reg.RegisterView(ViewKind::DiarList, ViewKind::DiarList,
                     {QStringLiteral("CDiarView"), [](QWidget* parent, CTessaroDoc& doc, int) -> QWidget* {
                          return new CDiarView(doc, parent);
                      }});
    reg.RegisterRecordHandlers(ViewKind::DiarList, ViewKind::DiarList, DiarListHandlers());
    reg.RegisterView(ViewKind::DiarTree, ViewKind::DiarTree,
                     {QStringLiteral("CDiarTree"), [](QWidget* parent, CTessaroDoc& doc, int) -> QWidget* {
                          return new CDiarTree(doc, parent);
                      }});
    reg.RegisterRecordHandlers(ViewKind::DiarTree, ViewKind::DiarTree, DiarTreeHandlers());
    reg.RegisterFilterBar(
        FrameBar::DiarTreeBar,
        {[](QWidget* parent, CTessaroDoc& doc) -> QWidget* { return new CDiarTreeBar(doc, parent); },
         [](QWidget* bar) { static_cast<CDiarBar*>(bar)->Refill(); }});
    reg.RegisterCalendarPane(
        [](QWidget* parent, CTessaroDoc& doc) -> QWidget* { return new CDatumovnikView(doc, parent); });
    // Built with the main window, before the login; its boxes fill at the list's first requery.
    reg.RegisterFilterBar(FrameBar::DiarBar, {[](QWidget* parent, CTessaroDoc& doc) -> QWidget* {
                                                  return new CDiarBar(doc, parent);
                                              },
                                              [](QWidget* bar) { static_cast<CDiarBar*>(bar)->Refill(); }});
    for (const DiarTab& t : kDiarTabs)
        reg.RegisterRecordPage(t.ownerTemplate, t.tab,
                               [caseOwner = t.caseOwner](CTessaroDoc& doc, QWidget* parent) -> QWidget* {
                                   auto* page = new CDiarTDlg(doc, parent);
                                   page->m_bCaseOwner = caseOwner;
                                   return page;
                               });
}
