#include "frame/RecordDlg.h"

#include "controls/MultiPageTabCtrl.h"
#include "core/GoneRows.h"
#include "core/LockRetry.h"
#include "core/SubsystemRegistry.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "frame/ControlWording.h"
#include "frame/ListPageDlg.h"
#include "frame/ListViewEx.h"
#include "frame/Title.h"
#include "platform/db/RowLock.h"
#include "platform/db/Transaction.h"
#include "platform/sys/AppError.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageService.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// The page of a part of the program that is not there yet: it says so and
// holds nothing, so no tab pretends to work.
class CPendingPage : public CPageDlg
{
public:
    explicit CPendingPage(QWidget* parent = nullptr) : CPageDlg(parent)
    {
        auto* layout = new QVBoxLayout(this);
        auto* label = new QLabel(QStringLiteral("Táto časť zatiaľ nie je k dispozícii."), this);
        label->setObjectName(QStringLiteral("pending"));
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
};

QPushButton* NewButton(int id, const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::number(id));
    button->setAutoDefault(false);
    return button;
}

// The dialog's own fields in the order the dialog lays them out: each
// layout's items as they were added (a form adds a group of fields together,
// a column of fields before the column beside it), a group or frame through
// its own layout. A field added twice counts where it came first.
void CollectInLayoutOrder(QLayout* layout, std::vector<QWidget*>& out)
{
    if (!layout)
        return;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QLayout* inner = item->layout()) {
            CollectInLayoutOrder(inner, out);
        } else if (QWidget* w = item->widget()) {
            if (std::find(out.begin(), out.end(), w) != out.end())
                continue;
            if (w->layout() && !qobject_cast<QAbstractSpinBox*>(w) && !qobject_cast<QComboBox*>(w) &&
                w->focusPolicy() == Qt::NoFocus)
                CollectInLayoutOrder(w->layout(), out);
            else
                out.push_back(w);
        }
    }
}

// Tab moves from `first` to `second`. A child that hands its focus to its
// parent (an editable combo's line edit) is let go while the chain moves:
// made after fields created later, it would drag them along with the combo
// and cut them out of the dialog's chain.
void ChainAfter(QWidget* first, QWidget* second)
{
    std::vector<QWidget*> handing;
    for (QWidget* w : {first, second})
        for (QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->focusProxy() == w) {
                child->setFocusProxy(nullptr);
                handing.push_back(child);
            }
    QWidget::setTabOrder(first, second);
    for (QWidget* child : handing)
        child->setFocusProxy(child->parentWidget());
}

// Tab goes through the layout's fields group by group, as the dialog lays
// them out (not as they were made, nor row by row across the groups beside
// each other); returns them in that order.
std::vector<QWidget*> ChainInLayoutOrder(QLayout* layout)
{
    std::vector<QWidget*> fields;
    CollectInLayoutOrder(layout, fields);
    QWidget* previous = nullptr;
    for (QWidget* w : fields) {
        if (!(w->focusPolicy() & Qt::TabFocus) || qobject_cast<QLabel*>(w))
            continue;
        if (previous)
            ChainAfter(previous, w);
        previous = w;
    }
    return fields;
}

// A field the user types or chooses in (not a label, button or read-only text).
bool IsInputField(const QWidget* w)
{
    if (!w->isEnabled() || w->isHidden() || !(w->focusPolicy() & Qt::TabFocus) ||
        qobject_cast<const QAbstractButton*>(w))
        return false;
    if (const auto* edit = qobject_cast<const QLineEdit*>(w))
        return !edit->isReadOnly();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(w))
        return !text->isReadOnly();
    return true;
}

// The save's questions and refusals: the fields as the dialog's controls show
// them, and a linked record by the name the dialog shows it under, else by
// its link title.
class CDialogWording : public CControlWording
{
public:
    explicit CDialogWording(std::function<QString(const QString&, long)> shownName)
        : m_shownName(std::move(shownName))
    {
    }
    QString RecordName(const QString& table, long id) const override
    {
        const QString shown = m_shownName(table, id);
        return shown.isEmpty() ? CControlWording::RecordName(table, id) : shown;
    }

private:
    std::function<QString(const QString&, long)> m_shownName;
};

} // namespace

QWidget* NewPendingPage(QWidget* parent)
{
    return new CPendingPage(parent);
}

