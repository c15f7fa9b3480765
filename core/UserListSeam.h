/*
 * Puts a row-and-column list interface on a QTreeWidget whose rows are its top-level items, so a
 * row number is simply the item's current top-level index. Columns are added first, then rows with
 * their texts and one number each, kept in the item under Qt::UserRole. Row numbers shift after an
 * insert or delete, while the stored number stays with its row.
 */
#pragma once
// Stand-in for the owner-drawn report list until it is part of the frame:
// the few calls the users list makes, on a plain tree widget.
#include <QHeaderView>
#include <QStringList>
#include <QTreeWidget>

constexpr int LVCFMT_LEFT = 0x0000;
// Accepted by GetNextItem but not looked at: the search there is for selected rows whatever flag
// is passed.
constexpr unsigned LVNI_SELECTED = 0x0002;

class COwnerDrawListCtrl : public QTreeWidget
{
    Q_OBJECT
public:
    explicit COwnerDrawListCtrl(QWidget* parent = nullptr) : QTreeWidget(parent)
    {
        setRootIsDecorated(false);
        // A new tree widget has one column; starting from none keeps InsertColumn from carrying
        // over a label nobody added.
        setColumnCount(0);
        setSelectionBehavior(QAbstractItemView::SelectRows);
        connect(this, &QTreeWidget::itemDoubleClicked, this,
                [this](QTreeWidgetItem* item) { emit DblClk(indexOfTopLevelItem(item)); });
    }
    void SetSingleSelection(bool) { setSelectionMode(QAbstractItemView::SingleSelection); }
    void SetShowSelAlways(bool) {}
    // Rebuilds the whole header with the caption put in at nCol. Texts of existing rows are not
    // moved along, so columns belong before rows.
    int InsertColumn(int nCol, const QString& caption, int = LVCFMT_LEFT, int nWidth = -1)
    {
        QStringList labels;
        for (int i = 0; i < columnCount(); ++i)
            labels << headerItem()->text(i);
        labels.insert(nCol, caption);
        setColumnCount(static_cast<int>(labels.size()));
        setHeaderLabels(labels);
        if (nWidth >= 0)
            setColumnWidth(nCol, nWidth);
        return nCol;
    }
    bool SetColumnWidth(int nCol, int cx) { setColumnWidth(nCol, cx); return true; }
    int GetColumnWidth(int nCol) const { return columnWidth(nCol); }
    int InsertItem(int nItem, const QStringList& cells, qintptr data = 0, int = -1)
    {
        auto* item = new QTreeWidgetItem(cells);
        // Kept as a 64-bit number in column 0, where GetItemData reads it back.
        item->setData(0, Qt::UserRole, static_cast<qlonglong>(data));
        insertTopLevelItem(nItem, item);
        return indexOfTopLevelItem(item);
    }
    bool SetItemText(int nItem, int nSubItem, const QString& text)
    {
        if (QTreeWidgetItem* item = topLevelItem(nItem)) {
            item->setText(nSubItem, text);
            return true;
        }
        return false;
    }
    QString GetItemText(int nItem, int nSubItem) const
    {
        const QTreeWidgetItem* item = topLevelItem(nItem);
        return item ? item->text(nSubItem) : QString();
    }
    qintptr GetItemData(int nItem) const
    {
        const QTreeWidgetItem* item = topLevelItem(nItem);
        return item ? static_cast<qintptr>(item->data(0, Qt::UserRole).toLongLong()) : 0;
    }
    bool DeleteItem(int nItem)
    {
        // Taking the item out hands over its ownership; a row that does not exist gives null, and
        // deleting null does nothing.
        delete takeTopLevelItem(nItem);
        return true;
    }
    bool DeleteAllItems()
    {
        clear();
        return true;
    }
    int GetItemCount() const { return topLevelItemCount(); }
    // The search starts after nItem, so -1 finds the first selected row.
    int GetNextItem(int nItem, unsigned) const
    {
        for (int i = nItem + 1; i < topLevelItemCount(); ++i)
            if (topLevelItem(i)->isSelected())
                return i;
        return -1;
    }

signals:
    void DblClk(int nItem);
};

inline bool SelectListItem(COwnerDrawListCtrl& list, int nItem)
{
    QTreeWidgetItem* item = list.topLevelItem(nItem);
    if (!item)
        return false;
    list.setCurrentItem(item);
    item->setSelected(true);
    list.scrollToItem(item);
    return true;
}
