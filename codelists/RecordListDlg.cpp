/*
 * Runs the list and buttons of a record dialog, leaving the records themselves to calls such as
 * AddRecord, ChangeRecord and MarkDeleted. A row stores its record's index as item data, and that
 * index, not the row number, goes into these calls. OnInitDialog fills the list, and showEvent
 * sizes the columns again once the window is laid out.
 */
#include "codelists/RecordListDlg.h"

#include "codelists/CodeListNames.h"
#include "codelists/RecordListCtrl.h"
#include "core/Utilities.h"
#include "platform/ui/FormLayout.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>

CRecordListDlgBase::CRecordListDlgBase(const RecordListDlgDef& def, QWidget* parent)
    : CDialog(parent), m_def(def)
{
    setWindowTitle(QString::fromUtf8(def.caption));
    m_list = new CRecordListCtrl(this);
    m_btnAdd = MakeButton(this, QString::fromUtf8(def.addText), 1139);
    m_btnChange = MakeButton(this, QStringLiteral("&Zmeniť"), 1188);
    m_btnDelete = MakeButton(this, QStringLiteral("&Vymazať"), 1189);
    const auto [ok, cancel] = NewOkCancelButtons(this);
    m_btnOk = ok;

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_list, 0, 0, 6, 1);
    layout->addWidget(m_btnAdd, 0, 1);
    layout->addWidget(m_btnChange, 1, 1);
    layout->addWidget(m_btnDelete, 2, 1);
    layout->setRowStretch(3, 1);
    layout->addWidget(m_btnOk, 4, 1);
    layout->addWidget(cancel, 5, 1);
    layout->setColumnStretch(0, 1);
    setTabOrder(m_list, m_btnAdd);
    setTabOrder(m_btnAdd, m_btnChange);
    setTabOrder(m_btnChange, m_btnDelete);
    setTabOrder(m_btnDelete, m_btnOk);
    setTabOrder(m_btnOk, cancel);
    resize(DialogUnits(this, def.cx, def.cy));

    connect(m_btnAdd, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_btnChange, &QPushButton::clicked, this, [this] { OnChange(); });
    connect(m_btnDelete, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(m_list, &CRecordListCtrl::DblClk, this, [this](int item) {
        if (item >= 0)
            OnChange();
    });
}

bool CRecordListDlgBase::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int i = 0; i < static_cast<int>(m_def.columns.size()); ++i)
        m_list->InsertColumn(i, QString::fromUtf8(m_def.columns[static_cast<size_t>(i)].caption), 0);
    // This first pass sees only the captions, as no rows exist yet; showEvent repeats it with the
    // texts.
    SizeColumns();
    // Deleted records stay in the collection but get no row: with record 1 of 0 to 2 deleted, rows
    // 0 and 1 carry the indexes 0 and 2.
    for (int i = 0; i < RecordCount(); ++i)
        if (RecordStateAt(i) != RecordState::Deleted)
            m_list->InsertItem(m_list->GetItemCount(), CellsAt(i), i);
    m_bEmpty = m_list->GetItemCount() == 0;
    if (m_bEmpty)
        EnableEditButtons(false);
    else
        m_list->SelectItem(0);
    m_list->SizeLastColumn();
    m_list->setFocus();
    return true;
}

void CRecordListDlgBase::SizeColumns()
{
    // Widths in pixels were set for the small dialog font of the old
    // system: a column is never narrower than its texts, and the dialog
    // grows when the list cannot show them all.
    const QFontMetrics fm(m_list->font());
    const int pad = 4 * fm.horizontalAdvance(QLatin1Char(' ')) + 2; // the list's margins around a text
    const auto widest = [&](int col) {
        int width = fm.horizontalAdvance(QString::fromUtf8(m_def.columns[static_cast<size_t>(col)].caption));
        for (int row = 0; row < m_list->GetItemCount(); ++row)
            width = std::max(width, fm.horizontalAdvance(m_list->GetItemText(row, col)));
        return width + pad;
    };
    const int last = static_cast<int>(m_def.columns.size()) - 1;
    int client = m_list->ClientWidth();
    int needed = widest(last);
    for (int i = 0; i < last; ++i) {
        const RecordListColumn& c = m_def.columns[static_cast<size_t>(i)];
        // A percentage column counts with its widest text, because its share depends on the width
        // still being worked out.
        needed += c.percent ? widest(i) : std::max(c.width, widest(i));
    }
    // If 420 pixels are needed and 360 are there, the dialog grows by 60. Activating the layout
    // applies this at once, so the width read again below is the new one.
    if (needed > client && isVisible()) {
        resize(width() + needed - client, height());
        if (layout())
            layout()->activate();
        client = m_list->ClientWidth();
    }
    for (int i = 0; i < last; ++i) {
        const RecordListColumn& c = m_def.columns[static_cast<size_t>(i)];
        // With 400 pixels, a 30 percent column gets 120; a fixed 70 with a text needing 85 gets
        // 85.
        m_list->SetColumnWidth(i, c.percent ? client * c.width / 100 : std::max(c.width, widest(i)));
    }
}

