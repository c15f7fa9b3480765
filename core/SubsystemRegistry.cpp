#include "core/SubsystemRegistry.h"

namespace {

bool ValidKind(int kind)
{
    return kind >= 0 && kind < ViewKind::Count;
}

} // namespace

CSubsystemRegistry& CSubsystemRegistry::Instance()
{
    static CSubsystemRegistry registry;
    return registry;
}

void CSubsystemRegistry::RegisterView(int firstKind, int lastKind, ViewClass view)
{
    for (int k = firstKind; k <= lastKind; ++k)
        if (ValidKind(k))
            m_views[k] = view;
}

const ViewClass* CSubsystemRegistry::View(int viewKind) const
{
    if (!ValidKind(viewKind) || !m_views[viewKind] || !m_views[viewKind]->create)
        return nullptr;
    return &*m_views[viewKind];
}

void CSubsystemRegistry::RegisterRecordHandlers(int firstKind, int lastKind, RecordHandlers handlers)
{
    for (int k = firstKind; k <= lastKind; ++k)
        if (ValidKind(k))
            m_handlers[k] = handlers;
}

const RecordHandlers* CSubsystemRegistry::Handlers(int viewKind) const
{
    if (!ValidKind(viewKind) || !m_handlers[viewKind])
        return nullptr;
    return &*m_handlers[viewKind];
}

void CSubsystemRegistry::RegisterFilterBar(FrameBar bar, FilterBarClass cls)
{
    const int i = static_cast<int>(bar);
    if (i >= 0 && i < static_cast<int>(FrameBar::Count))
        m_bars[i] = std::move(cls);
}

const FilterBarClass* CSubsystemRegistry::FilterBar(FrameBar bar) const
{
    const int i = static_cast<int>(bar);
    if (i < 0 || i >= static_cast<int>(FrameBar::Count) || !m_bars[i] || !m_bars[i]->create)
        return nullptr;
    return &*m_bars[i];
}

void CSubsystemRegistry::RegisterDialogCommand(unsigned id, std::function<void(CTessaroDoc&)> run)
{
    m_dialogs[id] = std::move(run);
}

const std::function<void(CTessaroDoc&)>* CSubsystemRegistry::DialogCommand(unsigned id) const
{
    auto it = m_dialogs.find(id);
    return it != m_dialogs.end() && it->second ? &it->second : nullptr;
}

void CSubsystemRegistry::Clear()
{
    *this = CSubsystemRegistry();
}
