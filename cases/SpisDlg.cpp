// CSpisDlg: the header, the tabs by agenda, the switch and the checks of OK
// (the row, its client and its delete: SpisDlgRow.cpp).
#include "cases/SpisDlg.h"

#include "cases/CaseNumbering.h"
#include "cases/Odmena2Page.h"
#include "cases/OdmenaPage.h"
#include "cases/SpisSporovaPage.h"
#include "cases/SpisTrestnaPage.h"
#include "codelists/AutorBox.h"
#include "codelists/CodeListUi.h"
#include "controls/DateCtrl.h"
#include "controls/MultiPageTabCtrl.h"
#include "controls/TimeEdit.h"
#include "core/LockRetry.h"
#include "core/SqlHelpers.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "frame/IneTDlg.h"
#include "frame/MenuTable.h"
#include "platform/db/Command.h"
#include "platform/sys/AppError.h"
#include "platform/sys/OleDate.h"
#include "platform/ui/CommandRouter.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/MessageService.h"
#include "resources/CommandIds.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTextCursor>
#include <QTimeEdit>
#include <QToolButton>

namespace {

constexpr const char* kSource = "SpisDlg";
// QPlainTextEdit has no length limit of its own, so the note's textChanged handler enforces this
// one.
constexpr int kMaxPoznamka = 250;

using namespace RightsArea;
using K = PageOwnerKind;

// Hands out a page the dialog already owns instead of creating one. Any agenda other than
// DruhTrestne gets the civil page here; agendas without a detail tab use kTabsNoDetail, which does
// not refer to this function.
QWidget* DetailPage(CRecordDlg& host)
{
    auto& d = static_cast<CSpisDlg&>(host);
    if (d.m_nDruh == DruhTrestne)
        return d.m_pTrestna;
    return d.m_pSporova;
}

QWidget* FeePage(CRecordDlg& host)
{
    auto& d = static_cast<CSpisDlg&>(host);
    return d.m_pOdmena;
}

QWidget* NotePage(CRecordDlg& host)
{
    auto& d = static_cast<CSpisDlg&>(host);
    // The rights are copied each time the page is asked for, so they are in place before the tab
    // control gets it.
    d.m_pIne->m_nRights = d.Doc().m_Rights[ProjIne];
    return d.m_pIne;
}

// The tabs of criminal and civil cases; the other agendas have no detail tab
// and call the parties "Klient(i) ". Pages of other parts come from the
// registry under their index in this table.
const RecordTab kTabs[] = {
    {.caption = "Spis ", .nTemplate = 288, .create = &DetailPage, .ownerKind = K::Spis},
    {.caption = "Účastníci ", .nTemplate = 286, .buttons = TabButtons::Open, .ownerKind = K::Spis},
    {.caption = "Odmena ",
     .nTemplate = 289,
     .create = &FeePage,
     .viewArea = ProjPolozka,
     .buttons = TabButtons::Page,
     .ownerKind = K::Spis},
    {.caption = "Dokumenty ",
     .nTemplate = 153,
     .viewArea = Dokument,
     .buttons = TabButtons::List,
     .buttonArea = Dokument,
     .ownerKind = K::Spis,
     .reloadOnSelect = true},
    {.caption = "Úkon/Plánovanie ",
     .nTemplate = 154,
     .viewArea = Diar,
     .buttons = TabButtons::List,
     .buttonArea = Diar,
     .ownerKind = K::Spis,
     .reloadOnSelect = true},
    {.caption = "Komunikácia ",
     .nTemplate = 266,
     .buttons = TabButtons::Open,
     .ownerKind = K::Spis,
     .reloadOnSelect = true},
    {.caption = "Výdavky ",
     .nTemplate = 277,
     .viewArea = Vydavky,
     .buttons = TabButtons::List,
     .buttonArea = Vydavky,
     .ownerKind = K::Spis,
     .reloadOnSelect = true},
    {.caption = "Súvis ", .nTemplate = 287, .buttons = TabButtons::Open, .ownerKind = K::Spis},
    {.caption = "Iné ", .nTemplate = 152, .create = &NotePage, .viewArea = ProjIne, .ownerKind = K::Spis},
};
// The first tab is missing here, so every other tab sits one lower than in kTabs: Dokumenty is 3
// there and 2 here. The entries are copied from kTabs, which therefore has to be defined first,
// and a tab inserted there has to be added here at the matching place.
const RecordTab kTabsNoDetail[] = {
    {.caption = "Klient(i) ", .nTemplate = 286, .buttons = TabButtons::Open, .ownerKind = K::Spis},
    kTabs[2],
    kTabs[3],
    kTabs[4],
    kTabs[5],
    kTabs[6],
    kTabs[7],
    kTabs[8],
};

// These are positions in kTabs, not in the window. A window index goes through CaseTab before it
// is compared with them, and TabOf gives the window index for one of them.
enum CaseTabs : int
{
    TabSpis = 0,
    TabUcastnici = 1,
    TabOdmena = 2,
    TabDokumenty = 3,
    TabPlanovanie = 4,
};

// The case's client, a company or a person, is its owner: the load sets it.
const std::vector<int> kCaseOwners{OwnerLinkIds::CurrentPartnerId, OwnerLinkIds::CurrentKontaktId};
const RecordDlgDef kDef{.nTemplate = 284,
                        .ownContext = OwnerLinkIds::CurrentSpisId,
                        .ownerContext = kCaseOwners,
                        .rightsArea = Projekt,
                        .preferredTab = TabDokumenty,
                        .preferredArea = Dokument,
                        .tabs = kTabs,
                        .hostLoadsRow = true,
                        .missingText = "Problém s najdením ID spisu."};
// Used for agendas without a detail tab. The preferred tab is 3 - 1 = 2, which is still Dokumenty,
// and the registry offset of 1 makes up for the missing first tab, since pages are registered
// under their index in kTabs.
const RecordDlgDef kDefNoDetail{.nTemplate = 284,
                                .ownContext = OwnerLinkIds::CurrentSpisId,
                                .ownerContext = kCaseOwners,
                                .rightsArea = Projekt,
                                .preferredTab = TabDokumenty - 1,
                                .preferredArea = Dokument,
                                .tabs = kTabsNoDetail,
                                .registryTabOffset = 1,
                                .hostLoadsRow = true,
                                .missingText = "Problém s najdením ID spisu."};

// The ready-made subjects of each agenda.
const char* const kSubjects[] = {
    nullptr,
    "SELECT ID, Nazov FROM Spisy_trestne_vec",
    "SELECT ID, Nazov FROM Spisy_sporova_vec",
    "SELECT ID, Nazov FROM Spisy_nespor_obch_vec",
    "SELECT ID, Nazov FROM Spisy_nespor_obcan_vec",
};

void Error(const QString& text, int line)
{
    ShowErrorBox(nullptr, text, kSource, line);
}

// The boxes whose wording names the place as "Súbor" or "Riadok" after the text.
void ErrorAt(const QString& text, const char* place, int line, const char* gap = "  \r\n\r\n")
{
    ShowErrorBox(nullptr, text + QString::fromUtf8(gap) + QString::fromUtf8(place) +
                              QStringLiteral(": (%1 / %2)  ").arg(QString::fromUtf8(kSource)).arg(line));
}

QLineEdit* NewEdit(int id, QWidget* parent, int maxLength)
{
    auto* edit = new QLineEdit(parent);
    // The number as object name is what CSpisDlg::Edit searches for, so it must be unique among
    // the header's edits.
    edit->setObjectName(QString::number(id));
    edit->setMaxLength(maxLength);
    EnterMovesFocus(edit);
    return edit;
}

QLineEdit* NewNumberEdit(int id, QWidget* parent, int maxLength)
{
    QLineEdit* edit = NewEdit(id, parent, maxLength);
    // The star accepts an empty field too; whether a number may be missing is left to the data
    // exchange. The edit is the validator's parent and deletes it.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    return edit;
}

QTimeEdit* NewTime(int id, QWidget* parent)
{
    auto* time = new CTimeEdit(parent);
    time->setObjectName(QString::number(id));
    time->setDisplayFormat(QStringLiteral("HH:mm"));
    time->setTime(QTime(0, 0));
    return time;
}

} // namespace