void PostUpdatePageButtons(QWidget* page)
{
    for (QWidget* w = page; w; w = w->parentWidget())
        if (auto* host = qobject_cast<CRecordDlg*>(w)) {
            emit host->pageButtonsChanged();
            return;
        }
}

CRecordDlg::CRecordDlg(CTessaroDoc& doc, const RecordDlgDef& def, QWidget* parent)
    : CDialog(parent), m_doc(doc), m_pDef(&def)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_bContextPushed = m_doc.PushContext();
    if (m_bContextPushed)
        ClearForeignContext();

    m_title = CTitle::Context();

    auto* layout = new QVBoxLayout(this);
    m_pHeader = new QVBoxLayout;
    layout->addLayout(m_pHeader);
    m_pTabs = def.plainTabs ? new CPageTabCtrl(this) : new CMultiPageTabCtrl(this);
    m_pTabs->setObjectName(QString::number(RecordDlgIds::Tabs));
    layout->addWidget(m_pTabs, 1);

    auto* row = new QHBoxLayout;
    m_pOwnButtons = new QHBoxLayout;
    if (def.buttonRow == RecordButtonRow::Own) {
        row->addLayout(m_pOwnButtons);
        row->addStretch(1);
    } else {
        const struct
        {
            int id;
            const char* caption;
            void (CRecordDlg::*handler)();
        } buttons[] = {
            {RecordDlgIds::New, "&Nový...", &CRecordDlg::OnPageNew},
            {RecordDlgIds::Change, "&Zmeniť...", &CRecordDlg::OnPageChange},
            {RecordDlgIds::Delete, "&Vymazať", &CRecordDlg::OnPageDelete},
            {RecordDlgIds::Search, "Vy&hľadať...", &CRecordDlg::OnPageSearch},
        };
        for (const auto& b : buttons) {
            QPushButton* button = NewButton(b.id, QString::fromUtf8(b.caption), this);
            connect(button, &QPushButton::clicked, this, b.handler);
            row->addWidget(button);
        }
        row->addStretch(1);
        row->addLayout(m_pOwnButtons);
        QPushButton* prev = NewButton(RecordDlgIds::Prev, QStringLiteral("<<"), this);
        QPushButton* next = NewButton(RecordDlgIds::Next, QStringLiteral(">>"), this);
        connect(prev, &QPushButton::clicked, this, &CRecordDlg::OnPrev);
        connect(next, &QPushButton::clicked, this, &CRecordDlg::OnNext);
        row->addWidget(prev);
        row->addWidget(next);
    }
    m_pOk = new QPushButton(QStringLiteral("OK"), this);
    m_pOk->setObjectName(QStringLiteral("IDOK"));
    m_pOk->setDefault(true);
    m_pCancel = NewButton(2, QStringLiteral("Zrušiť"), this);
    m_pCancel->setObjectName(QStringLiteral("IDCANCEL"));
    connect(m_pOk, &QPushButton::clicked, this, &CRecordDlg::accept);
    connect(m_pCancel, &QPushButton::clicked, this, &CRecordDlg::reject);
    row->addWidget(m_pOk);
    row->addWidget(m_pCancel);
    layout->addLayout(row);

    connect(m_pTabs, &CPageTabCtrl::selChange, this, &CRecordDlg::OnTabChanged);
    connect(this, &CRecordDlg::pageButtonsChanged, this, &CRecordDlg::UpdateTabButtons, Qt::QueuedConnection);
}

CRecordDlg::~CRecordDlg()
{
    if (m_bContextPushed)
        m_doc.PopContext();
}

void CRecordDlg::ClearForeignContext()
{
    const std::vector<int>& owners = m_pDef->ownerContext;
    for (int kind = 0; kind < OwnerLinkIds::Count; ++kind)
        if (kind != m_pDef->ownContext && std::find(owners.begin(), owners.end(), kind) == owners.end())
            m_doc.m_Context[static_cast<size_t>(kind)] = 0;
}

void CRecordDlg::ContextForLoad(long id)
{
    m_doc.m_Context = {};
    SetOwnContext(id);
}

bool CRecordDlg::HasRight(int area, int right) const
{
    return m_doc.HasRight(area, right);
}

