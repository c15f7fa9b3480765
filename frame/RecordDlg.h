#pragma once
// The host of the record dialogs (client, contact person, case file and the
// dialogs of the later subsystems). A dialog declares its tabs, its rights
// and its row's insert, load, save and delete; the host does the rest:
//
//  - the context: pushed in the constructor (a refused push: the dialog does
//    not run), popped in the destructor, so its caller gets back what it
//    opened the dialog with; while it runs only the record's own link and
//    its owners' links are set (ownerContext): the rest is cleared after the
//    push, at every load and at every tab change, and a stored record's
//    owners are cleared at every load for the load to take them from its
//    row, so no link a list, a walk, a switch or an earlier dialog left
//    behind reaches the tabs or a new record;
//  - the tabs: a table of {caption, template, enabled-when, buttons}; a page
//    the dialog does not build itself comes from the page registry, and
//    until one is registered its tab stays disabled with a notice;
//  - OK: the row and every page written in one transaction, the pages told
//    of the commit only after it; a failure rolls everything back and keeps
//    the dialog open with what was typed; a check of the dialog or of a page
//    that fails writes nothing and shows its control, on its tab, with the
//    focus in it; a record another workstation deleted is said so and its
//    dialog closes, so nothing more is written under it;
//  - a record whose row is not there (deleted elsewhere) is a notice and is
//    not shown;
//  - the row's own columns, from the dialog's table of them (each column
//    beside the member or control that holds it): loaded from there, and
//    only the fields the user changed since the load are written, and where another
//    workstation changed one of them too the user says which value stays
//    (asked under the caption the dialog shows at the field's control, each
//    value as that control shows it: ControlWording);
//  - New: the row inserted first, so the pages can attach rows to its ID,
//    and marked as a new dialog's row (CNewRow) until a committed save;
//    Cancel deletes it through the record's cascade. A record whose pages
//    attach nothing may instead be inserted by OK's save, in its
//    transaction: Cancel then writes nothing but the removal of the mark
//    that holds the records it is made under (MadeUnder), if any. While the
//    dialog runs, a delete of those is refused;
//  - the walk over the caller's rows ("<<", ">>"), which never saves; a row
//    found gone is said once and then passed over;
//  - the four page buttons enabled from the page's list and the rights, each
//    handler checking again; a dialog without list pages shows only its own
//    buttons, on the left of OK and Cancel;
//  - the tab strip: rows that wrap, or one plain row for a few tabs;
//  - the link-title cache put back on Cancel.
#include "core/NewRows.h"
#include "core/RecordFields.h"
#include "frame/ReassignSheet.h"
#include "frame/RecordPage.h"
#include "frame/RecordWalk.h"
#include "frame/Title.h"
#include "platform/ui/Dialog.h"

#include <QString>
#include <optional>
#include <set>
#include <span>
#include <vector>

class CAppError;
class CPageTabCtrl;
class CTessaroDoc;
class QAbstractButton;
class QHBoxLayout;
class QLayout;
class QPushButton;
class QVBoxLayout;
class CRecordDlg;

// What the four page buttons do on a tab.
enum class TabButtons
{
    None, // all disabled
    List, // a list page: new by the add right, show by view, delete by delete right, search
    Open, // a list page without rights of its own (communication)
    Attr, // an attribute page: new by add, change by edit, delete by delete right, no search
    Page, // the page says (IPageButtons): a page with tabs of its own
};

struct RecordTab
{
    const char* caption;
    unsigned nTemplate;
    // The page the dialog builds itself; null: the page registry's.
    QWidget* (*create)(CRecordDlg& host) = nullptr;
    // Enabled when the user holds the view right of `viewArea` (-1: always)
    // and bit 1 of `flagArea` (-1: no flag).
    int viewArea = -1;
    int flagArea = -1;
    TabButtons buttons = TabButtons::None;
    int buttonArea = -1; // the rights area of the buttons
    // The page's rows belong to this kind of owner.
    PageOwnerKind ownerKind = PageOwnerKind::Partner;
    // The page reloads its list when its tab is selected.
    bool reloadOnSelect = false;
};

