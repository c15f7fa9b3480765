/*
 * Runs the dialog of one planning item: a header with author, type, handler and moments above tabs
 * for the act, expenses, details and state. Row() ties the columns of Diar to members of the
 * dialog, the header and the act page, which DoDataExchange fills from the controls. Changes of
 * type, date or handler refresh the details tab, the fee and the week shown. A reassignment waits
 * in m_ReassignLinks until the record is written. When the document has a nonzero m_nDiarTyp, new
 * and existing items go to the timesheet dialog instead, unless m_bOfferTimesheet is off.
 */
#include "planning/DiaryDlg.h"
#include "cases/CaseFeeTerms.h"
#include "planning/TimesheetDlg.h"

#include "codelists/AutorBox.h"
#include "codelists/DphBox.h"
#include "controls/DateCtrl.h"
#include "controls/MultiPageTabCtrl.h"
#include "core/Rights.h"
#include "core/SqlHelpers.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "frame/Title.h"
#include "planning/DiarItemTable.h"
#include "planning/DiarPodrobnostiPage.h"
#include "planning/DiarStavPage.h"
#include "planning/DiarUkonPage.h"
#include "platform/sys/AppError.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <cmath>

namespace {

constexpr const char* kSource = "DiaryDlg";

using namespace RightsArea;
// Wraps a page getter in a plain function that fits the tab table. The downcast holds because the
// table is used only through kDef, which is passed on by the CDiaryDlg constructor.
template <auto Page> QWidget* PageOf(CRecordDlg& host)
{
    return (static_cast<CDiaryDlg&>(host).*Page)();
}

// "Výdavky " comes from the page registry.
const RecordTab kTabs[] = {
    {.caption = "Úkon/úloha ", .nTemplate = 281, .create = &PageOf<&CDiaryDlg::UkonPage>},
    {.caption = "Výdavky ",
     .nTemplate = 277,
     .viewArea = Vydavky,
     .buttons = TabButtons::List,
     .buttonArea = Vydavky,
     .reloadOnSelect = true},
    {.caption = "Podrobnosti ",
     .nTemplate = 282,
     .create = &PageOf<&CDiaryDlg::PodrobnostiPage>,
     .buttons = TabButtons::Page,
     .buttonArea = Diar},
    {.caption = "Stav ", .nTemplate = 30742, .create = &PageOf<&CDiaryDlg::StavPage>},
};
// Positions in kTabs. OnTypeChange compares them with the tab control's current index, so a tab
// added or moved there must be added or moved here too.
enum : int
{
    TabUkon,
    TabVydavky,
    TabPodrobnosti,
    TabStav,
};

// The item keeps the caller's owners while it is new (its expenses take them).
const RecordDlgDef kDef{.nTemplate = 232,
                        .ownContext = OwnerLinkIds::CurrentDiarId,
                        .ownerContext = {OwnerLinkIds::CurrentPartnerId, OwnerLinkIds::CurrentKontaktId, OwnerLinkIds::CurrentSpisId, OwnerLinkIds::CurrentPostaId},
                        .rightsArea = Diar,
                        .tabs = kTabs,
                        .hostLoadsRow = true,
                        // A row gone meanwhile (a reminder of a deleted item) is neither
                        // opened with defaults nor written over.
                        .missingText = kPlanningItemGoneText,
                        .reassignCaption = "Preradenie položky plánovania"};

} // namespace

// ---- the dialog ----

