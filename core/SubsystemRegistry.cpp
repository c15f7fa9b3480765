/*
 * Keeps one process-wide table of callbacks through which higher folders supply views, dialogs,
 * bars and worker bodies to core. Register functions store a callback in a slot chosen by view
 * kind, bar, command number, table name or a field of its own; the matching lookup returns a
 * pointer into that slot, or null when nothing usable is there. The pointers stay owned by the
 * registry, so callers test them for null and never delete them. Nothing here locks, so
 * registration has to be finished before other threads look anything up. Document commands differ:
 * they collect in a list and are run on each document while it is constructed.
 */
#include "core/SubsystemRegistry.h"

#include <QtGlobal>

namespace {

// The per-kind arrays have ViewKind::Count elements, so this test has to come before every index
// into them.
bool ValidKind(int kind)
{
    return kind >= 0 && kind < ViewKind::Count;
}

// Takes the handlers `from` sets into `into`; false when one was set already.
bool MergeHandlers(RecordHandlers& into, RecordHandlers&& from)
{
    // Stays true only while each handler taken lands in an empty slot; one collision makes the
    // result false, but the remaining handlers are still merged.
    bool fresh = true;
    const auto take = [&fresh](auto& slot, auto& value) {
        // An empty handler means "not given" and must not erase what another folder registered.
        if (!value)
            return;
        // The slot is tested before the assignment below fills it; afterwards it would always look
        // occupied.
        fresh = fresh && !slot;
        slot = std::move(value);
    };
    take(into.newRecord, from.newRecord);
    take(into.showRecord, from.showRecord);
    take(into.deleteSelectedItem, from.deleteSelectedItem);
    // A registration without a deleter leaves both settings alone. Otherwise one that brings only
    // newRecord, with the defaults -1 and false, would reset those that came with an earlier
    // deleter.
    if (from.makeDeleter) {
        fresh = fresh && !into.makeDeleter;
        into.makeDeleter = std::move(from.makeDeleter);
        // The delete pattern's settings come with its deleter.
        into.deleteContext = from.deleteContext;
        into.deleteTriesEverySelected = from.deleteTriesEverySelected;
    }
    return fresh;
}

} // namespace

CSubsystemRegistry& CSubsystemRegistry::Instance()
{
    // Built on the first call, so it is ready even when a registration runs during static
    // initialisation of another source file.
    static CSubsystemRegistry registry;
    return registry;
}

// Both ends of the range are included, and each kind gets its own copy of `view`. Kinds out of
// range are skipped silently; a later registration replaces an earlier one.
void CSubsystemRegistry::RegisterView(int firstKind, int lastKind, ViewClass view)
{
    for (int k = firstKind; k <= lastKind; ++k)
        if (ValidKind(k))
            m_views[k] = view;
}

// An entry without a `create` function counts as not registered, so a caller may call `create` on
// any non-null result.
const ViewClass* CSubsystemRegistry::View(int viewKind) const
{
    if (!ValidKind(viewKind) || !m_views[viewKind] || !m_views[viewKind]->create)
        return nullptr;
    return &*m_views[viewKind];
}

bool CSubsystemRegistry::RegisterRecordHandlers(int firstKind, int lastKind, RecordHandlers handlers)
{
    bool allFresh = true;
    for (int k = firstKind; k <= lastKind; ++k) {
        if (!ValidKind(k))
            continue;
        if (!m_handlers[k])
            m_handlers[k].emplace();
        // MergeHandlers moves out of its argument, so each kind needs a fresh copy. For the range
        // 3 to 5, moving `handlers` itself would leave kinds 4 and 5 with nothing.
        RecordHandlers copy = handlers;
        const bool fresh = MergeHandlers(*m_handlers[k], std::move(copy));
        Q_ASSERT_X(fresh, "RegisterRecordHandlers", "a record handler of this view kind is registered twice");
        allFresh = allFresh && fresh;
    }
    return allFresh;
}

// Non-null says only that something was registered for the kind. Single members may still be
// empty, for example Show where only New was given, so test the member before calling it.
const RecordHandlers* CSubsystemRegistry::Handlers(int viewKind) const
{
    if (!ValidKind(viewKind) || !m_handlers[viewKind])
        return nullptr;
    return &*m_handlers[viewKind];
}

void CSubsystemRegistry::RegisterSearchDialog(int firstKind, int lastKind, SearchDialogFn run)
{
    for (int k = firstKind; k <= lastKind; ++k)
        if (ValidKind(k))
            m_searches[k] = run;
}

const CSubsystemRegistry::SearchDialogFn* CSubsystemRegistry::SearchDialog(int viewKind) const
{
    return ValidKind(viewKind) ? Slot(m_searches[viewKind]) : nullptr;
}

void CSubsystemRegistry::RegisterFilterBar(FrameBar bar, FilterBarClass cls)
{
    const int i = static_cast<int>(bar);
    if (i >= 0 && i < static_cast<int>(FrameBar::Count))
        m_bars[i] = std::move(cls);
}

// `create` is certain to be set in a non-null result; `refill` is not.
const FilterBarClass* CSubsystemRegistry::FilterBar(FrameBar bar) const
{
    const int i = static_cast<int>(bar);
    if (i < 0 || i >= static_cast<int>(FrameBar::Count) || !m_bars[i] || !m_bars[i]->create)
        return nullptr;
    return &*m_bars[i];
}

void CSubsystemRegistry::RegisterDialogCommand(unsigned id, DocumentAction run)
{
    m_dialogs[id] = std::move(run);
}

