#include "planning/DiaryDlg.h"
#include "cases/CaseFeeTerms.h"
#include "planning/TimesheetDlg.h"

#include "codelists/AutorBox.h"
#include "controls/DateCtrl.h"
#include "controls/MultiPageTabCtrl.h"
#include "controls/TimeEdit.h"
#include "core/Rights.h"
#include "core/SqlHelpers.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "frame/OwnerSwitch.h"
#include "frame/SuvisPage.h"
#include "frame/SuvisSheet.h"
#include "frame/Title.h"
#include "planning/DiarItemTable.h"
#include "planning/DiarPodrobnostiPage.h"
#include "planning/DiarStavPage.h"
#include "planning/DiarUkonPage.h"
#include "platform/db/Command.h"
#include "platform/sys/AppError.h"
#include "platform/sys/OleDate.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageService.h"

#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

namespace {

constexpr const char* kSource = "DiaryDlg";
constexpr double kNoDate = std::numeric_limits<double>::quiet_NaN();

using namespace RightsArea;
using K = PageOwnerKind;

QWidget* UkonPageOf(CRecordDlg& host)
{
    return static_cast<CDiaryDlg&>(host).UkonPage();
}

QWidget* PodrobnostiPageOf(CRecordDlg& host)
{
    return static_cast<CDiaryDlg&>(host).PodrobnostiPage();
}

QWidget* StavPageOf(CRecordDlg& host)
{
    return static_cast<CDiaryDlg&>(host).StavPage();
}

// "Výdavky " comes from the page registry.
const RecordTab kTabs[] = {
    {.caption = "Úkon/úloha ", .nTemplate = 281, .create = &UkonPageOf},
    {.caption = "Výdavky ",
     .nTemplate = 277,
     .viewArea = Vydavky,
     .buttons = TabButtons::List,
     .buttonArea = Vydavky,
     .reloadOnSelect = true},
    {.caption = "Podrobnosti ",
     .nTemplate = 282,
     .create = &PodrobnostiPageOf,
     .buttons = TabButtons::Page,
     .buttonArea = Diar},
    {.caption = "Stav ", .nTemplate = 30742, .create = &StavPageOf},
};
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
                        .rightsArea = Diar,
                        .tabs = kTabs,
                        .hostLoadsRow = true,
                        // A row gone meanwhile (a reminder of a deleted item) is neither
                        // opened with defaults nor written over.
                        .missingText = "Položka plánovania už neexistuje."};

void Error(const QString& text, int line)
{
    ShowErrorBox(nullptr, text, kSource, line);
}

QTimeEdit* NewTime(int id, QWidget* parent)
{
    auto* time = new CTimeEdit(parent);
    time->setObjectName(QString::number(id));
    time->setDisplayFormat(QStringLiteral("HH:mm"));
    return time;
}

QComboBox* NewCombo(int id, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::number(id));
    return box;
}

// A date picker's day with the time picker's hour and minute; NaN without a date.
double CombineDateTime(const CDateCtrl* date, const QTimeEdit* time)
{
    if (!date->m_date.IsValid())
        return kNoDate;
    const QTime t = time->time();
    return OleFromDateTime(date->m_date.GetDate(), QTime(t.hour(), t.minute()));
}

long ComboId(const QComboBox* box)
{
    const int i = box->currentIndex();
    return i < 0 ? 0 : static_cast<long>(box->itemData(i).toLongLong());
}

void SelectData(QComboBox* box, long id)
{
    box->setCurrentIndex(box->findData(QVariant::fromValue<qlonglong>(id)));
}

} // namespace

// ---- the dialog ----

