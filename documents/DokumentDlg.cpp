#include "documents/DokumentDlg.h"

#include "frame/IneTDlg.h"
#include "codelists/AutorBox.h"
#include "codelists/BoundComboBox.h"
#include "codelists/CodeListCommands.h"
#include "codelists/CodeListUi.h"
#include "codelists/EditorFiles.h"
#include "controls/DateCtrl.h"
#include "core/Queries.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "documents/DokumentFiles.h"
#include "documents/DokumentWordFill.h"
#include "frame/ListPageDlg.h"
#include "frame/MenuTable.h"
#include "frame/OwnerSwitch.h"
#include "frame/SuvisPage.h"
#include "frame/SuvisSheet.h"
#include "frame/Title.h"
#include "platform/sys/AppError.h"
#include "platform/sys/Format.h"
#include "platform/sys/ShellService.h"
#include "platform/ui/CommandRouter.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/MessageService.h"
#include "resources/CommandIds.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QToolButton>

QWidget* NewNotePage(CRecordDlg& host);

namespace {

constexpr const char* kSource = "DokumentDlg";

void Error(const char* text, int line)
{
    ShowErrorBox(nullptr, QString::fromUtf8(text), kSource, line);
}

void CopyFailed(QWidget* owner, const QString& path)
{
    Messages().Show(
        owner,
        FormatC(QStringLiteral("Súbor \"%s\" sa nepodarilo skopírovať.  "), {QDir::toNativeSeparators(path)}),
        AppTitle(), mb::OK | mb::ICONERROR);
}

void BadFileName(QWidget* owner, const QString& ext)
{
    Messages().Show(owner,
                    FormatC(QStringLiteral("Súbor dokumentu s príponou \"%s\" nemožno otvoriť.  "), {ext}),
                    AppTitle(), mb::OK | mb::ICONERROR);
}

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
                        .rightsArea = Dokument,
                        .tabs = kTabs,
                        .hostLoadsRow = true,
                        .missingText = "Dokument sa nenašiel."};

QComboBox* NewCombo(int id, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::number(id));
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(16);
    return box;
}

QPushButton* NewButton(int id, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::number(id));
    button->setAutoDefault(false);
    return button;
}

QToolButton* NewArrow(int id, QWidget* parent)
{
    auto* arrow = new QToolButton(parent);
    arrow->setObjectName(QString::number(id));
    arrow->setArrowType(Qt::DownArrow);
    return arrow;
}

