/*
 * Keeps an on-screen list in step with a table by reading everything again after each change. A
 * derived dialog supplies the rows through ReadRows and the editing through EditRow, while
 * deleting is done here with one SQL statement. The list widget holds the working state: each item
 * carries its row's ID under Qt::UserRole, and change and delete take the ID from the selected
 * item.
 */
#include "codelists/NamedListDlg.h"

#include "codelists/CodeListUi.h"
#include "core/SqlHelpers.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "platform/sys/AppError.h"
#include "platform/ui/MessageService.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// The definition is kept by reference, so it must outlive the dialog. No rows are read here,
// because ReadRows is pure virtual and the derived part does not exist yet; OnInitDialog does it.
CNamedListDlg::CNamedListDlg(CTessaroDoc& doc, const NamedListDef& def, QWidget* parent)
    : CDialog(parent), m_doc(doc), m_def(def)
{
    setWindowTitle(QString::fromUtf8(def.caption));
    setObjectName(QString::number(def.resource));

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("1005"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &CNamedListDlg::UpdateButtons);
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { OnChange(); });

    m_btnAdd = MakeButton(this, QStringLiteral("&Pridať"), 1139);
    m_btnChange = MakeButton(this, QStringLiteral("&Zmeniť"), 1137);
    m_btnDelete = MakeButton(this, QStringLiteral("&Vymazať"), 1138);
    // OK closes through reject because there is nothing left to confirm: edits and deletes are
    // already written by then.
    auto* ok = MakeButton(this, QStringLiteral("OK"), 2);
    ok->setDefault(true);
    connect(m_btnAdd, &QPushButton::clicked, this, &CNamedListDlg::OnAdd);
    connect(m_btnChange, &QPushButton::clicked, this, &CNamedListDlg::OnChange);
    connect(m_btnDelete, &QPushButton::clicked, this, &CNamedListDlg::OnDelete);
    connect(ok, &QPushButton::clicked, this, &CDialog::reject);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_btnAdd);
    buttons->addWidget(m_btnChange);
    buttons->addWidget(m_btnDelete);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    m_layout = new QVBoxLayout;
    m_layout->addWidget(m_list, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(m_layout, 1);
    layout->addLayout(buttons);
    resize(DialogUnits(this, 220, 130));
}

bool CNamedListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    Fill();
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    UpdateButtons();
    return true;
}

void CNamedListDlg::Fill()
{
    // Rows are appended and nothing is cleared, so a caller with a filled list must empty it
    // first, as Refill does.
    try {
        ReadRows([this](long id, const QString& name) {
            // Passing the list as the parent both appends the item and gives the list its
            // ownership.
            auto* item = new QListWidgetItem(name, m_list);
            item->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(id));
        });
    } catch (const CAppError& e) {
        ShowError(e, __LINE__); // the rows read so far stay
    }
}

void CNamedListDlg::Refill(const QString& name)
{
    m_list->clear();
    Fill();
    for (int row = 0; row < m_list->count(); ++row) {
        // Every letter's case ignored, accented ones too (Č = č).
        if (m_list->item(row)->text().compare(name, Qt::CaseInsensitive) == 0) {
            m_list->setCurrentRow(row);
            break;
        }
    }
    // Needed when no name matched: no row is selected then, and the buttons must still follow the
    // emptied selection.
    UpdateButtons();
}

void CNamedListDlg::UpdateButtons()
{
    const bool selected = !m_list->selectedItems().isEmpty();
    m_btnChange->setEnabled(selected);
    m_btnDelete->setEnabled(selected);
}

void CNamedListDlg::OnAdd()
{
    // No name back means nothing was written, so the list and its selection stay untouched.
    if (const auto name = EditRow(0))
        Refill(*name);
}

void CNamedListDlg::OnChange()
{
    const auto selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    if (const auto name = EditRow(selected.first()->data(Qt::UserRole).toLongLong()))
        Refill(*name);
}

void CNamedListDlg::OnDelete()
{
    const auto selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    if (AppMessageBox(this, QStringLiteral("Určite zrušiť položku?  "), AppTitle(),
                      mb::YESNO | mb::ICONQUESTION | mb::DEFBUTTON2) != mb::IDYES)
        return;
    try {
        // Only the ID can be bound as a parameter; the table name has to be put into the text,
        // from the dialog's own definition.
        ExecuteSql(m_doc.m_session,
                   QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(QString::fromLatin1(m_def.table)),
                   {selected.first()->data(Qt::UserRole)});
    } catch (const CAppError& e) {
        ShowError(e, __LINE__); // the list stays as it was
        return;
    }
    // The refill leaves the delete button disabled when nothing is selected, so the focus is moved
    // off it first.
    focusNextChild();
    Refill(QString());
}

// The caller passes its own __LINE__, so the box points at the step that failed and not at this
// helper.
void CNamedListDlg::ShowError(const CAppError& e, int line)
{
    if (m_def.comErrorBox)
        ReportComError(e, m_def.source, line);
    else
        ShowErrorBox(this, e.Description(), m_def.source, line);
}