CDiaryDlg::CDiaryDlg(CTessaroDoc& doc, QWidget* parent) : CRecordDlg(doc, kDef, parent), m_switch(this, doc)
{
    setWindowTitle(QStringLiteral("Plánovanie"));
    m_pUkon = new CDiarUkonPage(this);
    m_pUkon->m_pOwner = this;
    m_pStav = new CDiarStavPage(doc, this);
    m_pPodrobnosti = new CDiarPodrobnostiPage(*this);
    // The lambda captures nothing and finds the dialog through its owner argument. The name is
    // also the root of the details tree, and an empty one makes the record invalid, so both are
    // brought up to date on each change.
    m_pUkon->m_pfnNameChanged = [](void* owner, const QString& name) {
        auto* dlg = static_cast<CDiaryDlg*>(owner);
        dlg->m_pPodrobnosti->SetRootText(name);
        dlg->UpdateOkButton();
    };

    m_pHeader = new CDiarHeader(this);
    HeaderLayout()->addWidget(m_pHeader);

    m_btnPreradit = NewDialogButton(1169, QStringLiteral("&Preradiť"), this);
    AddOwnButton(m_btnPreradit);
    SetReassignButton(m_btnPreradit);
    AddOwnButtons(m_switch.pair.NewLayout());
    m_btnKalendar = NewDialogButton(1198, QStringLiteral("Kalendár"), this);
    // Hidden until LockLinkedFields shows it, that is, until the item has a calendar counterpart.
    m_btnKalendar->setVisible(false);
    AddOwnButton(m_btnKalendar);
    connect(m_btnKalendar, &QPushButton::clicked, this, [this] { EditInMailClient(); });

    connect(m_pHeader, &CDiarHeader::dateChanged, this, &CDiaryDlg::OnDateChange);
    connect(m_pHeader, &CDiarHeader::durationChanged, this, &CDiaryDlg::RecomputeFee);
    // A fee typed by hand is agreed for the act's length shown.
    connect(m_pUkon->FeeEdit(), &QLineEdit::textEdited, this, [this] { m_pUkon->AgreeFee(LengthMinutes()); });
    // The activated signal comes only from the user's choice, not from an index set in code.
    // OnTypeChange goes first, so the type member and the details tab already fit the new type
    // when OnTypeCloseUp opens a calendar window.
    connect(TypeBox(), &QComboBox::activated, this, [this] {
        OnTypeChange();
        OnTypeCloseUp();
    });
    connect(m_pHeader->HandlerBox(), &QComboBox::activated, this, &CDiaryDlg::RefreshWeek);
    connect(CategoryBox(), &QComboBox::activated, this, &CDiaryDlg::OnTypeChange);

    // Comes after the pages are created, since the tab table gets three of its four pages from
    // this dialog's getters.
    BuildPages();
}

CDiaryDlg::~CDiaryDlg() = default;

QWidget* CDiaryDlg::AuthorControl() const
{
    return m_pHeader->AutorBox();
}

long CDiaryDlg::LengthMinutes() const
{
    return ActDurationMinutes(m_pHeader->Combine(Start), m_pHeader->Combine(End));
}

void CDiaryDlg::OnRecordShown()
{
    // The moments must be shown first, because LengthMinutes asks the header for start and end.
    // The fee just loaded then counts as agreed for that length.
    m_pHeader->ShowMoments();
    m_pUkon->AgreeFee(LengthMinutes());
}

void CDiaryDlg::RecomputeFee()
{
    // The terms on screen while the case's dialog is open, else the stored ones.
    m_pUkon->RecomputeFee(CaseFeeTermsFor(Doc(), m_nIdProjekt), LengthMinutes(), m_nIdProjekt);
}

bool CDiaryDlg::DeleteRecord(long id)
{
    return DiscardPlanningItem(Doc(), id);
}

bool CDiaryDlg::RunTimesheet(long id)
{
    CTimesheetDlg sheet(Doc(), parentWidget());
    // Both calls give the saved item's ID, or 0 when nothing was saved; m_nId changes only in the
    // first case.
    const long saved = id == 0 ? sheet.NewItem() : sheet.EditItem(id);
    if (saved != 0)
        m_nId = saved;
    return saved != 0;
}

bool CDiaryDlg::RunNewRecord()
{
    if (m_bOfferTimesheet && Doc().m_nDiarTyp != 0)
        return RunTimesheet(0);
    // Cleared first, so that a run that creates no row does not leave an earlier item's ID behind.
    // Afterwards RecordId is taken over whenever there is one, whatever `saved` says.
    m_nId = 0;
    const bool saved = RunInserted();
    if (RecordId() != 0)
        m_nId = RecordId();
    return saved;
}

