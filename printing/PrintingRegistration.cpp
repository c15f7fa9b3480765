/*
 * Gives the registry the print-job dialog and the case report builder, then lets the report
 * catalogue and record printing register themselves.
 */
#include "printing/PrintingRegistration.h"

#include "core/ReportTemplate.h"
#include "core/SubsystemRegistry.h"
#include "platform/ui/MessageService.h"
#include "printing/CaseReportEngine.h"
#include "printing/RecordPrintRoute.h"
#include "printing/TlacDlg.h"
#include "printing/ZostavyDlg.h"

void RegisterPrinting(CSubsystemRegistry& reg)
{
    reg.RegisterExtension(PrintJobDialog{[](CTessaroDoc& doc, int nRegister) -> std::optional<ReportChoice> {
        CTlacDlg dlg(doc, nRegister);
        // Closing the dialog with anything but OK yields no choice, so callers must handle an
        // empty result.
        if (dlg.DoModal() != mb::IDOK)
            return std::nullopt;
        return ReportChoice{dlg.m_nDruh, dlg.GetSubor(), dlg.GetDatumOd(), dlg.GetDatumDo()};
    }});
    reg.RegisterExtension(CaseReportEngine{&BuildCaseReport});
    RegisterReportCatalogue(reg);
    RegisterRecordPrinting(reg);
}