void CRecordDlg::UseDef(const RecordDlgDef& def)
{
    Q_ASSERT_X(m_pages.empty(), "UseDef", "the pages are built already");
    if (m_pages.empty())
        m_pDef = &def;
}

void CRecordDlg::BuildPages()
{
    const CSubsystemRegistry& registry = CSubsystemRegistry::Instance();
    for (int tab = 0; tab < static_cast<int>(m_pDef->tabs.size()); ++tab) {
        const RecordTab& t = m_pDef->tabs[static_cast<size_t>(tab)];
        QWidget* page = nullptr;
        if (t.create)
            page = t.create(*this);
        else if (const auto* create = registry.RecordPage(m_pDef->nTemplate, tab + m_pDef->registryTabOffset))
            page = (*create)(m_doc, this);
        const bool pending = page == nullptr || dynamic_cast<CRecordPage*>(page) == nullptr;
        if (pending) {
            delete page;
            page = new CPendingPage(this);
        }
        m_pages.push_back(page);
        m_pending.push_back(pending);
        m_pTabs->AddPage(page, t.nTemplate, QString::fromUtf8(t.caption));
        // Chained once in the dialog's window: a page chained on its own
        // would enter its fields wherever its own chain wrapped.
        if (!pending)
            ChainInLayoutOrder(page->layout());
        bool enabled = !pending;
        if (t.viewArea >= 0)
            enabled = enabled && HasRight(t.viewArea, AccessRight::View);
        if (t.flagArea >= 0)
            enabled = enabled && HasRight(t.flagArea, AccessRight::View);
        m_pTabs->EnableTab(tab, enabled);
    }
}

QWidget* CRecordDlg::PageWidget(int tab) const
{
    return tab >= 0 && tab < static_cast<int>(m_pages.size()) ? m_pages[static_cast<size_t>(tab)] : nullptr;
}

CRecordPage* CRecordDlg::Page(int tab) const
{
    return dynamic_cast<CRecordPage*>(PageWidget(tab));
}

bool CRecordDlg::IsPending(int tab) const
{
    return tab >= 0 && tab < static_cast<int>(m_pending.size()) && m_pending[static_cast<size_t>(tab)];
}

