/*
 * Edits the list of external editors in memory: the list widget shows the names, m_aRecords holds
 * the data, and deleted records stay in the vector with only their state changed. Each handler
 * therefore starts from a list row and has LiveRecordIndex turn it into a record index, which
 * works only while both keep the same order. DoDataExchange carries the name and extension between
 * the controls and the members, so a handler sets the members and then calls UpdateData(false).
 * Nothing is stored here; the caller reads m_aRecords and each record's nState afterwards.
 */
#include "codelists/EditorDlg.h"

#include "codelists/CodeListNames.h"
#include "codelists/CodeListUi.h"
#include "codelists/EditorEdDlg.h"
#include "codelists/EditorFiles.h"
#include "codelists/PolozkaDlg.h"
#include "core/Utilities.h"
#include "platform/sys/AppError.h"
#include "platform/sys/ShellService.h"
#include "platform/sys/TextUtil.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/MessageService.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

const QString kDuplicate = QStringLiteral("Duplicitný názov editora ...  ");

} // namespace

CEditorDlg::CEditorDlg(QWidget* parent) : CDialog(parent)
{
    setWindowTitle(QStringLiteral("Editor"));
    m_editNazov = new QLineEdit(this);
    m_editNazov->setObjectName(QStringLiteral("1042"));
    // OnChange passes the same limit of 50 to the rename dialog; keep the two equal.
    m_editNazov->setMaxLength(50);
    m_btnAdd = MakeButton(this, QStringLiteral("&Pridať"), 1139);
    m_btnAdd->setDefault(true);
    // Stays off until OnChangeNazov sees a name that is not blank.
    m_btnAdd->setEnabled(false);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("1005"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* change = MakeButton(this, QStringLiteral("&Zmeniť"), 1137);
    auto* remove = MakeButton(this, QStringLiteral("&Vymazať"), 1138);
    m_boxExt = new QLineEdit(this);
    m_boxExt->setObjectName(QStringLiteral("1147"));
    m_boxExt->setReadOnly(true);
    m_boxExt->setFocusPolicy(Qt::NoFocus);
    PaintInfoBox(m_boxExt);
    m_boxExt->setMinimumWidth(m_boxExt->fontMetrics().averageCharWidth() * 12);
    // Enter adds an editor: OK is not the default here.
    const auto [ok, cancel] = NewOkCancelButtons(this, false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Názov"), this), 0, 0, 1, 2);
    grid->addWidget(m_editNazov, 1, 0, 1, 2);
    grid->addWidget(m_btnAdd, 1, 2);
    // The list spans rows 2 to 4. Row 4 has no button and takes the spare height, so the two
    // buttons stay at the top beside the list.
    grid->addWidget(m_list, 2, 0, 3, 2);
    grid->addWidget(change, 2, 2);
    grid->addWidget(remove, 3, 2);
    grid->setRowStretch(4, 1);
    AddLabelledRow(grid, 5, QStringLiteral("Typ súboru (prípona) :"), m_boxExt);
    grid->addWidget(ok, 5, 2);
    grid->addWidget(cancel, 6, 2);
    grid->setColumnStretch(1, 1);
    resize(DialogUnits(this, 190, 176));

    connect(m_editNazov, &QLineEdit::textChanged, this, [this] { OnChangeNazov(); });
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { OnSelChange(); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { OnChange(); });
    connect(m_btnAdd, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(change, &QPushButton::clicked, this, [this] { OnChange(); });
    connect(remove, &QPushButton::clicked, this, [this] { OnDelete(); });
}

void CEditorDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, m_boxExt, m_strExt);
    DDX_Text(pDX, m_editNazov, m_strNazov);
}

bool CEditorDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Signals are blocked so that filling the list and clearing the current row do not run
    // OnSelChange.
    m_list->blockSignals(true);
    for (const EditorRecord& record : m_aRecords)
        if (record.nState != RecordState::Deleted)
            m_list->addItem(record.strNazov);
    m_list->setCurrentRow(-1);
    m_list->blockSignals(false);
    m_editNazov->setFocus();
    return true;
}

int CEditorDlg::SelectedRow() const
{
    // An item can be current without being selected, so both are checked; -1 means no row to work
    // on.
    const QListWidgetItem* item = m_list->currentItem();
    return item && item->isSelected() ? m_list->currentRow() : -1;
}

void CEditorDlg::OnChangeNazov()
{
    // Keeps m_strNazov equal to the typed text. OnSelChange relies on this: its UpdateData(false)
    // writes the name back too and would otherwise wipe what the user is typing.
    UpdateData(true);
    m_btnAdd->setEnabled(!TrimRight(m_strNazov).isEmpty());
}

