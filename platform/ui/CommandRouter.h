#pragma once
#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <map>
#include <vector>

class QAction;
class QMenu;

// State an update handler sets for one command before a menu or bar shows it.
class CCmdUI
{
public:
    explicit CCmdUI(unsigned id) : m_nID(id) {}
    void Enable(bool on = true) { m_bEnabled = on; m_bEnableSet = true; }
    void SetCheck(int check = 1) { m_nCheck = check; m_bCheckSet = true; }
    void SetText(const QString& text) { m_strText = text; m_bTextSet = true; }
    // The status-bar text for this update only (a grey command saying what it lacks).
    void SetStatusTip(const QString& text) { m_strStatusTip = text; m_bStatusTipSet = true; }

    unsigned m_nID;
    bool m_bEnabled = true;
    bool m_bEnableSet = false;
    int m_nCheck = 0;
    bool m_bCheckSet = false;
    QString m_strText;
    bool m_bTextSet = false;
    QString m_strStatusTip;
    bool m_bStatusTipSet = false;
};

// A receiver of commands: a handler table of single ids and ranges, and update handlers.
class CCmdTarget
{
public:
    using Handler = std::function<void()>;
    using RangeHandler = std::function<void(unsigned id)>;
    using UpdateHandler = std::function<void(CCmdUI&)>;

    virtual ~CCmdTarget() = default;

    void OnCommand(unsigned id, Handler handler);
    void OnCommandRange(unsigned first, unsigned last, RangeHandler handler);
    void OnUpdate(unsigned id, UpdateHandler handler);
    void OnUpdateRange(unsigned first, unsigned last, UpdateHandler handler);

    // Runs the handler of the command; false when this target has none.
    virtual bool OnCmdMsg(unsigned id);
    // Runs the update handler of the command; false when this target has none.
    virtual bool OnUpdateCmdUI(CCmdUI& ui);
    bool HandlesCommand(unsigned id) const;

private:
    struct Range { unsigned first, last; RangeHandler handler; };
    struct UpdateRange { unsigned first, last; UpdateHandler handler; };
    std::map<unsigned, Handler> m_handlers;
    std::vector<Range> m_ranges;
    std::map<unsigned, UpdateHandler> m_updates;
    std::vector<UpdateRange> m_updateRanges;
};

// The route of commands: the active view, the document, the frame, the
// application, in this order. One QAction per command id; a command is enabled
// or checked only by an explicit update handler, run before a menu shows and
// after state changes.
class CCommandRouter : public QObject
{
    Q_OBJECT
public:
    enum Level { View = 0, Document = 1, Frame = 2, Application = 3 };

    explicit CCommandRouter(QObject* parent = nullptr);
    ~CCommandRouter() override;

    // The router of the running program.
    static CCommandRouter& Instance();

    void SetTarget(Level level, CCmdTarget* target);
    CCmdTarget* Target(Level level) const { return m_chain[level]; }

    // The action of a command id, created on first use.
    QAction* Action(unsigned id);
    bool HasAction(unsigned id) const { return m_actions.count(id) != 0; }

    // Routes a command; false when no target handles it.
    bool Execute(unsigned id);
    // Runs the update handler of one command, or of every command that has an action.
    void Update(unsigned id);
    void UpdateAll();
    // Updates the commands of a menu each time it is about to show.
    void WatchMenu(QMenu* menu);

private:
    std::array<CCmdTarget*, 4> m_chain{};
    std::map<unsigned, QAction*> m_actions;
};