QPushButton* CRecordDlg::Button(int id) const
{
    return findChild<QPushButton*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

void CRecordDlg::AddOwnButton(QAbstractButton* button)
{
    m_pOwnButtons->addWidget(button);
}

void CRecordDlg::AddOwnButtons(QLayout* buttons)
{
    m_pOwnButtons->addLayout(buttons);
}

PageOwner CRecordDlg::OwnerOf(int tab) const
{
    return {m_pDef->tabs[static_cast<size_t>(tab)].ownerKind, m_nRecordId};
}

// ---- running ----

void CRecordDlg::SetOwnContext(long id)
{
    if (m_pDef->ownContext >= 0)
        m_doc.m_Context[m_pDef->ownContext] = static_cast<int>(id);
}

CRecordDlg::WalkLoad CRecordDlg::LoadAt(int index)
{
    const auto saved = m_doc.m_Context;
    const bool savedMissing = m_bRowMissing;
    const long id = m_pWalk->IdAt(index);
    if (id == 0) {
        // Fewer rows than the list counted: one went elsewhere meanwhile.
        m_walkGone.insert(index);
        return WalkLoad::Unreadable;
    }
    ContextForLoad(id);
    m_bRowMissing = false;
    if (!Load(id)) {
        // Said once, the gone row leaves the walk: the next step goes past it.
        if (m_bRowMissing)
            m_walkGone.insert(index);
        // The dialog stays on the record it shows, as loaded; a step onto a
        // row gone elsewhere says nothing of the shown one.
        m_doc.m_Context = saved;
        if (m_nRecordId != 0)
            m_bRowMissing = savedMissing;
        return WalkLoad::Refused;
    }
    m_nRecordId = id;
    m_nItem = index;
    return WalkLoad::Loaded;
}

int CRecordDlg::WalkTarget(int step) const
{
    if (!m_pWalk)
        return -1;
    for (int row = m_nItem + step; row >= 0 && row < m_pWalk->Count(); row += step)
        if (!m_walkGone.contains(row))
            return row;
    return -1;
}

bool CRecordDlg::RunFromList(IRecordWalk* walk, int index)
{
    if (!CanRun() || !walk || index < 0 || index >= walk->Count())
        return false;
    m_pWalk = walk;
    m_walkGone.clear();
    if (LoadAt(index) != WalkLoad::Loaded) {
        m_pWalk = nullptr;
        return false;
    }
    DoModal();
    return true;
}

bool CRecordDlg::RunById(long id)
{
    return RunRecord(id) == mb::IDOK;
}

int CRecordDlg::RunRecord(long id)
{
    bool loaded = false;
    return RunLoaded(id, loaded);
}

int CRecordDlg::RunLoaded(long id, bool& loaded)
{
    loaded = false;
    if (!CanRun() || id == 0)
        return mb::IDCANCEL;
    ContextForLoad(id);
    if (!Load(id))
        return mb::IDCANCEL;
    m_nRecordId = id;
    loaded = true;
    return DoModal();
}

bool CRecordDlg::RunNew()
{
    return RunNewRecord();
}

bool CRecordDlg::RunNewRecord()
{
    return RunInserted();
}

bool CRecordDlg::RunInserted()
{
    if (!CanRun())
        return false;
    if (m_pDef->insertAtSave) {
        // OK's save inserts the row (and drops the hold with it); Cancel has
        // only the hold to take back.
        m_bNew = true;
        HoldOwners();
        const bool saved = DoModal() == mb::IDOK;
        EndNewRow(!saved);
        return saved;
    }
    // The new row is held by a row lock until it is saved: something put in
    // the lock file's place, or a lock file this account cannot open, would
    // refuse it after the insert, said only as a failed insert. Said before
    // anything is made, naming it.
    if (const QString refused = CRowLock::Refusal(m_doc.m_session.Path()); !refused.isEmpty()) {
        ShowAppMessage(refused, mb::OK | mb::ICONERROR);
        return false;
    }
    const long id = InsertRecord();
    if (id == 0) {
        m_newRow.Release();
        return false;
    }
    m_nRecordId = id;
    m_bNew = true;
    SetOwnContext(id);
    const bool saved = DoModal() == mb::IDOK;
    // Whatever the pages attached to the new record goes with it.
    EndNewRow(!saved && DiscardNewRecord(id));
    return saved;
}

void CRecordDlg::EndNewRow(bool dropMark)
{
    if (dropMark) {
        try {
            m_newRow.Drop(m_doc.m_session);
        } catch (const CAppError&) {
            // Its lock goes now: the next start drops the mark, and no delete waits for it.
        }
    }
    m_newRow.Release();
}

void CRecordDlg::MarkNewRow(const QString& table, long id)
{
    m_newRow.Mark(m_doc.m_session, table, id, MadeUnder());
}

void CRecordDlg::HoldOwners()
{
    const NewRowOwners owners = MadeUnder();
    if (owners.IsEmpty())
        return;
    try {
        CTransaction transaction(m_doc.m_session);
        m_newRow.Mark(m_doc.m_session, Row().table, 0, owners);
        transaction.Commit();
    } catch (const CAppError&) {
        m_newRow.Release();
    }
}

void CRecordDlg::SetReassignButton(QAbstractButton* button)
{
    m_pReassign = button;
    connect(button, &QAbstractButton::clicked, this, &CRecordDlg::OnReassign);
}

void CRecordDlg::OnReassign()
{
    if (!MayReassign() || !m_pDef->reassignCaption)
        return;
    const std::optional<OwnerChoice> chosen =
        ChooseOwners(this, QString::fromUtf8(m_pDef->reassignCaption), m_pDef->reassignKinds);
    if (!chosen || !FileUnder(*chosen) || !m_bNew)
        return;
    if (RefileGoneLinks(*chosen))
        OnLinksRefiled();
    MadeUnderChanged();
}

bool CRecordDlg::RefileGoneLinks(const OwnerChoice& chosen)
{
    // The table of each kind of owner, in the order of the choice.
    static constexpr const char* kOwnerTables[OwnerLinkIds::Count] = {"Partner",  "Kontakt", "Spisy",
                                                                      "Dokument", "Diar",    "Posta"};
    bool changed = false;
    const RecordRow row = Row();
    for (const RecordField& f : row.fields) {
        const RowReference* reference = ReferenceOf(row.table, f.column);
        bool number = false;
        const long id = static_cast<long>(f.member.Get().toLongLong(&number));
        if (f.shownOnly || !reference || !reference->noun || !number || id <= 0)
            continue;
        const QString table = QString::fromUtf8(reference->table);
        try {
            if (RowExists(m_doc.m_session, table, id))
                continue;
        } catch (const CAppError&) {
            continue; // the save checks it anyway
        }
        const auto kind = std::find_if(std::begin(kOwnerTables), std::end(kOwnerTables),
                                       [&table](const char* t) { return table == QLatin1String(t); });
        f.member.Set(QVariant::fromValue<qlonglong>(kind != std::end(kOwnerTables)
                                                        ? chosen[static_cast<size_t>(kind - kOwnerTables)]
                                                        : 0));
        changed = true;
    }
    return changed;
}

void CRecordDlg::MadeUnderChanged()
{
    try {
        m_newRow.MoveTo(m_doc.m_session, MadeUnder());
    } catch (const CAppError&) {
        // The save checks the owners it names anyway.
    }
}

void CRecordDlg::KeepNewRow()
{
    m_newRow.Drop(m_doc.m_session);
}

bool CRecordDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ShowAll();
    const bool preferred = m_pDef->preferredTab >= 0 && HasRight(m_pDef->preferredArea, AccessRight::View) &&
                           m_pTabs->IsTabEnabled(m_pDef->preferredTab);
    m_pTabs->SelectTab(preferred ? m_pDef->preferredTab : 0);
    UpdateTabButtons();
    UpdateOkButton();
    if (m_pReassign)
        m_pReassign->setEnabled(MayReassign());
    if (QWidget* author = AuthorControl())
        author->setEnabled(m_doc.m_nUserID == 1);
    UpdateWalkButtons();
    // The focus starts in the first field, and Tab goes through the fields
    // group by group as they are laid out.
    const std::vector<QWidget*> fields = ChainInLayoutOrder(m_pHeader);
    const auto first = std::find_if(fields.begin(), fields.end(), [](QWidget* w) { return IsInputField(w); });
    if (first != fields.end())
        (*first)->setFocus(Qt::OtherFocusReason);
    return true;
}