// A menu under its button, its right edge on the arrow's; nothing while `enabled` is off.
void PopupUnder(QMenu* menu, const QWidget* enabled, const QToolButton* arrow)
{
    if (!menu || !enabled->isEnabled())
        return;
    const QPoint right = arrow->mapToGlobal(QPoint(arrow->width(), arrow->height()));
    menu->popup(QPoint(right.x() - menu->sizeHint().width(), right.y()));
}

} // namespace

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
    m_boxSanon = NewCombo(1144, this);
    m_boxVzor = NewCombo(1181, this);
    m_boxEditor = NewCombo(1170, this);
    m_checkJeSubor = new QCheckBox(QStringLiteral("Dokument je v počítači"), this);
    m_checkJeSubor->setObjectName(QStringLiteral("1174"));
    m_checkDolezity = new QCheckBox(QStringLiteral("Dôležitý"), this);
    m_checkDolezity->setObjectName(QStringLiteral("1172"));
    m_checkTajny = new QCheckBox(QStringLiteral("Tajný"), this);
    m_checkTajny->setObjectName(QStringLiteral("1173"));
    m_btnDokument = NewButton(1177, QStringLiteral("&Dokument"), this);
    m_btnFind = NewButton(1160, QStringLiteral("&Najdi Súbor"), this);
    m_btnSend = NewButton(1333, QStringLiteral(" Odoslať"), this);
    m_btnSendArrow = NewArrow(1356, this);
    m_btnSwitch = NewButton(1345, QStringLiteral(" Prepni"), this);
    m_btnSwitchArrow = NewArrow(1347, this);
    m_btnReassign = NewButton(1167, QStringLiteral("&Preradiť"), this);
    m_btnDokument->setEnabled(false);
    m_btnFind->setEnabled(false);
    // Sending needs a stored document and a sent kind (BuildSendMenu).
    m_btnSend->setEnabled(false);
    m_btnSendArrow->setEnabled(false);

    auto* grid = new QGridLayout;
    AddLabelledRow(grid, 0, QStringLiteral("Číslo:"), m_editCislo);
    AddLabelledRow(grid, 0, QStringLiteral("Dátum:"), m_date, 2);
    AddLabelledRow(grid, 1, QStringLiteral("Názov:"), m_editNazov);
    AddLabelledRow(grid, 1, QStringLiteral("Autor:"), m_boxAutor, 2);
    AddLabelledRow(grid, 2, QStringLiteral("Šanón:"), m_boxSanon);
    AddLabelledRow(grid, 2, QStringLiteral("Vzor:"), m_boxVzor, 2);
    AddLabelledRow(grid, 3, QStringLiteral("Editor:"), m_boxEditor);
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
    for (auto [button, arrow] :
         {std::pair{m_btnSend, m_btnSendArrow}, std::pair{m_btnSwitch, m_btnSwitchArrow}}) {
        auto* pair = new QHBoxLayout;
        pair->setSpacing(0);
        pair->addWidget(button);
        pair->addWidget(arrow);
        buttons->addLayout(pair);
    }
    grid->addLayout(buttons, 4, 0, 1, 4);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 2);
    HeaderLayout()->addLayout(grid);
    AddOwnButton(m_btnReassign);

    connect(m_editNazov, &QLineEdit::textEdited, this, &CDokumentDlg::OnNameChange);
    connect(m_boxSanon, &QComboBox::activated, this, &CDokumentDlg::OnBinderChange);
    connect(m_boxVzor, &QComboBox::activated, this, &CDokumentDlg::OnTemplateChange);
    connect(m_boxEditor, &QComboBox::activated, this, &CDokumentDlg::OnEditorChange);
    connect(m_checkJeSubor, &QCheckBox::clicked, this, &CDokumentDlg::OnHasFileClicked);
    connect(m_btnDokument, &QPushButton::clicked, this, &CDokumentDlg::OpenFile);
    connect(m_btnFind, &QPushButton::clicked, this, &CDokumentDlg::OnFindFile);
    connect(m_btnReassign, &QPushButton::clicked, this, &CDokumentDlg::OnReassign);
    connect(m_btnSwitch, &QPushButton::clicked, this, &CDokumentDlg::OnSwitch);
    connect(m_btnSwitchArrow, &QToolButton::clicked, this, &CDokumentDlg::OnSwitchMenu);
    connect(m_btnSend, &QPushButton::clicked, this, &CDokumentDlg::OnSendMenu);
    connect(m_btnSendArrow, &QToolButton::clicked, this, &CDokumentDlg::OnSendMenu);

    // A binder number is not worth a long wait on another workstation.
    m_bBriefSaveLock = true;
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
    m_owners = {partnerId, kontaktId, spisId};
    return *this;
}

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

void CDokumentDlg::InsertCopy(long partnerId, long kontaktId, long spisId)
{
    InsertDokumentCopy(Doc(), m_nFID, {partnerId, kontaktId, spisId}, m_values);
}

bool CDokumentDlg::DeleteRecord(long id)
{
    return DeleteDokument(Doc(), id) == 0;
}

// ---- the row ----

long CDokumentDlg::InsertRecord()
{
    const long id = InsertPendingDokument(
        Doc(), [this](long inserted) { MarkNewRow(QStringLiteral("Dokument"), inserted); });
    m_nFID = id;
    return id;
}

bool CDokumentDlg::LoadRecord(long)
{
    // A stored document keeps the name its file was given.
    m_bFileMayBeCreated = false;
    return true;
}