CDiaryDlg::CDiaryDlg(CTessaroDoc& doc, QWidget* parent) : CRecordDlg(doc, kDef, parent)
{
    setWindowTitle(QStringLiteral("Plánovanie"));
    m_pUkon = new CDiarUkonPage(this);
    m_pUkon->m_pOwner = this;
    m_pStav = new CDiarStavPage(doc, this);
    m_pPodrobnosti = new CDiarPodrobnostiPage(*this);
    m_pUkon->m_pfnNameChanged = [](void* owner, const QString& name) {
        auto* dlg = static_cast<CDiaryDlg*>(owner);
        dlg->m_pPodrobnosti->SetRootText(name);
        dlg->UpdateOkButton();
    };

    auto* header = new QWidget(this);
    m_boxTyp = NewCombo(1433, header);
    m_boxKategoria = NewCombo(1463, header);
    m_boxVybavuje = NewCombo(1434, header);
    m_boxAutor = new CAutorBox(header);
    m_boxAutor->setObjectName(QStringLiteral("1407"));
    const int dateIds[WhenCount] = {1435, 1444, 1439, 1437};
    const int timeIds[WhenCount] = {1436, 1445, 1440, 1438};
    for (int i = 0; i < WhenCount; ++i) {
        m_dates[i] = new CDateCtrl(header);
        m_dates[i]->setObjectName(QString::number(dateIds[i]));
        m_times[i] = NewTime(timeIds[i], header);
    }
    // The constructor's defaults: now, and a reminder fifteen hours ahead.
    const QDateTime now = QDateTime::currentDateTime();
    m_dtValues[Start] = OleFromDateTime(now);
    m_dtValues[End] = kNoDate;
    m_dtValues[Done] = kNoDate;
    m_dtValues[Reminder] = kNoDate;
    m_times[End]->setTime(now.time());
    m_times[Done]->setTime(now.time());
    m_times[Reminder]->setTime(now.addSecs(15 * 3600).time());

    auto* grid = new QGridLayout(header);
    grid->setContentsMargins(0, 0, 0, 0);
    auto label = [header](const char* text, QWidget* buddy) {
        auto* l = new QLabel(QString::fromUtf8(text), header);
        l->setBuddy(buddy);
        return l;
    };
    grid->addWidget(label("Typ:", m_boxTyp), 0, 0);
    grid->addWidget(m_boxTyp, 0, 1, 1, 2);
    grid->addWidget(label("Kategória:", m_boxKategoria), 0, 3);
    grid->addWidget(m_boxKategoria, 0, 4, 1, 2);
    grid->addWidget(label("&Vybavuje:", m_boxVybavuje), 1, 0);
    grid->addWidget(m_boxVybavuje, 1, 1, 1, 2);
    grid->addWidget(label("&Autor:", m_boxAutor), 1, 3);
    grid->addWidget(m_boxAutor, 1, 4, 1, 2);
    const char* whenLabels[WhenCount] = {"Začiatok:", "Koniec:", "&Vybavené:", "&Upozornenie:"};
    for (int i = 0; i < WhenCount; ++i) {
        const int row = 2 + i / 2, col = (i % 2) * 3;
        grid->addWidget(label(whenLabels[i], m_dates[i]), row, col);
        grid->addWidget(m_dates[i], row, col + 1);
        grid->addWidget(m_times[i], row, col + 2);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);
    HeaderLayout()->addWidget(header);

    m_btnPreradit = new QPushButton(QStringLiteral("&Preradiť"), this);
    m_btnPreradit->setObjectName(QStringLiteral("1169"));
    m_btnPreradit->setAutoDefault(false);
    AddOwnButton(m_btnPreradit);
    connect(m_btnPreradit, &QPushButton::clicked, this, &CDiaryDlg::OnReassign);
    m_btnSwitch = new QPushButton(QStringLiteral(" Prepni"), this);
    m_btnSwitch->setObjectName(QStringLiteral("1345"));
    m_btnSwitch->setAutoDefault(false);
    m_btnArrow = new QToolButton(this);
    m_btnArrow->setObjectName(QStringLiteral("1347"));
    m_btnArrow->setArrowType(Qt::DownArrow);
    AddOwnButton(m_btnSwitch);
    AddOwnButton(m_btnArrow);
    connect(m_btnSwitch, &QPushButton::clicked, this, &CDiaryDlg::OnSwitch);
    connect(m_btnArrow, &QToolButton::clicked, this, [this] {
        if (m_pMenu && m_btnArrow->isEnabled())
            m_pMenu->popup(m_btnSwitch->mapToGlobal(QPoint(-1, m_btnSwitch->height())));
    });
    m_btnKalendar = new QPushButton(QStringLiteral("Kalendár"), this);
    m_btnKalendar->setObjectName(QStringLiteral("1198"));
    m_btnKalendar->setAutoDefault(false);
    m_btnKalendar->setVisible(false);
    AddOwnButton(m_btnKalendar);
    connect(m_btnKalendar, &QPushButton::clicked, this, [this] { EditInMailClient(); });

    for (int i = 0; i < WhenCount; ++i) {
        connect(m_dates[i], &CDateCtrl::dateTimeChange, this, [this, i] { OnDateChange(i); });
        connect(m_dates[i], &CDateCtrl::closeUp, this, [this, i] { OnDateChange(i); });
        // A time moves the fee only; the week follows the start's date.
        if (i == Start || i == End)
            connect(m_times[i], &QTimeEdit::timeChanged, this, [this] {
                m_pUkon->RecomputeFee(Doc().Part<CaseFeeTerms>(), GetDurationMinutes(), m_nIdProjekt);
            });
    }
    connect(m_boxTyp, &QComboBox::activated, this, [this] {
        OnTypeChange();
        OnTypeCloseUp();
    });
    connect(m_boxVybavuje, &QComboBox::activated, this, &CDiaryDlg::RefreshWeek);
    connect(m_boxKategoria, &QComboBox::activated, this, &CDiaryDlg::OnTypeChange);

    BuildPages();
}

