/*
 * Gives a Qt tree the row and column interface of a plain report list, so callers work with row
 * numbers instead of items. Columns are inserted first, then rows, and each row carries one number
 * of the caller's in its first cell. Calls for a row that does not exist return false, 0 or an
 * empty text.
 */
#include "codelists/RecordListCtrl.h"

#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>

CRecordListCtrl::CRecordListCtrl(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("1005"));
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setColumnCount(0);
    header()->setStretchLastSection(true);
    header()->setSectionsClickable(false);
    header()->setSectionsMovable(false);
    connect(this, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { emit DblClk(indexOfTopLevelItem(item)); });
}

// nCol must lie between 0 and the column count. The header labels are rebuilt as a whole because
// Qt sets them together; cells of existing rows are not shifted, so columns belong before rows.
int CRecordListCtrl::InsertColumn(int nCol, const QString& strCaption, int nWidth)
{
    QStringList labels;
    for (int i = 0; i < columnCount(); ++i)
        labels << headerItem()->text(i);
    labels.insert(nCol, strCaption);
    setColumnCount(static_cast<int>(labels.size()));
    setHeaderLabels(labels);
    if (nWidth > 0)
        setColumnWidth(nCol, nWidth);
    return nCol;
}

bool CRecordListCtrl::SetColumnWidth(int nCol, int cx)
{
    if (nCol < 0 || nCol >= columnCount())
        return false;
    setColumnWidth(nCol, cx);
    return true;
}

int CRecordListCtrl::GetColumnWidth(int nCol) const
{
    return columnWidth(nCol);
}

int CRecordListCtrl::ClientWidth() const
{
    return viewport()->width();
}

int CRecordListCtrl::InsertItem(int nItem, const QStringList& cells, qintptr data)
{
    // Asking for row 9 in a list of 3 appends at 3, and the real row is returned.
    nItem = std::clamp(nItem, 0, topLevelItemCount());
    auto* item = new QTreeWidgetItem(cells);
    item->setData(0, Qt::UserRole, QVariant::fromValue<qlonglong>(data));
    insertTopLevelItem(nItem, item);
    return nItem;
}

bool CRecordListCtrl::SetItemText(int nItem, int nSubItem, const QString& strText)
{
    QTreeWidgetItem* item = topLevelItem(nItem);
    if (!item)
        return false;
    item->setText(nSubItem, strText);
    return true;
}

QString CRecordListCtrl::GetItemText(int nItem, int nSubItem) const
{
    const QTreeWidgetItem* item = topLevelItem(nItem);
    return item ? item->text(nSubItem) : QString();
}

// 0 can also be a real value, such as the first record's index, so callers check the row
// beforehand.
qintptr CRecordListCtrl::GetItemData(int nItem) const
{
    const QTreeWidgetItem* item = topLevelItem(nItem);
    return item ? static_cast<qintptr>(item->data(0, Qt::UserRole).toLongLong()) : 0;
}

bool CRecordListCtrl::DeleteItem(int nItem)
{
    // Taking the item out makes this method its owner, hence the delete; outside the list it is
    // null and nothing happens.
    QTreeWidgetItem* item = takeTopLevelItem(nItem);
    delete item;
    return item != nullptr;
}

int CRecordListCtrl::GetFirstSelectedItem() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : indexOfTopLevelItem(selected.front());
}

bool CRecordListCtrl::SelectItem(int nItem)
{
    QTreeWidgetItem* item = topLevelItem(nItem);
    if (!item)
        return false;
    setCurrentItem(item);
    item->setSelected(true);
    scrollToItem(item);
    return true;
}

void CRecordListCtrl::SizeLastColumn()
{
    // The header stretches the last section to the rest of the width at every resize.
    header()->setStretchLastSection(true);
}