void CRecordDlg::ShowAll()
{
    UpdateData(false);
    for (int tab = 0; tab < static_cast<int>(m_pages.size()); ++tab)
        if (CRecordPage* page = Page(tab))
            page->ShowValues();
    OnRecordShown();
}

bool CRecordDlg::MayWriteRecord() const
{
    return HasRight(m_pDef->rightsArea, m_bNew ? AccessRight::Add : AccessRight::Edit);
}

void CRecordDlg::UpdateOkButton()
{
    m_pOk->setEnabled(IsRecordValid() && MayWriteRecord());
}

void CRecordDlg::UpdateWalkButtons()
{
    if (!Button(RecordDlgIds::Prev))
        return; // no walk buttons
    Button(RecordDlgIds::Prev)->setEnabled(WalkTarget(-1) >= 0);
    Button(RecordDlgIds::Next)->setEnabled(WalkTarget(1) >= 0);
}

void CRecordDlg::OnTabChanged(int tab)
{
    m_pOk->setFocus();
    ClearForeignContext();
    OnTabSelected(tab);
    if (tab >= 0 && tab < static_cast<int>(m_pDef->tabs.size()) &&
        m_pDef->tabs[static_cast<size_t>(tab)].reloadOnSelect)
        if (auto* list = dynamic_cast<IListPage*>(PageWidget(tab)))
            list->Reload();
    UpdateTabButtons();
}

CRecordDlg::ButtonStates CRecordDlg::TabButtonStates(int tab) const
{
    ButtonStates s;
    // A tab the user may not enter has nothing to offer.
    if (tab < 0 || tab >= static_cast<int>(m_pDef->tabs.size()) || !m_pTabs->IsTabEnabled(tab))
        return s;
    const RecordTab& t = m_pDef->tabs[static_cast<size_t>(tab)];
    const CRecordPage* page = Page(tab);
    const bool rows = page && !page->IsEmpty();
    const int area = t.buttonArea;
    switch (t.buttons) {
    case TabButtons::None:
        break;
    case TabButtons::List:
        s = {HasRight(area, AccessRight::Add), rows && HasRight(area, AccessRight::View),
             rows && HasRight(area, AccessRight::Delete), rows, "Zobraziť..."};
        break;
    case TabButtons::Open:
        s = {true, rows, rows, rows, "Zobraziť..."};
        break;
    case TabButtons::Attr:
        s = {HasRight(area, AccessRight::Add), rows && HasRight(area, AccessRight::Edit),
             rows && HasRight(area, AccessRight::Delete), false, "Zmeniť..."};
        break;
    case TabButtons::Page:
        if (const auto* own = dynamic_cast<const IPageButtons*>(PageWidget(tab)))
            s = own->PageButtonStates();
        break;
    }
    return s;
}

