/*
 * Lets the user move column captions between a hidden and a shown list and writes the result back
 * to a table of ColumnEntry. Each list item carries its entry's index in that table, and the index
 * travels with it through every move. OnInitDialog has the variant fill the lists through
 * FillLists, the buttons change only the lists, and OnOK has ApplyOrder renumber the table.
 * CLayoutChooserDlg picks the table, title and rule for a group, and the table it edits belongs to
 * the document.
 */
#include "frame/ColumnChooserDlg.h"

#include "core/ListKinds.h"
#include "core/TessaroDoc.h"
#include "platform/db/SlovakCollation.h"
#include "platform/ui/MessageService.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <map>

namespace {

// The index stored by AddAvailable or AddChosen; it identifies the entry whatever its caption or
// its row in the list.
int EntryOf(const QListWidgetItem* item)
{
    return item->data(Qt::UserRole).toInt();
}

} // namespace

CColumnChooserDlg::CColumnChooserDlg(QWidget* pParent) : CDialog(pParent)
{
    setWindowTitle(QStringLiteral("Položky zoznamu"));
    m_lbAvailable = new QListWidget(this);
    m_lbAvailable->setObjectName(QStringLiteral("1291"));
    m_lbAvailable->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_lbChosen = new QListWidget(this);
    m_lbChosen->setObjectName(QStringLiteral("1294"));
    m_lbChosen->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_btnAdd = new QPushButton(QStringLiteral(">>"), this);
    m_btnAdd->setObjectName(QStringLiteral("1163"));
    m_btnRemove = new QPushButton(QStringLiteral("<<"), this);
    m_btnRemove->setObjectName(QStringLiteral("1283"));
    m_btnUp = new QPushButton(this);
    m_btnUp->setObjectName(QStringLiteral("1285"));
    m_btnUp->setToolTip(QStringLiteral("Vyššie"));
    m_btnDown = new QPushButton(this);
    m_btnDown->setObjectName(QStringLiteral("1288"));
    m_btnDown->setToolTip(QStringLiteral("Nižšie"));
    m_btnOk = new QPushButton(QStringLiteral("OK"), this);
    m_btnOk->setDefault(true);
    auto* btnCancel = new QPushButton(QStringLiteral("Storno"), this);
    // Nothing is selected at the start; UpdateButtons enables them once a selection changes.
    for (QPushButton* b : {m_btnAdd, m_btnRemove, m_btnUp, m_btnDown})
        b->setEnabled(false);
    for (QListWidget* lb : {m_lbAvailable, m_lbChosen})
        lb->setMinimumSize(190, 220);

    auto* move = new QVBoxLayout;
    move->addStretch();
    move->addWidget(m_btnAdd);
    move->addWidget(m_btnRemove);
    move->addStretch();
    auto* order = new QVBoxLayout;
    order->addStretch();
    order->addWidget(m_btnUp);
    order->addWidget(m_btnDown);
    order->addStretch();
    auto* lists = new QHBoxLayout;
    lists->addWidget(m_lbAvailable, 1);
    lists->addLayout(move);
    lists->addWidget(m_lbChosen, 1);
    lists->addLayout(order);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnOk);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addLayout(buttons);

    connect(m_btnAdd, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_btnRemove, &QPushButton::clicked, this, [this] { OnRemove(); });
    connect(m_btnUp, &QPushButton::clicked, this, [this] { OnUp(); });
    connect(m_btnDown, &QPushButton::clicked, this, [this] { OnDown(); });
    connect(m_btnOk, &QPushButton::clicked, this, [this] { accept(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_lbAvailable, &QListWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    connect(m_lbChosen, &QListWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
}

CColumnChooserDlg::~CColumnChooserDlg() = default;

bool CColumnChooserDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_btnUp->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    m_btnDown->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    // Called here and not in the constructor, where a virtual call would not yet reach the derived
    // class's FillLists.
    FillLists();
    return true;
}

void CColumnChooserDlg::OnOK()
{
    ApplyOrder();
    CDialog::OnOK();
}

void CColumnChooserDlg::AddAvailable(const QString& strCaption, int nEntry)
{
    // The list keeps the Slovak alphabet's order (ch after h, č after c).
    int nAt = m_lbAvailable->count();
    for (int i = 0; i < m_lbAvailable->count(); ++i) {
        // The strict comparison puts a caption equal to one already listed after it; a caption
        // that sorts before none goes to the end.
        if (SlovakCompare(strCaption, m_lbAvailable->item(i)->text()) < 0) {
            nAt = i;
            break;
        }
    }
    // Created without a parent, since giving it the list would append it at once; insertItem
    // places it and hands it to the list.
    auto* item = new QListWidgetItem(strCaption);
    item->setData(Qt::UserRole, nEntry);
    m_lbAvailable->insertItem(nAt, item);
}

void CColumnChooserDlg::AddChosen(const QString& strCaption, int nEntry)
{
    auto* item = new QListWidgetItem(strCaption, m_lbChosen);
    item->setData(Qt::UserRole, nEntry);
}

void CColumnChooserDlg::UpdateButtons()
{
    const QList<QListWidgetItem*> chosen = m_lbChosen->selectedItems();
    m_btnAdd->setEnabled(!m_lbAvailable->selectedItems().isEmpty());
    m_btnRemove->setEnabled(!chosen.isEmpty());
    // -1 stands for no selection or several, which turns both Up and Down off. Of three rows, row
    // 0 can only go down and row 2 only up.
    const int nRow = chosen.size() == 1 ? m_lbChosen->row(chosen.front()) : -1;
    m_btnUp->setEnabled(nRow > 0);
    m_btnDown->setEnabled(nRow >= 0 && nRow < m_lbChosen->count() - 1);
}

void CColumnChooserDlg::OnAdd()
{
    // i advances only past items that stay: after takeItem the next item slides into row i. With A
    // and B selected in A, B, C, both are taken at i = 0.
    for (int i = 0; i < m_lbAvailable->count();) {
        QListWidgetItem* item = m_lbAvailable->item(i);
        if (!item->isSelected()) {
            ++i;
            continue;
        }
        AddChosen(item->text(), EntryOf(item));
        // takeItem gives up the list's ownership, so the item is deleted here, after its caption
        // and entry have been copied.
        delete m_lbAvailable->takeItem(i);
    }
    UpdateButtons();
    // The selected items are gone and ">>" is now disabled, so the focus moves to a button that
    // still works.
    m_btnOk->setFocus();
}

void CColumnChooserDlg::OnRemove()
{
    for (int i = 0; i < m_lbChosen->count();) {
        QListWidgetItem* item = m_lbChosen->item(i);
        if (!item->isSelected()) {
            ++i;
            continue;
        }
        // The caption returns to its alphabetical place, not to where it stood before it was
        // shown.
        AddAvailable(item->text(), EntryOf(item));
        delete m_lbChosen->takeItem(i);
    }
    UpdateButtons();
    m_btnOk->setFocus();
}

void CColumnChooserDlg::OnUp()
{
    const QList<QListWidgetItem*> sel = m_lbChosen->selectedItems();
    // The slot is public and can be called without the button, so it repeats the conditions
    // UpdateButtons sets.
    if (sel.size() != 1)
        return;
    const int s = m_lbChosen->row(sel.front());
    if (s <= 0)
        return;
    QListWidgetItem* item = m_lbChosen->takeItem(s);
    m_lbChosen->insertItem(s - 1, item);
    m_lbChosen->clearSelection();
    // Taking the item out lost its selection; selecting it again lets the next click move the same
    // column.
    item->setSelected(true);
    // NoUpdate moves only the current item and leaves the selection just made as it is.
    m_lbChosen->setCurrentItem(item, QItemSelectionModel::NoUpdate);
    UpdateButtons();
    if (!m_btnUp->isEnabled())
        m_btnOk->setFocus();
}

void CColumnChooserDlg::OnDown()
{
    const QList<QListWidgetItem*> sel = m_lbChosen->selectedItems();
    if (sel.size() != 1)
        return;
    const int s = m_lbChosen->row(sel.front());
    if (s < 0 || s >= m_lbChosen->count() - 1)
        return;
    QListWidgetItem* item = m_lbChosen->takeItem(s);
    // The row counts after the removal: moving A down in A, B, C leaves B, C, and inserting at 1
    // gives B, A, C.
    m_lbChosen->insertItem(s + 1, item);
    m_lbChosen->clearSelection();
    item->setSelected(true);
    m_lbChosen->setCurrentItem(item, QItemSelectionModel::NoUpdate);
    UpdateButtons();
    if (!m_btnDown->isEnabled())
        m_btnOk->setFocus();
}

// The table is a span, not a copy: its storage must outlive the dialog and must not be reallocated
// while it is open, as the items hold indexes into it.
CColumnTableDlg::CColumnTableDlg(QWidget* pParent, const QString& strCaption, std::span<ColumnEntry> table,
                                 Rule rule)
    : CColumnChooserDlg(pParent), m_strCaption(strCaption), m_table(table), m_rule(rule)
{
}

void CColumnTableDlg::FillLists()
{
    setWindowTitle(m_strCaption);
    // Shown entries by their order; of two with one order the later is listed.
    std::map<int, int> shown;
    // Order 0 means hidden. The map sorts the others by order, so gaps do no harm: orders 2, 5 and
    // 9 are listed in that sequence and become 1, 2 and 3 on OK.
    for (int i = 0; i < static_cast<int>(m_table.size()); ++i) {
        const ColumnEntry& e = m_table[static_cast<size_t>(i)];
        if (e.order == 0)
            AddAvailable(e.caption, i);
        else
            shown[e.order] = i;
    }
    for (const auto& [order, i] : shown)
        AddChosen(m_table[static_cast<size_t>(i)].caption, i);
}

int CColumnTableDlg::ApplyOrder()
{
    for (int k = 0; k < m_lbAvailable->count(); ++k) {
        ColumnEntry& e = m_table[static_cast<size_t>(EntryOf(m_lbAvailable->item(k)))];
        e.order = 0;
        if (m_rule == RuleW)
            e.flag = 0;
    }
    for (int k = 0; k < m_lbChosen->count(); ++k) {
        ColumnEntry& e = m_table[static_cast<size_t>(EntryOf(m_lbChosen->item(k)))];
        // Counts from 1 because 0 marks a hidden column. Under RuleW the first shown entry gets
        // flag 1 and the rest 0, so a single entry among those listed carries it.
        e.order = k + 1;
        if (m_rule == RuleW)
            e.flag = k == 0 ? 1 : 0;
    }
    return m_lbChosen->count();
}

namespace {

QString ChooserTitle(int group, CLayoutChooserDlg::Table table)
{
    return ListGroupTitle(group) + (table == CLayoutChooserDlg::List
                                        ? QStringLiteral(" - položky zoznamu")
                                        : QStringLiteral(" - položky pre export"));
}

// The span points into the document's own layout, so ApplyOrder changes the document directly.
std::span<ColumnEntry> LayoutTable(CTessaroDoc& doc, int group, CLayoutChooserDlg::Table table)
{
    ListLayoutState& layout = doc.Layout(group);
    return table == CLayoutChooserDlg::List ? layout.columns : layout.exportColumns;
}

CColumnTableDlg::Rule LayoutRule(int group, CLayoutChooserDlg::Table table)
{
    // For List the group is not looked up; for Export ListGroupOf must find it, as its result is
    // dereferenced.
    return table == CLayoutChooserDlg::List || ListGroupOf(group)->exportSortsByFirst
               ? CColumnTableDlg::RuleW
               : CColumnTableDlg::RuleO;
}

} // namespace

CLayoutChooserDlg::CLayoutChooserDlg(CTessaroDoc& doc, int group, Table table, QWidget* p)
    : CColumnTableDlg(p, ChooserTitle(group, table), LayoutTable(doc, group, table), LayoutRule(group, table))
{
}

bool CLayoutChooserDlg::Run(CTessaroDoc& doc, int group, Table table, QWidget* pParent)
{
    // Checked before the constructor runs, because its base arguments already use the group.
    if (!ListGroupOf(group))
        return false;
    CLayoutChooserDlg dlg(doc, group, table, pParent);
    return dlg.DoModal() == mb::IDOK;
}