int CDiaryDlg::RunRecord(long id)
{
    // The timesheet answers only saved or not, which is turned into the OK and Cancel codes that
    // callers of RunRecord expect.
    if (m_bOfferTimesheet && Doc().m_nDiarTyp != 0)
        return RunTimesheet(id) ? mb::IDOK : mb::IDCANCEL;
    m_nId = id;
    const int result = CRecordDlg::RunRecord(id);
    if (RecordId() != 0)
        m_nId = RecordId();
    return result;
}

// ---- the row ----

long CDiaryDlg::InsertRecord()
{
    // The row is inserted with its author, owners and parent, and the callback marks it as new
    // under the ID it was given. A failed insert returns 0 and leaves the type member as it was.
    const long id =
        InsertDiarItem(Doc(), this, {m_nAutor, m_nIdPartner, m_nIdKontakt, m_nIdProjekt, m_nIdRodic},
                       [this](long inserted) { MarkNewRow(QStringLiteral("Diar"), inserted); });
    if (id != 0)
        m_nIdUdalostTyp = 0;
    return id;
}

bool CDiaryDlg::LoadRecord(long)
{
    // A record loaded has no reassignment pending.
    m_ReassignLinks = {};
    return true;
}

// Each column is bound to a live member or to a getter and setter pair. The store rules turn the
// in-memory "nothing" into NULL: ZeroAsNull for an ID of 0, NanAsNull for a missing moment.
RecordRow CDiaryDlg::Row()
{
    using namespace FieldStore;
    CTessaroDoc& doc = Doc();
    CDiarUkonPage& page = *m_pUkon;
    CDiarHeader& header = *m_pHeader;
    // An owner as the reassignment leaves it; the one read is the document's current one.
    const auto owner = [this, &doc](long& own, long& reassigned, int context) {
        // The getter yields the owner as a pending reassignment leaves it, while the setter takes
        // the stored one, drops the pending value and makes the owner the document's current one.
        // The captured references are to members of this dialog, so they outlive this call; the
        // context index is copied because the parameter does not.
        return CFieldRef(
            [this, &own, &reassigned] {
                return QVariant::fromValue<qlonglong>(OwnerAfterReassign(own, reassigned));
            },
            [&doc, &own, &reassigned, context](const QVariant& v) {
                own = static_cast<long>(v.toLongLong());
                reassigned = 0;
                doc.m_Context[context] = static_cast<int>(own);
            });
    };
    // ID_Posta is bound straight to the document's context, so unlike the partner, contact and
    // case it takes no part in a reassignment.
    return {
        QStringLiteral("Diar"),
        {
            {.column = "ID_Autor", .member = m_nAutor, .caption = "Autor", .control = header.AutorBox()},
            {.column = "ID_UdalostTyp",
             .member = m_nIdUdalostTyp,
             .caption = "Typ",
             .control = header.TypeBox()},
            {.column = "ID_Vybavuje",
             .member = m_nIdVybavuje,
             .store = ZeroAsNull,
             .caption = "Vybavuje",
             .control = header.HandlerBox()},
            {.column = "ID_Kategoria",
             .member = m_nIdKategoria,
             .caption = "Kategória",
             .control = header.CategoryBox()},
            // A start never stored reads as day 0, as it always did.
            {.column = "Zaciatok",
             .member = header.MomentRef(Start, 0),
             .store = NanAsNull,
             .caption = "Začiatok",
             .control = header.DateCtrl(Start),
             .shown = &FieldShown::Moment},
            // The calendar day of the start: it follows the start.
            {.column = "Kluc", .member = header.StartDayRef(), .store = NanAsNull, .derived = true},
            {.column = "Koniec",
             .member = header.MomentRef(End),
             .store = NanAsNull,
             .caption = "Koniec",
             .control = header.DateCtrl(End),
             .shown = &FieldShown::Moment},
            {.column = "Vybavene",
             .member = header.MomentRef(Done),
             .store = NanAsNull,
             .caption = "Vybavené",
             .control = header.DateCtrl(Done),
             .shown = &FieldShown::Moment},
            {.column = "Upozornenie",
             .member = header.MomentRef(Reminder),
             .store = NanAsNull,
             .caption = "Upozornenie",
             .control = header.DateCtrl(Reminder),
             .shown = &FieldShown::Moment},
            {.column = "Nazov", .member = page.m_strNazov, .store = Text<101>, .caption = "Názov"},
            {.column = "Miesto", .member = page.m_strMiesto, .store = Text<101>, .caption = "Miesto"},
            {.column = "Popis", .member = page.m_strPopis, .store = Text<1024>, .caption = "Popis"},
            {.column = "Podla", .member = page.m_strPodla, .store = Text<51>, .caption = "Podľa"},
            {.column = "Odmena", .member = page.m_dOdmena, .caption = "Odmena", .control = page.FeeEdit()},
            {.column = "Rezia", .member = page.m_dRezia, .caption = "Réžia", .control = page.OverheadEdit()},
            {.column = "DPH", .member = page.m_dDph, .caption = "DPH", .control = page.VatBox()},
            {.column = "Privatna",
             .member = FlagRef(page.m_bDolezite),
             .caption = "Dôležité",
             .control = page.ImportantCheck()},
            {.column = "Fakturovat",
             .member = FlagRef(page.m_bFakturovat),
             .caption = "Fakturovať",
             .control = page.BillableCheck()},
            {.column = "ID_Partner",
             .member = owner(m_nIdPartner, m_ReassignLinks.nPartner, OwnerLinkIds::CurrentPartnerId),
             .store = ZeroAsNull,
             .caption = "Klient"},
            {.column = "ID_Kontakt",
             .member = owner(m_nIdKontakt, m_ReassignLinks.nKontakt, OwnerLinkIds::CurrentKontaktId),
             .store = ZeroAsNull,
             .caption = "Kontakt"},
            {.column = "ID_Projekt",
             .member = owner(m_nIdProjekt, m_ReassignLinks.nSpis, OwnerLinkIds::CurrentSpisId),
             .store = ZeroAsNull,
             .caption = "Spis"},
            {.column = "ID_Posta", .member = doc.m_Context[OwnerLinkIds::CurrentPostaId], .caption = "Pošta"},
            {.column = "ID_Rodic", .member = m_nIdRodic, .store = ZeroAsNull, .caption = "Nadradená položka"},
            {.column = "ID_Outlook", .member = m_link.m_strId, .store = Text<256>},
        }};
}