RecordRow CDokumentDlg::Row()
{
    RecordRow row{QStringLiteral("Dokument"), DokumentFields(m_values, m_pIne->m_strText)};
    // A shown column whose load also does `then`.
    const auto loadThen = [](CFieldRef ref, std::function<void()> then) {
        return CFieldRef([ref] { return ref.Get(); }, [ref, then](const QVariant& v) {
            ref.Set(v);
            then();
        });
    };
    const auto owner = [this, &loadThen](long& member, int context) {
        return loadThen(member, [this, &member, context] { Doc().m_Context[context] = static_cast<int>(member); });
    };
    // Written by a new document's confirmation and by the reassignment.
    for (RecordField f : {
             RecordField{.column = "FID", .member = loadThen(m_nFID, [this] { RebuildPath(); })},
             RecordField{.column = "Cislo", .member = BufferText(m_strCislo, 51)},
             RecordField{.column = "ID_Partner", .member = owner(m_owners.nPartner, OwnerLinkIds::CurrentPartnerId)},
             RecordField{.column = "ID_Kontakt", .member = owner(m_owners.nKontakt, OwnerLinkIds::CurrentKontaktId)},
             RecordField{.column = "ID_Projekt", .member = owner(m_owners.nProjekt, OwnerLinkIds::CurrentSpisId)},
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
    m_values.strPoznamka = m_pIne->m_strText;
    if (IsNewRecord()) {
        m_taken = ConfirmDokument(Doc().m_session, RecordId(), m_values, m_owners);
        return true;
    }
    return !m_bReassigned || MoveDokument(Doc().m_session, RecordId(), m_newOwners);
}

bool CDokumentDlg::DiscardNewRecord(long id)
{
    return DiscardDokument(Doc(), id, m_strPath);
}

bool CDokumentDlg::IsRecordValid() const
{
    return !m_editNazov->text().trimmed().isEmpty();
}

// ---- opening ----

bool CDokumentDlg::OnInitDialog()
{
    CRecordDlg::OnInitDialog();
    CTessaroDoc& doc = Doc();
    FillBinders();
    m_templates.clear();
    m_editors.clear();
    LoadVzory(doc, m_templates);
    LoadEditory(doc, m_editors);
    for (size_t i = 0; i < m_editors.size(); ++i)
        m_boxEditor->addItem(m_editors[i].strNazov, static_cast<int>(i));
    FillTemplates();
    if (const DokumentTemplateEntry* t = ChosenTemplate()) {
        m_values.nEditor = t->nID_Editor;
        m_boxEditor->setEnabled(false);
    }
    for (int i = 0; i < m_boxEditor->count(); ++i)
        if (m_editors[static_cast<size_t>(i)].nID == m_values.nEditor)
            m_boxEditor->setCurrentIndex(i);

    if (!IsNewRecord()) {
        m_boxSanon->setEnabled(false);
        m_boxVzor->setEnabled(false);
        m_boxEditor->setEnabled(false);
    } else if (!m_editors.empty()) {
        SelectFirstEditor();
    } else {
        m_values.bJeSubor = false;
        m_checkJeSubor->setChecked(false);
        m_checkJeSubor->setEnabled(false);
    }
    if (m_editors.empty()) {
        m_boxVzor->setEnabled(false);
        m_boxEditor->setEnabled(false);
    }
    m_btnFind->setEnabled(m_values.bJeSubor);
    UpdateFileButtons();

    if (IsNewRecord()) {
        m_boxAutor->SelectID(doc.m_nUserID);
        for (QWidget* w : std::initializer_list<QWidget*>{m_btnSwitch, m_btnSwitchArrow, m_btnReassign})
            w->setEnabled(false);
    } else {
        SetupSwitchButton();
        BuildSendMenu();
    }
    return true;
}

void CDokumentDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, *m_boxAutor);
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
    UpdateTitle(m_bReassigned ? m_newOwners : m_owners);
}

void CDokumentDlg::UpdateTitle(const DokumentOwners& owners)
{
    setWindowTitle(QStringLiteral("Dokument %1")
                       .arg(CTitle::GetLinkText(owners.nPartner, owners.nKontakt, owners.nProjekt)));
}

