/*
 * Gives the document side its communication functions through the registry: an extension that
 * opens a new item with documents attached, and the page that lists the items carrying a document.
 */
#include "communication/DokumentSend.h"

#include "communication/DokTPosta.h"
#include "communication/PostaDlg.h"
#include "core/SubsystemRegistry.h"
#include "documents/DokumentMailing.h"

namespace {

// The template of the document dialog, which keys its pages in the registry.
constexpr unsigned kDokumentDlgTemplate = 172;

bool NewPostaWithItems(CTessaroDoc& doc, QWidget* parent, long druhId,
                       const std::vector<DocumentPostaItem>& items)
{
    CPostaPolozkaArray entries;
    for (const DocumentPostaItem& item : items)
        entries.push_back({0, item.nAutor, item.nDokument, RecordState::New, item.strNazov, item.strAutor});
    CPostaDlg dlg(doc, parent);
    // Must be set before RunNew, since RunNewRecord copies it into the new item's values.
    dlg.m_nPresetDruh = druhId;
    return dlg.WithDocuments(entries).RunNew();
}

} // namespace

void RegisterDocumentSending(CSubsystemRegistry& reg)
{
    reg.RegisterExtension(DocumentPostaDialog{&NewPostaWithItems});
    reg.RegisterRecordPage(kDokumentDlgTemplate, 0, [](CTessaroDoc& doc, QWidget* parent) -> QWidget* {
        return new CDokTPosta(doc, parent);
    });
}