bool CDiaryDlg::WriteAfterPages()
{
    try {
        // An item is billed in the home currency.
        ExecuteSql(Doc().m_session, QStringLiteral("UPDATE Diar SET ID_Mena = 0 WHERE ID = ?"),
                   {QVariant::fromValue<qlonglong>(RecordId())});
        // Without a reassignment the expenses already have the right owners, and only the currency
        // needed writing.
        if (!m_ReassignLinks.bSet)
            return true;
        // Expenses store their owners themselves, so they have to follow the item. If item 42
        // moves from partner 7 to partner 9, every Vydavky row with ID_Diar 42 gets partner 9,
        // along with the new contact and case.
        const auto owners = OwnersAfterReassign();
        ExecuteSql(Doc().m_session,
                   QStringLiteral(
                       "UPDATE Vydavky SET ID_Partner = ?, ID_Kontakt = ?, ID_Projekt = ? WHERE ID_Diar = ?"),
                   {QVariant::fromValue<qlonglong>(owners[0]), QVariant::fromValue<qlonglong>(owners[1]),
                    QVariant::fromValue<qlonglong>(owners[2]), QVariant::fromValue<qlonglong>(RecordId())});
    } catch (const CAppError&) {
        ShowErrorBox(nullptr, QStringLiteral("Problém pri preraďovaní."), kSource, __LINE__);
        return false;
    }
    return true;
}

bool CDiaryDlg::IsRecordValid() const
{
    // Asks the controls, because the category reaches its member only in DoDataExchange. An index
    // of -1 means that nothing is chosen.
    return !m_pUkon->CurrentName().isEmpty() && TypeBox()->currentIndex() >= 0 &&
           CategoryBox()->currentIndex() >= 0;
}

// ---- the controls ----