void CDokumentDlg::FillBinders()
{
    m_boxSanon->clear();
    m_boxSanon->addItem(QStringLiteral("--nezaradené--"), 0);
    try {
        CSanonNumberingQuery q;
        q.Open(Doc().m_session, Doc().m_propsRowset);
        while (q.MoveNext() == S_OK && q.GetData(1) == S_OK)
            m_boxSanon->addItem(q.m_Nazov, static_cast<int>(q.m_ID));
    } catch (const CAppError&) {
        while (m_boxSanon->count() > 1)
            m_boxSanon->removeItem(1);
        Error("Problém s otvorením tabuľky \"Sanon\".", __LINE__);
    }
    const int at = m_boxSanon->findData(static_cast<int>(m_values.nSanon));
    m_boxSanon->setCurrentIndex(at >= 0 ? at : 0);
}

void CDokumentDlg::FillTemplates()
{
    m_boxVzor->clear();
    m_boxVzor->addItem(QStringLiteral("--žiadny--"), -1);
    for (size_t i = 0; i < m_templates.size(); ++i)
        if (m_templates[i].nID_Sanon == m_values.nSanon) {
            m_boxVzor->addItem(m_templates[i].strNazov, static_cast<int>(i));
            if (m_templates[i].nID == m_values.nVzor && m_values.nVzor != 0)
                m_boxVzor->setCurrentIndex(m_boxVzor->count() - 1);
        }
    if (!ChosenTemplate())
        m_boxVzor->setCurrentIndex(0);
}

const DokumentTemplateEntry* CDokumentDlg::ChosenTemplate() const
{
    const int i = m_boxVzor->currentData().toInt();
    return i >= 0 && i < static_cast<int>(m_templates.size()) && m_boxVzor->currentIndex() > 0
               ? &m_templates[static_cast<size_t>(i)]
               : nullptr;
}

const DokumentEditorEntry* CDokumentDlg::ChosenEditor() const
{
    const int i = m_boxEditor->currentIndex();
    return i >= 0 && i < static_cast<int>(m_editors.size()) ? &m_editors[static_cast<size_t>(i)] : nullptr;
}

void CDokumentDlg::TakeEditor(int index)
{
    if (index < 0 || index >= static_cast<int>(m_editors.size()))
        return;
    m_boxEditor->setCurrentIndex(index);
    m_values.nEditor = m_editors[static_cast<size_t>(index)].nID;
    m_values.strExt = m_editors[static_cast<size_t>(index)].strExt;
}

void CDokumentDlg::SelectFirstEditor()
{
    TakeEditor(0);
    RebuildPath();
}

void CDokumentDlg::RebuildPath()
{
    m_strPath = DokumentPath(Doc().m_strAppDir, m_nFID, m_values.strExt);
}

void CDokumentDlg::UpdateFileButtons()
{
    UpdateOkButton();
    m_btnDokument->setEnabled(m_values.bJeSubor && OkButton()->isEnabled());
}

// ---- the choices ----

void CDokumentDlg::OnBinderChange()
{
    if (!IsNewRecord())
        return;
    m_values.nSanon = m_boxSanon->currentData().toInt();
    try {
        m_preview = PreviewSanonNumber(Doc().m_session, m_values.nSanon);
    } catch (const CAppError& e) {
        m_preview = {};
        REPORT_COM_ERROR(e);
    }
    m_strCislo = m_preview.strText;
    m_editCislo->setText(m_strCislo);
    m_values.nVzor = 0;
    FillTemplates();
    if (m_boxEditor->currentIndex() >= 0) {
        SelectFirstEditor();
        m_boxEditor->setEnabled(true);
    }
}

void CDokumentDlg::OnTemplateChange()
{
    const DokumentTemplateEntry* t = ChosenTemplate();
    if (!t) {
        m_boxEditor->setEnabled(!m_editors.empty());
        m_values.nVzor = 0;
        TakeEditor(0);
        if (m_bFileMayBeCreated)
            RebuildPath();
        return;
    }
    m_values.nVzor = t->nID;
    m_values.nEditor = t->nID_Editor;
    m_values.strExt = t->strEditorExt;
    if (m_bFileMayBeCreated) {
        RebuildPath();
        // The file made from the previous choice.
        if (!m_strPath.isEmpty())
            QFile::remove(m_strPath);
    }
    for (size_t i = 0; i < m_editors.size(); ++i)
        if (m_editors[i].nID == t->nID_Editor)
            m_boxEditor->setCurrentIndex(static_cast<int>(i));
    m_boxEditor->setEnabled(false);
}