// The document's fee terms are taken before any page can publish its own, so that done() can put
// them back. The agenda is not known yet, so kDef is a starting value that OnInitDialog replaces
// if needed.
CSpisDlg::CSpisDlg(CTessaroDoc& doc, QWidget* parent)
    : CRecordDlg(doc, kDef, parent), m_feesBefore(doc.Part<CaseFeeTerms>())
{
    // Zero means no case is open yet. OnInitDialog tests this link to decide whether the switch
    // and its menu can be used.
    doc.m_Context[OwnerLinkIds::CurrentSpisId] = 0;

    m_pHeader = new QWidget(this);
    QWidget* h = m_pHeader;
    m_dtPrevzate = new CDateCtrl(h);
    m_dtPrevzate->setObjectName(QStringLiteral("1016"));
    m_tmPrevzate = NewTime(1020, h);
    m_dtUkoncene = new CDateCtrl(h);
    m_dtUkoncene->setObjectName(QStringLiteral("1028"));
    m_tmUkoncene = NewTime(1032, h);
    m_dtPrevzate->SetStatus(COleDate::null);
    m_dtUkoncene->SetStatus(COleDate::null);
    m_boxAutor = new CAutorBox(h);
    m_boxAutor->setObjectName(QStringLiteral("1407"));
    m_boxVybavuje = new CAutorBox(h);
    m_boxVybavuje->setObjectName(QStringLiteral("1070"));
    m_boxVec = new QComboBox(h);
    m_boxVec->setObjectName(QStringLiteral("1025"));
    m_boxVec->setEditable(true);
    // A typed subject is taken as the case's text without being added to the list of ready-made
    // ones.
    m_boxVec->setInsertPolicy(QComboBox::NoInsert);
    m_boxVec->lineEdit()->setMaxLength(100);
    m_editPoznamka = new QPlainTextEdit(h);
    m_editPoznamka->setObjectName(QStringLiteral("1184"));
    m_editPoznamka->setTabChangesFocus(true);
    // setPlainText raises textChanged again. With 260 characters the first pass cuts the text to
    // 250, and the nested pass finds nothing to cut and ends. The cursor is moved because
    // setPlainText puts it at the start.
    connect(m_editPoznamka, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_editPoznamka->toPlainText();
        if (text.size() > kMaxPoznamka) {
            m_editPoznamka->setPlainText(text.left(kMaxPoznamka));
            m_editPoznamka->moveCursor(QTextCursor::End);
        }
    });

    auto* number = new QHBoxLayout;
    number->setSpacing(2);
    // In order: prefix, number, postfix and year. Nine digits allow at most 999999999, which still
    // fits a 32-bit long.
    QLineEdit* edits[] = {NewEdit(1146, h, 30), NewNumberEdit(1117, h, 9), NewEdit(1202, h, 30),
                          NewNumberEdit(1046, h, 4)};
    // The slash goes in just before the year, and the number gets twice the stretch of the other
    // edits.
    for (int i = 0; i < 4; ++i) {
        if (i == 3)
            number->addWidget(new QLabel(QStringLiteral("/"), h));
        number->addWidget(edits[i], i == 1 ? 2 : 1);
    }
    auto* grid = new QGridLayout(h);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* numberLabel = new QLabel(QStringLiteral("Číslo spisu:"), h);
    numberLabel->setBuddy(edits[0]);
    grid->addWidget(numberLabel, 0, 0);
    grid->addLayout(number, 0, 1);
    const auto moment = [h](CDateCtrl* date, QTimeEdit* time) {
        auto* row = new QHBoxLayout;
        row->setSpacing(2);
        row->addWidget(date, 1);
        row->addWidget(time);
        return row;
    };
    grid->addWidget(new QLabel(QStringLiteral("Prevzaté:"), h), 1, 0);
    grid->addLayout(moment(m_dtPrevzate, m_tmPrevzate), 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Ukončené:"), h), 2, 0);
    grid->addLayout(moment(m_dtUkoncene, m_tmUkoncene), 2, 1);
    AddLabelledRow(grid, 3, QStringLiteral("Značka:"), NewEdit(1037, h, 50));
    AddLabelledRow(grid, 0, QStringLiteral("Autor :"), m_boxAutor, 2);
    AddLabelledRow(grid, 1, QStringLiteral("Vybavyje:"), m_boxVybavuje, 2);
    AddLabelledRow(grid, 2, QStringLiteral("Vec:"), m_boxVec, 2);
    auto* noteLabel = new QLabel(QStringLiteral("Poznámka:"), h);
    noteLabel->setBuddy(m_editPoznamka);
    grid->addWidget(noteLabel, 3, 2, Qt::AlignTop);
    // The note spans rows 3 and 4. Row 4 holds nothing else, so the minimum height set for it
    // below is what makes the note taller than a single line.
    grid->addWidget(m_editPoznamka, 3, 3, 2, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setRowMinimumHeight(4, DialogUnits(h, 0, 14).height());
    HeaderLayout()->addWidget(h);

    // Without this, Tab would follow the order in which the controls were created. Edit(1037)
    // finds the mark's edit added to the grid above, so the list can't be built any earlier.
    QWidget* order[] = {edits[0],      edits[1],     edits[2],       edits[3],   m_dtPrevzate,
                        m_tmPrevzate,  m_dtUkoncene, m_tmUkoncene,   Edit(1037), m_boxAutor,
                        m_boxVybavuje, m_boxVec,     m_editPoznamka, Tabs()};
    // Each call links a control to the one placed before it, so the pairs have to be set from
    // front to back.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Both a changed date and a closed calendar lead to the same handler, so either way the time
    // field is updated and gets the focus if the date is valid.
    connect(m_dtPrevzate, &CDateCtrl::dateTimeChange, this,
            [this] { OnDateChange(m_dtPrevzate, m_tmPrevzate); });
    connect(m_dtPrevzate, &CDateCtrl::closeUp, this, [this] { OnDateChange(m_dtPrevzate, m_tmPrevzate); });
    connect(m_dtUkoncene, &CDateCtrl::dateTimeChange, this,
            [this] { OnDateChange(m_dtUkoncene, m_tmUkoncene); });
    connect(m_dtUkoncene, &CDateCtrl::closeUp, this, [this] { OnDateChange(m_dtUkoncene, m_tmUkoncene); });

    // The case dialog shows its page lists' rows; it does not walk.
    Button(RecordDlgIds::Change)->setText(QStringLiteral("&Zobraziť..."));
    Button(RecordDlgIds::Search)->hide();
    Button(RecordDlgIds::Prev)->hide();
    Button(RecordDlgIds::Next)->hide();
    m_btnSwitch = new QPushButton(QStringLiteral(" Prepni"), this);
    m_btnSwitch->setObjectName(QStringLiteral("1345"));
    // A push button in a dialog is auto-default unless told otherwise, and Enter could then press
    // the switch.
    m_btnSwitch->setAutoDefault(false);
    m_btnArrow = new QToolButton(this);
    m_btnArrow->setObjectName(QStringLiteral("1347"));
    m_btnArrow->setArrowType(Qt::DownArrow);
    AddOwnButton(m_btnSwitch);
    AddOwnButton(m_btnArrow);
    connect(m_btnSwitch, &QPushButton::clicked, this, &CSpisDlg::OnSwitch);
    connect(m_btnArrow, &QToolButton::clicked, this, [this] {
        // The menu is built for a case that already has an ID, so the pointer can be null here. It
        // opens under the switch button, not under the arrow that was clicked.
        if (m_pMenu && m_btnArrow->isEnabled())
            m_pMenu->popup(m_btnSwitch->mapToGlobal(QPoint(-1, m_btnSwitch->height())));
    });

    // Continues the order from the tab control, where the header's chain ended.
    QWidget* buttons[] = {Tabs(),
                          Button(RecordDlgIds::New),
                          Button(RecordDlgIds::Change),
                          Button(RecordDlgIds::Delete),
                          m_btnSwitch,
                          m_btnArrow,
                          OkButton(),
                          findChild<QPushButton*>(QStringLiteral("IDCANCEL"))};
    for (size_t i = 1; i < std::size(buttons); ++i)
        setTabOrder(buttons[i - 1], buttons[i]);

    // The pages whose fields the load fills exist before the tabs.
    m_pOdmena = new COdmenaPage(doc, this);
    // A child of the dialog would otherwise appear with it, on top of the other controls, before a
    // tab takes it over. The other three pages are hidden for the same reason.
    m_pOdmena->hide();
    m_pOdmena->m_fnPublishFees = [this] { PublishFees(); };
    // Takes the fee page's inner page by reference, so m_pOdmena has to be created first.
    m_pTrestna = new CSpisTrestnaPage(doc, *m_pOdmena->Odmena2(), this);
    m_pTrestna->hide();
    m_pSporova = new CSpisSporovaPage(this);
    m_pSporova->hide();
    m_pIne = new CIneTDlg(this);
    m_pIne->hide();

    // The names are kept by agenda ID for the window title. A failed read is reported and the
    // dialog carries on; an agenda without a name then gets an empty title.
    try {
        CCommand names(doc.m_session);
        names.Prepare(QStringLiteral("SELECT ID, Nazov FROM Spisy_druh"), CCommand::kReadOnly);
        while (names.Step())
            m_DruhNazvy[static_cast<long>(names.Value(0).toLongLong())] = names.Value(1).toString();
    } catch (const CAppError& e) {
        ErrorAt(QStringLiteral("Chyba v tabuľke \"Spisy_druh\": ") + e.Description(), "Súbor", __LINE__,
                "  \n\n");
    }
    resize(DialogUnits(this, 387, 291));
}

CSpisDlg::~CSpisDlg() = default;

QLineEdit* CSpisDlg::Edit(int id) const
{
    return m_pHeader->findChild<QLineEdit*>(QString::number(id));
}

QWidget* CSpisDlg::AuthorControl() const
{
    return m_boxAutor;
}

// The difference between a tab's position in kTabs and its place in the window: 0 with the detail
// tab, 1 without it.
int CSpisDlg::TabOffset() const
{
    return IsDetailAgenda() ? 0 : 1;
}

// ---- the window ----

bool CSpisDlg::OnInitDialog()
{
    // By now the agenda is set, so the tab table can be chosen. That has to happen before the
    // pages are built from it.
    UseDef(IsDetailAgenda() ? kDef : kDefNoDetail);
    m_pOdmena->BuildTabs(m_nDruh);
    BuildPages();
    // Clearing the box also clears its text, and the first item added becomes the current one.
    // Filling it therefore has to come before the case's own subject is shown.
    FillSubjects();
    CRecordDlg::OnInitDialog();
    setWindowTitle(m_DruhNazvy.count(m_nDruh) ? m_DruhNazvy.at(m_nDruh) : QString());
    // A time has no meaning without its date, so it starts disabled when the date is empty.
    // OnDateChange keeps to the same rule afterwards.
    m_tmPrevzate->setEnabled(m_dtPrevzate->m_date.IsValid());
    m_tmUkoncene->setEnabled(m_dtUkoncene->m_date.IsValid());
    if (Doc().m_Context[OwnerLinkIds::CurrentSpisId] != 0) {
        m_pMenu = BuildPopupMenu(206, this, CCommandRouter::Instance());
        if (m_pMenu)
            connect(m_pMenu, &QMenu::aboutToShow, this, [this] {
                // The router's actions are shared, and the case's client can change while the
                // dialog is open, so their state is set each time the menu is about to show.
                CCommandRouter& router = CCommandRouter::Instance();
                const auto& context = Doc().m_Context;
                router.Action(cmd::OpenPartner)
                    ->setEnabled(context[OwnerLinkIds::CurrentPartnerId] != 0 &&
                                 HasRight(Partner, AccessRight::View));
                router.Action(cmd::OpenKontakt)
                    ->setEnabled(context[OwnerLinkIds::CurrentKontaktId] != 0 &&
                                 HasRight(Kontakt, AccessRight::View));
                // The case is already open in this dialog.
                router.Action(cmd::OpenSpis)->setEnabled(false);
            });
        UpdateSwitchButton();
    } else {
        m_btnSwitch->setEnabled(false);
        m_btnArrow->setEnabled(false);
    }
    // A disabled OK button is taken to mean that the case may not be written. OnDateChange and
    // OnOK go by the same button.
    if (!OkButton()->isEnabled())
        MakeReadOnly();
    return true;
}

void CSpisDlg::MakeReadOnly()
{
    // Without the right to write the case, its own fields are shown only.
    for (QWidget* root :
         std::initializer_list<QWidget*>{m_pHeader, m_pTrestna, m_pSporova, m_pOdmena->Odmena2()}) {
        // Read-only edits still let the user select and copy their text, which disabled ones would
        // not. The controls in the second loop have no such state in common, so they are disabled.
        for (QLineEdit* edit : root->findChildren<QLineEdit*>())
            edit->setReadOnly(true);
        m_editPoznamka->setReadOnly(true);
        for (QWidget* w : root->findChildren<QWidget*>())
            if (qobject_cast<QComboBox*>(w) || qobject_cast<CDateCtrl*>(w) || qobject_cast<QTimeEdit*>(w) ||
                qobject_cast<QRadioButton*>(w) || qobject_cast<QPushButton*>(w))
                w->setEnabled(false);
    }
}

void CSpisDlg::FillSubjects()
{
    m_boxVec->clear();
    // Only agendas 1 to 4 have ready-made subjects. The check keeps the index inside kSubjects and
    // away from its null entry at 0; for other agendas the list stays empty and the subject is
    // typed.
    if (m_nDruh < 1 || m_nDruh > 4)
        return;
    try {
        CCommand subjects(Doc().m_session);
        subjects.Prepare(QString::fromUtf8(kSubjects[m_nDruh]), CCommand::kReadOnly);
        while (subjects.Step())
            m_boxVec->addItem(subjects.Value(1).toString());
    } catch (const CAppError& e) {
        Error(e.Description(), __LINE__);
    }
}

void CSpisDlg::DoDataExchange(CDataExchange* pDX)
{
    const QString notANumber = QStringLiteral("Prosím zadajte číslo.  ");
    DDX_Text(pDX, Edit(1146), m_strPrefix);
    DDX_Long(pDX, Edit(1117), m_strCislo, m_nCislo, EmptyInt::Empty, notANumber);
    DDX_Text(pDX, Edit(1202), m_strPostfix);
    DDX_Int(pDX, Edit(1046), m_strRok, m_nRok, EmptyInt::Empty, notANumber);
    DDX_Text(pDX, m_boxVec, m_strVec);
    DDX_Control(pDX, *m_boxAutor);
    DDX_Control(pDX, *m_boxVybavuje);
    // The author boxes stand for an ID, so it is copied here in the direction of the exchange:
    // from box to member when saving, from member to box when showing.
    if (pDX->m_bSaveAndValidate) {
        m_nAutor = m_boxAutor->m_nID;
        m_nVybavuje = m_boxVybavuje->m_nID;
    } else {
        m_boxAutor->SelectID(m_nAutor);
        m_boxVybavuje->SelectID(m_nVybavuje);
    }
}

void CSpisDlg::OnDateChange(CDateCtrl* date, QTimeEdit* time)
{
    const bool valid = date->m_date.IsValid();
    // In a case that may not be written the time stays disabled even beside a valid date.
    time->setEnabled(valid && OkButton()->isEnabled());
    if (valid)
        time->setFocus();
}

void CSpisDlg::OnTabSelected(int tab)
{
    // The same window index means different tabs in different agendas: index 1 is the parties with
    // a detail tab, but the fees (number 2) without one.
    const int caseTab = CaseTab(tab);
    if (caseTab == TabOdmena) {
        // What was typed stays; a fee the criminal page changed shows.
        m_pOdmena->ReadControls();
        m_pOdmena->ShowValues();
        // The totals are on the fee page's first inner tab, so they are brought up to date when
        // that tab is in front.
        if (m_pOdmena->Tabs()->GetCurSel() == 0)
            m_pOdmena->Odmena2()->UpdateTotals();
    } else if (caseTab == TabPlanovanie) {
        // Acts opened from the planning tab are priced by the terms held in the document, so what
        // was typed on the fee page has to get there first.
        PublishFees();
    }
}

void CSpisDlg::OnPageCommand(int tab)
{
    // A command on the planning tab can open an act, so the terms are published here as well as
    // when the tab is selected.
    if (CaseTab(tab) == TabPlanovanie)
        PublishFees();
}

void CSpisDlg::OnRecordShown()
{
    // Terms already in the document may date from the values shown before, so they are published
    // again. If this dialog has published none, the document's terms are left alone.
    if (m_bFeesPublished)
        PublishFees();
}

void CSpisDlg::done(int result)
{
    // Typed terms that were not saved must not price acts opened later.
    Doc().Part<CaseFeeTerms>() = m_feesBefore;
    // Goes with the restore above: a record shown later must not put this dialog's terms back.
    // Since accepting and rejecting a QDialog both end in done(), this holds however the dialog is
    // closed.
    m_bFeesPublished = false;
    CRecordDlg::done(result);
}

// ---- the switch ----

void CSpisDlg::UpdateSwitchButton()
{
    const auto& context = Doc().m_Context;
    // 0 is nothing to open, 1 the client and 2 the contact person. The client comes first when
    // both are linked, but without the right to view it the contact person is offered instead. The
    // value is also the index into the captions and the type OnSwitch passes on.
    m_nSwitchType = 0;
    if (context[OwnerLinkIds::CurrentPartnerId] != 0 && HasRight(Partner, AccessRight::View))
        m_nSwitchType = 1;
    else if (context[OwnerLinkIds::CurrentKontaktId] != 0 && HasRight(Kontakt, AccessRight::View))
        m_nSwitchType = 2;
    const char* captions[] = {" Prepni", " Klient", " Občan"};
    m_btnSwitch->setText(QString::fromUtf8(captions[m_nSwitchType]));
    m_btnSwitch->setEnabled(m_nSwitchType != 0);
    m_btnArrow->setEnabled(m_nSwitchType != 0);
}

void CSpisDlg::OnSwitch()
{
    if (m_nSwitchType != 0)
        Doc().OpenRecordByType(m_nSwitchType);
}

// ---- OK ----

bool CSpisDlg::CheckNumber()
{
    // A new case's own row holds its number already: only other cases count.
    CTessaroDoc& doc = Doc();
    // A number has to be unique within its year; prefix and postfix are not compared, so a
    // different prefix does not free a number already used.
    QString sql = QStringLiteral("SELECT COUNT(*) FROM Spisy WHERE Cislo = ? AND Rok = ? AND ID <> ?");
    QList<QVariant> params{IdParam(m_nCislo), m_nRok, IdParam(RecordId())};
    // Unless the agendas share one numbering, number 15 may exist once in each agenda of the same
    // year. The condition and its value are appended together to keep the question marks and
    // parameters in step.
    if (!doc.m_bCommonNumbering) {
        sql += QStringLiteral(" AND ID_Druh = ?");
        params << m_nDruh;
    }
    long count = 0;
    QueryScalar(DbType::I4, &count, doc.m_session, sql, params);
    if (count == 0)
        return true;
    ShowAppMessage(QStringLiteral("Číslo spisu: %1 je už evidované.  ")
                       .arg(CaseNumber(m_strPrefix, m_nCislo, m_strPostfix, m_nRok)),
                   mb::OK, this);
    // The number is selected so that typing replaces it at once.
    Edit(1117)->setFocus();
    Edit(1117)->selectAll();
    return false;
}

// Accepts a case with exactly one party marked as client, or with no parties at all. Two parties
// with none marked give clients = 0 and parties = 2 and are refused, as are two marked ones. Both
// counts come from the database, not from what the tab displays.
bool CSpisDlg::CheckClient()
{
    CTessaroDoc& doc = Doc();
    const QList<QVariant> spis{IdParam(RecordId())};
    long clients = 0, parties = 0;
    QueryScalar(
        DbType::I4, &clients, doc.m_session,
        QStringLiteral(
            "SELECT COUNT(*) FROM Spisy2Klient WHERE ID_Spis = ? AND ID_Klient <> 0 AND Klient = True"),
        spis);
    if (clients == 1)
        return true;
    // What the parties page lists.
    QueryScalar(DbType::I4, &parties, doc.m_session,
                QStringLiteral("SELECT COUNT(*) FROM Spisy2Klient WHERE ID_Spis = ?"), spis);
    if (parties == 0)
        return true;
    // Shows the parties behind the message. TabOf is needed because their tab is at index 1 with a
    // detail tab and at 0 without one.
    Tabs()->SelectTab(TabOf(TabUcastnici));
    UpdateTabButtons();
    ShowAppMessage(QStringLiteral("Musí byť určený práve jeden klient.  "), mb::OK, this);
    return false;
}

void CSpisDlg::OnOK()
{
    // The button's state is refreshed before it is relied on. The exchange then fills the members
    // that the checks and the save work with, and input it rejects stops the save here.
    UpdateOkButton();
    if (!OkButton()->isEnabled() || !UpdateData(true))
        return;
    // The checks are the save's first reads: another workstation's long write is asked about as the save's.
    bool checked = false;
    // An existing case skips the number check and goes straight to its client. The && stops at the
    // first check that fails, so the user gets one message at a time. The lambda returns nothing,
    // so the verdict is passed out through checked, which is set anew on every attempt.
    const auto check = [&] { checked = (!(m_bNewCase || IsNewRecord()) || CheckNumber()) && CheckClient(); };
    if (!RETRY_LOCKED_WRITE(this, SavedWhat(), check) || !checked)
        return;
    CRecordDlg::OnOK();
}

bool CSpisDlg::WriteRecord()
{
    // Cleared first, so that a failed write does not leave a row read back by an earlier save.
    m_detailWritten.reset();
    // The detail row is not attempted when the client could not be passed on, and either failure
    // makes the whole write report false.
    if (!PropagateClient(RecordId()) || !WriteDetailRow())
        return false;
    // A detail row written whole is read back in the save's transaction.
    if (!m_detail.IsTaken())
        m_detailWritten = ReadDetail(RecordId());
    return true;
}

QString CSpisDlg::SavedWhat() const
{
    // Names the case in the question about a locked write. OnOK calls it after the exchange, so it
    // shows the number as just typed.
    return QStringLiteral("spis %1").arg(CaseNumber(m_strPrefix, m_nCislo, m_strPostfix, m_nRok));
}

// ---- the operations ----
