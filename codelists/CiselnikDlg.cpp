/*
 * Keeps two things in step: the rows of a list box and the records in m_aRecords. OnInitDialog
 * shows the records not marked deleted, and from then on adding, renaming and deleting change both
 * the row and its record. A deleted record stays in the vector, only marked, so a row number is no
 * index into it: RecordIndex translates one into the other. m_bEmpty remembers whether the list
 * has rows, which decides when the change and delete buttons switch. Nothing is written to a table
 * here; the record states carry the result to the caller.
 */
#include "codelists/CiselnikDlg.h"

#include "codelists/CodeListNames.h"
#include "codelists/CodeListUi.h"
#include "codelists/PolozkaDlg.h"
#include "core/Utilities.h"
#include "platform/sys/TextUtil.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/MessageService.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

CCiselnikDlg::CCiselnikDlg(const QString& strLabel, int nMaxLen, QWidget* parent)
    : CDialog(parent), m_strLabel(strLabel), m_nMaxLen(nMaxLen)
{
    setWindowTitle(QStringLiteral("Číselník"));
    m_label = new QLabel(QStringLiteral("Druh"), this);
    m_label->setObjectName(QStringLiteral("1115"));
    m_editNazov = new QLineEdit(this);
    m_editNazov->setObjectName(QStringLiteral("1136"));
    m_editNazov->setMaxLength(nMaxLen);
    m_btnAdd = MakeButton(this, QStringLiteral("&Pridať"), 1139);
    m_btnAdd->setDefault(true);
    // OnChangeNazov enables the button once the input line holds more than blanks.
    m_btnAdd->setEnabled(false);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("1005"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_btnChange = MakeButton(this, QStringLiteral("&Zmeniť"), 1137);
    m_btnDelete = MakeButton(this, QStringLiteral("&Vymazať"), 1138);
    // Enter adds a name: OK is not the default here.
    const auto [ok, cancel] = NewOkCancelButtons(this, false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_label, 0, 0);
    grid->addWidget(m_editNazov, 1, 0);
    grid->addWidget(m_btnAdd, 1, 1);
    // The list spans rows 2 to 6 and row 4 takes the spare height, so the change and delete
    // buttons stay at the top and OK and Cancel at the bottom.
    grid->addWidget(m_list, 2, 0, 5, 1);
    grid->addWidget(m_btnChange, 2, 1);
    grid->addWidget(m_btnDelete, 3, 1);
    grid->setRowStretch(4, 1);
    grid->addWidget(ok, 5, 1);
    grid->addWidget(cancel, 6, 1);
    setTabOrder(m_editNazov, m_btnAdd);
    setTabOrder(m_btnAdd, m_list);
    setTabOrder(m_list, m_btnChange);
    setTabOrder(m_btnChange, m_btnDelete);
    setTabOrder(m_btnDelete, ok);
    setTabOrder(ok, cancel);
    resize(DialogUnits(this, 190, 176));

    connect(m_editNazov, &QLineEdit::textChanged, this, [this] { OnChangeNazov(); });
    connect(m_btnAdd, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_btnChange, &QPushButton::clicked, this, [this] { OnChange(); });
    connect(m_btnDelete, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { OnChange(); });
}

void CCiselnikDlg::DoDataExchange(CDataExchange* pDX)
{
    // Runs in both directions: UpdateData(true) reads the controls into the members,
    // UpdateData(false) shows the members.
    DDX_Text(pDX, m_label, m_strLabel);
    DDX_Text(pDX, m_editNazov, m_strNazov);
}

bool CCiselnikDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (const CodeListRecord& record : m_aRecords)
        if (record.nState != RecordState::Deleted)
            m_list->addItem(record.strNazov);
    m_bEmpty = m_list->count() == 0;
    if (m_bEmpty)
        EnableEditButtons(false);
    // Starts with no row chosen, so OnChange and OnDelete have nothing to act on until the user
    // picks one.
    m_list->setCurrentRow(-1);
    m_editNazov->setFocus();
    return true;
}

void CCiselnikDlg::EnableEditButtons(bool on)
{
    m_btnChange->setEnabled(on);
    m_btnDelete->setEnabled(on);
}

void CCiselnikDlg::OnChangeNazov()
{
    UpdateData(true);
    // Tests the same trimmed text that OnAdd would store, so a line of blanks leaves the button
    // off.
    m_btnAdd->setEnabled(!TrimRight(m_strNazov).isEmpty());
}