// Uses find because operator[] would insert an empty entry, which a const lookup cannot do.
const CSubsystemRegistry::DocumentAction* CSubsystemRegistry::DialogCommand(unsigned id) const
{
    auto it = m_dialogs.find(id);
    return it != m_dialogs.end() ? Slot(it->second) : nullptr;
}

void CSubsystemRegistry::RegisterDocumentCommands(DocumentAction install)
{
    // Empty functions are dropped here because InstallDocumentCommands calls each entry untested,
    // and calling an empty std::function throws.
    if (install)
        m_documentCommands.push_back(std::move(install));
}

void CSubsystemRegistry::InstallDocumentCommands(CTessaroDoc& doc) const
{
    for (const DocumentAction& install : m_documentCommands)
        install(doc);
}

// Types index the array directly: with four elements, 1 to 3 are accepted and element 0 stays
// unused. Any other type is ignored.
void CSubsystemRegistry::RegisterOpenRecord(int type, OpenRecordFn open)
{
    if (type >= 1 && type < static_cast<int>(m_openRecord.size()))
        m_openRecord[type] = std::move(open);
}

const CSubsystemRegistry::OpenRecordFn* CSubsystemRegistry::OpenRecord(int type) const
{
    return type >= 1 && type < static_cast<int>(m_openRecord.size()) ? Slot(m_openRecord[type]) : nullptr;
}

void CSubsystemRegistry::RegisterAgendaChooser(AgendaChooserFn choose)
{
    m_chooseAgenda = std::move(choose);
}

const CSubsystemRegistry::AgendaChooserFn* CSubsystemRegistry::AgendaChooser() const
{
    return Slot(m_chooseAgenda);
}

void CSubsystemRegistry::RegisterMailKindCheck(MailKindCheckFn check)
{
    m_hasOutlookMailKind = std::move(check);
}

const CSubsystemRegistry::MailKindCheckFn* CSubsystemRegistry::MailKindCheck() const
{
    return Slot(m_hasOutlookMailKind);
}

void CSubsystemRegistry::RegisterMailImportAtStart(MailImportFn import)
{
    m_importMailAtStart = std::move(import);
}

const CSubsystemRegistry::MailImportFn* CSubsystemRegistry::MailImportAtStart() const
{
    return Slot(m_importMailAtStart);
}

void CSubsystemRegistry::RegisterCallerIdHandler(DocumentAction handle)
{
    m_callerId = std::move(handle);
}

const CSubsystemRegistry::DocumentAction* CSubsystemRegistry::CallerIdHandler() const
{
    return Slot(m_callerId);
}

void CSubsystemRegistry::RegisterNewPartnerFromChooser(NewLinkRecordFn run)
{
    m_newPartner = std::move(run);
}

void CSubsystemRegistry::RegisterNewKontaktFromChooser(NewLinkRecordFn run)
{
    m_newKontakt = std::move(run);
}

void CSubsystemRegistry::RegisterRecordPage(unsigned ownerTemplate, int tab, RecordPageFn create)
{
    m_recordPages[{ownerTemplate, tab}] = std::move(create);
}

// Both the template and the tab must match; an empty function stored for them counts as no page.
const CSubsystemRegistry::RecordPageFn* CSubsystemRegistry::RecordPage(unsigned ownerTemplate, int tab) const
{
    const auto it = m_recordPages.find({ownerTemplate, tab});
    return it == m_recordPages.end() || !it->second ? nullptr : &it->second;
}

const CSubsystemRegistry::NewLinkRecordFn* CSubsystemRegistry::NewPartnerFromChooser() const
{
    return Slot(m_newPartner);
}

const CSubsystemRegistry::NewLinkRecordFn* CSubsystemRegistry::NewKontaktFromChooser() const
{
    return Slot(m_newKontakt);
}

void CSubsystemRegistry::RegisterCalendarPane(PaneFn create)
{
    m_calendarPane = std::move(create);
}

const CSubsystemRegistry::PaneFn* CSubsystemRegistry::CalendarPane() const
{
    return Slot(m_calendarPane);
}

void CSubsystemRegistry::RegisterColumnChooser(ColumnChooserFn run)
{
    m_columnChooser = std::move(run);
}

const CSubsystemRegistry::ColumnChooserFn* CSubsystemRegistry::ColumnChooser() const
{
    return Slot(m_columnChooser);
}

void CSubsystemRegistry::RegisterReminderWorker(ReminderWorkerFn body)
{
    m_reminderWorker = std::move(body);
}

const CSubsystemRegistry::ReminderWorkerFn* CSubsystemRegistry::ReminderWorker() const
{
    return Slot(m_reminderWorker);
}

void CSubsystemRegistry::RegisterSerialPort(SerialPortHooks hooks)
{
    m_serialPort = std::move(hooks);
}

// The hooks are returned as a group even if some are empty, so each is tested before its call.
const SerialPortHooks* CSubsystemRegistry::SerialPort() const
{
    return m_serialPort ? &*m_serialPort : nullptr;
}

// The table name is the key as written, upper and lower case distinct; a second remover for the
// same table replaces the first.
void CSubsystemRegistry::RegisterNewRowRemover(const QString& table, NewRowRemoverFn remove)
{
    m_newRowRemovers[table] = std::move(remove);
}

const CSubsystemRegistry::NewRowRemoverFn* CSubsystemRegistry::NewRowRemover(const QString& table) const
{
    const auto it = m_newRowRemovers.find(table);
    return it == m_newRowRemovers.end() ? nullptr : Slot(it->second);
}

// Destroys the stored callbacks, so no pointer obtained from a lookup before this call may be used
// after it.
void CSubsystemRegistry::Clear()
{
    *this = CSubsystemRegistry();
}
