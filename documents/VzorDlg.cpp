/*
 * Edits a vector of templates that belongs to the caller, showing one binder at a time. Each list
 * row carries the index of its entry in the vector, and Selected uses it to find the record behind
 * the current row. These indexes stay valid because entries are appended or marked as deleted
 * here, but never erased. Changes go straight into the vector, with nState telling the caller what
 * happened to an entry, while the template files are edited on disk.
 */
#include "documents/VzorDlg.h"

#include "codelists/CodeListUi.h"
#include "codelists/EditorFiles.h"
#include "codelists/PolozkaDlg.h"
#include "core/Queries.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "documents/DokumentFiles.h"
#include "documents/DokumentTemplatePanel.h"
#include "documents/VzorPjDlg.h"
#include "platform/sys/AppError.h"
#include "platform/sys/ShellService.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/MessageService.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr const char* kSource = "VzorDlg";

} // namespace

// The entries are held by reference, so the caller's vector must outlive the dialog.
CVzorDlg::CVzorDlg(CTessaroDoc& doc, std::vector<VzorEntry>& entries, QWidget* parent)
    : CDialog(parent), m_doc(doc), m_entries(entries)
{
    setWindowTitle(QStringLiteral("Vzor"));
    m_boxSanon = new QComboBox(this);
    m_boxSanon->setObjectName(QStringLiteral("1144"));
    m_editNazov = new QLineEdit(this);
    m_editNazov->setObjectName(QStringLiteral("1042"));
    m_editNazov->setMaxLength(50);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("1005"));
    m_editEditor = new QLineEdit(this);
    m_editEditor->setObjectName(QStringLiteral("1170"));
    m_editEditor->setReadOnly(true);
    m_editEditor->setFocusPolicy(Qt::NoFocus);
    PaintInfoBox(m_editEditor);

    auto* grid = new QGridLayout;
    AddLabelledRow(grid, 0, QStringLiteral("Šanón :"), m_boxSanon);
    AddLabelledRow(grid, 1, QStringLiteral("Názov :"), m_editNazov);
    grid->addWidget(m_list, 2, 0, 1, 2);
    AddLabelledRow(grid, 3, QStringLiteral("Editor :"), m_editEditor);
    auto* side = new QVBoxLayout;
    const struct
    {
        int id;
        const char* text;
        void (CVzorDlg::*handler)();
    } buttons[] = {
        {1139, "&Pridať", &CVzorDlg::OnAdd},        {1137, "&Zmeniť", &CVzorDlg::OnRename},
        {1138, "&Vymazať", &CVzorDlg::OnDelete},    {1165, "Vzor", &CVzorDlg::OnEditTemplate},
        {1171, "Zo súboru", &CVzorDlg::OnFromFile},
    };
    for (const auto& b : buttons) {
        QPushButton* button = MakeButton(this, QString::fromUtf8(b.text), b.id);
        // Keeps Enter in the name field from pressing one of these buttons, which Qt would
        // otherwise allow for push buttons in a dialog.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, b.handler);
        side->addWidget(button);
    }
    // Found by its object name, so the id in the table above and this text must stay the same.
    m_btnAdd = findChild<QPushButton*>(QStringLiteral("1139"));
    m_btnAdd->setEnabled(false);
    side->addStretch(1);
    auto* box = new QDialogButtonBox(Qt::Vertical, this);
    box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("IDOK"));
    box->addButton(QStringLiteral("Zrušiť"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("IDCANCEL"));
    side->addWidget(box);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(side);

    connect(box, &QDialogButtonBox::accepted, this, &CVzorDlg::accept);
    connect(box, &QDialogButtonBox::rejected, this, &CVzorDlg::reject);
    // activated is emitted only for a choice made by the user, so OnInitDialog has to call
    // OnBinderChange itself after setting the index.
    connect(m_boxSanon, &QComboBox::activated, this, &CVzorDlg::OnBinderChange);
    // textEdited ignores changes made by code, which is why OnAdd disables the button itself after
    // clearing the field.
    connect(m_editNazov, &QLineEdit::textEdited, this, &CVzorDlg::OnNameChange);
    connect(m_list, &QListWidget::currentRowChanged, this, &CVzorDlg::ShowEditor);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &CVzorDlg::OnRename);
    resize(DialogUnits(this, 250, 160));
}

bool CVzorDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    FillBinderBox(*m_boxSanon, m_doc, this, kSource, __LINE__);
    m_boxSanon->setCurrentIndex(0);
    OnBinderChange();
    return true;
}

// Appends a row for the entry at this index. The index is not the row number: with entries 0, 1
// and 2 in binders 5, 7 and 5, binder 5 shows two rows that carry 0 and 2.
void CVzorDlg::AddItem(size_t index)
{
    auto* item = new QListWidgetItem(m_entries[index].strNazov, m_list);
    item->setData(Qt::UserRole, static_cast<int>(index));
}

void CVzorDlg::OnBinderChange()
{
    const long sanon = m_boxSanon->currentData().toInt();
    m_list->clear();
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].nID_Sanon == sanon && m_entries[i].nState != RecordState::Deleted)
            AddItem(i);
    m_list->setCurrentRow(m_list->count() > 0 ? 0 : -1);
    // Called explicitly because setting a row that is already current emits no signal, and an
    // empty binder has to clear the field.
    ShowEditor();
}

