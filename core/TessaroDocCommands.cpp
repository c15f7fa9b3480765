// The document's record commands: New, Show, Delete, Find, Filter, Print,
// Preview and Export of the current list, dispatched by view kind to the record
// dialogs and list views the subsystems register.
#include "core/SubsystemRegistry.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "platform/sys/AppError.h"
#include "platform/sys/Format.h"
#include "platform/ui/MessageService.h"
#include "resources/CommandIds.h"

void RegisterBarCommands(CTessaroDoc& doc); // TessaroDocBars.cpp

namespace {

bool IsCaseKind(int kind)
{
    return kind >= ViewKind::Spisy && kind <= ViewKind::NesporObcan;
}

bool IsInvoiceKind(int kind)
{
    return kind >= ViewKind::Fakturacia && kind <= ViewKind::Trovy;
}

// A failure a subsystem let through must not end the program from inside a command.
template <class F> void Guarded(F&& work)
{
    try {
        work();
    } catch (const CAppError& e) {
        REPORT_COM_ERROR(e);
    }
}

} // namespace

int CTessaroDoc::ListFlagIndex(int viewKind)
{
    if (viewKind == ViewKind::Partner)
        return 0;
    if (viewKind == ViewKind::Kontakt)
        return 1;
    if (IsCaseKind(viewKind))
        return 2;
    if (viewKind == ViewKind::Dokument)
        return 3;
    if (viewKind == ViewKind::DiarTree || viewKind == ViewKind::DiarList)
        return 4;
    if (viewKind == ViewKind::Posta)
        return 5;
    if (viewKind == ViewKind::Vydavky)
        return 6;
    if (IsInvoiceKind(viewKind))
        return 7;
    return -1;
}

int CTessaroDoc::RightsAreaOf(int viewKind)
{
    if (viewKind == ViewKind::Partner)
        return RightsArea::Partner;
    if (viewKind == ViewKind::Kontakt)
        return RightsArea::Kontakt;
    if (IsCaseKind(viewKind))
        return RightsArea::Projekt;
    if (viewKind == ViewKind::Dokument)
        return RightsArea::Dokument;
    if (viewKind == ViewKind::DiarTree || viewKind == ViewKind::DiarList)
        return RightsArea::Diar;
    if (viewKind == ViewKind::Vydavky)
        return RightsArea::Vydavky;
    if (IsInvoiceKind(viewKind))
        return RightsArea::Faktury;
    return -1; // the start page and communication have no rights area
}

bool CTessaroDoc::HasRight(int area, int right) const
{
    return area >= 0 && area < RightsArea::Count && (m_Rights[area] & right) != 0;
}

bool CTessaroDoc::ListHasItems(int viewKind) const
{
    const int i = ListFlagIndex(viewKind);
    return i >= 0 && m_bListHasItems[i] != 0;
}

bool CTessaroDoc::IsRecordCommandEnabled(unsigned id) const
{
    const int kind = m_nViewKind;
    if (kind <= ViewKind::StartPage || kind >= ViewKind::Count || id == cmd::Preview)
        return false;
    const CSubsystemRegistry& reg = CSubsystemRegistry::Instance();
    const RecordHandlers* h = reg.Handlers(kind);
    const bool list = ListHasItems(kind);
    const int area = RightsAreaOf(kind);

    if (id == cmd::New) {
        if (IsInvoiceKind(kind) || !h || !h->newRecord)
            return false;
        if (kind == ViewKind::Spisy && !reg.m_chooseAgenda)
            return false;
        return kind == ViewKind::Posta || HasRight(area, AccessRight::Add);
    }

    IRecordListView* view = m_pFrame ? m_pFrame->CurrentListView() : nullptr;
    if (!view)
        return false;
    switch (id) {
    case cmd::Show:
        if (!h || !h->showRecord)
            return false;
        if (kind == ViewKind::DiarTree)
            return true;
        if (kind == ViewKind::Posta)
            return list;
        return list && HasRight(area, AccessRight::View);
    case cmd::Delete:
        if (!h)
            return false;
        if (kind == ViewKind::DiarTree)
            return h->deleteSelectedItem && HasRight(area, AccessRight::Delete);
        if (!h->makeDeleter)
            return false;
        // Communication has no rights area and the invoicing area only a view right.
        if (kind == ViewKind::Posta || IsInvoiceKind(kind))
            return list;
        return list && HasRight(area, AccessRight::Delete);
    case cmd::Find:
        return list;
    case cmd::Print:
        if (kind == ViewKind::Posta || IsInvoiceKind(kind))
            return list;
        return list && HasRight(area, AccessRight::Print);
    case cmd::Export:
        return kind != ViewKind::DiarTree && list;
    case cmd::Filter:
        return view->IsSearchDefined();
    default:
        return false;
    }
}

