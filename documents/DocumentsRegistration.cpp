#include "documents/DocumentsRegistration.h"

#include "core/SubsystemRegistry.h"
#include "documents/SeleDokumentDlg.h"

void RegisterDocuments(CSubsystemRegistry& reg)
{
    reg.RegisterSearchDialog(ViewKind::Dokument, ViewKind::Dokument, &RunSearchDialog<CSeleDokumentDlg>);
}