void CDokumentDlg::OnEditorChange()
{
    TakeEditor(m_boxEditor->currentIndex());
    RebuildPath();
}

void CDokumentDlg::OnHasFileClicked()
{
    UpdateData(true);
    if (m_values.bJeSubor) {
        if (IsNewRecord()) {
            SelectFirstEditor();
            m_boxVzor->setEnabled(!m_editors.empty());
            m_boxEditor->setEnabled(!m_editors.empty());
        }
        m_btnFind->setEnabled(true);
    } else {
        if (IsNewRecord()) {
            m_boxVzor->setCurrentIndex(0);
            m_boxEditor->setCurrentIndex(-1);
            m_values.nVzor = 0;
            m_values.nEditor = 0;
        }
        m_boxVzor->setEnabled(false);
        m_boxEditor->setEnabled(false);
        m_btnFind->setEnabled(false);
    }
    UpdateFileButtons();
}

void CDokumentDlg::OnNameChange()
{
    UpdateFileButtons();
}

// ---- the file ----

void CDokumentDlg::OpenFile()
{
    UpdateData(true);
    if (m_bFileMayBeCreated) {
        const QString appDir = Doc().m_strAppDir;
        QString source;
        if (const DokumentTemplateEntry* t = ChosenTemplate()) {
            m_values.nVzor = t->nID;
            m_values.nEditor = t->nID_Editor;
            m_values.strExt = t->strEditorExt.toLower();
            source = t->strSubor;
        } else if (const DokumentEditorEntry* e = ChosenEditor()) {
            m_values.nVzor = 0;
            m_values.nEditor = e->nID;
            m_values.strExt = e->strExt;
            source = VzoryPath(appDir, EditorBlankName(e->nID, e->strExt));
        }
        RebuildPath();
        if (m_strPath.isEmpty()) {
            BadFileName(this, m_values.strExt);
            return;
        }
        if (!source.isEmpty() && !QFileInfo::exists(m_strPath) &&
            !CopyDocumentFile(source, m_strPath, false)) {
            CopyFailed(this, source);
            return;
        }
        const QString ext = m_values.strExt;
        if (m_values.nVzor != 0 && (ext == QLatin1String("odt") || ext == QLatin1String("docx")) &&
            FillWordFields(m_strPath))
            return;
    }
    if (m_strPath.isEmpty()) {
        BadFileName(this, m_values.strExt);
        return;
    }
    OpenWithRegisteredProgram(this, m_strPath);
    Finish();
}

bool CDokumentDlg::FillWordFields(const QString& path)
{
    return FillClientBookmarks(Doc(), this, path);
}

void CDokumentDlg::OnFindFile()
{
    UpdateData(true);
    if (const DokumentTemplateEntry* t = ChosenTemplate()) {
        m_values.nVzor = t->nID;
        m_values.nEditor = t->nID_Editor;
        m_values.strExt = t->strEditorExt;
    } else if (const DokumentEditorEntry* e = ChosenEditor(); e && IsNewRecord()) {
        m_values.nVzor = 0;
        m_values.nEditor = e->nID;
        m_values.strExt = e->strExt;
    }
    if (IsNewRecord())
        RebuildPath();
    if (m_strPath.isEmpty()) {
        BadFileName(this, m_values.strExt);
        return;
    }
    const QString ext = m_values.strExt;
    const QString filter = QStringLiteral("Súbory typu  (*.%1)").arg(ext);
    const QString chosen =
        Messages().AskOpenFileName(this, QStringLiteral("Otvoriť"), QDir::homePath(), filter);
    if (chosen.isEmpty())
        return;
    if (!CopyDocumentFile(chosen, m_strPath, true))
        CopyFailed(this, chosen);
}

// ---- OK ----

