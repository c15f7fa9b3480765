/*
 * Edits one contact person: the header fields, the tabs with their pages, the switch to the
 * employer and the transfer to another one. The tables kTabs and kDef configure the base record
 * dialog, and Row ties the Kontakt columns to the header's controls and to the pages' members. A
 * new person gets its row from InsertRecord before anything is typed, so the pages have an ID to
 * attach to. FileUnder only notes a transfer; WriteRecord and WriteAfterPages carry it out when
 * the record is saved.
 */
#include "clients/KontaktDlg.h"

#include "clients/AdresaTDlg.h"
#include "clients/CaseClients.h"
#include "clients/OdbornostiTDlg.h"
#include "clients/PartnerTDlg.h"
#include "clients/StykyTDlg.h"
#include "clients/ZvlKonTDlg.h"
#include "codelists/AutorBox.h"
#include "codelists/CodeListUi.h"
#include "codelists/FunkciaBox.h"
#include "codelists/KlientVztahBox.h"
#include "codelists/OslovenieBox.h"
#include "codelists/TitulBox.h"
#include "core/Accessors.h"
#include "core/BufferText.h"
#include "core/DbTable.h"
#include "core/GoneRows.h"
#include "core/KontaktRow.h"
#include "core/SqlHelpers.h"
#include "core/TessaroDoc.h"
#include "frame/IneTDlg.h"
#include "frame/MenuTable.h"
#include "frame/SuvisPage.h"
#include "frame/Title.h"
#include "platform/db/Transaction.h"
#include "platform/sys/AppError.h"
#include "platform/sys/OleDate.h"
#include "platform/sys/TextUtil.h"
#include "platform/ui/CommandRouter.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/MessageService.h"
#include "resources/CommandIds.h"

#include <QAction>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace {

constexpr const char* kSource = "KontaktDlg";

void Error(const char* text)
{
    ShowErrorBox(nullptr, QString::fromUtf8(text), kSource, __LINE__);
}

using namespace RightsArea;
using K = PageOwnerKind;

// The order counts, because kDef refers to tabs by number. Entries with a create function make a
// page that this dialog keeps in a member and uses in LoadRecord or Row. Three of them share
// template 161 and differ only in the page they create and the rights area.
const RecordTab kTabs[] = {
    {.caption = "Zamestnávateľ ",
     .nTemplate = 151,
     .create = OwnPage<CKontaktDlg, CPartnerTDlg, &CKontaktDlg::m_pZamestnavatel>,
     .ownerKind = K::KontaktPartner},
    {.caption = "Adresa ",
     .nTemplate = 150,
     .create = OwnPage<CKontaktDlg, CAdresaTDlg, &CKontaktDlg::m_pAdresa>,
     .ownerKind = K::Kontakt},
    {.caption = "Spisy ",
     .nTemplate = 155,
     .viewArea = Projekt,
     .buttons = TabButtons::List,
     .buttonArea = Projekt,
     .ownerKind = K::Kontakt},
    {.caption = "Dokumenty ",
     .nTemplate = 153,
     .viewArea = Dokument,
     .flagArea = KDokumenty,
     .buttons = TabButtons::List,
     .buttonArea = Dokument,
     .ownerKind = K::Kontakt,
     .reloadOnSelect = true},
    {.caption = "Úkon/Plánovanie ",
     .nTemplate = 154,
     .viewArea = Diar,
     .flagArea = KPlanovanie,
     .buttons = TabButtons::List,
     .buttonArea = Diar,
     .ownerKind = K::Kontakt,
     .reloadOnSelect = true},
    {.caption = "Komunikácia ",
     .nTemplate = 266,
     .buttons = TabButtons::Open,
     .ownerKind = K::Kontakt,
     .reloadOnSelect = true},
    {.caption = "Výdavky ",
     .nTemplate = 277,
     .viewArea = Vydavky,
     .flagArea = KVydavky,
     .buttons = TabButtons::List,
     .buttonArea = Vydavky,
     .ownerKind = K::Kontakt,
     .reloadOnSelect = true},
    {.caption = "Styky ",
     .nTemplate = 161,
     .create = OwnPage<CKontaktDlg, CStykyTDlg, &CKontaktDlg::m_pStyky>,
     .viewArea = KStyky,
     .buttons = TabButtons::Attr,
     .buttonArea = KStyky,
     .ownerKind = K::Kontakt},
    {.caption = "Odbornosti ",
     .nTemplate = 161,
     .create = OwnPage<CKontaktDlg, COdbornostiTDlg, &CKontaktDlg::m_pOdbornosti>,
     .viewArea = KOdbornosti,
     .buttons = TabButtons::Attr,
     .buttonArea = KOdbornosti,
     .ownerKind = K::Kontakt},
    {.caption = "Zvláštnosti ",
     .nTemplate = 161,
     .create = OwnPage<CKontaktDlg, CZvlKonTDlg, &CKontaktDlg::m_pZvlastnosti>,
     .viewArea = KZvlastnosti,
     .buttons = TabButtons::Attr,
     .buttonArea = KZvlastnosti,
     .ownerKind = K::Kontakt},
    {.caption = "Iné ",
     .nTemplate = 152,
     .create = [](CRecordDlg& h) -> QWidget* {
         // Written out instead of using OwnPage because this page also needs the user's rights for
         // its area, set as soon as it exists. The cast holds as long as the table serves this
         // dialog alone.
         auto& d = static_cast<CKontaktDlg&>(h);
         d.m_pIne = new CIneTDlg;
         d.m_pIne->m_nRights = d.Doc().m_Rights[KIne];
         return d.m_pIne;
     },
     .viewArea = KIne,
     .ownerKind = K::Kontakt},
};

