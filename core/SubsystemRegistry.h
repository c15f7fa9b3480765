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
#include <typeindex>
#include <vector>

class CEvent;
class CTessaroDoc;
class CUserSettingsRecord;
class CWorkerThread;
class QWidget;

// Deletes records of one kind through the owning record dialog, which lives as
// long as this object (its constructor saves the document's context).
class IRecordDeleter
{
public:
    virtual ~IRecordDeleter() = default;
    // Asked before the questions: false refuses the whole selection, nothing
    // deleted (the deleter has told the user why).
    virtual bool MayDelete(const std::vector<long>& /*ids*/) { return true; }
    // Just before the questions: what each record's delete would take with
    // it now, the rows the user is asked about; a delete of a record with
    // more by then names them and asks again.
    virtual void NoteAsked(const std::vector<long>& /*ids*/) {}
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
// Registrations of one kind merge: New may come from one folder and Show and
// Delete from another.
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
    // Instead of the pattern (week view): deletes the selected item when `ask`
    // (the two questions) says yes; it notes what the item would take first.
    // The view refills itself.
    std::function<void(CTessaroDoc& doc, IRecordListView& view, const std::function<bool()>& ask)>
        deleteSelectedItem;
};

// A filter bar in its slot of the main window's bottom band.
struct FilterBarClass
{
    std::function<QWidget*(QWidget* parent, CTessaroDoc& doc)> create;
    std::function<void(QWidget* bar)> refill; // optional
};

// The call centre's serial-port worker as the document drives it, and the
// modem settings the call centre keeps in the user's row.
struct SerialPortHooks
{
    std::function<void(CWorkerThread&)> body;
    std::function<void(const QString& port, int baudRate, int byteSize, int parity, int stopBits)> setup;
    std::function<void(const QString& text)> send;
    std::function<void()> close;
    // Ends the worker's loop; true when the hand-over completed.
    std::function<bool()> stop;
    // The settings taken from the user's row at the login and put into it when saved.
    std::function<void(CTessaroDoc&, const CUserSettingsRecord&)> loadSettings;
    std::function<void(CTessaroDoc&, CUserSettingsRecord&)> fillSettings;
    // After a login: opens the port when the user's settings dial or receive.
    std::function<void(CTessaroDoc&)> afterLogin;
    // Whether the user dials from the phone lists, and the dial command ("%s" the number).
    std::function<bool(CTessaroDoc&)> dialling;
    std::function<QString(CTessaroDoc&)> dialCommand;
};

// Where the folders above core plug in: the list view of each view kind, the
// record dialogs of the record commands, the search dialogs, the filter bars,
// the calendar pane, the dialogs and commands of the document and the bodies
// of the worker threads. Whatever is not registered is shown as not available
// yet and its commands stay disabled. Every folder registers in one function
// that the program calls before the main window and the document are built.
class CSubsystemRegistry
{
public:
    using DocumentAction = std::function<void(CTessaroDoc&)>;
    using OpenRecordFn = std::function<void(CTessaroDoc&, long id)>;
    // Runs a list's search dialog on its stored condition: 1 when the
    // condition was rebuilt (bNotEmpty: it holds one), 2 when nothing changed.
    using SearchDialogFn =
        std::function<int(CTessaroDoc&, QWidget* parent, QString& condition, int& bNotEmpty)>;
    using AgendaChooserFn = std::function<int(CTessaroDoc&)>;
    using MailKindCheckFn = std::function<bool(CTessaroDoc&)>;
    using MailImportFn = std::function<void(CTessaroDoc&, QWidget* owner)>;
    // "Pridaj" of the link chooser: true when the new record was saved;
    // partnerId and kontaktId are the document's current IDs as the dialog left them.
    using NewLinkRecordFn = std::function<bool(CTessaroDoc&, long& partnerId, long& kontaktId)>;
    using PaneFn = std::function<QWidget*(QWidget* parent, CTessaroDoc& doc)>;
    // The column chooser of a layout (ColumnLayout); true when the user confirmed.
    using ColumnChooserFn = std::function<bool(CTessaroDoc&, int layout)>;
    using ReminderWorkerFn = std::function<void(CTessaroDoc&, CWorkerThread&, CEvent& stop)>;
    // A tab page of a record dialog that another folder owns (the case files
    // of a client, its documents ...): a new page for the owner dialog.
    using RecordPageFn = std::function<QWidget*(CTessaroDoc&, QWidget* parent)>;
    // Removes a row that a new-record dialog inserted and never saved, with
    // what hangs on it, asking nothing: true when the row is gone (or is kept
    // as an ordinary record), false after a failure. May raise CAppError.
    using NewRowRemoverFn = std::function<bool(CTessaroDoc&, long id)>;

    static CSubsystemRegistry& Instance();

    void RegisterView(int firstKind, int lastKind, ViewClass view);
    const ViewClass* View(int viewKind) const;

    // Merges the handlers given into each kind's entry; registering a handler
    // a kind has already is a programming error: a debug build stops there,
    // a release build takes the new one and returns false.
    bool RegisterRecordHandlers(int firstKind, int lastKind, RecordHandlers handlers);
    const RecordHandlers* Handlers(int viewKind) const;