// Returns null when no row is current. The pointer leads into m_entries and may dangle once OnAdd
// appends an entry, so fetch it anew for each action.
VzorEntry* CVzorDlg::Selected()
{
    const QListWidgetItem* item = m_list->currentItem();
    if (!item)
        return nullptr;
    const int i = item->data(Qt::UserRole).toInt();
    return i >= 0 && i < static_cast<int>(m_entries.size()) ? &m_entries[static_cast<size_t>(i)] : nullptr;
}

void CVzorDlg::ShowEditor()
{
    const VzorEntry* e = Selected();
    m_editEditor->setText(e ? e->strEditorNazov : QString());
}

void CVzorDlg::OnNameChange()
{
    m_btnAdd->setEnabled(!m_editNazov->text().trimmed().isEmpty());
}

void CVzorDlg::OnAdd()
{
    const QString name = m_editNazov->text().trimmed();
    if (name.isEmpty())
        return;
    // Compares only with the rows shown, ignoring case: "zmluva" is refused beside "Zmluva", but
    // the same name may exist in another binder or on a deleted entry. The early return keeps the
    // typed name so that it can be corrected.
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->text().compare(name, Qt::CaseInsensitive) == 0) {
            Messages().Show(this, QStringLiteral("Duplicitný názov vzoru ...  "), AppTitle(),
                            mb::OK | mb::ICONWARNING);
            m_editNazov->setFocus();
            return;
        }
    CVzorPjDlg dlg(m_doc, name, this);
    // Without a chosen editor nothing is added, even after OK, as the file's extension and its
    // blank both come from the editor.
    if (dlg.DoModal() == mb::IDOK && dlg.m_editor.nID != 0) {
        VzorEntry entry;
        entry.nState = RecordState::New;
        entry.strNazov = dlg.m_strNazov.trimmed();
        entry.nID_Sanon = m_boxSanon->currentData().toInt();
        entry.nID_Editor = dlg.m_editor.nID;
        entry.strEditorNazov = dlg.m_editor.strNazov;
        entry.strEditorPath = dlg.m_editor.strPath;
        entry.strEditorExt = dlg.m_editor.strExt;
        try {
            // Set before the blank is copied, because the test after the catch relies on it: if no
            // temporary file could be created the path is still empty and no entry is added.
            entry.strSubor = CreateTempBlank(entry.strEditorExt);
            // The editor's blank, when there is one; a template may also start empty.
            const QString blank =
                VzoryPath(m_doc.m_strAppDir, EditorBlankName(entry.nID_Editor, entry.strEditorExt));
            if (QFileInfo::exists(blank))
                CopyDocumentFile(blank, entry.strSubor, true);
        } catch (const CAppError& e) {
            Messages().Show(this, e.Description(), AppTitle(), mb::OK | mb::ICONERROR);
        }
        if (!entry.strSubor.isEmpty()) {
            m_entries.push_back(entry);
            // The new item goes to the end of the list, so the last row is the one to select.
            AddItem(m_entries.size() - 1);
            m_list->setCurrentRow(m_list->count() - 1);
            ShowEditor();
        }
    }
    // Reached after a cancelled dialog as well, so each attempt that got past the name checks ends
    // with an empty field.
    m_editNazov->clear();
    m_btnAdd->setEnabled(false);
    m_editNazov->setFocus();
}

void CVzorDlg::OnRename()
{
    VzorEntry* e = Selected();
    if (!e)
        return;
    CPolozkaDlg dlg(50, this);
    dlg.m_strText = e->strNazov;
    if (dlg.DoModal() != mb::IDOK)
        return;
    // An entry without an id keeps its state, so a new template is not turned into a changed one
    // and still counts as one to be created.
    if (e->nID != 0)
        e->nState = RecordState::Changed;
    e->strNazov = dlg.m_strText;
    m_list->currentItem()->setText(e->strNazov);
}

void CVzorDlg::OnDelete()
{
    VzorEntry* e = Selected();
    if (!e)
        return;
    // No is the default button, so pressing Enter deletes nothing.
    if (AppMessageBox(this, QStringLiteral("Určite zrušiť položku?  "), AppTitle(),
                      mb::YESNO | mb::ICONQUESTION | mb::DEFBUTTON2) != mb::IDYES)
        return;
    // The entry is only marked: the caller can still see what was deleted, and the indexes in the
    // other rows keep pointing at their own entries. OnBinderChange skips marked entries when it
    // rebuilds the list.
    e->nState = RecordState::Deleted;
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete m_list->takeItem(m_list->currentRow());
    // Runs once the row is gone, so the field shows the editor of the row that is current now, or
    // nothing when the list is empty.
    ShowEditor();
}

// Does nothing without a current row or when its entry has no file path.
void CVzorDlg::OnEditTemplate()
{
    if (const VzorEntry* e = Selected(); e && !e->strSubor.isEmpty())
        EditWithRegisteredProgram(this, e->strSubor);
}

// The chosen file replaces the content behind strSubor, while the entry keeps its path, name and
// editor.
void CVzorDlg::OnFromFile()
{
    const VzorEntry* e = Selected();
    if (!e || e->strSubor.isEmpty())
        return;
    CopyChosenFileOver(this, e->strSubor, e->strEditorExt);
}