bool CDiaryDlg::OnInitDialog()
{
    m_pHeader->FillCombos(Doc().m_session, IsNewRecord(), m_nIdUdalostTyp, m_nIdKategoria, m_nIdVybavuje);
    CDataExchange dx(this, false);
    // The author box is attached here, ahead of the base class's OnInitDialog, so that SelectID
    // below has a control to work on. An author of 0 means none yet, and the current user is
    // taken.
    DDX_Control(&dx, *m_pHeader->AutorBox());
    if (m_nAutor == 0)
        m_nAutor = Doc().m_nUserID;
    m_pHeader->AutorBox()->SelectID(m_nAutor);
    const bool feeRight = HasRight(ProjPolozka, AccessRight::View);
    m_pUkon->Setup(Doc(), feeRight, &Doc().Part<CaseFeeTerms>());
    CRecordDlg::OnInitDialog();
    // The type can be chosen only while the item is new; an existing item keeps the one it has.
    TypeBox()->setEnabled(IsNewRecord());
    if (IsNewRecord())
        m_switch.pair.SetEnabled(false);
    else
        m_switch.Setup();
    UpdateTitle();
    // Filling the boxes in code raises no activated signal, so the details tab and the week are
    // set up by hand here.
    OnTypeChange();
    RefreshWeek();
    // A stored calendar ID makes the link live without opening the calendar, so a cancel asks its
    // question for this item too.
    if (!m_link.m_strId.isEmpty()) {
        m_link.m_bLinked = true;
        LockLinkedFields();
    }
    return true;
}

void CDiaryDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, *m_pHeader->AutorBox());
    m_pUkon->Exchange(pDX);
    // When values go to the screen, attaching the author box and the page's own exchange are all
    // that is needed; the rest reads the controls.
    if (!pDX->m_bSaveAndValidate)
        return;
    // An empty box has no ID to give, so both are checked before their IDs are copied into the
    // members.
    if (TypeBox()->currentIndex() < 0)
        FailValidation(pDX, TypeBox(), 246, {QStringLiteral("Typ")});
    if (CategoryBox()->currentIndex() < 0)
        FailValidation(pDX, CategoryBox(), 246, {QStringLiteral("Kategória")});
    m_nIdUdalostTyp = m_pHeader->TypeId();
    m_nIdKategoria = m_pHeader->CategoryId();
    m_nIdVybavuje = m_pHeader->HandlerId();
    m_nAutor = m_pHeader->AutorBox()->m_nID;
    m_pHeader->ReadMoments();
    // An act that ends before it starts would lower every hours total.
    const double start = m_pHeader->m_dtValues[Start], end = m_pHeader->m_dtValues[End];
    // An open end passes, and so does an end equal to the start. A missing start passes too, since
    // a comparison with NaN is false.
    if (!std::isnan(end) && end < start) {
        Messages().Show(this, QStringLiteral("Koniec nemôže byť pred začiatkom.  "), AppTitle(),
                        mb::OK | mb::ICONWARNING);
        // The time is what is wrong when both fall on one day.
        const bool sameDay = std::floor(end) == std::floor(start);
        // The whole part of a moment is its day. With a start of 100.5, an end of 100.25 sends the
        // user to the time field and an end of 99.75 to the date field.
        pDX->PrepareCtrl(sameDay ? static_cast<QWidget*>(m_pHeader->TimeCtrl(End))
                                 : m_pHeader->DateCtrl(End));
        pDX->Fail();
    }
}

void CDiaryDlg::OnTypeChange()
{
    if (TypeBox()->currentIndex() >= 0)
        m_nIdUdalostTyp = m_pHeader->TypeId();
    // With no type chosen the member keeps its last value, which may still be the task type, so
    // the box is checked as well.
    const bool task = m_nIdUdalostTyp == DiarEventTask && TypeBox()->currentIndex() >= 0;
    // The details tab is left before it is disabled, so the user isn't stranded on a page that can
    // no longer be selected.
    if (!task && Tabs()->currentIndex() == TabPodrobnosti)
        Tabs()->SelectTab(TabUkon);
    Tabs()->EnableTab(TabPodrobnosti, task);
    m_pPodrobnosti->RebuildTree(task);
    UpdateOkButton();
}