void CRecordDlg::UpdateTabButtons()
{
    if (!Button(RecordDlgIds::New))
        return; // no page buttons
    const ButtonStates s = TabButtonStates(m_pTabs->GetCurSel());
    Button(RecordDlgIds::New)->setEnabled(s.bNew);
    Button(RecordDlgIds::Change)->setEnabled(s.bChange);
    Button(RecordDlgIds::Delete)->setEnabled(s.bDelete);
    Button(RecordDlgIds::Search)->setEnabled(s.bSearch);
    if (s.changeCaption)
        Button(RecordDlgIds::Change)->setText(QString::fromUtf8(s.changeCaption));
}

void CRecordDlg::OnPageNew()
{
    const int tab = m_pTabs->GetCurSel();
    if (!TabButtonStates(tab).bNew)
        return;
    if (tab == m_pDef->saveBeforeNewTab && m_bNew && !SaveNow())
        return;
    OnPageCommand(tab);
    Page(tab)->OnNew();
    UpdateTabButtons();
}

void CRecordDlg::OnPageChange()
{
    const int tab = m_pTabs->GetCurSel();
    if (!TabButtonStates(tab).bChange)
        return;
    OnPageCommand(tab);
    Page(tab)->OnChange();
    UpdateTabButtons();
}

void CRecordDlg::OnPageDelete()
{
    const int tab = m_pTabs->GetCurSel();
    if (!TabButtonStates(tab).bDelete)
        return;
    OnPageCommand(tab);
    Page(tab)->OnDelete();
    UpdateTabButtons();
    if (Page(tab)->IsEmpty())
        m_pOk->setFocus();
}

void CRecordDlg::OnPageSearch()
{
    const int tab = m_pTabs->GetCurSel();
    if (!TabButtonStates(tab).bSearch)
        return;
    if (auto* list = dynamic_cast<IListPage*>(PageWidget(tab)))
        list->OnSearch();
    UpdateTabButtons();
}

void CRecordDlg::OnPrev()
{
    Step(-1);
}

void CRecordDlg::OnNext()
{
    Step(1);
}

void CRecordDlg::Step(int step)
{
    if (WalkTarget(step) < 0)
        return;
    WalkLoad load = WalkLoad::Unreadable;
    // Rows that cannot be read are passed over at once; nothing was said of them.
    for (int row = WalkTarget(step); row >= 0 && load == WalkLoad::Unreadable; row = WalkTarget(step))
        load = LoadAt(row);
    if (load == WalkLoad::Loaded) {
        ShowAll();
        OnTabChanged(m_pTabs->GetCurSel());
        UpdateOkButton();
    }
    UpdateWalkButtons();
    // The focus leaves a button that went grey.
    if (!Button(step < 0 ? RecordDlgIds::Prev : RecordDlgIds::Next)->isEnabled())
        focusNextPrevChild(step < 0);
}

// ---- saving ----

bool CRecordDlg::Load(long id)
{
    const bool snapshot = !RowIsNew();
    // The row's values become the base of the next save only once the whole
    // load went through: a load that fails keeps the record shown as loaded.
    CRecordSnapshot loaded;
    try {
        // A row another workstation deleted is neither shown with defaults
        // nor written over; the dialog's own load does not run for it.
        if (const RecordRow row = snapshot ? Row() : RecordRow();
            !row.table.isEmpty() && !loaded.Read(m_doc.m_session, row, id)) {
            m_bRowMissing = true;
            SetOwnContext(0); // no current record
            ReportMissing();
            return false;
        }
    } catch (const CAppError& e) {
        REPORT_COM_ERROR(e);
        return false;
    }
    // The dialog's own load runs before the members change, so a refusal
    // leaves the record shown as it was.
    if (!LoadRecord(id))
        return false;
    if (snapshot) {
        try {
            if (m_pDef->hostLoadsRow)
                loaded.Apply(Row());
            else
                loaded.Take(m_doc.m_session, Row(), id);
        } catch (const CAppError& e) {
            REPORT_COM_ERROR(e);
            return false;
        }
    }
    m_snapshot = std::move(loaded);
    m_bRowMissing = false;
    return true;
}