    void RegisterSearchDialog(int firstKind, int lastKind, SearchDialogFn run);
    const SearchDialogFn* SearchDialog(int viewKind) const;

    void RegisterFilterBar(FrameBar bar, FilterBarClass cls);
    const FilterBarClass* FilterBar(FrameBar bar) const;

    // A dialog the document's command only runs (216, 32841, 32842, 32854).
    void RegisterDialogCommand(unsigned id, DocumentAction run);
    const DocumentAction* DialogCommand(unsigned id) const;

    // Command handlers a folder adds to every document it builds.
    void RegisterDocumentCommands(DocumentAction install);
    void InstallDocumentCommands(CTessaroDoc& doc) const;

    // Opens a client (1), contact (2) or case file (3) by its ID.
    void RegisterOpenRecord(int type, OpenRecordFn open);
    const OpenRecordFn* OpenRecord(int type) const;

    // The agenda chooser of New in the list of all case files: 1 to 4, 0 = none chosen.
    void RegisterAgendaChooser(AgendaChooserFn choose);
    const AgendaChooserFn* AgendaChooser() const;

    // Whether a kind of communication is bound to the mail client.
    void RegisterMailKindCheck(MailKindCheckFn check);
    const MailKindCheckFn* MailKindCheck() const;

    // The mail import the navigation tree runs before it fills itself.
    void RegisterMailImportAtStart(MailImportFn import);
    const MailImportFn* MailImportAtStart() const;

    // The remover of the abandoned new rows of a table (CNewRow).
    void RegisterNewRowRemover(const QString& table, NewRowRemoverFn remove);
    const NewRowRemoverFn* NewRowRemover(const QString& table) const;

    // The call centre's handling of new modem text (on the UI thread).
    void RegisterCallerIdHandler(DocumentAction handle);
    const DocumentAction* CallerIdHandler() const;

    // "Pridaj" of the link chooser: a new client or contact person in its dialog.
    void RegisterNewPartnerFromChooser(NewLinkRecordFn run);
    void RegisterNewKontaktFromChooser(NewLinkRecordFn run);
    const NewLinkRecordFn* NewPartnerFromChooser() const;
    const NewLinkRecordFn* NewKontaktFromChooser() const;

    // The page of tab `tab` of the record dialog whose template is
    // `ownerTemplate`; until one is registered the dialog shows that tab
    // disabled with a notice.
    void RegisterRecordPage(unsigned ownerTemplate, int tab, RecordPageFn create);
    const RecordPageFn* RecordPage(unsigned ownerTemplate, int tab) const;

    // The month calendar under the navigation tree.
    void RegisterCalendarPane(PaneFn create);
    const PaneFn* CalendarPane() const;

    void RegisterColumnChooser(ColumnChooserFn run);
    const ColumnChooserFn* ColumnChooser() const;

    // The bodies of the document's two worker threads.
    void RegisterReminderWorker(ReminderWorkerFn body);
    const ReminderWorkerFn* ReminderWorker() const;
    void RegisterSerialPort(SerialPortHooks hooks);
    const SerialPortHooks* SerialPort() const;

    // A value of a type a middle folder declares and a higher one provides
    // (for example a dialog the code lists run but the documents own).
    template <class T> void RegisterExtension(T value)
    {
        m_extensions[std::type_index(typeid(T))] = std::make_shared<T>(std::move(value));
    }
    template <class T> const T* Extension() const
    {
        auto it = m_extensions.find(std::type_index(typeid(T)));
        return it == m_extensions.end() ? nullptr : static_cast<const T*>(it->second.get());
    }

    // Forgets every registration (tests).
    void Clear();

private:
    template <class F> static const F* Slot(const F& f) { return f ? &f : nullptr; }

    std::array<std::optional<ViewClass>, ViewKind::Count> m_views;
    std::array<std::optional<RecordHandlers>, ViewKind::Count> m_handlers;
    std::array<SearchDialogFn, ViewKind::Count> m_searches;
    std::array<std::optional<FilterBarClass>, static_cast<int>(FrameBar::Count)> m_bars;
    std::map<unsigned, DocumentAction> m_dialogs;
    std::vector<DocumentAction> m_documentCommands;
    std::array<OpenRecordFn, 4> m_openRecord;
    AgendaChooserFn m_chooseAgenda;
    MailKindCheckFn m_hasOutlookMailKind;
    MailImportFn m_importMailAtStart;
    std::map<QString, NewRowRemoverFn> m_newRowRemovers;
    DocumentAction m_callerId;
    NewLinkRecordFn m_newPartner, m_newKontakt;
    std::map<std::pair<unsigned, int>, RecordPageFn> m_recordPages;
    PaneFn m_calendarPane;
    ColumnChooserFn m_columnChooser;
    ReminderWorkerFn m_reminderWorker;
    std::optional<SerialPortHooks> m_serialPort;
    std::map<std::type_index, std::shared_ptr<void>> m_extensions;
};
