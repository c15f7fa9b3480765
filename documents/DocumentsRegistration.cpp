#include "documents/DocumentsRegistration.h"

#include "codelists/CodeListCommands.h"
#include "core/SubsystemRegistry.h"
#include "core/TessaroDoc.h"
#include "documents/SeleDokumentDlg.h"
#include "documents/VzorDlg.h"
#include "platform/ui/MessageService.h"

void RegisterDocuments(CSubsystemRegistry& reg)
{
    reg.RegisterSearchDialog(ViewKind::Dokument, ViewKind::Dokument, &RunSearchDialog<CSeleDokumentDlg>);
    // The templates command of the code lists runs the documents' dialog.
    reg.RegisterExtension(VzorDialogRunner{[](std::vector<VzorRecord>& records) -> int {
        CTessaroDoc* doc = CTessaroDoc::Get();
        return doc ? CVzorDlg(*doc, records).DoModal() : mb::IDCANCEL;
    }});
}
