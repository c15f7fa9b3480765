/*
 * Runs the dialog that creates, shows and reassigns one document together with its file on disk.
 * InsertRecord puts in a pending row, Row ties the columns to members and controls, and
 * WriteRecord confirms a new row or moves a stored one. m_values is shared by the data exchange,
 * the template panel and the send menu. m_nFID and the extension determine m_strPath, so
 * RebuildPath has to follow a change of either. OnOK and OpenFile both lead to Finish, which
 * closes the dialog only after a successful save.
 */
#include "documents/DokumentDlg.h"

#include "codelists/AutorBox.h"
#include "codelists/CodeListUi.h"
#include "controls/DateCtrl.h"
#include "core/TessaroDoc.h"
#include "documents/DokumentFiles.h"
#include "documents/DokumentWordFill.h"
#include "frame/IneTDlg.h"
#include "frame/Title.h"
#include "platform/sys/ShellService.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/MessageService.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

QWidget* NewNotePage(CRecordDlg& host);

namespace {

using namespace RightsArea;

// The communication items page comes with the communication subsystem and
// decides its buttons itself; the expenses page with the invoicing.
const RecordTab kTabs[] = {
    {.caption = "Pošta ", .nTemplate = 271, .buttons = TabButtons::Page},
    {.caption = "Výdavky ",
     .nTemplate = 277,
     .viewArea = Vydavky,
     .buttons = TabButtons::List,
     .buttonArea = Vydavky,
     .reloadOnSelect = true},
    {.caption = "Poznámka ", .nTemplate = 152, .create = &NewNotePage},
};

const RecordDlgDef kDef{.nTemplate = 172,
                        .ownContext = OwnerLinkIds::CurrentDokumentId,
                        .ownerContext = {OwnerLinkIds::CurrentPartnerId, OwnerLinkIds::CurrentKontaktId, OwnerLinkIds::CurrentSpisId},
                        .rightsArea = Dokument,
                        .tabs = kTabs,
                        .hostLoadsRow = true,
                        .missingText = "Dokument sa nenašiel.  ",
                        .reassignCaption = "Preradenie dokumentu"};

} // namespace

// The cast relies on kTabs being used by this dialog's definition alone. Row and WriteRecord read
// the note's text through the pointer kept here, so the page has to exist before either runs.
QWidget* NewNotePage(CRecordDlg& host)
{
    auto& dlg = static_cast<CDokumentDlg&>(host);
    dlg.m_pIne = new CIneTDlg;
    // The note belongs to the document: whoever may change the document may change it.
    dlg.m_pIne->m_nRights = static_cast<short>(dlg.Doc().m_Rights[Dokument]);
    return dlg.m_pIne;
}