void CRecordDlg::ReportMissing() const
{
    const QString text = m_pDef->missingText ? QString::fromUtf8(m_pDef->missingText)
                                             : QStringLiteral("Záznam medzitým zmazal iný používateľ.");
    Messages().Show(nullptr, text, QStringLiteral("Oznam"), mb::OK | mb::ICONINFORMATION);
}

void CRecordDlg::ShowFailedCheck(QWidget* control)
{
    if (!control)
        return;
    // Each tab control around it, the dialog's own last, turns to the page that holds it.
    for (QWidget* w = control->parentWidget(); w && w != this; w = w->parentWidget())
        if (auto* tabs = qobject_cast<CPageTabCtrl*>(w))
            for (QWidget* page = control; page && page != tabs; page = page->parentWidget())
                if (const int index = tabs->indexOf(page); index >= 0) {
                    tabs->SelectTab(index);
                    break;
                }
    UpdateTabButtons();
    control->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->selectAll();
}

bool CRecordDlg::SaveNow()
{
    // The question about a field changed on both sides speaks as the dialog shows it.
    const CDialogWording wording([this](const QString& table, long id) { return ShownName(table, id); });
    // A value that fails its check is said so by the check; nothing is written.
    if (!UpdateData(true)) {
        ShowFailedCheck(FailedControl());
        return false;
    }
    for (int tab = 0; tab < static_cast<int>(m_pages.size()); ++tab)
        if (CRecordPage* page = Page(tab); page && !page->ReadControls()) {
            ShowFailedCheck(page->FailedControl());
            return false;
        }
    const RecordRow row = Row();
    using Result = CRecordSnapshot::Result;
    Result written = Result::Written;
    // A row this save inserts goes with its rollback.
    const bool inserting = m_pDef->insertAtSave && m_bNew && m_nRecordId == 0;
    bool committed = false;
    const auto forgetInsert = qScopeGuard([&] {
        if (inserting && !committed)
            m_nRecordId = 0;
    });
    // Another workstation's long write: the user is asked whether to try
    // again, the whole save each time.
    bool failed = false;
    // A field another workstation changed too is asked about before the
    // write; the write checks it again and, where it changed once more
    // meanwhile, gives it back to be asked about again.
    const auto check = [&] {
        if (!row.table.isEmpty() && !inserting && m_snapshot.IsTaken())
            if (const Result result = m_snapshot.Check(m_doc.m_session, row, m_nRecordId, this, &wording);
                result != Result::Written)
                return result;
        return CheckRecord();
    };
    const auto write = [&] {
        try {
            CTransaction transaction(m_doc.m_session, CTransaction::LockWait::Statement);
            failed = inserting && (m_nRecordId = InsertRecord()) == 0;
            if (failed)
                return Result::Written;
            // A new record's links are all its own: each is checked, not just the changed ones.
            Result result = Result::Written;
            if (!row.table.isEmpty() && m_bNew && !NamedRowsThere(m_doc.m_session, row, this, wording)) {
                OnGoneRowRefused();
                return Result::Back;
            }
            if (!row.table.isEmpty())
                result = m_snapshot.Write(m_doc.m_session, row, m_nRecordId, this, &wording);
            if (result != Result::Written)
                return result;
            failed = !WriteRecord();
            if (std::exchange(m_bAskAgain, false))
                return Result::Again;
            for (int tab = 0; !failed && tab < static_cast<int>(m_pages.size()); ++tab)
                if (CRecordPage* page = Page(tab); page && page->Save(OwnerOf(tab)) != 0)
                    failed = true;
            if (failed || !WriteAfterPages()) {
                failed = true;
                return Result::Written;
            }
            // Saved, a new record's row is an ordinary record.
            m_newRow.Drop(m_doc.m_session);
            transaction.Commit();
            committed = true;
        } catch (const CAppError& e) {
            if (e.IsLockConflict())
                throw;
            // A row the save names went meanwhile (found by a check, or refused
            // by the data file): said, and the user decides; what was typed stays.
            if (ShowIfGoneRow(e, this))
                OnGoneRowRefused();
            else
                ReportSaveFailure(e);
            failed = true;
        }
        return Result::Written;
    };
    const auto save = [&] {
        failed = false;
        written = AskThenWrite(check, write);
    };
    if (!RETRY_LOCKED_WRITE(this, SavedWhat(), save) || failed)
        return false;
    if (written == Result::Deleted) {
        // Said so already. Nothing more may be written under a record that is
        // gone (a page's new row): the dialog closes and its lists drop it.
        m_bRowMissing = true;
        RestoreTitles();
        EndDialog(mb::IDCANCEL);
        return false;
    }
    if (written != Result::Written) {
        // The other workstation's values taken over are shown; OK saves again.
        if (written == Result::TookOther)
            ShowAll();
        return false;
    }
    if (!row.table.isEmpty()) {
        try {
            m_snapshot.Committed(m_doc.m_session, row, m_nRecordId);
        } catch (const CAppError&) {
            // Saved all the same: without its snapshot the next save writes every field.
        }
    }
    OnRecordCommitted();
    for (int tab = 0; tab < static_cast<int>(m_pages.size()); ++tab)
        if (CRecordPage* page = Page(tab))
            page->OnSaveCommitted();
    return true;
}