// The row of buttons under the tabs.
enum class RecordButtonRow
{
    Pages, // the four page buttons, the dialog's own buttons, the walk, OK and Cancel
    Own,   // the dialog's own buttons on the left, OK and Cancel
};

struct RecordDlgDef
{
    unsigned nTemplate; // the dialog's own template: the page registry's key
    int ownContext; // OwnerLinkIds of the record; -1: none (its links are the context)
    // The links (OwnerLinkIds) to the record's owners: a new record keeps
    // them as its caller set them, a stored one's load sets them from its row.
    std::vector<int> ownerContext{};
    int rightsArea; // OK: its add right for a new record, else its edit right
    // Opening tab: `preferredTab` when the user may view `preferredArea`, else 0.
    int preferredTab = -1;
    int preferredArea = -1;
    std::span<const RecordTab> tabs;
    // The tab whose "&Nový..." first writes a new record (a case file made
    // from it finds the row complete); -1 none.
    int saveBeforeNewTab = -1;
    // The page registry knows tab i of this table as tab i + registryTabOffset
    // (a dialog with two tables, one without the first tab, keeps one key per page).
    int registryTabOffset = 0;
    // The host reads the row's columns (Row()) into their members after
    // LoadRecord; false: LoadRecord loads them.
    bool hostLoadsRow = false;
    // The notice ("Oznam") when the record's row is not there: a row another
    // workstation deleted is no failure of this one. Null: the host's words.
    const char* missingText = nullptr;
    // A new record's row is inserted by OK's save (InsertRecord inside its
    // transaction), not when the dialog opens: Cancel leaves nothing.
    bool insertAtSave = false;
    RecordButtonRow buttonRow = RecordButtonRow::Pages;
    // One plain row of tabs instead of rows that wrap.
    bool plainTabs = false;
    // "&Preradiť" (SetReassignButton): its chooser's caption and kinds of owner.
    const char* reassignCaption = nullptr;
    std::vector<SuvisKind> reassignKinds{SuvisKindPartner, SuvisKindKontakt, SuvisKindSpis};
};

// Control ids of the host's buttons.
namespace RecordDlgIds {
enum : int
{
    New = 1139,
    Change = 1140,
    Delete = 1138,
    Search = 1158,
    Prev = 1312,
    Next = 1314,
    Tabs = 1125,
};
} // namespace RecordDlgIds

class CRecordDlg : public CDialog
{
    Q_OBJECT
public:
    CRecordDlg(CTessaroDoc& doc, const RecordDlgDef& def, QWidget* parent);
    ~CRecordDlg() override;

    CTessaroDoc& Doc() const { return m_doc; }
    long RecordId() const { return m_nRecordId; }
    bool IsNewRecord() const { return m_bNew; }
    bool IsWalking() const { return m_pWalk != nullptr; }
    int WalkIndex() const { return m_nItem; }

    CPageTabCtrl* Tabs() const { return m_pTabs; }
    QWidget* PageWidget(int tab) const;
    CRecordPage* Page(int tab) const;
    // The page of a tab has come from nowhere: the notice of a part not yet there.
    bool IsPending(int tab) const;
    QPushButton* Button(int id) const;
    QPushButton* OkButton() const { return m_pOk; }

    // The four page buttons of the current tab, from its page and the rights.
    void UpdateTabButtons();
    // What the page buttons of a tab would allow now.
    struct ButtonStates
    {
        bool bNew = false, bChange = false, bDelete = false, bSearch = false;
        const char* changeCaption = nullptr; // null: unchanged
    };
    ButtonStates TabButtonStates(int tab) const;

    // The four buttons, each checking again (also run by the tests).
    void OnPageNew();
    void OnPageChange();
    void OnPageDelete();
    void OnPageSearch();
    void OnPrev();
    void OnNext();

    // Writes the row and the pages now, in one transaction; false after a
    // reported failure (nothing written).
    bool SaveNow();

