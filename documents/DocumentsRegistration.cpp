#include "documents/DocumentsRegistration.h"

#include "codelists/CodeListCommands.h"
#include "core/SubsystemRegistry.h"
#include "core/TessaroDoc.h"
#include "documents/CommonDocument.h"
#include "documents/DokumentBar.h"
#include "documents/DokumentDlg.h"
#include "documents/DokumentRecord.h"
#include "documents/DokumentView.h"
#include "documents/DokumentyTDlg.h"
#include "documents/SeleDokumentDlg.h"
#include "documents/VzorDlg.h"
#include "frame/CascadeDeleter.h"

namespace {

// The new document's ID goes to the list with the hint, which selects its row.
long NewDocumentRecord(CTessaroDoc& doc, int)
{
    CDokumentDlg dlg(doc);
    return dlg.ForOwners(0, 0, 0).RunNew() ? dlg.RecordId() : 0;
}

std::optional<CUpdateHint> ShowDocumentRecord(CTessaroDoc& doc, IRecordListView& view)
{
    CDokumentDlg dlg(doc);
    return ShowListRecord(dlg, view);
}

class CDocumentDeleter : public CCascadeDeleter
{
public:
    explicit CDocumentDeleter(CTessaroDoc& doc) : CCascadeDeleter(doc, DokumentCascade()), m_dlg(doc) {}

private:
    CDokumentDlg m_dlg; // holds the document's context while the documents go
};

} // namespace

void RegisterDocuments(CSubsystemRegistry& reg)
{
    // A document whose new dialog never ended, with the file it may have made.
    reg.RegisterNewRowRemover(QStringLiteral("Dokument"), &RemoveAbandonedDokument);
    RecordHandlers handlers;
    handlers.newRecord = &NewDocumentRecord;
    handlers.showRecord = &ShowDocumentRecord;
    handlers.makeDeleter = [](CTessaroDoc& doc) -> std::unique_ptr<IRecordDeleter> {
        return std::make_unique<CDocumentDeleter>(doc);
    };
    handlers.deleteContext = OwnerLinkIds::CurrentDokumentId;
    reg.RegisterRecordHandlers(ViewKind::Dokument, ViewKind::Dokument, std::move(handlers));
    // The main window builds the list before the login; it reads nothing before its initial update.
    reg.RegisterView(
        ViewKind::Dokument, ViewKind::Dokument,
        {QStringLiteral("CDokumentView"),
         [](QWidget* parent, CTessaroDoc& doc, int) -> QWidget* { return new CDokumentView(doc, parent); }});
    reg.RegisterFilterBar(
        FrameBar::DokumentBar,
        {[](QWidget* parent, CTessaroDoc& doc) -> QWidget* { return new CDokumentBar(doc, parent); },
         [](QWidget* bar) { static_cast<CDokumentBar*>(bar)->Refill(); }});
    // The "Dokumenty " tab of the client (157), contact (149) and case-file (284) dialogs.
    for (const unsigned owner : {157u, 149u, 284u})
        reg.RegisterRecordPage(owner, 3, [](CTessaroDoc& doc, QWidget* parent) -> QWidget* {
            return new CDokumentyTDlg(doc, parent);
        });
    reg.RegisterDocumentCommands(&InstallCommonDocumentCommand);
    reg.RegisterSearchDialog(ViewKind::Dokument, ViewKind::Dokument, &RunSearchDialog<CSeleDokumentDlg>);
    // The templates command of the code lists runs the documents' dialog.
    reg.RegisterExtension(VzorDialogRunner{[](CTessaroDoc& doc, std::vector<VzorRecord>& records,
                                              const std::function<bool(QWidget*)>& okWrite) -> int {
        CVzorDlg dlg(doc, records);
        dlg.SetOkWrite([&dlg, &okWrite] { return okWrite(&dlg); });
        return dlg.DoModal();
    }});
}