void CDokumentDlg::OnOK()
{
    UpdateFileButtons();
    if (!OkButton()->isEnabled())
        return;
    UpdateData(true);
    if (m_values.bJeSubor && !m_strPath.isEmpty() && !QFileInfo::exists(m_strPath)) {
        OpenFile();
        return;
    }
    Finish();
}

void CDokumentDlg::Finish()
{
    m_taken = {};
    if (!SaveNow())
        return;
    if (IsNewRecord() && m_taken.nCislo != m_preview.nCislo)
        Messages().Show(this,
                        FormatC(QStringLiteral("Nové číslo dokumentu bude :  %s    "), {m_taken.strText}),
                        AppTitle(), mb::OK | mb::ICONINFORMATION);
    if (IsNewRecord())
        m_strCislo = m_taken.strText;
    EndDialog(mb::IDOK);
}

// ---- owners ----

void CDokumentDlg::OnReassign()
{
    if (IsNewRecord())
        return;
    CSuvisSheet sheet(QStringLiteral("Preradenie dokumentu"), false, this, 0);
    const std::pair<unsigned, int> pages[] = {
        {258, SuvisKindPartner}, {260, SuvisKindKontakt}, {259, SuvisKindSpis}};
    for (const auto& [title, kind] : pages) {
        auto* page = new CSuvisPage(title);
        page->m_nKind = kind;
        sheet.AddPage(page);
    }
    if (sheet.DoModal() != mb::IDOK)
        return;
    m_newOwners = {sheet.m_nPartnerId, sheet.m_nKontaktId, sheet.m_nSpisId};
    m_bReassigned = true;
    UpdateTitle(m_newOwners);
    m_btnSwitch->setEnabled(false);
    m_btnSwitchArrow->setEnabled(false);
}

void CDokumentDlg::SetupSwitchButton()
{
    m_nSwitchType = SetupOwnerSwitch(Doc(), *m_btnSwitch, *m_btnSwitchArrow, m_pSwitchMenu, this);
}

void CDokumentDlg::OnSwitch()
{
    if (m_nSwitchType == 0 || m_bReassigned || IsNewRecord())
        return;
    Doc().OpenRecordByType(m_nSwitchType);
}

void CDokumentDlg::BuildSendMenu()
{
    m_sendKinds.clear();
    try {
        m_sendKinds = ReadSentKinds(Doc());
    } catch (const CAppError&) {
        m_sendKinds.clear();
        ShowErrorBox(this, QStringLiteral("Problém s tabuľkou \"Posta_druh\"."), "DokumentDlg", __LINE__);
    }
    delete m_pSendMenu;
    m_pSendMenu = nullptr;
    const bool usable = !m_sendKinds.empty() && FindDocumentPostaDialog() != nullptr;
    if (usable) {
        m_pSendMenu = new QMenu(this);
        InsertKindItems(m_pSendMenu, m_sendKinds, [this](int id) { OnSendKind(id); });
    }
    m_btnSend->setEnabled(usable);
    m_btnSendArrow->setEnabled(usable);
}

void CDokumentDlg::OnSendMenu()
{
    PopupUnder(m_pSendMenu, m_btnSend, m_btnSendArrow);
}

void CDokumentDlg::OnSendKind(int id)
{
    const int index = id - kFirstKindCommand;
    const DocumentPostaDialog* dialog = FindDocumentPostaDialog();
    if (!dialog || IsNewRecord() || index < 0 || index >= static_cast<int>(m_sendKinds.size()))
        return;
    const DocumentPostaItem item{m_values.nAutor, m_boxAutor->currentText(), RecordId(), m_values.strNazov};
    if (!dialog->run(Doc(), this, m_sendKinds[static_cast<size_t>(index)].nID, {item}))
        return;
    if (auto* page = dynamic_cast<IListPage*>(PageWidget(TabPosta)))
        page->Reload();
    UpdateTabButtons();
}

void CDokumentDlg::OnSwitchMenu()
{
    PopupUnder(m_pSwitchMenu, m_btnSwitchArrow, m_btnSwitchArrow);
}