void CRecordListDlgBase::EnableEditButtons(bool on)
{
    m_btnChange->setEnabled(on);
    m_btnDelete->setEnabled(on);
}

// exceptRecord is a record index and is first translated to its row, so a record being renamed
// does not clash with itself. A negative value skips the search and leaves no row out.
bool CRecordListDlgBase::IsListed(const QString& name, int exceptRecord) const
{
    int except = -1;
    for (int row = 0; row < m_list->GetItemCount() && exceptRecord >= 0; ++row)
        if (static_cast<int>(m_list->GetItemData(row)) == exceptRecord)
            except = row;
    return IsListedName(
        m_list->GetItemCount(), [this](int row) { return m_list->GetItemText(row, 0); }, name, except);
}

void CRecordListDlgBase::ShowDuplicate()
{
    ShowDuplicateName(this, QString::fromUtf8(m_def.duplicateText));
}

void CRecordListDlgBase::OnAdd()
{
    const int index = AddRecord();
    if (index < 0)
        return;
    const int row = m_list->InsertItem(m_list->GetItemCount(), CellsAt(index), index);
    m_list->SizeLastColumn();
    m_list->SelectItem(row);
    EnableEditButtons(true);
    m_bEmpty = false;
}

void CRecordListDlgBase::OnChange()
{
    const int row = m_list->GetFirstSelectedItem();
    if (row < 0)
        return;
    const int index = static_cast<int>(m_list->GetItemData(row));
    if (!ChangeRecord(index))
        return;
    const QStringList cells = CellsAt(index);
    for (int c = 0; c < cells.size(); ++c)
        m_list->SetItemText(row, c, cells[c]);
}

void CRecordListDlgBase::OnDelete()
{
    const int row = m_list->GetFirstSelectedItem();
    if (row < 0)
        return;
    // No is the default button, so a stray Enter deletes nothing.
    if (AppMessageBox(this, QStringLiteral("Určite zrušiť položku?  "),
                      QString::fromUtf8(m_def.deleteCaption),
                      mb::YESNO | mb::ICONQUESTION | mb::DEFBUTTON2) != mb::IDYES)
        return;
    // Read before the row goes, since the index is kept in the row.
    const int index = static_cast<int>(m_list->GetItemData(row));
    m_list->DeleteItem(row);
    m_list->SizeLastColumn();
    if (m_list->GetItemCount() > 0) {
        // The row above is selected next; after deleting row 0 it is the new row 0.
        m_list->SelectItem(row > 0 ? row - 1 : 0);
    } else {
        m_list->clearSelection();
        if (m_def.disableWhenEmptied) {
            EnableEditButtons(false);
            m_bEmpty = true;
            // The button just used is now disabled, so the focus moves to OK.
            m_btnOk->setFocus();
        }
    }
    // The remaining rows keep their stored indexes, so the other records must not change position
    // when this one is marked.
    MarkDeleted(index);
}

void CRecordListDlgBase::showEvent(QShowEvent* event)
{
    CDialog::showEvent(event);
    if (m_bSized)
        return;
    // The shares of the client width are known once the dialog is laid out.
    m_bSized = true;
    if (layout())
        layout()->activate();
    SizeColumns();
    m_list->SizeLastColumn();
}

void CRecordListDlgBase::keyPressEvent(QKeyEvent* event)
{
    // Enter in the list edits the selected record instead of reaching the dialog's own key
    // handling.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && focusWidget() == m_list) {
        event->accept();
        OnChange();
        return;
    }
    CDialog::keyPressEvent(event);
}
