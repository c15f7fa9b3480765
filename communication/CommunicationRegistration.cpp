#include "communication/CommunicationRegistration.h"

#include "communication/DokumentSend.h"
#include "communication/PostaBar.h"
#include "communication/PostaDlg.h"
#include "communication/PostaOutlookDlg.h"
#include "communication/PostaRecord.h"
#include "communication/PostaTDlg.h"
#include "communication/PostaView.h"
#include "communication/SelePostaDlg.h"
#include "core/SubsystemRegistry.h"
#include "core/TessaroDoc.h"
#include "core/ViewKind.h"
#include "frame/CascadeDeleter.h"

namespace {

// The new item's ID goes to the list with the hint, which selects its row.
long NewPosta(CTessaroDoc& doc, int)
{
    CPostaDlg dlg(doc);
    return dlg.RunNew() ? dlg.RecordId() : 0;
}

std::optional<CUpdateHint> ShowPosta(CTessaroDoc& doc, IRecordListView& view)
{
    CPostaDlg dlg(doc);
    return ShowListRecord(dlg, view);
}

// A failed item is reported and the others of the selection are still tried.
class CPostaDeleter : public CCascadeDeleter
{
public:
    explicit CPostaDeleter(CTessaroDoc& doc) : CCascadeDeleter(doc, PostaCascade()), m_dlg(doc) {}

private:
    CPostaDlg m_dlg; // holds the document's context while the items go
};

} // namespace

void RegisterCommunication(CSubsystemRegistry& reg)
{
    reg.RegisterSearchDialog(ViewKind::Posta, ViewKind::Posta, &RunSearchDialog<CSelePostaDlg>);
    // A communication item whose new dialog never ended.
    reg.RegisterNewRowRemover(QStringLiteral("Posta"), [](CTessaroDoc& doc, long id) {
        DeletePostaRows(doc.m_session, id);
        return true;
    });

    RecordHandlers h;
    h.newRecord = &NewPosta;
    h.showRecord = &ShowPosta;
    h.makeDeleter = [](CTessaroDoc& doc) -> std::unique_ptr<IRecordDeleter> {
        return std::make_unique<CPostaDeleter>(doc);
    };
    h.deleteContext = OwnerLinkIds::CurrentPostaId;
    h.deleteTriesEverySelected = true;
    reg.RegisterRecordHandlers(ViewKind::Posta, ViewKind::Posta, std::move(h));

    // The views read nothing before their initial update.
    reg.RegisterView(ViewKind::Posta, ViewKind::Posta,
                     {QStringLiteral("CPostaView"), [](QWidget* parent, CTessaroDoc& doc, int) -> QWidget* {
                          return new CPostaView(doc, parent);
                      }});
    // The "Komunikácia " tab of the client (157), contact (149) and case-file (284) dialogs.
    for (const unsigned owner : {157u, 149u, 284u})
        reg.RegisterRecordPage(owner, 5, [](CTessaroDoc& doc, QWidget* parent) -> QWidget* {
            return new CPostaTDlg(doc, parent);
        });
    RegisterDocumentSending(reg);
    // The mail import at start, and whether a kind takes imported mail at all.
    reg.RegisterMailKindCheck([](CTessaroDoc& doc) { return doc.HasOutlookMailKind(); });
    reg.RegisterMailImportAtStart(&CPostaOutlookDlg::RunImport);
    reg.RegisterFilterBar(FrameBar::PostaBar, {[](QWidget* parent, CTessaroDoc& doc) -> QWidget* {
                                                   return new CPostaBar(doc, parent);
                                               },
                                               [](QWidget* bar) { static_cast<CPostaBar*>(bar)->Refill(); }});
}