    // ---- the ways every record dialog is run ----
    // A new record: its row inserted first, so the pages can attach rows to
    // it; Cancel deletes it with them (with insertAtSave: OK's save inserts
    // it, Cancel leaves nothing). True after OK.
    bool RunNew();
    // The row at `index` of the caller's list, "<<" and ">>" walking it:
    // true once it was loaded and shown (whatever the end), false for no
    // list, a row outside it or a row that cannot be loaded.
    bool RunFromList(IRecordWalk* walk, int index);
    // Whether the record's row was found gone: by the last load, or by OK
    // (which closed the dialog).
    bool RowWasMissing() const { return m_bRowMissing; }
    // The row of `id`: true after OK.
    bool RunById(long id);
    // "&Preradiť": the chooser, then the record filed under the choice
    // (FileUnder), written by OK. A new record, filed elsewhere after a
    // refusal, also gives up its links to rows gone meanwhile: a client,
    // contact person or case (...) gone takes the chosen one of its kind,
    // anything else becomes none; its mark holds the new owners.
    void OnReassign();
    // The record's delete with what belongs to it (no dialog shown); true
    // when it went, false after a refusal or failure, reported by the dialog
    // or, where the dialog says so, left to its caller to report.
    virtual bool DeleteRecord(long id) = 0;

signals:
    // A page changed its list: the buttons are set again once control returns.
    void pageButtonsChanged();

protected:
    // ---- what a dialog declares ----
    // Inserts the empty row of a new record and marks it (MarkNewRow) in the
    // same transaction; its ID, 0 after a reported failure. With insertAtSave
    // it runs inside OK's transaction (no mark) and may raise CAppError.
    virtual long InsertRecord() = 0;
    // Reads what the row table does not cover (with hostLoadsRow; else the
    // row too) into the dialog's members and the pages' members; false
    // after a reported failure, with the members as they were. The host
    // puts the row's columns into their members after it.
    virtual bool LoadRecord(long id) = 0;
    // The row's table and the columns the dialog edits in it, each with its
    // member (pages' members too); an empty table: WriteRecord writes the row.
    virtual RecordRow Row() { return {}; }
    // The row has not been written from the dialog yet (its fields are all
    // written, unchecked, at the first save).
    virtual bool RowIsNew() const { return m_bNew; }
    // Writes what the row table does not cover (inside the host's
    // transaction, after the row's fields); false after a reported failure.
    virtual bool WriteRecord() { return true; }
    // Before the save's transaction, after the host asked about the row's
    // own fields: the dialog's other rows kept with a snapshot of their own
    // are checked and asked about the same way.
    virtual CRecordSnapshot::Result CheckRecord() { return CRecordSnapshot::Result::Written; }
    // From WriteRecord: what CheckRecord asked about was changed elsewhere
    // once more; the save rolls back and asks again.
    void AskAgain() { m_bAskAgain = true; }
    // Writes what goes with the row after the pages (inside the transaction).
    virtual bool WriteAfterPages() { return true; }
    // After the save's commit (a row of its own whose written state the
    // dialog keeps, as the host keeps the main row's).
    virtual void OnRecordCommitted() {}
    // Cancel of a new record: its row and what the pages attached to it go;
    // false after a reported failure.
    virtual bool DiscardNewRecord(long id) { return DeleteRecord(id); }
    // RunNew's procedure: insert, run, Cancel discards. A dialog that must
    // hold something first (a number series) wraps it.
    virtual bool RunNewRecord();
    // RunById's procedure: load, run; mb::IDOK after OK.
    virtual int RunRecord(long id);
    // Cancel of a new record, which deletes it: false keeps the dialog open
    // (the dialog has told the user why).
    virtual bool MayDiscardNewRecord() { return true; }
    // The values the dialog requires (a name): OK stays disabled without them.
    virtual bool IsRecordValid() const = 0;
    // After a load and the walk: the dialog shows its members again.
    virtual void OnRecordShown() {}
    // The author combo: only the administrator may change it.
    virtual QWidget* AuthorControl() const { return nullptr; }
    // OK's right: the add right of the rights area for a new record, else its
    // edit right. A record without a rights area of its own says so here.
    virtual bool MayWriteRecord() const;