CDokumentDlg::CDokumentDlg(CTessaroDoc& doc, QWidget* parent) : CRecordDlg(doc, kDef, parent)
{
    m_values.datum = COleDate::Today();

    m_editCislo = new QLineEdit(this);
    m_editCislo->setObjectName(QStringLiteral("1117"));
    m_editCislo->setReadOnly(true);
    m_date = new CDateCtrl(this);
    m_date->setObjectName(QStringLiteral("1065"));
    m_editNazov = new QLineEdit(this);
    m_editNazov->setObjectName(QStringLiteral("1042"));
    m_editNazov->setMaxLength(150);
    m_boxAutor = new CAutorBox(this);
    m_boxAutor->setObjectName(QStringLiteral("1066"));
    m_panel = std::make_unique<CDokumentTemplatePanel>(this, doc, m_values);
    // The number shown on choosing a binder is a preview; after the save of a new document, Finish
    // replaces it with the one TellTaken returns.
    m_panel->binderChosen = [this] {
        m_strCislo = m_panel->Preview().strText;
        m_editCislo->setText(m_strCislo);
    };
    m_panel->templateChosen = [this](bool chosen) { OnTemplateChange(chosen); };
    m_panel->extChanged = [this] { RebuildPath(); };
    m_checkJeSubor = new QCheckBox(QStringLiteral("Dokument je v počítači"), this);
    m_checkJeSubor->setObjectName(QStringLiteral("1174"));
    m_checkDolezity = new QCheckBox(QStringLiteral("Dôležitý"), this);
    m_checkDolezity->setObjectName(QStringLiteral("1172"));
    m_checkTajny = new QCheckBox(QStringLiteral("Tajný"), this);
    m_checkTajny->setObjectName(QStringLiteral("1173"));
    m_btnDokument = NewDialogButton(1177, QStringLiteral("&Dokument"), this);
    m_btnFind = NewDialogButton(1160, QStringLiteral("&Najdi Súbor"), this);
    // The menu keeps a reference to m_values and the pointer to the author box, so it sends what
    // the dialog holds at that moment; the box must therefore be created before it.
    m_send = std::make_unique<CDokumentSendMenu>(*this, TabPosta, m_values, m_boxAutor);
    m_switch = std::make_unique<COwnerSwitchButton>(this, doc);
    m_btnReassign = NewDialogButton(1167, QStringLiteral("&Preradiť"), this);
    m_btnDokument->setEnabled(false);
    m_btnFind->setEnabled(false);

    // A column at a time: Tab goes down the name's column before the author's.
    auto* grid = new QGridLayout;
    AddLabelledRow(grid, 0, QStringLiteral("Číslo:"), m_editCislo);
    AddLabelledRow(grid, 1, QStringLiteral("Názov:"), m_editNazov);
    AddLabelledRow(grid, 2, QStringLiteral("Šanón:"), m_panel->Binders());
    AddLabelledRow(grid, 3, QStringLiteral("Editor:"), m_panel->Editors());
    AddLabelledRow(grid, 0, QStringLiteral("Dátum:"), m_date, 2);
    AddLabelledRow(grid, 1, QStringLiteral("Autor:"), m_boxAutor, 2);
    AddLabelledRow(grid, 2, QStringLiteral("Vzor:"), m_panel->Templates(), 2);
    auto* flags = new QHBoxLayout;
    flags->addWidget(m_checkJeSubor);
    flags->addWidget(m_checkDolezity);
    flags->addWidget(m_checkTajny);
    flags->addStretch(1);
    grid->addLayout(flags, 3, 2, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_btnDokument);
    buttons->addWidget(m_btnFind);
    buttons->addStretch(1);
    buttons->addLayout(m_send->pair.NewLayout());
    buttons->addLayout(m_switch->pair.NewLayout());
    grid->addLayout(buttons, 4, 0, 1, 4);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 2);
    HeaderLayout()->addLayout(grid);
    AddOwnButton(m_btnReassign);
    SetReassignButton(m_btnReassign);

    // textEdited reports typing only, not text set by the program, which is why OnInitDialog calls
    // UpdateFileButtons itself.
    connect(m_editNazov, &QLineEdit::textEdited, this, &CDokumentDlg::UpdateFileButtons);
    connect(m_checkJeSubor, &QCheckBox::clicked, this, &CDokumentDlg::OnHasFileClicked);
    connect(m_btnDokument, &QPushButton::clicked, this, &CDokumentDlg::OpenFile);
    connect(m_btnFind, &QPushButton::clicked, this, &CDokumentDlg::OnFindFile);

    BuildPages();
    resize(DialogUnits(this, 360, 270));
}

CDokumentDlg::~CDokumentDlg() = default;

QWidget* CDokumentDlg::AuthorControl() const
{
    return m_boxAutor;
}

// ---- the operations ----

CDokumentDlg& CDokumentDlg::ForOwners(long partnerId, long kontaktId, long spisId)
{
    // The case file's ID goes into nProjekt. Returning the dialog lets a caller chain the run, as
    // in ForOwners(0, 0, 0).RunNew() for a document without owners.
    m_owners = {partnerId, kontaktId, spisId};
    return *this;
}

// Puts the owners into the document's context before the row is inserted. The file flag is raised
// just for the run: while it is set, OpenFile may make a file from a template and OnTemplateChange
// may delete one.
bool CDokumentDlg::RunNewRecord()
{
    CTessaroDoc& doc = Doc();
    doc.m_Context[OwnerLinkIds::CurrentPartnerId] = static_cast<int>(m_owners.nPartner);
    doc.m_Context[OwnerLinkIds::CurrentKontaktId] = static_cast<int>(m_owners.nKontakt);
    doc.m_Context[OwnerLinkIds::CurrentSpisId] = static_cast<int>(m_owners.nProjekt);
    m_values.nAutor = doc.m_nUserID;
    m_bFileMayBeCreated = true;
    const bool saved = RunInserted();
    m_bFileMayBeCreated = false;
    return saved;
}

