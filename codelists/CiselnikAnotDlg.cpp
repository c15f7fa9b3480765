/*
 * Edits a code list whose items have a name and an annotation, wholly in memory. Each list item
 * carries the index of its record in m_aRecords, and the methods go through that index, not the
 * row. Adding, changing and deleting set the record's state and leave the database alone.
 * Selecting an item copies its annotation to m_strAnotacia, which UpdateData(false) then shows in
 * the read-only box.
 */
#include "codelists/CiselnikAnotDlg.h"

#include "codelists/CodeListNames.h"
#include "codelists/CodeListUi.h"
#include "codelists/PolozkaAnotDlg.h"
#include "core/Utilities.h"
#include "platform/sys/TextUtil.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/MessageService.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

CCiselnikAnotDlg::CCiselnikAnotDlg(const QString& strCaption, QWidget* parent)
    : CDialog(parent), m_strCaption(strCaption)
{
    setWindowTitle(QStringLiteral("Číselník"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("1005"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_boxAnotacia = new QPlainTextEdit(this);
    m_boxAnotacia->setObjectName(QStringLiteral("1193"));
    m_boxAnotacia->setReadOnly(true);
    m_boxAnotacia->setFocusPolicy(Qt::NoFocus);
    PaintInfoBox(m_boxAnotacia);
    m_btnNew = MakeButton(this, QStringLiteral("&Nový"), 1139);
    m_btnChange = MakeButton(this, QStringLiteral("&Zmeniť"), 1188);
    m_btnChange->setDefault(true);
    m_btnDelete = MakeButton(this, QStringLiteral("&Vymazať"), 1189);
    // Enter changes the chosen item: OK is not the default here.
    const auto [ok, cancel] = NewOkCancelButtons(this, false);
    m_btnOk = ok;

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_list, 0, 0);
    layout->addWidget(m_boxAnotacia, 0, 1);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(m_btnNew);
    row->addWidget(m_btnChange);
    row->addWidget(m_btnDelete);
    row->addStretch(1);
    row->addWidget(m_btnOk);
    row->addWidget(cancel);
    layout->addLayout(row, 1, 0, 1, 2);
    resize(DialogUnits(this, 264, 135));

    connect(m_list, &QListWidget::currentRowChanged, this, [this] { OnSelChange(); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { OnChange(); });
    connect(m_btnNew, &QPushButton::clicked, this, [this] { OnNew(); });
    connect(m_btnChange, &QPushButton::clicked, this, [this] { OnChange(); });
    connect(m_btnDelete, &QPushButton::clicked, this, [this] { OnDelete(); });
}

void CCiselnikAnotDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, m_boxAnotacia, m_strAnotacia);
}

// Builds the list once from m_aRecords, which must therefore be filled before the dialog opens.
bool CCiselnikAnotDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Without the block, filling could run OnSelChange before an item has its index.
    m_list->blockSignals(true);
    for (size_t i = 0; i < m_aRecords.size(); ++i) {
        if (m_aRecords[i].nState == RecordState::Deleted)
            continue;
        auto* item = new QListWidgetItem(m_aRecords[i].strNazov, m_list);
        // Skipped records make rows and indexes differ: with records 0, 1 and 2 and record 1
        // deleted, row 1 carries index 2.
        item->setData(Qt::UserRole, static_cast<int>(i));
    }
    m_list->blockSignals(false);
    m_bEmpty = m_list->count() == 0;
    if (!m_bEmpty) {
        m_list->setCurrentRow(0);
        OnSelChange();
    } else {
        EnableEditButtons(false);
    }
    setWindowTitle(m_strCaption);
    return true;
}

void CCiselnikAnotDlg::EnableEditButtons(bool on)
{
    m_btnChange->setEnabled(on);
    m_btnDelete->setEnabled(on);
}

// Returns the index into m_aRecords, or -1 when no item is current and selected; callers must test
// for it before indexing.
int CCiselnikAnotDlg::SelectedRecord() const
{
    QListWidgetItem* item = m_list->currentItem();
    if (!item || !item->isSelected())
        return -1;
    return item->data(Qt::UserRole).toInt();
}