    // The save's database failure (rolled back; the dialog stays open).
    virtual void ReportSaveFailure(const CAppError& e);
    // What the save writes, as the question about another workstation's
    // long write names it ("spis 12/2024").
    virtual QString SavedWhat() const;
    // A save refused because a row it names went meanwhile (said already;
    // the dialog stays open with what was typed): the record may be filed
    // under another one instead. A new record's reassign button
    // (SetReassignButton) is enabled.
    virtual void OnGoneRowRefused();
    // The name the dialog shows record `id` of `table` by, where one of its
    // links names it (an addressee by its address); empty: its link title.
    // A save refused for that row gone meanwhile names it so.
    virtual QString ShownName(const QString& /*table*/, long /*id*/) const { return {}; }
    // "&Preradiť"'s choice, taken by the dialog; false: none taken. A new
    // record's link the dialog sets to none here is not refiled.
    virtual bool FileUnder(const OwnerChoice& /*chosen*/) { return false; }
    // "&Preradiť" changed some of a new record's links: the dialog shows them.
    virtual void OnLinksRefiled() {}
    // The client, contact person and case a new record is made under where
    // its row does not name them until its save (or is inserted by it): the
    // new record's mark holds them. None by default.
    virtual NewRowOwners MadeUnder() const { return {}; }

    // Before a page button's command reaches the page of `tab`.
    virtual void OnPageCommand(int /*tab*/) {}
    // The user made `tab` current; runs before its page reloads.
    virtual void OnTabSelected(int /*tab*/) {}

    // ---- for the dialogs ----
    // InsertRecord's mark of the new row, inside its transaction; raises CAppError.
    void MarkNewRow(const QString& table, long id);
    // The new row stays an ordinary record although the dialog was not saved
    // (a Cancel whose delete keeps it). Raises CAppError.
    void KeepNewRow();
    // The new record was filed under other owners: MadeUnder is held now.
    void MadeUnderChanged();
    // Another table of tabs, chosen before the pages are built (a dialog
    // whose tabs follow the record it loaded).
    void UseDef(const RecordDlgDef& def);
    // Builds the pages of the table (from the derived constructor, or once
    // the record decided the table).
    void BuildPages();
    // The row of `id` loaded, then the dialog runs without the walk; `loaded`
    // says whether it was shown.
    int RunLoaded(long id, bool& loaded);
    // Inserts the row, runs the dialog; Cancel discards the row. True after OK.
    bool RunInserted();
    // OK's state from the validity, the rights and the record's mode.
    void UpdateOkButton();
    bool HasRight(int area, int right) const;
    // The upper part the dialog lays out itself, and the row of buttons
    // beside OK for buttons of its own.
    QVBoxLayout* HeaderLayout() const { return m_pHeader; }
    void AddOwnButton(QAbstractButton* button);
    void AddOwnButtons(QLayout* buttons);
    // Every page shows its members again.
    void ShowAll();
    // Every link but the record's own and its owners' goes to none.
    void ClearForeignContext();
    // The dialog's "&Preradiť" (OnReassign): a new record keeps the owners it
    // was opened with, so the button stays disabled for it until a save is
    // refused because a row the record names went meanwhile; then the record
    // may be filed under others, keeping what was typed.
    void SetReassignButton(QAbstractButton* button);
    // Whether "&Preradiť" may run now: always for a stored record, for a new
    // one only after such a refusal.
    virtual bool MayReassign() const { return !m_bNew || m_bGoneRowRefused; }

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    // What a walk's load of a row came to.
    enum class WalkLoad
    {
        Loaded,
        Refused,    // said: gone elsewhere (the row leaves the walk) or a failure
        Unreadable, // no ID: the row leaves the walk unsaid
    };
    // A new record's dialog ended: its mark goes with `dropMark` (a Cancel
    // that took the record back), and its lock is given free either way.
    void EndNewRow(bool dropMark);
    WalkLoad LoadAt(int index);
    // The nearest row of the walk in direction `step` (-1, 1) from the shown
    // one that has not left it; -1 when there is none.
    int WalkTarget(int step) const;
    // "<<" (-1) or ">>" (1).
    void Step(int step);
    // The notice of a row that is not there.
    void ReportMissing() const;
    // A failed check's control shown, on its tab and the tabs around that, with the focus.
    void ShowFailedCheck(QWidget* control);
    // The link-title cache as the dialog found it.
    void RestoreTitles();
    // The loaded row's values, the base of the next save's comparison.
    // LoadRecord and the row's columns; the base of the next save's comparison.
    bool Load(long id);
    void OnTabChanged(int tab);
    void UpdateWalkButtons();
    PageOwner OwnerOf(int tab) const;
    bool CanRun() const { return m_bContextPushed; }
    void SetOwnContext(long id);
    // Before a stored record's load: its own link, and none else until the
    // load sets its owners from its row.
    void ContextForLoad(long id);
    // A new record's links (Row()) to rows gone meanwhile follow `chosen`;
    // whether any changed.
    bool RefileGoneLinks(const OwnerChoice& chosen);
    // An insertAtSave record's mark of no row, holding MadeUnder while the
    // dialog runs (none when it has no owners or cannot be written: the save
    // is checked anyway).
    void HoldOwners();

