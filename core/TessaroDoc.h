#pragma once
#include "core/ColumnLayouts.h"
#include "core/FrameHost.h"
#include "core/ListKinds.h"
#include "core/ListState.h"
#include "core/Rights.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbPropSet.h"
#include "platform/db/Session.h"
#include "platform/sys/Event.h"
#include "platform/sys/WorkerThread.h"
#include "platform/ui/CommandRouter.h"

#include <QString>
#include <QVector>
#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

class COleDate;
class CUserSettingsRecord;
struct SkupinaItem;

struct TelefonTyp
{
    int ID = 0;
    QString Nazov;
};

// Indexes of the document's context (the owner link ids).
namespace OwnerLinkIds {
enum : int
{
    CurrentPartnerId = 0,
    CurrentKontaktId,
    CurrentSpisId,
    CurrentDokumentId,
    CurrentDiarId,
    CurrentPostaId,
    Count
};
} // namespace OwnerLinkIds

// The single document: the database session, the logged-in user and his
// rights and settings, the current list, the column layouts and list filters,
// the office settings and the worker threads.
class CTessaroDoc : public CCmdTarget
{
public:
    CTessaroDoc();
    ~CTessaroDoc() override;
    CTessaroDoc(const CTessaroDoc&) = delete;
    CTessaroDoc& operator=(const CTessaroDoc&) = delete;

    // The document of the running program (set while one exists).
    static CTessaroDoc* Get();

    // Fills captions and defaults of the lists' layouts and the filter-bar defaults.
    void LoadColumnCaptions();
    // Path of a file in the office folder.
    QString OfficePath(const QString& name) const { return m_strAppDir + name; }
    QString IniPath() const { return OfficePath(QStringLiteral("Vestoria.ini")); }

    // Saves and restores the context around nested record dialogs; false at the bounds.
    bool PushContext();
    bool PopContext();
    int ContextDepth() const { return m_nContextDepth; }

    bool IsModified() const { return false; }
    void SetModifiedFlag(bool) {}

    // Start and end of the document: the workers, the data file and the login.
    bool OnNewDocument();
    void OnCloseDocument();
    bool OpenDatabase();
    // 1 when a user is logged in, 0 when cancelled or on a database error.
    int Login();
    void OnLogin();
    void SaveUserSettings();
    // Whether a kind of communication is bound to the mail client; clears m_bOutlook when none.
    bool HasOutlookMailKind();
    // The groups and their rights (administrator only).
    void OnGroups();
    // Writes the groups whole, in one transaction, asking again while another
    // workstation holds the data file; false with nothing written (the boxes
    // shown, `owner` the groups dialog).
    bool SaveGroups(const std::vector<SkupinaItem>& items, QWidget* owner = nullptr);

    // Asks for a password (the login dialog); false when cancelled. Tests replace it.
    std::function<bool(QString& password)> m_pfnAskPassword;
    // The reminder worker's body; empty: the registered one (tests replace it).
    std::function<void(CWorkerThread&, CEvent&)> m_pfnReminderBody;

    // Office settings (Vestoria.ini).
    int m_nDelenieHodiny = 60;
    std::array<int, 4> m_rcPrintMargins{{1000, 1000, 1000, 1000}};
    QVector<TelefonTyp> m_TelefonTypy;
    QString m_strAppDir; // the office folder, ending in "/"
    QString m_strUserName;
    std::atomic<int> m_nUserID{0}; // read by the reminder worker
    QString m_strFontFace;
    int m_nFontHeight = -11;
    RightsWords m_Rights{};
    std::array<int, OwnerLinkIds::Count> m_Context{};
    int m_nViewKind = 0;
    std::array<int, ListGroup::Count> m_bListHasItems{};

    // The per-list state the user sets: one layout per ListGroup, one filter
    // per list kind, reached through the list-kind table (a kind without a
    // filter bar gets an empty record).
    ListLayoutState& Layout(int group);
    const ListLayoutState& Layout(int group) const;
    ListFilterState& ListFilter(int viewKind);
    const ListFilterState& ListFilter(int viewKind) const;

    // Shown bars and preferences (the user's row).
    int m_bStdToolBar = 1;
    int m_bProjektStatus = 1;
    int m_bVydavkyStatus = 1;
    int m_bFakturyStatus = 1;
    // The shown flag of a bar kept in its own field (the toolbar, a status
    // band); null for the filter bars, whose flags are per list group.
    int* BarFlag(FrameBar bar);
    int m_nDiarTyp = 0;
    int m_nDiarPohlad = 0;
    int m_bCommonNumbering = 1;
    int m_bOutlook = 0; // mail import at start
    int m_bDph = 0;
    int m_nSplatnost = 14;