// The employer stays as the caller set it: the pages of a new person attach
// to it.
const RecordDlgDef kDef{.nTemplate = 149,
                        .ownContext = OwnerLinkIds::CurrentKontaktId,
                        .ownerContext = {OwnerLinkIds::CurrentPartnerId},
                        .rightsArea = Kontakt,
                        .preferredTab = 2,
                        .preferredArea = Projekt,
                        .tabs = kTabs,
                        .saveBeforeNewTab = 2,
                        .hostLoadsRow = true,
                        .missingText = "Problém s najdením ID kontaktu.",
                        .reassignCaption = "Preradenie Kontakty/Klienti občania",
                        .reassignKinds = {SuvisKindPartner}};

// The rows that follow a person to the new employer.
const char* const kTransfer[] = {
    "UPDATE Projekt SET ID_Partner = ? WHERE ID_Kontakt = ?",
    "UPDATE Dokument SET ID_Partner = ? WHERE ID_Kontakt = ?",
    "UPDATE Diar SET ID_Partner = ? WHERE ID_Kontakt = ?",
    "UPDATE Posta SET ID_Partner = ? WHERE ID_Kontakt = ?",
    "UPDATE Vydavky SET ID_Partner = ? WHERE ID_Kontakt = ?",
};

// The object name is the control's number as text, as for the other controls here. Typing stops at
// 50 characters.
QLineEdit* NewEdit(int id, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::number(id));
    edit->setMaxLength(50);
    return edit;
}

} // namespace