void CTessaroDoc::OnNew()
{
    if (!IsRecordCommandEnabled(cmd::New))
        return;
    const int kind = m_nViewKind;
    const CSubsystemRegistry& reg = CSubsystemRegistry::Instance();
    const RecordHandlers* h = reg.Handlers(kind);
    using namespace OwnerLinkIds;
    Guarded([&] {
        // The new record must not attach itself to a record edited earlier.
        int agenda = 0;
        if (kind == ViewKind::Kontakt) {
            m_Context[CurrentSpisId] = m_Context[CurrentPartnerId] = 0;
        } else if (IsCaseKind(kind)) {
            agenda = kind == ViewKind::Spisy ? reg.m_chooseAgenda(*this) : kind - ViewKind::Spisy;
            if (agenda <= 0)
                return;
            m_Context[CurrentKontaktId] = m_Context[CurrentPartnerId] = 0;
        } else if (kind == ViewKind::Dokument || kind == ViewKind::Posta) {
            m_Context[CurrentSpisId] = m_Context[CurrentKontaktId] = m_Context[CurrentPartnerId] = 0;
        } else if (kind == ViewKind::Vydavky) {
            m_Context.fill(0);
        }
        const long saved = h->newRecord(*this, agenda);
        if (!saved)
            return;
        if (kind == ViewKind::DiarTree)
            UpdateAllViews(CUpdateHint::SelectItem(saved));
        else if (kind == ViewKind::DiarList)
            UpdateAllViews(CUpdateHint::Planning());
        else
            UpdateAllViews(CUpdateHint::ForRecord(UpdateHint::Added));
    });
}

void CTessaroDoc::OnShow()
{
    const int kind = m_nViewKind;
    if (kind == ViewKind::Partner)
        ShowPartner();
    else if (kind == ViewKind::Kontakt)
        ShowKontakt();
    else if (IsCaseKind(kind))
        ShowSpis();
    else if (kind == ViewKind::Dokument)
        ShowDokument();
    else if (kind == ViewKind::DiarTree)
        ShowDiarTree();
    else if (kind == ViewKind::DiarList)
        ShowDiar();
    else if (kind == ViewKind::Posta)
        ShowPosta();
    else if (kind == ViewKind::Vydavky)
        ShowVydavok();
    else if (IsInvoiceKind(kind))
        ShowFaktura();
}

namespace {

// Opens the selected row when the current list is one of [first, last].
void ShowIn(CTessaroDoc& doc, int first, int last)
{
    if (doc.m_nViewKind < first || doc.m_nViewKind > last || !doc.IsRecordCommandEnabled(cmd::Show))
        return;
    const RecordHandlers* h = CSubsystemRegistry::Instance().Handlers(doc.m_nViewKind);
    IRecordListView* view = doc.m_pFrame->CurrentListView();
    Guarded([&] {
        if (const std::optional<CUpdateHint> hint = h->showRecord(doc, *view))
            doc.UpdateAllViews(*hint);
    });
}

} // namespace

void CTessaroDoc::ShowPartner()
{
    ShowIn(*this, ViewKind::Partner, ViewKind::Partner);
}

void CTessaroDoc::ShowKontakt()
{
    ShowIn(*this, ViewKind::Kontakt, ViewKind::Kontakt);
}

void CTessaroDoc::ShowSpis()
{
    ShowIn(*this, ViewKind::Spisy, ViewKind::NesporObcan);
}

void CTessaroDoc::ShowDokument()
{
    ShowIn(*this, ViewKind::Dokument, ViewKind::Dokument);
}

void CTessaroDoc::ShowPosta()
{
    ShowIn(*this, ViewKind::Posta, ViewKind::Posta);
}

void CTessaroDoc::ShowVydavok()
{
    ShowIn(*this, ViewKind::Vydavky, ViewKind::Vydavky);
}

void CTessaroDoc::ShowFaktura()
{
    ShowIn(*this, ViewKind::Fakturacia, ViewKind::Trovy);
}

void CTessaroDoc::ShowDiar()
{
    ShowIn(*this, ViewKind::DiarList, ViewKind::DiarList);
}

void CTessaroDoc::ShowDiarTree()
{
    ShowIn(*this, ViewKind::DiarTree, ViewKind::DiarTree);
}

namespace {

bool AskYes(CTessaroDoc& doc, const QString& text)
{
    QWidget* owner = doc.m_pFrame ? doc.m_pFrame->Window() : nullptr;
    return AppMessageBox(owner, text, AppTitle(), mb::YESNO | mb::ICONQUESTION | mb::DEFBUTTON2) == mb::IDYES;
}

} // namespace

