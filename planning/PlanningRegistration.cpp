#include "planning/PlanningRegistration.h"

#include "core/SubsystemRegistry.h"
#include "planning/ReminderThread.h"
#include "planning/SeleDiarDlg.h"

void RegisterPlanning(CSubsystemRegistry& reg)
{
    reg.RegisterSearchDialog(ViewKind::DiarTree, ViewKind::DiarList, &RunSearchDialog<CSeleDiarDlg>);
    reg.RegisterReminderWorker(&ReminderThread);
}