CKontaktDlg::CKontaktDlg(CTessaroDoc& doc, bool bShowRelation, QWidget* parent)
    : CRecordDlg(doc, kDef, parent), m_bShowRelation(bShowRelation)
{
    // The start value, the present moment, until a Datum read through Row takes its place.
    m_dtDatum = OleFromDateTime(QDateTime::currentDateTime());

    m_editPriezvisko = NewEdit(1019, this);
    m_editMeno = NewEdit(1015, this);
    m_boxTitul = new CTitulBox(this);
    m_boxTitul->setObjectName(QStringLiteral("1120"));
    m_boxOslovenie = new COslovenieBox(this);
    m_boxOslovenie->setObjectName(QStringLiteral("1121"));
    m_boxAutor = new CAutorBox(this);
    m_boxAutor->setObjectName(QStringLiteral("1066"));
    m_editDatum = new QDateTimeEdit(this);
    m_editDatum->setObjectName(QStringLiteral("1065"));
    m_editDatum->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm"));
    m_editDatum->setCalendarPopup(true);
    // A person recorded without a date (not by this program) shows an empty field
    // at the field's lowest value, and keeps no date unless one is chosen.
    m_editDatum->setMinimumDateTime(DateTimeFromOle(0));
    m_editDatum->setSpecialValueText(QStringLiteral(" "));
    m_checkKlient = new QCheckBox(QStringLiteral("Klient:"), this);
    m_checkKlient->setObjectName(QStringLiteral("1094"));
    // Puts the caption to the left of the box.
    m_checkKlient->setLayoutDirection(Qt::RightToLeft);
    m_boxVztah = new CKlientVztahBox(this);
    m_boxVztah->setObjectName(QStringLiteral("1096"));

    m_btnSwitch = new QPushButton(QStringLiteral(" Prepni"), this);
    m_btnSwitch->setObjectName(QStringLiteral("1345"));
    // Without this, Enter in a field could press this button instead of the dialog's default one.
    m_btnSwitch->setAutoDefault(false);
    m_btnArrow = new QToolButton(this);
    m_btnArrow->setObjectName(QStringLiteral("1347"));
    m_btnArrow->setArrowType(Qt::DownArrow);
    m_btnTransfer = new QPushButton(QStringLiteral("&Preradiť"), this);
    m_btnTransfer->setObjectName(QStringLiteral("1167"));
    m_btnTransfer->setAutoDefault(false);

    auto* grid = new QGridLayout;
    AddLabelledRow(grid, 0, QStringLiteral("Priezvisko :"), m_editPriezvisko);
    AddLabelledRow(grid, 1, QStringLiteral("Meno :"), m_editMeno);
    AddLabelledRow(grid, 2, QStringLiteral("Titul :"), m_boxTitul);
    AddLabelledRow(grid, 0, QStringLiteral("Autor :"), m_boxAutor, 2);
    AddLabelledRow(grid, 1, QStringLiteral("Dátum :"), m_editDatum, 2);
    AddLabelledRow(grid, 2, QStringLiteral("Oslovenie :"), m_boxOslovenie, 2);
    grid->addWidget(m_checkKlient, 0, 4, 1, 2, Qt::AlignLeft);
    m_labelVztah = AddLabelledRow(grid, 1, QStringLiteral("Vzťah:"), m_boxVztah, 4);
    m_labelVztah->setObjectName(QStringLiteral("1098"));
    auto* switchRow = new QHBoxLayout;
    switchRow->setSpacing(0);
    switchRow->addWidget(m_btnSwitch);
    switchRow->addWidget(m_btnArrow);
    switchRow->addStretch(1);
    grid->addLayout(switchRow, 2, 4, 1, 2);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 3);
    grid->setColumnStretch(5, 2);
    HeaderLayout()->addLayout(grid);
    AddOwnButton(m_btnTransfer);
    // No click handler is connected for this button here; the base class receives it together with
    // the reassign settings in kDef.
    SetReassignButton(m_btnTransfer);

    // textEdited comes from the user's typing only, not from setText, so filling the fields from a
    // row does not run OnNameChanged.
    connect(m_editPriezvisko, &QLineEdit::textEdited, this, &CKontaktDlg::OnNameChanged);
    connect(m_editMeno, &QLineEdit::textEdited, this, &CKontaktDlg::OnNameChanged);
    connect(m_btnSwitch, &QPushButton::clicked, this, &CKontaktDlg::OnSwitch);
    connect(m_btnArrow, &QToolButton::clicked, this, &CKontaktDlg::ShowSwitchMenu);

    // The pages have to exist before LoadRecord or Row runs, as both use the page pointers without
    // a check.
    BuildPages();
    resize(DialogUnits(this, 390, 300));
}

CKontaktDlg::~CKontaktDlg() = default;

QWidget* CKontaktDlg::AuthorControl() const
{
    return m_boxAutor;
}

bool CKontaktDlg::OnInitDialog()
{
    CRecordDlg::OnInitDialog();
    // A new person has no record to switch away from. Its menu is not built either, and
    // ShowSwitchMenu returns on the null pointer.
    if (IsNewRecord()) {
        m_btnSwitch->setEnabled(false);
        m_btnArrow->setEnabled(false);
    } else {
        m_pMenu = BuildPopupMenu(206, this, CCommandRouter::Instance());
        if (m_pMenu)
            // The document's update opens the items it can; here only the employer is offered.
            connect(m_pMenu, &QMenu::aboutToShow, this, [this] {
                // The actions belong to the shared router and not to this menu, so their state is
                // set each time the menu opens, not once when it is built.
                CCommandRouter& router = CCommandRouter::Instance();
                router.Action(cmd::OpenPartner)->setEnabled(m_nSwitchType == 1);
                router.Action(cmd::OpenKontakt)->setEnabled(false);
                router.Action(cmd::OpenSpis)->setEnabled(false);
            });
        // Comes after the base class has initialised the dialog, and again from OnRecordShown when
        // a record is shown.
        UpdateSwitchButton();
    }
    // The relation controls are built in any case but shown only when the caller asked for them.
    // The box stays disabled while it has no entries to choose from.
    m_checkKlient->setVisible(m_bShowRelation);
    m_labelVztah->setVisible(m_bShowRelation);
    m_boxVztah->setVisible(m_bShowRelation);
    m_boxVztah->setEnabled(m_boxVztah->count() > 0);
    return true;
}