void CTessaroDoc::OnDelete()
{
    if (!IsRecordCommandEnabled(cmd::Delete))
        return;
    const int kind = m_nViewKind;
    const RecordHandlers* h = CSubsystemRegistry::Instance().Handlers(kind);
    IRecordListView* view = m_pFrame->CurrentListView();
    Guarded([&] {
        if (kind == ViewKind::DiarTree) {
            if (AskYes(*this, QStringLiteral("Určite vymazať vyznačenú položku?  ")) &&
                AskYes(*this, QStringLiteral("Naozaj vymazať?  ")))
                h->deleteSelectedItem(*this, *view);
            return;
        }
        std::unique_ptr<IRecordDeleter> deleter = h->makeDeleter(*this);
        if (!deleter || view->MoveToItem(-1) < 0)
            return;
        const int context = h->deleteContext;
        auto currentId = [&] {
            const long id = view->CurrentRecordId();
            if (context >= 0 && context < OwnerLinkIds::Count)
                m_Context[context] = static_cast<int>(id);
            return id;
        };
        long id = currentId();
        const int n = view->GetSelectedCount();
        const QString first =
            n == 1 ? QStringLiteral("Určite zrušiť položku?  ")
                   : FormatC(QStringLiteral("Počet vybraných položiek: %d, určite ich zrušiť?  "), {n});
        if (!AskYes(*this, first) || !AskYes(*this, QStringLiteral("Naozaj vymazať?  ")))
            return;
        bool ok = deleter->DeleteRecord(id);
        if (!ok && !h->deleteTriesEverySelected)
            return; // nothing was deleted: the lists stay as they are
        while (ok || h->deleteTriesEverySelected) {
            if (view->MoveToNextSelected() < 0)
                break;
            id = currentId();
            ok = deleter->DeleteRecord(id);
        }
        if (kind == ViewKind::DiarList)
            UpdateAllViews(CUpdateHint::Planning());
        else
            UpdateAllViews(CUpdateHint::ForRecord(n == 1 ? UpdateHint::Deleted : UpdateHint::DeletedMany));
    });
}

void CTessaroDoc::OnFind()
{
    if (IsRecordCommandEnabled(cmd::Find))
        Guarded([&] { m_pFrame->CurrentListView()->Find(); });
}

void CTessaroDoc::OnFilter()
{
    if (IsRecordCommandEnabled(cmd::Filter))
        Guarded([&] { m_pFrame->CurrentListView()->ToggleFilter(); });
}

void CTessaroDoc::OnPrint()
{
    if (IsRecordCommandEnabled(cmd::Print))
        Guarded([&] { m_pFrame->CurrentListView()->Print(); });
}

void CTessaroDoc::OnExport()
{
    if (IsRecordCommandEnabled(cmd::Export))
        Guarded([&] { m_pFrame->CurrentListView()->Export(); });
}

void CTessaroDoc::RebuildTree()
{
    if (m_fnRebuildTree)
        m_fnRebuildTree();
}

int CTessaroDoc::AddViewListener(std::function<void(const CUpdateHint&)> listener)
{
    const int cookie = m_nNextViewListener++;
    m_viewListeners[cookie] = std::move(listener);
    return cookie;
}

void CTessaroDoc::RemoveViewListener(int cookie)
{
    m_viewListeners.erase(cookie);
}

void CTessaroDoc::UpdateAllViews(const CUpdateHint& hint)
{
    // A copy: a view may come or go while it handles the hint.
    const auto listeners = m_viewListeners;
    for (const auto& [cookie, listener] : listeners)
        if (m_viewListeners.count(cookie))
            listener(hint);
}

void CTessaroDoc::RegisterFrameCommands()
{
    OnCommand(cmd::New, [this] { OnNew(); });
    OnCommand(cmd::Show, [this] { OnShow(); });
    OnCommand(cmd::Delete, [this] { OnDelete(); });
    OnCommand(cmd::Find, [this] { OnFind(); });
    OnCommand(cmd::Filter, [this] { OnFilter(); });
    OnCommand(cmd::Print, [this] { OnPrint(); });
    OnCommand(cmd::Preview, [] {});
    OnCommand(cmd::Export, [this] { OnExport(); });
    for (unsigned id : {cmd::New, cmd::Show, cmd::Delete, cmd::Find, cmd::Print, cmd::Preview, cmd::Export})
        OnUpdate(id, [this, id](CCmdUI& ui) { ui.Enable(IsRecordCommandEnabled(id)); });
    OnUpdate(cmd::Filter, [this](CCmdUI& ui) {
        const bool on = IsRecordCommandEnabled(cmd::Filter);
        ui.Enable(on);
        ui.SetCheck(on && m_pFrame->CurrentListView()->IsSearchApplied());
    });
    // The groups dialog is the administrator's; its command comes with the groups.
    OnUpdate(cmd::Groups, [this](CCmdUI& ui) { ui.Enable(m_nUserID == 1 && HandlesCommand(cmd::Groups)); });
    RegisterBarCommands(*this);
}