void CDiaryDlg::OnDateChange(int which)
{
    // The start affects both the act's length and the week shown, the end only the length. The
    // done and reminder moments affect neither.
    if (which == Start || which == End)
        RecomputeFee();
    if (which == Start)
        RefreshWeek();
}

void CDiaryDlg::RefreshWeek()
{
    m_pStav->ShowWeek(m_pHeader->WeekDay(), m_pHeader->HandlerId());
}

void CDiaryDlg::UpdateTitle()
{
    // The owners are shown as the reassignment will leave them, even before the save. Trimming
    // drops the trailing space when there is no link text.
    const auto [p, k, s] = OwnersAfterReassign();
    setWindowTitle(QStringLiteral("Úkon/Plánovanie %1").arg(CTitle::GetLinkText(p, k, s)).trimmed());
}

// Call it before the sub-dialog is run: RunNewRecord and RunRecord look at m_bOfferTimesheet first
// of all. The owners are copied once, so a later change in this dialog does not reach the
// sub-item.
void CDiaryDlg::SetUpSubItem(CDiaryDlg& sub) const
{
    // A sub-item belongs to its task: the timesheet would store it without
    // its parent, type and category.
    sub.m_bOfferTimesheet = false;
    sub.m_pUkon->m_bCaseOwner = m_pUkon->m_bCaseOwner;
    sub.m_pUkon->m_bFeeDefaults = m_pUkon->m_bFeeDefaults;
    sub.m_nIdPartner = m_nIdPartner;
    sub.m_nIdKontakt = m_nIdKontakt;
    sub.m_nIdProjekt = m_nIdProjekt;
}

void CDiaryDlg::ApplyReassign(long partner, long kontakt, long spis)
{
    // Only remembered here: the owner members keep the loaded values. On the save Row() hands out
    // the new owners, and bSet tells WriteAfterPages to move the expenses as well.
    m_ReassignLinks = {partner, kontakt, spis, true};
    UpdateTitle();
    m_switch.TurnOff();
}

bool CDiaryDlg::FileUnder(const OwnerChoice& chosen)
{
    using namespace OwnerLinkIds;
    // The choice is indexed by the same context IDs as the document's m_Context.
    ApplyReassign(chosen[CurrentPartnerId], chosen[CurrentKontaktId], chosen[CurrentSpisId]);
    return true;
}

// ---- the calendar ----

int CDiaryDlg::EditInMailClient()
{
    const int result = m_link.Edit(this, m_calendar, m_pHeader->TypeId(), *m_pHeader, *m_pUkon);
    // A type the calendar does not keep is no failure, so it becomes 0; an unsaved item (1) and
    // negative codes go on to the caller.
    if (result != 0)
        return result == CDiarCalendarLink::NotKept ? 0 : result;
    m_pUkon->ShowCalendarValues();
    // Must precede RecomputeFee, which takes the act's length from the header.
    m_pHeader->ShowMoments();
    // A hearing moved in the calendar keeps its fee while it lasts as long.
    RecomputeFee();
    LockLinkedFields();
    UpdateOkButton();
    return 0;
}

// Only the result 1 resets the type. After a failure, which has already had its box, the chosen
// type stays. The calendar isn't opened at all for a type it does not keep.
void CDiaryDlg::OnTypeCloseUp()
{
    // Nothing saved in the calendar: back to the first type, the pages as they were.
    if (TypeBox()->currentIndex() >= 0 && m_pHeader->KeptInCalendar(m_pHeader->TypeId()) &&
        EditInMailClient() == 1)
        TypeBox()->setCurrentIndex(0);
}

void CDiaryDlg::LockLinkedFields()
{
    // Reached from OnInitDialog for a stored link and from EditInMailClient for a fresh one. The
    // button that appears here opens the same calendar item again.
    m_pHeader->LockLinked();
    m_pUkon->LockLinked();
    m_btnKalendar->setVisible(true);
}

void CDiaryDlg::OnCancel()
{
    // If the user answers no, the base class never sees the cancel and the dialog stays open.
    if (m_link.MayCancel())
        CRecordDlg::OnCancel();
}