CDiaryDlg::~CDiaryDlg() = default;

double CDiaryDlg::Combine(int which) const
{
    return CombineDateTime(m_dates[which], m_times[which]);
}

QWidget* CDiaryDlg::AuthorControl() const
{
    return m_boxAutor;
}

double CDiaryDlg::StartValue() const
{
    return Combine(Start);
}

double CDiaryDlg::EndValue() const
{
    return Combine(End);
}

long CDiaryDlg::GetDurationMinutes() const
{
    return ActDurationMinutes(StartValue(), EndValue());
}

bool CDiaryDlg::DeleteRecord(long id)
{
    return DiscardPlanningItem(Doc(), id);
}

bool CDiaryDlg::RunTimesheet(long id)
{
    CTimesheetDlg sheet(Doc(), parentWidget());
    const long saved = id == 0 ? sheet.NewItem() : sheet.EditItem(id);
    if (saved != 0)
        m_nId = saved;
    return saved != 0;
}

bool CDiaryDlg::RunNewRecord()
{
    if (m_bOfferTimesheet && Doc().m_nDiarTyp != 0)
        return RunTimesheet(0);
    m_nId = 0;
    const bool saved = RunInserted();
    if (RecordId() != 0)
        m_nId = RecordId();
    return saved;
}

int CDiaryDlg::RunRecord(long id)
{
    if (m_bOfferTimesheet && Doc().m_nDiarTyp != 0)
        return RunTimesheet(id) ? mb::IDOK : mb::IDCANCEL;
    m_nId = id;
    bool loaded = false;
    const int result = RunLoaded(id, loaded);
    if (RecordId() != 0)
        m_nId = RecordId();
    return result;
}

// ---- the row ----

