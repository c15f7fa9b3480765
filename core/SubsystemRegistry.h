#pragma once
#include "core/FrameHost.h"
#include "core/UpdateHint.h"
#include "core/ViewKind.h"

#include <QString>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class CTessaroDoc;
class QWidget;

// Deletes records of one kind through the owning record dialog, which lives as
// long as this object (its constructor saves the document's context).
class IRecordDeleter
{
public:
    virtual ~IRecordDeleter() = default;
    // False when the record could not be deleted.
    virtual bool DeleteRecord(long id) = 0;
};

// The class of view a view kind shows in the right-hand pane.
struct ViewClass
{
    // Views of the same name are one class: switching between kinds of one
    // class keeps the view unless the switch is forced.
    QString name;
    std::function<QWidget*(QWidget* parent, CTessaroDoc& doc, int viewKind)> create;
};

// The record dialogs behind the document's New, Show and Delete of a view kind.
struct RecordHandlers
{
    // Runs the owning dialog's "new" operation; 0 when nothing was saved, else
    // non-zero (the week view returns the new item's ID). `agenda` is the case
    // agenda 1 to 4 for case files, 0 otherwise.
    std::function<long(CTessaroDoc& doc, int agenda)> newRecord;
    // Opens the list's first selected row; the hint to send after a save, none otherwise.
    std::function<std::optional<CUpdateHint>(CTessaroDoc& doc, IRecordListView& view)> showRecord;
    // Builds the owning dialog for the list's delete pattern.
    std::function<std::unique_ptr<IRecordDeleter>(CTessaroDoc& doc)> makeDeleter;
    // The context member (OwnerLinkIds) set to each deleted ID; -1 none.
    int deleteContext = -1;
    // Every selected row is attempted even after a failure.
    bool deleteTriesEverySelected = false;
    // Instead of the pattern (week view): deletes the selected item after the two
    // questions; the view refills itself.
    std::function<void(CTessaroDoc& doc, IRecordListView& view)> deleteSelectedItem;
};

// A filter bar in its slot of the main window's bottom band.
struct FilterBarClass
{
    std::function<QWidget*(QWidget* parent, CTessaroDoc& doc)> create;
    std::function<void(QWidget* bar)> refill; // optional
};

// Where the subsystems that come after the main window plug in: the list view
// of each view kind, the record dialogs of the record commands, the filter bars,
// the calendar pane and the dialogs of the document's commands. Whatever is not
// registered is shown as not available yet and its commands stay disabled.
// Subsystems register before the main window is built.
class CSubsystemRegistry
{
public:
    static CSubsystemRegistry& Instance();

    void RegisterView(int firstKind, int lastKind, ViewClass view);
    const ViewClass* View(int viewKind) const;

    void RegisterRecordHandlers(int firstKind, int lastKind, RecordHandlers handlers);
    const RecordHandlers* Handlers(int viewKind) const;

    void RegisterFilterBar(FrameBar bar, FilterBarClass cls);
    const FilterBarClass* FilterBar(FrameBar bar) const;

    // A dialog the document's command only runs (216, 32841, 32842, 32854).
    void RegisterDialogCommand(unsigned id, std::function<void(CTessaroDoc&)> run);
    const std::function<void(CTessaroDoc&)>* DialogCommand(unsigned id) const;

    // Opens a client (1), contact (2) or case file (3) by its ID.
    std::array<std::function<void(CTessaroDoc&, long id)>, 4> m_openRecord;
    // The agenda chooser of New in the list of all case files: 1 to 4, 0 = none chosen.
    std::function<int(CTessaroDoc&)> m_chooseAgenda;
    // Whether a kind of communication is bound to the mail client (may clear the import flag).
    std::function<bool(CTessaroDoc&)> m_hasOutlookMailKind;
    // The mail import the navigation tree runs before it fills itself.
    std::function<void(CTessaroDoc&, QWidget* owner)> m_importMailAtStart;
    // The number-series menu after every (re)build of the navigation tree.
    std::function<void(CTessaroDoc&)> m_updateNumberingMenu;
    // The call centre's handling of new modem text (on the UI thread).
    std::function<void(CTessaroDoc&)> m_callerId;
    // "Pridaj" of the link chooser: a new client (m_newPartner) or contact person
    // (m_newKontakt) in its dialog, run as that dialog's "new". True when it was
    // saved; partnerId and kontaktId are the document's current partner and
    // contact IDs as the dialog left them before it closed.
    std::function<bool(CTessaroDoc&, long& partnerId, long& kontaktId)> m_newPartner;
    std::function<bool(CTessaroDoc&, long& partnerId, long& kontaktId)> m_newKontakt;
    // The month calendar under the navigation tree.
    std::function<QWidget*(QWidget* parent, CTessaroDoc& doc)> m_calendarPane;

    // Forgets every registration (tests).
    void Clear();

private:
    std::array<std::optional<ViewClass>, ViewKind::Count> m_views;
    std::array<std::optional<RecordHandlers>, ViewKind::Count> m_handlers;
    std::array<std::optional<FilterBarClass>, static_cast<int>(FrameBar::Count)> m_bars;
    std::map<unsigned, std::function<void(CTessaroDoc&)>> m_dialogs;
};