// Moves the values between members and controls in the direction m_bSaveAndValidate gives: false
// fills the controls, true reads them back. Priezvisko and Meno are absent because Row works on
// their edits directly.
void CKontaktDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, *m_boxTitul);
    DDX_Control(pDX, *m_boxOslovenie);
    DDX_Control(pDX, *m_boxAutor);
    DDX_Control(pDX, *m_boxVztah);
    if (!pDX->m_bSaveAndValidate) {
        // The ID is set before Fill, so the box already knows its record while it is being filled.
        m_boxTitul->m_nID = m_nTitul;
        m_boxTitul->Fill();
        m_boxOslovenie->m_nID = m_nOslovenie;
        m_boxOslovenie->Fill();
        m_boxAutor->SelectID(m_nAutor);
        // Zero stands for no date and maps to the field's minimum, which shows as blank. A value
        // of 2.5 shows as 01.01.1900 12:00.
        m_editDatum->setDateTime(m_dtDatum == 0 ? m_editDatum->minimumDateTime()
                                                : DateTimeFromOle(m_dtDatum));
    } else {
        m_nTitul = m_boxTitul->SelectedID();
        m_nOslovenie = m_boxOslovenie->SelectedID();
        m_nAutor = m_boxAutor->m_nID;
        // The way back: a field still at its minimum gives 0, which Row stores as NULL through
        // ZeroAsNull. Without this test a person with no date would come back with the minimum as
        // a real choice.
        m_dtDatum = m_editDatum->dateTime() == m_editDatum->minimumDateTime()
                        ? 0
                        : OleFromDateTime(m_editDatum->dateTime());
    }
    DDX_Check(pDX, m_checkKlient, m_bKlient);
}

void CKontaktDlg::OnRecordShown()
{
    UpdateTitle(Doc().m_Context[OwnerLinkIds::CurrentPartnerId]);
    // While a transfer is pending the button stays as FileUnder left it. An update here would
    // enable the switch again, and it would lead to the old employer.
    if (!IsNewRecord() && !m_bTransfer)
        UpdateSwitchButton();
}

void CKontaktDlg::UpdateTitle(long partnerId)
{
    setWindowTitle(QStringLiteral("Kontakty/Klienti občania %1").arg(CTitle::GetLinkText(partnerId, 0, 0)));
}

bool CKontaktDlg::IsRecordValid() const
{
    // A surname of spaces alone counts as empty. Only the surname is required; every other field
    // may stay blank.
    return !TrimRight(m_editPriezvisko->text()).isEmpty();
}

void CKontaktDlg::OnNameChanged()
{
    // Has to run first, since the next test reads the button's new state. While OK is disabled,
    // the shared title context keeps the last usable surname instead of an empty one.
    UpdateOkButton();
    if (!OkButton()->isEnabled())
        return;
    // Editing Meno leads here too, but only the surname goes into the title context, paired with
    // the current contact's ID.
    CTitle::Context().kontakt = {Doc().m_Context[OwnerLinkIds::CurrentKontaktId],
                                 TrimRight(m_editPriezvisko->text())};
}

// ---- switch and transfer ----

void CKontaktDlg::UpdateSwitchButton()
{
    // The switch needs both an employer in the context and the right to view clients; lacking
    // either, the type is 0 and both buttons are disabled. Type 1 is the number under which
    // RegisterClients registers the opening of a client.
    const bool employer = Doc().m_Context[OwnerLinkIds::CurrentPartnerId] != 0 &&
                          HasRight(RightsArea::Partner, AccessRight::View);
    m_nSwitchType = employer ? 1 : 0;
    m_btnSwitch->setText(employer ? QStringLiteral(" Klient") : QStringLiteral(" Prepni"));
    m_btnSwitch->setEnabled(employer);
    m_btnArrow->setEnabled(employer);
}