bool CDokumentDlg::DeleteRecord(long id)
{
    // A result of 0 means the deletion succeeded.
    return DeleteDokument(Doc(), id) == 0;
}

// ---- the row ----

long CDokumentDlg::InsertRecord()
{
    // The row is marked from within the insert, as soon as its ID is known. The name has to equal
    // the one RegisterDocuments gives the remover of abandoned rows, or a row left behind would
    // not be matched to it.
    const long id = InsertPendingDokument(
        Doc(), [this](long inserted) { MarkNewRow(QStringLiteral("Dokument"), inserted); });
    // A new document's file goes by the row's own ID; OnCommonDocument later passes this number on
    // for the copies.
    m_nFID = id;
    return id;
}

bool CDokumentDlg::LoadRecord(long)
{
    // A stored document keeps the name its file was given.
    m_bFileMayBeCreated = false;
    return true;
}

// Describes the row as column and member pairs. The editable fields come from DokumentFields and
// get their controls by column name; the columns appended after them are shown only, because other
// statements write them.
RecordRow CDokumentDlg::Row()
{
    RecordRow row{QStringLiteral("Dokument"), DokumentFields(m_values, m_pIne->m_strText)};
    // The fields the question words as their controls show them.
    const std::pair<const char*, QWidget*> controls[] = {
        {"ID_Autor", m_boxAutor},      {"ID_Sanon", BinderCombo()}, {"Datum", m_date},
        {"Dolezity", m_checkDolezity}, {"Tajny", m_checkTajny},
    };
    for (RecordField& f : row.fields)
        for (const auto& [column, control] : controls)
            if (qstrcmp(f.column, column) == 0)
                f.control = control;
    // A shown column whose load also does `then`.
    const auto loadThen = [](CFieldRef ref, std::function<void()> then) {
        // Both lambdas hold copies of the accessor and the follow-up, since the returned row
        // outlives this call.
        return CFieldRef([ref] { return ref.Get(); },
                         [ref, then](const QVariant& v) {
                             ref.Set(v);
                             then();
                         });
    };
    // Loading an owner also puts its ID into the document's context, so the context follows the
    // document shown. The captured reference is to a dialog member, which lives on after this
    // method.
    const auto owner = [this, &loadThen](long& member, int context) {
        return loadThen(member,
                        [this, &member, context] { Doc().m_Context[context] = static_cast<int>(member); });
    };
    // Written by a new document's confirmation and by the reassignment.
    for (RecordField f : {
             // FID and Ext both rebuild the path: it needs the two of them, and whichever is
             // loaded last completes it.
             RecordField{.column = "FID", .member = loadThen(m_nFID, [this] { RebuildPath(); })},
             RecordField{.column = "Cislo", .member = BufferText(m_strCislo, 51)},
             RecordField{.column = "ID_Partner",
             .member = owner(m_owners.nPartner, OwnerLinkIds::CurrentPartnerId)},
             RecordField{.column = "ID_Kontakt",
             .member = owner(m_owners.nKontakt, OwnerLinkIds::CurrentKontaktId)},
             RecordField{.column = "ID_Projekt",
             .member = owner(m_owners.nProjekt, OwnerLinkIds::CurrentSpisId)},
             RecordField{.column = "Ext",
             .member = loadThen(BufferText(m_values.strExt, 21), [this] { RebuildPath(); })},
         }) {
        f.shownOnly = true;
        row.fields.push_back(f);
    }
    return row;
}

bool CDokumentDlg::WriteRecord()
{
    // ConfirmDokument gets the note through m_values, so the page's text must be copied there
    // first.
    m_values.strPoznamka = m_pIne->m_strText;
    if (IsNewRecord()) {
        // The result is kept for Finish, which tells the user about it once the save is through.
        m_taken = ConfirmDokument(Doc().m_session, RecordId(), m_values, m_owners);
        return true;
    }
    // A stored document that was not reassigned has nothing more to write here and counts as
    // success; otherwise the result of the move decides.
    return !m_bReassigned || MoveDokument(Doc().m_session, RecordId(), m_newOwners);
}