void CRecordDlg::OnGoneRowRefused()
{
    if (!m_bNew)
        return;
    m_bGoneRowRefused = true;
    if (m_pReassign)
        m_pReassign->setEnabled(true);
}

QString CRecordDlg::SavedWhat() const
{
    const QString title = windowTitle();
    return title.isEmpty() ? QStringLiteral("záznam") : QStringLiteral("záznam okna „%1“").arg(title);
}

void CRecordDlg::ReportSaveFailure(const CAppError& e)
{
    REPORT_COM_ERROR(e);
}

void CRecordDlg::OnOK()
{
    UpdateOkButton();
    if (!m_pOk->isEnabled())
        return;
    if (SaveNow())
        EndDialog(mb::IDOK);
}

void CRecordDlg::OnCancel()
{
    if (m_bNew && !MayDiscardNewRecord())
        return;
    RestoreTitles();
    CDialog::OnCancel();
}

void CRecordDlg::RestoreTitles()
{
    // The name edits wrote their texts into the link-title cache.
    CTitle::Context().partner = m_title.partner;
    CTitle::Context().kontakt = m_title.kontakt;
}

// ---- values held by controls ----

CFieldRef TextIn(QWidget* control)
{
    return CFieldRef(
        [control] {
            CDataExchange dx(nullptr, true);
            QString text;
            DDX_Text(&dx, control, text);
            return QVariant(text);
        },
        [control](const QVariant& value) {
            CDataExchange dx(nullptr, false);
            QString text = value.toString();
            DDX_Text(&dx, control, text);
        },
        control);
}

CFieldRef CheckIn(QWidget* control)
{
    return CFieldRef(
        [control] {
            CDataExchange dx(nullptr, true);
            int state = 0;
            DDX_Check(&dx, control, state);
            return QVariant::fromValue<qlonglong>(state != 0 ? -1 : 0);
        },
        [control](const QVariant& value) {
            CDataExchange dx(nullptr, false);
            int state = value.toLongLong() != 0 ? 1 : 0;
            DDX_Check(&dx, control, state);
        },
        control);
}

std::optional<CUpdateHint> ShowListRecord(CRecordDlg& dlg, IRecordListView& view, ListShow how)
{
    auto* list = dynamic_cast<CListViewEx*>(&view);
    const int row = view.MoveToItem(-1);
    if (row < 0 || (how == ListShow::Walk && !list))
        return std::nullopt;
    bool changed = false;
    if (how == ListShow::Walk) {
        CListWalk<CListViewEx> walk(*list);
        changed = dlg.RunFromList(&walk, row);
    } else {
        changed = dlg.RunById(view.CurrentRecordId());
    }
    // Deleted on another workstation: it goes as if deleted here.
    if (dlg.RowWasMissing())
        return CUpdateHint::ForRecord(UpdateHint::Deleted);
    if (changed)
        return CUpdateHint::ForRecord(UpdateHint::Changed);
    return std::nullopt;
}