void CCiselnikAnotDlg::OnSelChange()
{
    const int index = SelectedRecord();
    if (index < 0)
        return;
    m_strAnotacia = m_aRecords[static_cast<size_t>(index)].strAnotacia;
    UpdateData(false);
}

void CCiselnikAnotDlg::OnNew()
{
    CPolozkaAnotDlg dlg(this);
    if (dlg.DoModal() != mb::IDOK)
        return;
    const QString name = TrimRight(dlg.m_strNazov);
    if (IsListedName(*m_list, name)) {
        ShowDuplicateName(this);
        return;
    }
    m_strAnotacia = dlg.m_strAnotacia;
    // The record is stored and its index set on the item before the item is selected, because
    // selecting runs OnSelChange, which looks the record up.
    m_aRecords.push_back({0, RecordState::New, name, m_strAnotacia});
    auto* item = new QListWidgetItem(name, m_list);
    item->setData(Qt::UserRole, static_cast<int>(m_aRecords.size() - 1));
    m_list->setCurrentItem(item);
    UpdateData(false);
    // m_bEmpty is true while the list shows no items, so the buttons need enabling only when the
    // first one arrives.
    if (m_bEmpty) {
        EnableEditButtons(true);
        m_bEmpty = false;
    }
}

void CCiselnikAnotDlg::OnChange()
{
    const int index = SelectedRecord();
    if (index < 0)
        return;
    CodeListRecord& record = m_aRecords[static_cast<size_t>(index)];
    CPolozkaAnotDlg dlg(this);
    dlg.m_strNazov = record.strNazov;
    dlg.m_strAnotacia = record.strAnotacia;
    if (dlg.DoModal() != mb::IDOK)
        return;
    // The current row is passed along because the item being changed is itself in the list under
    // its old name.
    if (IsListedName(*m_list, dlg.m_strNazov, m_list->currentRow())) {
        ShowDuplicateName(this);
        return;
    }
    m_list->currentItem()->setText(dlg.m_strNazov);
    // A record with ID 0 keeps its state, so one added by OnNew stays New however often it is
    // changed.
    if (record.nID != 0)
        record.nState = RecordState::Changed;
    record.strNazov = dlg.m_strNazov;
    record.strAnotacia = dlg.m_strAnotacia;
    m_strAnotacia = dlg.m_strAnotacia;
    UpdateData(false);
}

void CCiselnikAnotDlg::OnDelete()
{
    const int index = SelectedRecord();
    if (index < 0)
        return;
    if (AppMessageBox(this, QStringLiteral("Určite zrušiť položku?  "), QStringLiteral("Vestoria"),
                      mb::YESNO | mb::ICONQUESTION | mb::DEFBUTTON2) != mb::IDYES)
        return;
    const int row = m_list->currentRow();
    // Taking the current item out makes Qt move the current row; the block keeps OnSelChange from
    // running halfway through.
    m_list->blockSignals(true);
    delete m_list->takeItem(row);
    m_list->blockSignals(false);
    // The record is marked but stays in the vector, even one just added, since erasing it would
    // shift the indexes that the other items carry.
    m_aRecords[static_cast<size_t>(index)].nState = RecordState::Deleted;
    if (m_list->count() > 0) {
        // The item above is chosen next, or the new first one: deleting row 3 selects row 2,
        // deleting row 0 selects row 0.
        m_list->setCurrentRow(row > 0 ? row - 1 : 0);
        // Set here directly, because no change signal comes if Qt has already made that row
        // current.
        m_strAnotacia = m_aRecords[static_cast<size_t>(SelectedRecord())].strAnotacia;
    } else {
        m_bEmpty = true;
        m_strAnotacia.clear();
        // Focus moves to OK before the change and delete buttons are disabled, as either may hold
        // it.
        m_btnOk->setFocus();
        EnableEditButtons(false);
    }
    UpdateData(false);
}