bool CDokumentDlg::DiscardNewRecord(long id)
{
    // The path goes along because OpenFile may already have made a file for the row being given
    // up.
    return DiscardDokument(Doc(), id, m_strPath);
}

bool CDokumentDlg::IsRecordValid() const
{
    // A name of blanks alone counts as empty, in line with DoDataExchange, which trims the name it
    // takes.
    return !m_editNazov->text().trimmed().isEmpty();
}

// ---- opening ----

bool CDokumentDlg::OnInitDialog()
{
    CRecordDlg::OnInitDialog();
    m_panel->Fill(IsNewRecord());
    // Without an editor there is nothing to make a file with.
    if (IsNewRecord() && !m_panel->HasEditors()) {
        m_values.bJeSubor = false;
        m_checkJeSubor->setChecked(false);
        m_checkJeSubor->setEnabled(false);
    }
    m_btnFind->setEnabled(m_values.bJeSubor);
    UpdateFileButtons();

    if (IsNewRecord()) {
        // A new document starts with the current user as author. Its send menu is not built and so
        // stays off, as the menu's constructor left it.
        m_boxAutor->SelectID(Doc().m_nUserID);
        m_switch->pair.SetEnabled(false);
        m_btnReassign->setEnabled(false);
    } else {
        m_switch->Setup();
        m_send->Build();
    }
    return true;
}

void CDokumentDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, *m_boxAutor);
    // The check boxes are exchanged through ints, which are copied back to the flags only when the
    // dialog's data is being taken.
    int dolezity = m_values.bDolezity, tajny = m_values.bTajny, jeSubor = m_values.bJeSubor;
    if (!pDX->m_bSaveAndValidate) {
        m_boxAutor->SelectID(m_values.nAutor);
        if (m_values.datum.IsValid())
            m_date->SetDate(m_values.datum);
        else {
            m_date->m_date = COleDate();
            m_date->UpdateDisplay(COleDate::null);
        }
    } else {
        // With no author chosen the ID is 0, and the author already in m_values is kept.
        if (m_boxAutor->m_nID != 0)
            m_values.nAutor = m_boxAutor->m_nID;
        m_values.datum = m_date->m_date.IsValid() ? m_date->m_date : COleDate();
    }
    DDX_Text(pDX, m_editCislo, m_strCislo);
    DDX_Text(pDX, m_editNazov, m_values.strNazov);
    DDX_Check(pDX, m_checkDolezity, dolezity);
    DDX_Check(pDX, m_checkTajny, tajny);
    DDX_Check(pDX, m_checkJeSubor, jeSubor);
    if (pDX->m_bSaveAndValidate) {
        m_values.strNazov = m_values.strNazov.trimmed();
        m_values.bDolezity = dolezity != 0;
        m_values.bTajny = tajny != 0;
        m_values.bJeSubor = jeSubor != 0;
    }
}

void CDokumentDlg::OnRecordShown()
{
    // After a reassignment m_owners still names the owners of the stored row, so the title takes
    // the new ones instead.
    UpdateTitle(m_bReassigned ? m_newOwners : m_owners);
}

void CDokumentDlg::UpdateTitle(const DokumentOwners& owners)
{
    setWindowTitle(QStringLiteral("Dokument %1")
                       .arg(CTitle::GetLinkText(owners.nPartner, owners.nKontakt, owners.nProjekt)));
}

void CDokumentDlg::RebuildPath()
{
    m_strPath = DokumentPath(Doc().m_strAppDir, m_nFID, m_values.strExt);
}

void CDokumentDlg::UpdateFileButtons()
{
    // The OK button is brought up to date first because the next line reads its state. The file
    // flag comes from m_values, not from the check box, so a caller reacting to the box has to run
    // UpdateData(true) before this.
    UpdateOkButton();
    m_btnDokument->setEnabled(m_values.bJeSubor && OkButton()->isEnabled());
}

// ---- the choices ----

void CDokumentDlg::OnTemplateChange(bool chosen)
{
    // RunNewRecord raises the flag and LoadRecord clears it, so a choice made on a stored document
    // does not reach the deletion below.
    if (!m_bFileMayBeCreated)
        return;
    RebuildPath();
    // The file made from the previous choice.
    if (chosen && !m_strPath.isEmpty())
        QFile::remove(m_strPath);
}

