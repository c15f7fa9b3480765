/*
 * Fills in a new template's name and editor and keeps OK disabled until both are usable.
 * OnInitDialog loads the editors into m_editors and adds them to the combo in the same order, so a
 * combo index is also an index into m_editors. OnEditorChange copies the picked record to
 * m_editor, and OnNameChange judges the edit's text together with m_editor. Code that sets
 * m_editor itself must therefore call OnNameChange afterwards, as OnInitDialog does.
 */
#include "documents/VzorPjDlg.h"

#include "codelists/CodeListCommands.h"
#include "codelists/CodeListUi.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FormLayout.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CVzorPjDlg::CVzorPjDlg(CTessaroDoc& doc, const QString& name, QWidget* parent)
    : CDialog(parent), m_strNazov(name), m_doc(doc)
{
    setWindowTitle(QStringLiteral("Pridaj vzor"));
    m_editNazov = new QLineEdit(this);
    m_editNazov->setObjectName(QStringLiteral("1042"));
    m_editNazov->setMaxLength(50);
    m_boxEditor = new QComboBox(this);
    m_boxEditor->setObjectName(QStringLiteral("1170"));
    auto* grid = new QGridLayout;
    AddLabelledRow(grid, 0, QStringLiteral("Názov :"), m_editNazov);
    AddLabelledRow(grid, 1, QStringLiteral("Editor :"), m_boxEditor);
    auto* buttons = new QDialogButtonBox(this);
    m_btnOk = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    m_btnOk->setObjectName(QStringLiteral("IDOK"));
    buttons->addButton(QStringLiteral("Zrušiť"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("IDCANCEL"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CVzorPjDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CVzorPjDlg::reject);
    // activated and textEdited fire for the user's actions only, not for setCurrentIndex or
    // setText, so OnInitDialog calls both handlers itself.
    connect(m_boxEditor, &QComboBox::activated, this, &CVzorPjDlg::OnEditorChange);
    connect(m_editNazov, &QLineEdit::textEdited, this, &CVzorPjDlg::OnNameChange);
    resize(DialogUnits(this, 190, 60));
}

bool CVzorPjDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // A failure has shown its box; the list stays empty.
    if (!LoadEditory(m_doc, m_editors))
        m_editors.clear();
    for (const EditorRecord& e : m_editors)
        m_boxEditor->addItem(e.strNazov);
    if (!m_editors.empty()) {
        m_boxEditor->setCurrentIndex(0);
        OnEditorChange();
    }
    // Comes last because it tests m_editor as well as the name; with no editors loaded OK stays
    // disabled whatever is typed.
    OnNameChange();
    return true;
}

void CVzorPjDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, m_editNazov, m_strNazov);
}

void CVzorPjDlg::OnEditorChange()
{
    const int i = m_boxEditor->currentIndex();
    // An empty box has index -1, which gives a blank record instead of reading outside m_editors.
    m_editor =
        i >= 0 && i < static_cast<int>(m_editors.size()) ? m_editors[static_cast<size_t>(i)] : EditorRecord{};
}

void CVzorPjDlg::OnNameChange()
{
    // The name is trimmed for the test, so one of spaces alone does not enable OK.
    m_btnOk->setEnabled(!m_editNazov->text().trimmed().isEmpty() && m_editor.nID != 0);
}