    // What a folder above core keeps for this document and hands to the
    // folders above it (the call centre's modem settings, the fee terms the
    // case dialog publishes): the owning folder declares the type, the
    // document only holds it, made with its defaults on first use.
    template <class T> T& Part()
    {
        std::shared_ptr<void>& slot = m_parts[std::type_index(typeid(T))];
        if (!slot)
            slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

    // The data file.
    CDbPropSet m_propsRead;
    CDbPropSet m_propsRowset;
    CDataSource m_dataSource;
    CSession m_session;

    // Worker threads.
    std::unique_ptr<CWorkerThread> m_pSerialThread;
    CEvent m_evStopReminder;
    std::unique_ptr<CWorkerThread> m_hReminderThread;

    std::array<std::array<int, OwnerLinkIds::Count>, 20> m_ContextStack{};
    int m_nContextDepth = 0;

    // ---- Record commands, bars, open-record commands and the views ----
    // (TessaroDocCommands.cpp, TessaroDocBars.cpp)

    // Adds the handlers of the record, bar and open-record commands; run by the constructor.
    void RegisterFrameCommands();
    // The main window while it exists (it sets and clears this).
    IFrameHost* m_pFrame = nullptr;
    // The navigation tree's rebuild: the login calls RebuildTree after a re-login,
    // the users dialog after its changes.
    void SetTreeRebuilder(std::function<void()> rebuild) { m_fnRebuildTree = std::move(rebuild); }
    void RebuildTree();
    // The views that hear UpdateAllViews; returns a cookie for removal.
    int AddViewListener(std::function<void(const CUpdateHint&)> listener);
    void RemoveViewListener(int cookie);
    void UpdateAllViews(const CUpdateHint& hint);

    // The element of m_bListHasItems and the RightsArea of a view kind; -1 none.
    static int ListFlagIndex(int viewKind);
    static int RightsAreaOf(int viewKind);
    bool HasRight(int area, int right) const;
    bool ListHasItems(int viewKind) const;
    // Whether a record command (New ... Export, Preview) may run now: the update
    // handlers show it and the command handlers test it again.
    bool IsRecordCommandEnabled(unsigned id) const;

    void OnNew();
    void OnShow();
    void OnDelete();
    void OnFind();
    void OnFilter();
    void OnPrint();
    void OnExport();
    // Opens the selected row of the current list when it is the list of
    // `viewKind` or one narrowed from it under its filter bar (a case agenda,
    // an invoice kind); does nothing in another list.
    void ShowIn(int viewKind);

    // 1 client, 2 contact, 3 case file of the current context; anything else does nothing.
    void OpenRecordByType(int type);
    void OnOpenPartner();
    void OnOpenKontakt();
    void OnOpenSpis();

    // Shows or hides a bar of the main window when the current list is one of its lists.
    void ToggleBarFlag(int& flag, FrameBar bar, bool actsNow);

    std::function<void()> m_fnRebuildTree;
    std::map<int, std::function<void(const CUpdateHint&)>> m_viewListeners;
    int m_nNextViewListener = 1;
    // ---- end of record commands ----

    // ---- Users, number series, basic settings, exchange rates ----
    // (TessaroDocUsers.cpp, TessaroDocNumbering.cpp)

    // Adds the handlers of these commands and the number-series menu hook; run by the constructor.
    void RegisterSettingsCommands();
    // The users list for the administrator, the own user row for anyone else.
    void OnUser();
    // The office's VAT, due days and billing unit (Vestoria.ini).
    void OnSettings();
    // The counter rows of the number series, edited by hand.
    void OnNumbering(unsigned id);
    void OnNumberingFaktury();
    void OnNumberingZalohy();
    void OnNumberingPokladna();
    void OnCommonNumbering();
    void OnUpdateCommonNumbering(CCmdUI& ui);
    // The common series or the agenda series in the menu, as the flag says.
    void UpdateNumberingMenu();
    // The rate of `nMena` units on the day `date` (the sheet of exactly that
    // day), its unit count into *pMnozstvo; 1.0 and 1 for the home currency 0.
    double GetExchangeRate(const COleDate& date, int nMena, int* pMnozstvo);
    // Mena.Nazov of `nMena`, "Sk" when there is no such row. Raises CAppError.
    QString GetMenaName(int nMena);
    // ---- end of users and settings ----

    // ---- Column layout commands (TessaroDocColumnCommands.cpp) ----
    // Adds the handlers of the commands of "&Položky zoznamu", one per
    // ListGroup: each runs the group's column chooser, and on OK a list of that
    // layout in the right-hand pane is built again at once. Run by the constructor.
    void RegisterColumnCommands();
    // Builds the list view of the current view kind again although one of its
    // class is shown; empty: the main window's SwitchView with the force flag.
    std::function<void(int viewKind)> m_fnRecreateListView;
    // ---- end of column layout commands ----

private:
    std::array<ListLayoutState, ListGroup::Count> m_layouts;
    std::array<ListFilterState, ViewKind::Count> m_filters;
    std::map<std::type_index, std::shared_ptr<void>> m_parts;

    void ReadOfficeSettings();
    // The VAT payer, the due days and the billing unit as the ini file holds them now.
    void ReadBasicSettings();
    void LoadUserSettings(const CUserSettingsRecord& row);
    void FillUserSettings(CUserSettingsRecord& row);
    bool ReadGroupRights(long groupId, RightsWords& rights);
};

// The current-record links around a command that opens records without
// being one itself (a list's "Nový", show and delete, the switch menu): they
// are as they were when it ends, and with `clear` none is current while it
// runs, so nothing it makes or lists is filed under a record left current
// before it.
class CContextScope
{
public:
    explicit CContextScope(CTessaroDoc& doc, bool clear = false) : m_doc(doc), m_saved(doc.m_Context)
    {
        if (clear)
            doc.m_Context = {};
    }
    ~CContextScope() { m_doc.m_Context = m_saved; }
    CContextScope(const CContextScope&) = delete;
    CContextScope& operator=(const CContextScope&) = delete;

private:
    CTessaroDoc& m_doc;
    const std::array<int, OwnerLinkIds::Count> m_saved;
};