long CDiaryDlg::InsertRecord()
{
    const long id = InsertDiarItem(Doc(), this, {m_nAutor, m_nIdPartner, m_nIdKontakt, m_nIdProjekt},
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

RecordRow CDiaryDlg::Row()
{
    using namespace FieldStore;
    CTessaroDoc& doc = Doc();
    CDiarUkonPage& page = *m_pUkon;
    // A date and time of the item; none (NaN) is NULL, a NULL read is `none`.
    const auto moment = [this](int which, double none = kNoDate) {
        return CFieldRef(
            [this, which] { return QVariant(m_dtValues[which]); },
            [this, which, none](const QVariant& v) { m_dtValues[which] = v.isNull() ? none : v.toDouble(); });
    };
    // An owner as the reassignment leaves it; the one read is the document's current one.
    const auto owner = [this, &doc](long& own, long& reassigned, int context) {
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
    return {
        QStringLiteral("Diar"),
        {
            {.column = "ID_Autor", .member = m_nAutor, .caption = "Autor"},
            {.column = "ID_UdalostTyp", .member = m_nIdUdalostTyp, .caption = "Typ"},
            {.column = "ID_Vybavuje", .member = m_nIdVybavuje, .store = ZeroAsNull, .caption = "Vybavuje"},
            {.column = "ID_Kategoria", .member = m_nIdKategoria, .caption = "Kategória"},
            // A start never stored reads as day 0, as it always did.
            {.column = "Zaciatok", .member = moment(Start, 0), .store = NanAsNull, .caption = "Začiatok"},
            // The calendar day of the start: it follows the start.
            {.column = "Kluc",
             .member = CFieldRef([this] { return QVariant(std::floor(m_dtValues[Start])); }, nullptr),
             .store = NanAsNull,
             .derived = true},
            {.column = "Koniec", .member = moment(End), .store = NanAsNull, .caption = "Koniec"},
            {.column = "Vybavene", .member = moment(Done), .store = NanAsNull, .caption = "Vybavené"},
            {.column = "Upozornenie",
             .member = moment(Reminder),
             .store = NanAsNull,
             .caption = "Upozornenie"},
            {.column = "Nazov", .member = page.m_strNazov, .store = Text<101>, .caption = "Názov"},
            {.column = "Miesto", .member = page.m_strMiesto, .store = Text<101>, .caption = "Miesto"},
            {.column = "Popis", .member = page.m_strPopis, .store = Text<1024>, .caption = "Popis"},
            {.column = "Podla", .member = page.m_strPodla, .store = Text<51>, .caption = "Podľa"},
            {.column = "Odmena", .member = page.m_dOdmena, .caption = "Odmena"},
            {.column = "Rezia", .member = page.m_dRezia, .caption = "Réžia"},
            {.column = "DPH", .member = page.m_dDph, .caption = "DPH"},
            {.column = "Privatna", .member = FlagRef(page.m_bDolezite), .caption = "Dôležité"},
            {.column = "Fakturovat", .member = FlagRef(page.m_bFakturovat), .caption = "Fakturovať"},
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
            {.column = "ID_Outlook", .member = m_strOutlookId, .store = Text<256>},
        }};
}

bool CDiaryDlg::WriteAfterPages()
{
    try {
        // An item is billed in the home currency.
        ExecuteSql(Doc().m_session, QStringLiteral("UPDATE Diar SET ID_Mena = 0 WHERE ID = ?"),
                   {QVariant::fromValue<qlonglong>(RecordId())});
        if (!m_ReassignLinks.bSet)
            return true;
        ExecuteSql(
            Doc().m_session,
            QStringLiteral(
                "UPDATE Vydavky SET ID_Partner = ?, ID_Kontakt = ?, ID_Projekt = ? WHERE ID_Diar = ?"),
            {QVariant::fromValue<qlonglong>(OwnerAfterReassign(m_nIdPartner, m_ReassignLinks.nPartner)),
             QVariant::fromValue<qlonglong>(OwnerAfterReassign(m_nIdKontakt, m_ReassignLinks.nKontakt)),
             QVariant::fromValue<qlonglong>(OwnerAfterReassign(m_nIdProjekt, m_ReassignLinks.nSpis)),
             QVariant::fromValue<qlonglong>(RecordId())});
    } catch (const CAppError&) {
        Error(QStringLiteral("Problém pri preraďovaní."), __LINE__);
        return false;
    }
    return true;
}

bool CDiaryDlg::IsRecordValid() const
{
    return !m_pUkon->CurrentName().isEmpty() && m_boxTyp->currentIndex() >= 0 &&
           m_boxKategoria->currentIndex() >= 0;
}

// ---- the controls ----

void CDiaryDlg::FillCombos()
{
    CTessaroDoc& doc = Doc();
    m_boxTyp->clear();
    m_boxKategoria->clear();
    m_boxVybavuje->clear();
    m_TypeMailFlags.clear();
    m_boxKategoria->addItem(QStringLiteral("--nezaradené--"), QVariant::fromValue<qlonglong>(0));
    try {
        CCommand cmd(doc.m_session);
        cmd.Prepare(QStringLiteral("SELECT ID, Nazov, System FROM Udalost_Typ ORDER BY Nazov"),
                    CCommand::kReadOnly);
        while (cmd.Step()) {
            const long id = static_cast<long>(cmd.Value(0).toLongLong());
            m_boxTyp->addItem(cmd.Value(1).toString(), QVariant::fromValue<qlonglong>(id));
            m_TypeMailFlags[id] = static_cast<unsigned char>(cmd.Value(2).toInt());
        }
        CCommand cat(doc.m_session);
        cat.Prepare(QStringLiteral("SELECT ID, Nazov FROM Kategoria"), CCommand::kReadOnly);
        while (cat.Step())
            m_boxKategoria->addItem(cat.Value(1).toString(), cat.Value(0));
        // The users' names only: the password hash is never read here.
        CCommand users(doc.m_session);
        users.Prepare(QStringLiteral("SELECT ID, Priezvisko, Meno FROM Uzivatel ORDER BY Priezvisko, Meno"),
                      CCommand::kReadOnly);
        while (users.Step())
            m_boxVybavuje->addItem(
                QString(users.Value(1).toString() + QLatin1Char(' ') + users.Value(2).toString()).trimmed(),
                QVariant::fromValue<qlonglong>(users.Value(0).toLongLong()));
    } catch (const CAppError& e) {
        REPORT_COM_ERROR(e);
    }
    // A new item shows the first type; a stored one its own, or none when
    // the type is gone (OK then stays disabled: the type cannot be changed).
    if (IsNewRecord())
        m_boxTyp->setCurrentIndex(m_boxTyp->count() > 0 ? 0 : -1);
    else
        SelectData(m_boxTyp, m_nIdUdalostTyp);
    m_boxKategoria->setCurrentIndex(0);
    if (m_nIdKategoria != 0 && m_boxKategoria->findData(QVariant::fromValue<qlonglong>(m_nIdKategoria)) >= 0)
        SelectData(m_boxKategoria, m_nIdKategoria);
    SelectData(m_boxVybavuje, m_nIdVybavuje);
}

bool CDiaryDlg::OnInitDialog()
{
    FillCombos();
    CDataExchange dx(this, false);
    DDX_Control(&dx, *m_boxAutor);
    if (m_nAutor == 0)
        m_nAutor = Doc().m_nUserID;
    m_boxAutor->SelectID(m_nAutor);
    const bool feeRight = HasRight(ProjPolozka, AccessRight::View);
    m_pUkon->Setup(Doc(), feeRight, &Doc().Part<CaseFeeTerms>());
    CRecordDlg::OnInitDialog();
    m_boxTyp->setEnabled(IsNewRecord());
    m_btnPreradit->setEnabled(!IsNewRecord());
    m_btnSwitch->setEnabled(false);
    m_btnArrow->setEnabled(false);
    if (!IsNewRecord())
        SetupSwitchButton();
    UpdateTitle();
    OnTypeChange();
    RefreshWeek();
    if (!m_strOutlookId.isEmpty()) {
        m_bOutlookLinked = true;
        LockLinkedFields();
    }
    return true;
}

void CDiaryDlg::OnRecordShown()
{
    for (int i = 0; i < WhenCount; ++i) {
        const double v = m_dtValues[i];
        if (std::isnan(v)) {
            m_dates[i]->SetStatus(COleDate::null);
        } else {
            m_dates[i]->SetDateValue(v);
            const QSignalBlocker block(m_times[i]);
            const QTime t = TimeFromOle(v);
            m_times[i]->setTime(QTime(t.hour(), t.minute()));
        }
        m_times[i]->setEnabled(i == Start || !std::isnan(v));
    }
    if (std::isnan(m_dtValues[Start]))
        m_dates[Start]->SetDateValue(OleFromDateTime(QDateTime::currentDateTime()));
}

void CDiaryDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, *m_boxAutor);
    m_pUkon->Exchange(pDX);
    if (!pDX->m_bSaveAndValidate)
        return;
    if (m_boxTyp->currentIndex() < 0)
        FailValidation(pDX, m_boxTyp, 246, {QStringLiteral("Typ")});
    if (m_boxKategoria->currentIndex() < 0)
        FailValidation(pDX, m_boxKategoria, 246, {QStringLiteral("Kategória")});
    m_nIdUdalostTyp = ComboId(m_boxTyp);
    m_nIdKategoria = ComboId(m_boxKategoria);
    m_nIdVybavuje = ComboId(m_boxVybavuje);
    m_nAutor = m_boxAutor->m_nID;
    for (int i = 0; i < WhenCount; ++i)
        m_dtValues[i] = Combine(i);
}

void CDiaryDlg::OnTypeChange()
{
    if (m_boxTyp->currentIndex() >= 0)
        m_nIdUdalostTyp = ComboId(m_boxTyp);
    const bool task = m_nIdUdalostTyp == DiarEventTask && m_boxTyp->currentIndex() >= 0;
    if (!task && Tabs()->currentIndex() == TabPodrobnosti)
        Tabs()->SelectTab(TabUkon);
    Tabs()->EnableTab(TabPodrobnosti, task);
    m_pPodrobnosti->RebuildTree(task);
    UpdateOkButton();
}

void CDiaryDlg::OnDateChange(int which)
{
    if (which != Start)
        m_times[which]->setEnabled(m_dates[which]->m_date.IsValid());
    if (which == Start || which == End)
        m_pUkon->RecomputeFee(Doc().Part<CaseFeeTerms>(), GetDurationMinutes(), m_nIdProjekt);
    if (which == Start)
        RefreshWeek();
}

void CDiaryDlg::RefreshWeek()
{
    const QDate start =
        m_dates[Start]->m_date.IsValid() ? m_dates[Start]->m_date.GetDate() : QDate::currentDate();
    m_pStav->ShowWeek(start, ComboId(m_boxVybavuje));
}

void CDiaryDlg::UpdateTitle()
{
    const long p = OwnerAfterReassign(m_nIdPartner, m_ReassignLinks.nPartner);
    const long k = OwnerAfterReassign(m_nIdKontakt, m_ReassignLinks.nKontakt);
    const long s = OwnerAfterReassign(m_nIdProjekt, m_ReassignLinks.nSpis);
    setWindowTitle(QStringLiteral("Úkon/Plánovanie %1").arg(CTitle::GetLinkText(p, k, s)).trimmed());
}

void CDiaryDlg::SetupSwitchButton()
{
    m_nSwitchTarget = SetupOwnerSwitch(Doc(), *m_btnSwitch, *m_btnArrow, m_pMenu, this);
}

void CDiaryDlg::OnSwitch()
{
    if (m_nSwitchTarget != 0 && !m_ReassignLinks.bSet && !IsNewRecord())
        Doc().OpenRecordByType(m_nSwitchTarget);
}

void CDiaryDlg::SetUpSubItem(CDiaryDlg& sub) const
{
    sub.m_pUkon->m_bCaseOwner = m_pUkon->m_bCaseOwner;
    sub.m_pUkon->m_bFeeDefaults = m_pUkon->m_bFeeDefaults;
    sub.m_nIdPartner = m_nIdPartner;
    sub.m_nIdKontakt = m_nIdKontakt;
    sub.m_nIdProjekt = m_nIdProjekt;
}

void CDiaryDlg::ApplyReassign(long partner, long kontakt, long spis)
{
    m_ReassignLinks = {partner, kontakt, spis, true};
    UpdateTitle();
    m_btnSwitch->setEnabled(false);
    m_btnArrow->setEnabled(false);
}

void CDiaryDlg::OnReassign()
{
    CSuvisSheet sheet(QStringLiteral("Preradenie položky plánovania"), false, this, 0);
    const std::pair<unsigned, int> pages[] = {
        {258, SuvisKindPartner}, {260, SuvisKindKontakt}, {259, SuvisKindSpis}};
    for (const auto& [caption, kind] : pages) {
        auto* page = new CSuvisPage(caption);
        page->m_nKind = kind;
        sheet.AddPage(page);
    }
    if (sheet.DoModal() != mb::IDOK)
        return;
    ApplyReassign(sheet.m_nPartnerId, sheet.m_nKontaktId, sheet.m_nSpisId);
}