void CKontaktDlg::OnSwitch()
{
    // Repeats the conditions that disable the button, so a call that arrives by another way opens
    // nothing either.
    if (m_nSwitchType == 0 || m_bTransfer || IsNewRecord())
        return;
    Doc().OpenRecordByType(m_nSwitchType);
}

void CKontaktDlg::ShowSwitchMenu()
{
    if (!m_pMenu || !m_btnArrow->isEnabled())
        return;
    // The menu opens under the left edge of the switch button, not under the arrow, so the two
    // look like one control.
    const QPoint at = m_btnSwitch->mapToGlobal(QPoint(-1, m_btnSwitch->height()));
    m_pMenu->popup(at);
}

// Takes the client chosen for a transfer. With no client in the choice it returns false and
// changes nothing. Otherwise it only remembers the ID and shows it in the title: the document's
// context still names the old employer, and no row changes until the save.
bool CKontaktDlg::FileUnder(const OwnerChoice& chosen)
{
    if (chosen[OwnerLinkIds::CurrentPartnerId] == 0)
        return false;
    m_nTransferPartnerId = chosen[OwnerLinkIds::CurrentPartnerId];
    m_bTransfer = true;
    UpdateTitle(m_nTransferPartnerId);
    // The switch would open the employer in the context, which is no longer the one the title
    // shows.
    m_btnSwitch->setEnabled(false);
    m_btnArrow->setEnabled(false);
    return true;
}

// ---- the row ----

long CKontaktDlg::InsertRecord()
{
    // Creates the empty row of a new person and returns its ID, or 0 after an error message. Each
    // failure leaves before Commit, so the transaction is not completed.
    CTessaroDoc& doc = Doc();
    try {
        CTransaction transaction(doc.m_session);
        CDbTable<CKontaktAccessor> table;
        // No row is wanted, only an open table to insert into. 0 is the value for no record, so
        // the filter matches none and nothing is read for it.
        table.m_strFilter = QStringLiteral("ID = 0");
        if (Failed(table.Open(doc.m_session, &doc.m_propsRowset))) {
            Error("Problém s otvorením tabuľky \"Kontakt\".");
            return 0;
        }
        // Clears the buffer first, so the new row starts with empty columns and not with
        // leftovers.
        table.ClearRecord();
        if (Failed(table.Insert(1))) {
            Error("Problém s vložením záznamu do tabuľky \"Kontakt\".");
            return 0;
        }
        // The ID is taken from the record while the table is still open.
        const long id = table.m_ID;
        table.Close();
        // The mark is set within the same transaction as the insert. A row whose dialog never ends
        // is thus known by its mark to the remover that RegisterClients sets up for Kontakt.
        MarkNewRow(QStringLiteral("Kontakt"), id);
        transaction.Commit();
        // Both get the same user, so the author of a new person does not look changed. They are
        // set after Commit, and a failed insert leaves them alone.
        m_nAutor = m_nStoredAutor = doc.m_nUserID;
        return id;
    } catch (const CAppError&) {
        Error("Problém s vložením záznamu do tabuľky \"Kontakt\".");
        return 0;
    }
}

bool CKontaktDlg::LoadRecord(long id)
{
    // Only the pages are loaded here. The header's fields, the job fields and the text of the last
    // tab are columns of the Kontakt row and come through Row.
    m_pAdresa->Load({PageOwnerKind::Kontakt, id});
    // The ID is the person's here as well, not the employer's; the owner kind tells the page the
    // difference.
    m_pZamestnavatel->Load({PageOwnerKind::KontaktPartner, id});
    for (CAttrTDlg* page : {m_pStyky, m_pOdbornosti, m_pZvlastnosti})
        page->Load({PageOwnerKind::Kontakt, id});
    return true;
}