void CCiselnikDlg::OnAdd()
{
    UpdateData(true);
    m_strNazov = TrimRight(m_strNazov);
    // The button is off for a blank name, but OnAdd is public and may be called without it.
    if (m_strNazov.isEmpty()) {
        m_editNazov->setFocus();
        return;
    }
    // A refused name stays in the input line, where the user can correct it.
    if (IsListedName(*m_list, m_strNazov)) {
        ShowDuplicateName(this);
    } else {
        m_list->addItem(m_strNazov);
        m_list->setCurrentRow(m_list->count() - 1);
        // Row and record both go to the end, which keeps the row order equal to the order of the
        // records not deleted. The ID 0 marks a record that has no stored row yet.
        m_aRecords.push_back({0, RecordState::New, m_strNazov, QString()});
        if (m_bEmpty) {
            EnableEditButtons(true);
            m_bEmpty = false;
        }
        m_strNazov.clear();
        UpdateData(false);
        m_btnAdd->setEnabled(false);
    }
    m_editNazov->setFocus();
}

void CCiselnikDlg::OnChange()
{
    const int pos = m_list->currentRow();
    // A row can be current without being selected, so both are checked.
    if (pos < 0 || !m_list->currentItem() || !m_list->currentItem()->isSelected())
        return;
    CPolozkaDlg dlg(m_nMaxLen, this);
    dlg.m_strText = m_list->item(pos)->text();
    if (dlg.DoModal() != mb::IDOK)
        return;
    // With records A, B (deleted) and C, row 1 shows C: the lookup skips B and gives index 2.
    const size_t index = RecordIndex(pos);
    if (index < m_aRecords.size() && RefusedChange(m_aRecords[index], &dlg.m_strText))
        return;
    // The row's own position is left out of the search, so a change of letter case alone is not
    // taken for a duplicate.
    if (IsListedName(*m_list, dlg.m_strText, pos)) {
        ShowDuplicateName(this);
        return;
    }
    m_list->item(pos)->setText(dlg.m_strText);
    m_list->setCurrentRow(pos);
    if (index >= m_aRecords.size())
        return;
    CodeListRecord& record = m_aRecords[index];
    // An added record has ID 0 and must stay New: marked Changed, it would pass for a row that is
    // already stored.
    if (record.nID != 0)
        record.nState = RecordState::Changed;
    record.strNazov = dlg.m_strText;
}

bool CCiselnikDlg::RefusedChange(const CodeListRecord& record, const QString* pNewName)
{
    // Without a callback the text is empty and no change is refused.
    const QString refusal = m_fnRefuseChange ? m_fnRefuseChange(record, pNewName) : QString();
    if (refusal.isEmpty())
        return false;
    ShowAppMessage(refusal, mb::OK | mb::ICONWARNING, this);
    return true;
}

void CCiselnikDlg::OnDelete()
{
    const int pos = m_list->currentRow();
    // The refusal comes before the question, so the user is not asked to confirm a deletion that
    // cannot happen. The index test must precede the access to the record, as RecordIndex gives
    // the vector's size when it finds none.
    if (pos >= 0 && m_list->currentItem() && m_list->currentItem()->isSelected() &&
        RecordIndex(pos) < m_aRecords.size() && RefusedChange(m_aRecords[RecordIndex(pos)], nullptr))
        return;
    if (pos >= 0 && m_list->currentItem() && m_list->currentItem()->isSelected() &&
        AppMessageBox(this, QStringLiteral("Určite zrušiť položku?  "), QStringLiteral("Vestoria"),
                      mb::YESNO | mb::ICONQUESTION | mb::DEFBUTTON2) == mb::IDYES) {
        // The positions still map as before: the record is marked after the lookup.
        const size_t index = RecordIndex(pos);
        // takeItem hands the item over to the caller, so it has to be deleted here.
        delete m_list->takeItem(pos);
        if (index < m_aRecords.size())
            m_aRecords[index].nState = RecordState::Deleted;
        // Taking a row out can make a neighbour current; clearing that keeps a second click from
        // offering a row the user did not choose.
        m_list->setCurrentRow(-1);
        m_list->clearSelection();
    }
    // Also reached when the user answered No or nothing was selected; it then changes the buttons
    // only if the list is empty.
    if (m_list->count() == 0) {
        m_editNazov->setFocus();
        EnableEditButtons(false);
        m_bEmpty = true;
    }
}

size_t CCiselnikDlg::RecordIndex(int pos) const
{
    return LiveRecordIndex(m_aRecords, pos);
}