void CEditorDlg::OnSelChange()
{
    // Rows count only records that are not deleted: with A, B (deleted) and C the list shows A and
    // C, so row 1 has to lead to index 2.
    const size_t index = LiveRecordIndex(m_aRecords, SelectedRow());
    if (SelectedRow() < 0 || index >= m_aRecords.size())
        return;
    m_strExt = m_aRecords[index].strExt;
    UpdateData(false);
}

void CEditorDlg::OnAdd()
{
    UpdateData(true);
    m_strNazov = TrimRight(m_strNazov);
    // A blank name takes the same path as a duplicate, but without a message. In both cases the
    // text is kept in the edit for correction.
    bool duplicate = m_strNazov.isEmpty();
    if (!duplicate && IsListedName(*m_list, m_strNazov)) {
        ShowDuplicateName(this, kDuplicate);
        duplicate = true;
    }
    if (!duplicate) {
        CEditorEdDlg dlg(this);
        dlg.m_strNazov = m_strNazov;
        if (dlg.DoModal() == mb::IDOK && IsValidExtension(dlg.m_strExt)) {
            m_list->addItem(dlg.m_strNazov);
            // This fires OnSelChange before the record is in m_aRecords, so the extension box gets
            // its value from the next line instead. Item and record are both appended at the end,
            // which keeps the two orders alike.
            m_list->setCurrentRow(m_list->count() - 1);
            m_strExt = dlg.m_strExt;
            // An nID of 0 marks an editor that has no stored ID yet; OnChange tests for it.
            EditorRecord record{0, RecordState::New, dlg.m_strNazov, QString(), dlg.m_strExt, QString()};
            // A format the program ships a blank of starts from it; for any
            // other the user saves an empty document of the type over the file.
            const QString shipped = ShippedBlank(dlg.m_strExt);
            // A failure here does not undo the add: the error is shown and the record is kept with
            // an empty strSubor, which also skips the prompt below.
            try {
                record.strSubor = CreateTempBlank(dlg.m_strExt, shipped);
            } catch (const CAppError& e) {
                ShowErrorBox(this, e.Description(), __FILE__, __LINE__);
            }
            m_aRecords.push_back(record);
            if (!record.strSubor.isEmpty() && shipped.isEmpty()) {
                ShowAppMessage(
                    QStringLiteral("Vytvorte prázdny dokument pozadovaneho typu  \n(príkaz: Zapíš ako, "
                                   "Uložit jako, Save As ...).  \n\nNemeňte cestu a názov súboru !!!"),
                    mb::OK, this);
                // The program runs on its own; nothing waits for it. With none
                // registered for the type the user chooses one.
                OpenWithRegisteredProgram(this, record.strSubor);
            }
        }
        // Reached after an add and also after a cancelled dialog, so the edit is emptied in both
        // cases.
        m_strNazov.clear();
    }
    UpdateData(false);
    m_btnAdd->setEnabled(!TrimRight(m_strNazov).isEmpty());
    m_editNazov->setFocus();
}

void CEditorDlg::OnChange()
{
    const int pos = SelectedRow();
    const size_t index = LiveRecordIndex(m_aRecords, pos);
    if (pos < 0 || index >= m_aRecords.size())
        return;
    // The reference is held while the dialog runs; nothing may append to m_aRecords in that time,
    // as a reallocation would leave it dangling.
    EditorRecord& record = m_aRecords[index];
    CPolozkaDlg dlg(50, this);
    dlg.m_strText = record.strNazov;
    if (dlg.DoModal() != mb::IDOK)
        return;
    if (IsListedName(*m_list, dlg.m_strText, pos)) {
        ShowDuplicateName(this, kDuplicate);
        return;
    }
    m_list->item(pos)->setText(dlg.m_strText);
    m_list->setCurrentRow(pos);
    // A record added in this session stays New when renamed, as there is no stored row to change
    // yet.
    if (record.nID != 0)
        record.nState = RecordState::Changed;
    record.strNazov = dlg.m_strText;
    UpdateData(false);
}

void CEditorDlg::OnDelete()
{
    const int pos = SelectedRow();
    const size_t index = LiveRecordIndex(m_aRecords, pos);
    if (pos < 0 || index >= m_aRecords.size())
        return;
    // The second button is the default, so pressing Enter at once does not delete.
    if (AppMessageBox(this, QStringLiteral("Určite zrušiť položku?  "), QStringLiteral("Vestoria"),
                      mb::YESNO | mb::ICONQUESTION | mb::DEFBUTTON2) != mb::IDYES)
        return;
    // Removing an item can move the current row to a neighbour and fire OnSelChange while the
    // record still counts as live. With A, B and C, removing A puts B in row 0, yet row 0 would
    // still lead to record A.
    m_list->blockSignals(true);
    delete m_list->takeItem(pos);
    m_list->setCurrentRow(-1);
    m_list->blockSignals(false);
    // The record is only marked, so its ID stays available to the caller. The index was taken
    // before the row went away and is still right, because the vector has not changed.
    m_aRecords[index].nState = RecordState::Deleted;
}