// Describes the Kontakt row for the base class: for each column the member or control that holds
// its value, how it is stored, and the caption for messages. Several columns live on pages, so an
// employer page edit and a header edit end up in the same row.
RecordRow CKontaktDlg::Row()
{
    using namespace FieldStore;
    // User 1 is treated as the administrator. AutorField gets this together with the present and
    // the stored author.
    const bool admin = Doc().m_nUserID == 1;
    auto& context = Doc().m_Context;
    RecordRow row{
        QStringLiteral("Kontakt"),
        {
            {.column = "Priezvisko",
             .member = TextIn(m_editPriezvisko),
             .store = TrimRight,
             .caption = "Priezvisko"},
            {.column = "Meno", .member = TextIn(m_editMeno), .caption = "Meno"},
            {.column = "ID_Titul", .member = m_nTitul, .caption = "Titul", .control = m_boxTitul},
            {.column = "ID_Oslovenie",
             .member = m_nOslovenie,
             .caption = "Oslovenie",
             .control = m_boxOslovenie},
            AutorField(m_nAutor, m_nStoredAutor, admin, m_boxAutor),
            // A person without a date keeps none, instead of getting 30.12.1899.
            {.column = "Datum",
             .member = m_dtDatum,
             .store = ZeroAsNull,
             .caption = "Dátum",
             .control = m_editDatum,
             .shown = &FieldShown::Moment},
            {.column = "ID_Funkcia",
             .member = m_pZamestnavatel->FunkciaBox()->m_nID,
             .caption = "Funkcia",
             .control = m_pZamestnavatel->FunkciaBox()},
            {.column = "Oddelenie",
             .member = BufferTextRef(m_pZamestnavatel->m_strOddelenie, kKontaktTable, "Oddelenie"),
             .caption = "Oddelenie"},
            {.column = "Popis",
             .member = BufferTextRef(m_pZamestnavatel->m_strPopis, kKontaktTable, "Popis"),
             .caption = "Popis"},
            {.column = "Ine",
             .member = BufferTextRef(m_pIne->m_strText, kKontaktTable, "Ine"),
             .caption = "Iné"},
            // The employer is the context's while the person is shown; WriteRecord sets it.
            {.column = "ID_Partner", .member = context[OwnerLinkIds::CurrentPartnerId], .shownOnly = true},
        }};
    // The person's address is part of the same row, so its page adds its own columns to the list
    // instead of writing them separately.
    m_pAdresa->AddFields(row.fields);
    return row;
}

// Writes the employer's ID, which Row lists as shown only. An existing person who is not being
// transferred needs no write and succeeds at once.
bool CKontaktDlg::WriteRecord()
{
    // The employer: the chosen one on a transfer, else the context's client for a new person.
    if (!IsNewRecord() && !m_bTransfer)
        return true;
    // With client 7 in the context and 12 chosen for a transfer, 12 is written; a new person
    // without a transfer gets 7.
    const long partner = m_bTransfer ? m_nTransferPartnerId : Doc().m_Context[OwnerLinkIds::CurrentPartnerId];
    try {
        ExecuteSql(Doc().m_session, QStringLiteral("UPDATE Kontakt SET ID_Partner = ? WHERE ID = ?"),
                   {IdParam(partner), IdParam(RecordId())});
    } catch (const CAppError& e) {
        // The employer went since it was chosen: the save says so and stays open.
        if (IsGoneRowRefusal(e))
            throw;
        Error("Problém so zapísaním záznamu do tabuľky \"Kontakt\".");
        return false;
    }
    return true;
}

// Moves the person's other rows to the new employer; without a transfer there is nothing to do.
bool CKontaktDlg::WriteAfterPages()
{
    if (!m_bTransfer)
        return true;
    // The rows are found by the person alone, whatever client they name now. The parameters follow
    // the order of the question marks: the new client first, then the person. The first statement
    // that fails ends the loop, and false tells the caller that the transfer did not complete.
    try {
        for (const char* sql : kTransfer)
            ExecuteSql(Doc().m_session, QString::fromUtf8(sql),
                       {QVariant::fromValue<qlonglong>(m_nTransferPartnerId),
                        QVariant::fromValue<qlonglong>(RecordId())});
    } catch (const CAppError&) {
        Error("Problém pri preraďovaní.");
        return false;
    }
    return true;
}

// ---- the operations ----

bool CKontaktDlg::DeleteRecord(long id)
{
    // Uses the cascade that also serves a client's delete, so its guard applies here too and a
    // person who is a party of a case file is not deleted.
    return RunDeleteCascade(Doc().m_session, &Doc().m_propsRowset, KontaktCascade(), id);
}

bool CKontaktDlg::MayDiscardNewRecord()
{
    // The row of a new person exists from the start, so a case file may name it before the dialog
    // ends. The check therefore goes to the database with the record's ID and not to the fields.
    return MayDiscardNewCaseClient(Doc().m_session, CaseClientKind::Kontakt, RecordId());
}
