/*
 * Commands, known by number, are looked up in the handler tables of up to four targets, and their
 * state is mirrored onto one shared QAction per id. A triggered action goes through Execute, which
 * asks the targets in chain order until one takes the command, and then refreshes the actions. An
 * update walks the same chain with a CCmdUI that collects what the handler sets. The chain holds
 * plain pointers, so a target must be taken out with SetTarget before it is destroyed.
 */
#include "platform/ui/CommandRouter.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>

void CCmdTarget::OnCommand(unsigned id, Handler handler)
{
    m_handlers[id] = std::move(handler);
}

void CCmdTarget::OnCommandRange(unsigned first, unsigned last, RangeHandler handler)
{
    // Both ends belong to the range. Where ranges overlap, the one registered first wins, as
    // lookups stop at the first match.
    m_ranges.push_back({first, last, std::move(handler)});
}

void CCmdTarget::OnUpdate(unsigned id, UpdateHandler handler)
{
    m_updates[id] = std::move(handler);
}

void CCmdTarget::OnUpdateRange(unsigned first, unsigned last, UpdateHandler handler)
{
    m_updateRanges.push_back({first, last, std::move(handler)});
}

bool CCmdTarget::HandlesCommand(unsigned id) const
{
    if (m_handlers.count(id))
        return true;
    for (const Range& r : m_ranges)
        if (id >= r.first && id <= r.last)
            return true;
    return false;
}

bool CCmdTarget::OnCmdMsg(unsigned id)
{
    // A single id goes before a range that covers it, so one command of a range can have its own
    // handler.
    if (auto it = m_handlers.find(id); it != m_handlers.end()) {
        // A copy: the handler may replace its own entry while it runs.
        Handler h = it->second;
        h();
        return true;
    }
    for (const Range& r : m_ranges) {
        if (id >= r.first && id <= r.last) {
            // Copied as well, since a handler that registers another range may make the vector
            // move its elements.
            RangeHandler h = r.handler;
            h(id);
            return true;
        }
    }
    return false;
}

bool CCmdTarget::OnUpdateCmdUI(CCmdUI& ui)
{
    if (auto it = m_updates.find(ui.m_nID); it != m_updates.end()) {
        // Called in place, without a copy: an update handler must not replace its own registration
        // while it runs.
        it->second(ui);
        return true;
    }
    for (const UpdateRange& r : m_updateRanges) {
        if (ui.m_nID >= r.first && ui.m_nID <= r.last) {
            r.handler(ui);
            return true;
        }
    }
    return false;
}

CCommandRouter::CCommandRouter(QObject* parent) : QObject(parent) {}

CCommandRouter::~CCommandRouter() = default;

CCommandRouter& CCommandRouter::Instance()
{
    // Never deleted, so the actions it owns stay valid until the process ends.
    static CCommandRouter* router = new CCommandRouter();
    return *router;
}

void CCommandRouter::SetTarget(Level level, CCmdTarget* target)
{
    m_chain[level] = target;
}

QAction* CCommandRouter::Action(unsigned id)
{
    if (auto it = m_actions.find(id); it != m_actions.end())
        return it->second;
    auto* action = new QAction(this);
    // WatchMenu reads the id back from here to find which command a menu item stands for.
    action->setData(id);
    connect(action, &QAction::triggered, this, [this, id] {
        Execute(id);
        UpdateAll();
    });
    m_actions[id] = action;
    return action;
}

bool CCommandRouter::Execute(unsigned id)
{
    for (CCmdTarget* target : m_chain)
        if (target && target->OnCmdMsg(id))
            return true;
    return false;
}

void CCommandRouter::Update(unsigned id)
{
    auto it = m_actions.find(id);
    if (it == m_actions.end())
        return;
    QAction* action = it->second;
    CCmdUI ui(id);
    // The first target with an update handler ends the search, even if that handler sets nothing.
    for (CCmdTarget* target : m_chain)
        if (target && target->OnUpdateCmdUI(ui))
            break;
    // What the handler left unset keeps its value from the last update; an action once disabled
    // stays so until a handler enables it.
    if (ui.m_bEnableSet)
        action->setEnabled(ui.m_bEnabled);
    if (ui.m_bCheckSet) {
        action->setCheckable(true);
        action->setChecked(ui.m_nCheck != 0);
    }
    if (ui.m_bTextSet)
        action->setText(ui.m_strText);
    // The command's own status text comes back when the handler sets none.
    static const char* const kOwnTip = "ownStatusTip";
    // The action's own tip is saved on the first update, before the line below can overwrite it.
    if (!action->property(kOwnTip).isValid())
        action->setProperty(kOwnTip, action->statusTip());
    action->setStatusTip(ui.m_bStatusTipSet ? ui.m_strStatusTip : action->property(kOwnTip).toString());
}

void CCommandRouter::UpdateAll()
{
    for (const auto& entry : m_actions)
        Update(entry.first);
}

namespace {

// A grey command says in the status bar why it is grey, as its menu item is
// pointed at: the menu itself makes only enabled items current.
class CGreyStatusTips : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove)
            if (auto* menu = qobject_cast<QMenu*>(watched)) {
                QAction* action = menu->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint());
                if (action && !action->isEnabled() && !action->isSeparator()) {
                    // A popup is a window of its own: the text goes to what opened it.
                    QWidget* owner = menu;
                    // From a submenu this climbs through its parent menus to the first widget that
                    // is not a menu.
                    while (qobject_cast<QMenu*>(owner) && owner->parentWidget())
                        owner = owner->parentWidget();
                    action->showStatusText(owner);
                }
            }
        return false;
    }
};

} // namespace

void CCommandRouter::WatchMenu(QMenu* menu)
{
    // One filter serves all watched menus and belongs to the router.
    static auto* const tips = new CGreyStatusTips(this);
    menu->installEventFilter(tips);
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        for (QAction* a : menu->actions()) {
            bool ok = false;
            const unsigned id = a->data().toUInt(&ok);
            if (ok && m_actions.count(id))
                Update(id);
        }
    });
}