void CDokumentDlg::OnHasFileClicked()
{
    UpdateData(true);
    m_panel->TakeHasFile();
    m_btnFind->setEnabled(m_values.bJeSubor);
    UpdateFileButtons();
}

// ---- the file ----

void CDokumentDlg::OpenFile()
{
    // For a new document it makes the file from the chosen template, then opens it and saves; a
    // stored document's file is just opened before the save. Each early return leaves the dialog
    // open and the record unsaved.
    UpdateData(true);
    if (m_bFileMayBeCreated) {
        const QString source = m_panel->TakeChoice(Doc().m_strAppDir, true, true);
        // TakeChoice may change the extension, so the path is rebuilt before it is checked and
        // used as the copy's target.
        RebuildPath();
        if (!IsDokumentPathUsable(this, m_strPath, m_values.strExt))
            return;
        if (!source.isEmpty() && !CopyDocumentFileOnce(this, source, m_strPath))
            return;
        const QString ext = m_values.strExt;
        // Bookmarks are filled only in an odt or docx file made with a template chosen. A true
        // result stops here: the file is neither opened nor the record saved.
        if (m_values.nVzor != 0 && (ext == QLatin1String("odt") || ext == QLatin1String("docx")) &&
            FillWordFields(m_strPath, source))
            return;
    }
    if (!IsDokumentPathUsable(this, m_strPath, m_values.strExt))
        return;
    OpenWithRegisteredProgram(this, m_strPath);
    Finish();
}

bool CDokumentDlg::FillWordFields(const QString& path, const QString& madeFrom)
{
    return FillClientBookmarks(Doc(), this, path, madeFrom);
}

void CDokumentDlg::OnFindFile()
{
    UpdateData(true);
    m_panel->TakeChoice(Doc().m_strAppDir, IsNewRecord(), false);
    // Only a new document's path follows the choice just taken. A stored one keeps its path, so
    // the chosen file is copied over the name it already has.
    if (IsNewRecord())
        RebuildPath();
    if (!IsDokumentPathUsable(this, m_strPath, m_values.strExt))
        return;
    CopyChosenFileOver(this, m_strPath, m_values.strExt);
}

// ---- OK ----

void CDokumentDlg::OnOK()
{
    UpdateFileButtons();
    if (!OkButton()->isEnabled())
        return;
    UpdateData(true);
    // A document said to have a file that is not on disk goes through OpenFile, which itself ends
    // in Finish; the return keeps it from being saved twice. With the file flag off, OK goes
    // straight to Finish.
    if (m_values.bJeSubor && !m_strPath.isEmpty() && !QFileInfo::exists(m_strPath)) {
        OpenFile();
        return;
    }
    Finish();
}

void CDokumentDlg::Finish()
{
    // Cleared before each attempt, so that nothing from an earlier failed save is reported;
    // WriteRecord sets it again for a new document.
    m_taken = {};
    if (!SaveNow())
        return;
    if (IsNewRecord())
        m_strCislo = m_panel->TellTaken(this, m_taken);
    EndDialog(mb::IDOK);
}

// ---- owners ----

NewRowOwners CDokumentDlg::MadeUnder() const
{
    // Its row names them only from its save on.
    return {.partner = m_owners.nPartner, .kontakt = m_owners.nKontakt, .spis = m_owners.nProjekt};
}

// Writes nothing itself. A new document simply gets other owners for its confirmation, while a
// stored one keeps m_owners and holds the choice in m_newOwners until WriteRecord moves the row.
bool CDokumentDlg::FileUnder(const OwnerChoice& chosen)
{
    const DokumentOwners owners{chosen[OwnerLinkIds::CurrentPartnerId], chosen[OwnerLinkIds::CurrentKontaktId],
                                chosen[OwnerLinkIds::CurrentSpisId]};
    UpdateTitle(owners);
    if (IsNewRecord()) {
        m_owners = owners; // its save files it under these
        return true;
    }
    m_newOwners = owners;
    m_bReassigned = true;
    m_switch->TurnOff();
    return true;
}

void CDokumentDlg::OnSendKind(int id)
{
    m_send->Run(id);
}
