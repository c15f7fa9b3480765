/*
 * Shows one owner's attribute rows in a list with two read-only text boxes and keeps edits in
 * memory until the owner saves. Load replaces m_aRecords; OnNew, OnChange and OnDelete change only
 * that array and the display. Save writes the array to the database, and OnSaveCommitted marks the
 * rows as stored once the owner has committed. Text reaches the boxes in two steps: ShowRecord
 * sets the two strings, then UpdateData(false) copies them out, refilling the list first if
 * m_bRefillOnUpdate is on.
 */
#include "clients/AttrTDlg.h"

#include "clients/AttrEdDlg.h"
#include "core/DbQuery.h"
#include "core/DbTable.h"
#include "core/RecordWriteBack.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "platform/db/Command.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageService.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

#include <algorithm>
#include <memory>

namespace {

// A row of the list query: the attribute row and its code-list entry.
class CAttrListRecord : public CAccessorRecord
{
public:
    long m_ID = 0;
    long m_Owner = 0;
    long m_CisID = 0;
    QString m_Popis;
    QString m_Nazov;
    QString m_Anotacia;

protected:
    void DescribeColumns(CColumnMap& map) override
    {
        // The columns are bound by position, so their order must match the SELECT in Load. The
        // lengths are one above the limits in AttrRecord: 1024 for at most 1023 characters, 51 for
        // at most 50.
        map.SetPattern(AccessorPattern::C);
        map.Column(m_ID);
        map.Column(m_Owner);
        map.Column(m_CisID);
        map.Column(m_Popis, 1024);
        map.Column(m_Nazov, 51);
        map.Column(m_Anotacia, 1024);
    }
};

// An attribute table's row: ID, owner column, code column, Popis.
class CAttrRowAccessor : public CAccessorRecord
{
public:
    long m_ID = 0;
    long m_Owner = 0;
    long m_CisID = 0;
    QString m_Popis;

protected:
    void DescribeColumns(CColumnMap& map) override
    {
        map.SetPattern(AccessorPattern::A);
        // Save opens this with SELECT *, so the order must match the column order of the attribute
        // tables.
        map.Column(m_ID);
        map.Column(m_Owner);
        map.Column(m_CisID);
        map.Column(m_Popis, 1024);
    }
};

QString Utf8(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace

CAttrTDlg::CAttrTDlg(CTessaroDoc& doc, AttrList list, QWidget* parent)
    : CPageDlg(parent), m_doc(doc), m_eList(list), m_kind(GetAttrKind(list))
{
    // Enter and Esc in the page neither confirm nor cancel the owner.
    KeepKeys(KeepEscape | KeepEnter);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("1005"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_boxAnotacia = new QPlainTextEdit(this);
    m_boxAnotacia->setObjectName(QStringLiteral("1193"));
    m_boxPopis = new QPlainTextEdit(this);
    m_boxPopis->setObjectName(QStringLiteral("1124"));
    for (QPlainTextEdit* box : {m_boxAnotacia, m_boxPopis}) {
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        // Read-only, yet white like an ordinary edit.
        QPalette palette = box->palette();
        palette.setColor(QPalette::Base, palette.color(QPalette::Active, QPalette::Base));
        box->setPalette(palette);
    }

    auto* frame = new QGroupBox(this);
    auto* grid = new QGridLayout(frame);
    grid->addWidget(new QLabel(QStringLiteral("Názov"), frame), 0, 0);
    grid->addWidget(m_list, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Anotácia"), frame), 2, 0);
    grid->addWidget(m_boxAnotacia, 3, 0);
    grid->addWidget(new QLabel(QStringLiteral("Popis"), frame), 0, 1);
    grid->addWidget(m_boxPopis, 1, 1, 3, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    auto* outer = new QGridLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame, 0, 0);

    // Serves moves made by the user; the page's own changes of the current row run under a
    // QSignalBlocker and must show the record themselves.
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { OnSelChangeList(); });
}

CAttrEdDlg* CAttrTDlg::NewEdDlg()
{
    return new CAttrEdDlg(m_doc, m_eList);
}

void CAttrTDlg::DoDataExchange(CDataExchange* pDX)
{
    // The refill comes first because FillList sets both strings, which the lines below then copy
    // to the boxes.
    if (!pDX->m_bSaveAndValidate && m_bRefillOnUpdate)
        FillList();
    DDX_Text(pDX, m_boxAnotacia, m_strAnotacia);
    DDX_Text(pDX, m_boxPopis, m_strPopis);
}

bool CAttrTDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    FillList();
    UpdateData(false);
    m_bRefillOnUpdate = true;
    return true;
}

void CAttrTDlg::ShowValues()
{
    UpdateData(false);
}

void CAttrTDlg::QuietUpdate()
{
    // FillList takes every record whatever its state and selects row 0, so a refill in the middle
    // of editing would bring back rows marked Deleted and lose the user's selection.
    m_bRefillOnUpdate = false;
    UpdateData(false);
    m_bRefillOnUpdate = true;
}

void CAttrTDlg::ShowRecord(const AttrRecord& record)
{
    m_strPopis = record.strPopis;
    m_strAnotacia = record.strAnotacia;
}

void CAttrTDlg::FillList()
{
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    for (size_t i = 0; i < m_aRecords.size(); ++i) {
        auto* item = new QListWidgetItem(m_aRecords[i].strNazov, m_list);
        // The index, not the row number, links an item to its record. With records 0, 1 and 2,
        // deleting the middle one leaves rows 0 and 1 with the data 0 and 2.
        item->setData(Qt::UserRole, static_cast<int>(i));
    }
    m_bEmpty = m_list->count() == 0;
    if (!m_bEmpty) {
        SelectRow(0);
        ShowRecord(m_aRecords.front());
    } else {
        m_strPopis.clear();
        m_strAnotacia.clear();
    }
}

int CAttrTDlg::SelectedRecord() const
{
    const QListWidgetItem* item = m_list->currentItem();
    // In Qt the current item need not be selected, and an empty list has none; both give -1, which
    // the handlers take as nothing to do.
    if (!item || !item->isSelected())
        return -1;
    return item->data(Qt::UserRole).toInt();
}

void CAttrTDlg::SelectRow(int row)
{
    // The signal is held back, so the caller has to call ShowRecord itself to bring the strings in
    // line with the row.
    const QSignalBlocker blocker(m_list);
    m_list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

void CAttrTDlg::OnSelChangeList()
{
    const int index = SelectedRecord();
    if (index < 0)
        return;
    ShowRecord(m_aRecords[static_cast<size_t>(index)]);
    QuietUpdate();
}

void CAttrTDlg::OnNew()
{
    std::unique_ptr<CAttrEdDlg> dlg(NewEdDlg());
    if (dlg->DoModal() != mb::IDOK)
        return;
    AttrRecord record;
    record.nState = RecordState::New;
    record.nCisID = dlg->m_nCisID;
    record.strPopis = dlg->m_strPopis;
    record.strNazov = dlg->m_strNazov;
    record.strAnotacia = dlg->m_strAnotacia;
    m_aRecords.push_back(record);
    auto* item = new QListWidgetItem(record.strNazov, m_list);
    // The index may run ahead of the row: after one of three records was deleted, a new one has
    // index 3 but stands in row 2.
    item->setData(Qt::UserRole, static_cast<int>(m_aRecords.size() - 1));
    SelectRow(m_list->count() - 1);
    ShowRecord(record);
    QuietUpdate();
    m_bEmpty = false;
}

void CAttrTDlg::OnChange()
{
    const int index = SelectedRecord();
    if (index < 0)
        return;
    AttrRecord& record = m_aRecords[static_cast<size_t>(index)];
    std::unique_ptr<CAttrEdDlg> dlg(NewEdDlg());
    dlg->m_nCisID = record.nCisID;
    dlg->m_strPopis = record.strPopis;
    if (dlg->DoModal() != mb::IDOK)
        return;
    const int row = m_list->currentRow();
    m_list->item(row)->setText(dlg->m_strNazov);
    // A record with nID 0 is not stored yet, so it keeps the state New and is still to be
    // inserted, with the new values, rather than updated.
    if (record.nID != 0)
        record.nState = RecordState::Changed;
    record.nCisID = dlg->m_nCisID;
    record.strPopis = dlg->m_strPopis;
    record.strNazov = dlg->m_strNazov;
    record.strAnotacia = dlg->m_strAnotacia;
    ShowRecord(record);
    SelectRow(row);
    QuietUpdate();
}

void CAttrTDlg::OnDelete()
{
    const int index = SelectedRecord();
    if (index < 0)
        return;
    if (AppMessageBox(this, QStringLiteral("Určite zrušiť položku?  "), QStringLiteral("Vestoria"),
                      mb::YESNO | mb::ICONQUESTION | mb::DEFBUTTON2) != mb::IDYES)
        return;
    const int row = m_list->currentRow();
    {
        // Taking out the current item makes Qt choose another; the blocker keeps that from calling
        // OnSelChangeList halfway. takeItem hands the item over, so it is deleted here.
        const QSignalBlocker blocker(m_list);
        delete m_list->takeItem(row);
    }
    // The record stays in the array: its ID is still needed to delete the stored row, and erasing
    // it would shift the indexes held by the other items.
    m_aRecords[static_cast<size_t>(index)].nState = RecordState::Deleted;
    if (m_list->count() > 0) {
        // The row above takes over: deleting row 2 selects row 1, deleting row 0 selects the new
        // row 0.
        SelectRow(std::max(row - 1, 0));
        ShowRecord(m_aRecords[static_cast<size_t>(SelectedRecord())]);
    } else {
        m_bEmpty = true;
        m_strPopis.clear();
        m_strAnotacia.clear();
    }
    QuietUpdate();
}

long CAttrTDlg::Load(const PageOwner& owner)
{
    const QString table = Utf8(m_kind.table);
    const QString codes = Utf8(m_kind.codeList);
    CDbQuery<CAttrListRecord> q;
    q.m_strSQL = QStringLiteral("SELECT %1.ID, %1.%2, %1.%3, %1.Popis, %4.Nazov, %4.Anotacia FROM %1, %4")
                     .arg(table, Utf8(m_kind.ownerColumn), Utf8(m_kind.codeColumn), codes);
    // For Styky this reads "Styky.ID_StykyCis = Styky_ciselnik.ID AND Styky.ID_Kontakt = ?". It
    // joins each row to its code-list entry, so a row without a matching entry is not loaded.
    q.m_strWhere = QStringLiteral("%1.%2 = %3.ID AND %1.%4 = ?")
                       .arg(table, Utf8(m_kind.codeColumn), codes, Utf8(m_kind.ownerColumn));
    q.SetParameters({QVariant::fromValue<qlonglong>(owner.nID)});
    // Reading into a local vector first means that a failed read leaves the page's records and
    // their unsaved states untouched.
    std::vector<AttrRecord> rows;
    try {
        RecordRows::ReadAll<CDbQuery<CAttrListRecord>, AttrRecord>(
            q, m_doc.m_session, &m_doc.m_propsRowset, rows, [](CDbQuery<CAttrListRecord>& row) {
                return AttrRecord{row.m_ID,    row.m_Owner, row.m_CisID,   RecordState::Loaded,
                                  row.m_Popis, row.m_Nazov, row.m_Anotacia};
            });
    } catch (const WriteBackFailure&) {
        ShowErrorBox(this, Utf8(m_kind.loadMessage), m_kind.pageSource, __LINE__);
        return CAppError::kFail;
    }
    m_aRecords = std::move(rows);
    m_aInserted.clear();
    m_bWritten = false;
    return S_OK;
}

long CAttrTDlg::Save(const PageOwner& owner)
{
    const QString table = Utf8(m_kind.table);
    RecordWriter<AttrRecord> writer;
    writer.table = table;
    writer.errors.style = WriteBackErrors::Style::Steps;
    writer.errors.table = table;
    writer.errors.source = Utf8(m_kind.pageSource);
    writer.write = [&](const AttrRecord& r, bool insert) {
        CDbTable<CAttrRowAccessor> t;
        t.m_strSQL = QStringLiteral("SELECT * FROM ") + table;
        return RecordRows::Write<CDbTable<CAttrRowAccessor>>(t, m_doc.m_session, &m_doc.m_propsRowset, r.nID,
                                                             insert, [&](CDbTable<CAttrRowAccessor>& row) {
                                                                 // The owner is set only on insert, from the ID given
                                                                 // to Save; a changed row keeps the owner it has.
                                                                 if (insert)
                                                                     row.m_Owner = owner.nID;
                                                                 row.m_CisID = r.nCisID;
                                                                 row.m_Popis = r.strPopis;
                                                             });
    };
    writer.errors.deleteText = Utf8(m_kind.deleteMessage);
    // Only remembered: the rows become stored once the owner's save has
    // committed, so a rolled-back save can be repeated as it was.
    m_aInserted.clear();
    m_bWritten = false;
    writer.afterInsert = [this](AttrRecord& record, long id) {
        // The index is the record's distance from the first element, 2 for the third record. This
        // needs a reference into m_aRecords itself, not to a copy.
        m_aInserted.emplace_back(static_cast<size_t>(&record - m_aRecords.data()), id);
    };
    if (!WriteBackRecords(m_doc.m_session, m_aRecords, writer)) {
        m_aInserted.clear();
        return CAppError::kFail;
    }
    m_bWritten = true;
    return S_OK;
}

void CAttrTDlg::OnSaveCommitted()
{
    // Without a complete Save since the last load or commit there is nothing to mark, so a
    // repeated call does nothing.
    if (!m_bWritten)
        return;
    m_bWritten = false;
    MarkStored(m_aRecords, m_aInserted);
    m_aInserted.clear();
    // The item data are array indexes, which the removals moved.
    if (m_bRefillOnUpdate)
        UpdateData(false);
}
