// The document's record commands: New, Show, Delete, Find, Filter, Print,
// Preview and Export of the current list, dispatched by view kind to the record
// dialogs and list views the subsystems register.
#include "core/ListKinds.h"
#include "core/SubsystemRegistry.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "platform/sys/AppError.h"
#include "platform/sys/Format.h"
#include "platform/ui/MessageService.h"
#include "resources/CommandIds.h"

#include <vector>

void RegisterBarCommands(CTessaroDoc& doc); // TessaroDocBars.cpp

namespace {

// A failure a subsystem let through must not end the program from inside a command.
template <class F> void Guarded(F&& work)
{
    // Only CAppError is caught; other exceptions pass through. A return inside `work` leaves the
    // lambda alone, which the commands below use to stop halfway.
    try {
        work();
    } catch (const CAppError& e) {
        REPORT_COM_ERROR(e);
    }
}

} // namespace

int CTessaroDoc::ListFlagIndex(int viewKind)
{
    return ListKind(viewKind).group;
}

int CTessaroDoc::RightsAreaOf(int viewKind)
{
    return ListKind(viewKind).rightsArea;
}

bool CTessaroDoc::HasRight(int area, int right) const
{
    // The range test comes first, so a kind without a rights area is refused rather than read
    // outside m_Rights. When `right` holds several bits, one matching bit is enough.
    return area >= 0 && area < RightsArea::Count && (m_Rights[area] & right) != 0;
}

bool CTessaroDoc::ListHasItems(int viewKind) const
{
    const int i = ListFlagIndex(viewKind);
    // The flag is kept per list group, not per view kind, so kinds of one group share it. A kind
    // with no group counts as empty.
    return i >= 0 && m_bListHasItems[i] != 0;
}

bool CTessaroDoc::IsRecordCommandEnabled(unsigned id) const
{
    const int kind = m_nViewKind;
    // The kind is checked before the lookups below use it. Preview is refused for every kind.
    if (kind <= ViewKind::StartPage || kind >= ViewKind::Count || id == cmd::Preview)
        return false;
    const ListKindDef& def = ListKind(kind);
    const CSubsystemRegistry& reg = CSubsystemRegistry::Instance();
    const RecordHandlers* h = reg.Handlers(kind);
    const bool list = ListHasItems(kind);
    // A row, and the area's right unless the kind needs none for this command.
    const auto rowAnd = [&](unsigned withoutRight, int right) {
        return list && (def.Has(withoutRight) || HasRight(def.rightsArea, right));
    };

    if (id == cmd::New) {
        // New is decided before the list view is asked for, because it needs no row and works
        // without a view.
        if (def.Has(ListKindFlag::NoNew) || !h || !h->newRecord)
            return false;
        if (def.agenda == ListKindDef::kChooseAgenda && !reg.AgendaChooser())
            return false;
        return def.Has(ListKindFlag::NewWithoutRight) || HasRight(def.rightsArea, AccessRight::Add);
    }

    IRecordListView* view = m_pFrame ? m_pFrame->CurrentListView() : nullptr;
    // Every command but New needs a view. The On... methods rely on this: once the command is
    // enabled they use m_pFrame and CurrentListView() without a null test of their own.
    if (!view)
        return false;
    switch (id) {
    case cmd::Show:
        if (!h || !h->showRecord)
            return false;
        // ShowAlways passes even with an empty list and without the right; otherwise a row is
        // needed, and the View right unless ShowWithoutRight is set.
        return def.Has(ListKindFlag::ShowAlways) || rowAnd(ListKindFlag::ShowWithoutRight, AccessRight::View);
    case cmd::Delete:
        if (!h)
            return false;
        // Deleting an item inside the view does not look at the list's row flag, and
        // DeleteWithoutRight has no effect on this path: the Delete right is required.
        if (def.Has(ListKindFlag::DeleteItem))
            return h->deleteSelectedItem && HasRight(def.rightsArea, AccessRight::Delete);
        return h->makeDeleter && rowAnd(ListKindFlag::DeleteWithoutRight, AccessRight::Delete);
    case cmd::Find:
        return list;
    case cmd::Print:
        return view->CanPrint() && rowAnd(ListKindFlag::PrintWithoutRight, AccessRight::Print);
    case cmd::Export:
        return !def.Has(ListKindFlag::NoExport) && list;
    case cmd::Filter:
        return view->IsSearchDefined();
    default:
        return false;
    }
}

void CTessaroDoc::OnNew()
{
    // The same test that greys the menu runs again here, and it is what makes h, h->newRecord and
    // the agenda chooser usable below without null tests.
    if (!IsRecordCommandEnabled(cmd::New))
        return;
    const int kind = m_nViewKind;
    const ListKindDef& def = ListKind(kind);
    const CSubsystemRegistry& reg = CSubsystemRegistry::Instance();
    const RecordHandlers* h = reg.Handlers(kind);
    Guarded([&] {
        int agenda = def.agenda;
        if (agenda == ListKindDef::kChooseAgenda) {
            agenda = (*reg.AgendaChooser())(*this);
            // An agenda of 0 or less means none was chosen, and New ends without opening the
            // record dialog.
            if (agenda <= 0)
                return;
        }
        // The inner lambda limits the context scope to the dialog: the caller's links are back
        // before the views hear of the new record.
        const long saved = [&] {
            CContextScope none(*this, true);
            return h->newRecord(*this, agenda);
        }();
        // Zero means that nothing was saved, so no list is told to change.
        if (!saved)
            return;
        // A kind whose `updates` is none of these three sends no hint after New.
        switch (def.updates) {
        case ListUpdates::WeekItem:
            UpdateAllViews(CUpdateHint::SelectItem(saved));
            break;
        case ListUpdates::Planning:
            UpdateAllViews(CUpdateHint::Planning());
            break;
        case ListUpdates::Record:
            UpdateAllViews(CUpdateHint::ForAdded(saved));
            break;
        }
    });
}

