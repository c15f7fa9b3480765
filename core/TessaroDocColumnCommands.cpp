// The document's column layout commands: each runs the column chooser of one
// list and, when the user confirms while that list is shown, builds the list
// again so that the new layout shows at once.
#include "core/TessaroDoc.h"
#include "core/ViewKind.h"
#include "frame/ColumnChooserDlg.h"
#include "frame/MainFrame.h"
#include "platform/ui/MessageService.h"

namespace {

// Command ids of "&Nastavenia" / "&Položky zoznamu".
constexpr unsigned kPartnerColumns = 32803;
constexpr unsigned kKontaktColumns = 32804;
constexpr unsigned kProjektColumns = 32805;
constexpr unsigned kDokumentColumns = 32806;
constexpr unsigned kDiarColumns = 32807;
constexpr unsigned kPostaColumns = 32813;
constexpr unsigned kVydavkyColumns = 221;
constexpr unsigned kFakturyColumns = 32840;

template <class TDlg> void RunChooser(CTessaroDoc& doc, int firstKind, int lastKind)
{
    TDlg dlg;
    if (dlg.DoModal() != mb::IDOK)
        return;
    const int kind = doc.m_nViewKind;
    if (kind < firstKind || kind > lastKind)
        return;
    if (doc.m_fnRecreateListView)
        doc.m_fnRecreateListView(kind);
    else if (CMainFrame* frame = CMainFrame::Get())
        frame->SwitchView(kind, true);
}

} // namespace

void CTessaroDoc::RegisterColumnCommands()
{
    OnCommand(kPartnerColumns, [this] { OnPartnerColumns(); });
    OnCommand(kKontaktColumns, [this] { OnKontaktColumns(); });
    OnCommand(kProjektColumns, [this] { OnProjektColumns(); });
    OnCommand(kDokumentColumns, [this] { OnDokumentColumns(); });
    OnCommand(kDiarColumns, [this] { OnDiarColumns(); });
    OnCommand(kPostaColumns, [this] { OnPostaColumns(); });
    OnCommand(kVydavkyColumns, [this] { OnVydavkyColumns(); });
    OnCommand(kFakturyColumns, [this] { OnFakturyColumns(); });
}

void CTessaroDoc::OnPartnerColumns()
{
    RunChooser<CPartnerColumnsDlg>(*this, ViewKind::Partner, ViewKind::Partner);
}

void CTessaroDoc::OnKontaktColumns()
{
    RunChooser<CKontaktColumnsDlg>(*this, ViewKind::Kontakt, ViewKind::Kontakt);
}

void CTessaroDoc::OnProjektColumns()
{
    RunChooser<CProjektColumnsDlg>(*this, ViewKind::Spisy, ViewKind::NesporObcan);
}

void CTessaroDoc::OnDokumentColumns()
{
    RunChooser<CDokumentColumnsDlg>(*this, ViewKind::Dokument, ViewKind::Dokument);
}

void CTessaroDoc::OnDiarColumns()
{
    // The week view shares the planning list's layout.
    RunChooser<CDiarColumnsDlg>(*this, ViewKind::DiarTree, ViewKind::DiarList);
}

void CTessaroDoc::OnPostaColumns()
{
    RunChooser<CPostaColumnsDlg>(*this, ViewKind::Posta, ViewKind::Posta);
}

void CTessaroDoc::OnVydavkyColumns()
{
    RunChooser<CVydavkyColumnsDlg>(*this, ViewKind::Vydavky, ViewKind::Vydavky);
}

void CTessaroDoc::OnFakturyColumns()
{
    RunChooser<CFakturyColumnsDlg>(*this, ViewKind::Fakturacia, ViewKind::Trovy);
}