    CTessaroDoc& m_doc;
    const RecordDlgDef* m_pDef;
    bool m_bContextPushed = false;
    long m_nRecordId = 0;
    bool m_bRowMissing = false;
    bool m_bNew = false;
    CNewRow m_newRow;
    CRecordSnapshot m_snapshot;
    IRecordWalk* m_pWalk = nullptr;
    int m_nItem = 0;
    // The walk's rows found gone: said once, then passed over.
    std::set<int> m_walkGone;
    std::vector<QWidget*> m_pages;
    std::vector<bool> m_pending;
    CPageTabCtrl* m_pTabs;
    QVBoxLayout* m_pHeader;
    QHBoxLayout* m_pOwnButtons;
    QPushButton* m_pOk;
    QPushButton* m_pCancel;
    QAbstractButton* m_pReassign = nullptr;
    // A save of this new record was refused for a row gone meanwhile.
    bool m_bGoneRowRefused = false;
    bool m_bAskAgain = false;
    // The link-title cache as the dialog found it (its edited entries put back on Cancel).
    CTitleContext m_title;
};

// The owner links of a record without a link of its own (an expense): all of them.
inline const std::vector<int> kEveryOwnerLink{OwnerLinkIds::CurrentPartnerId,  OwnerLinkIds::CurrentKontaktId,
                                              OwnerLinkIds::CurrentSpisId,     OwnerLinkIds::CurrentDokumentId,
                                              OwnerLinkIds::CurrentDiarId,     OwnerLinkIds::CurrentPostaId};

// A column whose value the control holds: an edit's (or combo's) text, a
// check box's state stored -1/0. The field is shown by that control.
CFieldRef TextIn(QWidget* control);
CFieldRef CheckIn(QWidget* control);

// A page on a TabButtons::Page tab: it decides the four buttons itself.
class IPageButtons
{
public:
    virtual ~IPageButtons() = default;
    virtual CRecordDlg::ButtonStates PageButtonStates() const = 0;
};

// The page of a tab whose part of the program is not there yet: it says so
// and holds nothing (for pages that host tabs of their own too).
QWidget* NewPendingPage(QWidget* parent = nullptr);

// A page tells its host dialog that its list changed (the host sets its
// buttons again once control returns to the event loop).
void PostUpdatePageButtons(QWidget* page);

// A tab table's page that the dialog builds itself: a `TPage` on the
// dialog's document, kept in the dialog's member `Member`.
template <class TDlg, class TPage, auto Member> QWidget* OwnPage(CRecordDlg& host)
{
    auto& dlg = static_cast<TDlg&>(host);
    auto* page = new TPage(dlg.Doc());
    dlg.*Member = page;
    return page;
}

// Show of a main-window list: `dlg` on the list's selected row, walking the
// list (Walk: the lists requery whenever the dialog was shown, saved or not)
// or alone (Single: they requery after OK). A row found gone, on opening or
// at OK, leaves them as if deleted here.
enum class ListShow
{
    Walk,
    Single,
};
std::optional<CUpdateHint> ShowListRecord(CRecordDlg& dlg, IRecordListView& view,
                                          ListShow how = ListShow::Walk);