namespace {

// What the lists of `kind` are told once `n` of its rows went.
CUpdateHint DeletedHint(int kind, int n)
{
    // Planning lists get their own hint whatever the count. Elsewhere n = 1 gives Deleted and a
    // larger n gives DeletedMany.
    if (ListKind(kind).updates == ListUpdates::Planning)
        return CUpdateHint::Planning();
    return CUpdateHint::ForRecord(n == 1 ? UpdateHint::Deleted : UpdateHint::DeletedMany);
}

} // namespace

void CTessaroDoc::OnShow()
{
    ShowIn(m_nViewKind);
}

void CTessaroDoc::ShowIn(int viewKind)
{
    const int kind = m_nViewKind;
    // viewKind only decides whether the call applies: the current list must have the same filter
    // bar, and it is the current list's record that is shown. Two kinds without a filter bar also
    // compare equal.
    if (ListKind(kind).filterBar != ListKind(viewKind).filterBar || !IsRecordCommandEnabled(cmd::Show))
        return;
    const RecordHandlers* h = CSubsystemRegistry::Instance().Handlers(kind);
    IRecordListView* view = m_pFrame->CurrentListView();
    Guarded([&] {
        // The hint is kept outside the block so that the context scope has ended by the time the
        // views are told. An empty hint leaves them as they are.
        std::optional<CUpdateHint> hint;
        {
            CContextScope none(*this, true);
            hint = h->showRecord(*this, *view);
        }
        if (hint) {
            // A row found deleted elsewhere goes as after a delete here.
            const bool gone = hint->m_kind == CUpdateHint::Record && hint->m_nCode == UpdateHint::Deleted;
            UpdateAllViews(gone ? DeletedHint(kind, 1) : *hint);
        }
    });
}

namespace {

bool AskYes(CTessaroDoc& doc, const QString& text)
{
    QWidget* owner = doc.m_pFrame ? doc.m_pFrame->Window() : nullptr;
    // The second button, No, is the default, so pressing Enter by habit does not delete anything.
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
        // This scope lasts to the end of the delete, so the m_Context entry written for each
        // record below does not outlive the command.
        CContextScope none(*this, true);
        if (ListKind(kind).Has(ListKindFlag::DeleteItem)) {
            // The handler gets the questions as a callback and decides when to ask them; both must
            // be answered with Yes. This path sends no hint from here.
            h->deleteSelectedItem(*this, *view, [this] {
                return AskYes(*this, QStringLiteral("Určite vymazať vyznačenú položku?  ")) &&
                       AskYes(*this, QStringLiteral("Naozaj vymazať?  "));
            });
            return;
        }
        std::unique_ptr<IRecordDeleter> deleter = h->makeDeleter(*this);
        if (!deleter)
            return;
        // Every selected ID first: a delete may make the list read its rows
        // again, and the rows would shift under a walk that deletes as it goes.
        std::vector<long> ids;
        // The walk ends at the first negative row.
        for (int row = view->MoveToItem(-1); row >= 0; row = view->MoveToNextSelected())
            ids.push_back(view->CurrentRecordId());
        // The deleter can turn down the whole selection before the user is asked anything.
        if (ids.empty() || !deleter->MayDelete(ids))
            return;
        // This runs before the questions, so it also happens when the user then answers No.
        deleter->NoteAsked(ids);
        const int n = static_cast<int>(ids.size());
        const QString first =
            n == 1 ? QStringLiteral("Určite zrušiť položku?  ")
                   : FormatC(QStringLiteral("Počet vybraných položiek: %d, určite ich zrušiť?  "), {n});
        if (!AskYes(*this, first) || !AskYes(*this, QStringLiteral("Naozaj vymazať?  ")))
            return;
        const int context = h->deleteContext;
        for (size_t i = 0; i < ids.size(); ++i) {
            // The record being deleted becomes the current one in its context slot, for kinds that
            // name a valid slot; any other deleteContext leaves the context alone.
            if (context >= 0 && context < OwnerLinkIds::Count)
                m_Context[context] = static_cast<int>(ids[i]);
            // Unless the kind tries every selected record, the first failure stops the loop. With
            // five selected and the third failing, two are gone and the lists still get the hint;
            // with the first failing, they get none.
            if (!deleter->DeleteRecord(ids[i]) && !h->deleteTriesEverySelected) {
                if (i == 0)
                    return; // nothing was deleted: the lists stay as they are
                break;
            }
        }
        UpdateAllViews(DeletedHint(kind, n));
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
    // Cookies only count up, so a number is not given out again after its listener was removed.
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
    // The lookup in the live map skips a listener that an earlier one removed during this round.
    // One added during the round is not in the copy and waits for the next hint.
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
        // `on` must come first: it guarantees the frame and the view that the second half uses.
        ui.SetCheck(on && m_pFrame->CurrentListView()->IsSearchApplied());
    });
    // The groups dialog is the administrator's; its command comes with the groups.
    OnUpdate(cmd::Groups, [this](CCmdUI& ui) { ui.Enable(m_nUserID == 1 && HandlesCommand(cmd::Groups)); });
    RegisterBarCommands(*this);
}
