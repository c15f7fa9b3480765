#pragma once
#include <QStringList>
#include <QTreeWidget>

// The report list of the code-list record dialogs: rows inserted with their
// cells and item data, single selection always shown, the last column filling
// the rest of the width. It offers the calls of the owner-drawn list control
// that these dialogs use, so it can become one without touching them.
class CRecordListCtrl : public QTreeWidget
{
    Q_OBJECT
public:
    explicit CRecordListCtrl(QWidget* parent = nullptr);

    // nWidth in pixels; the last column inserted fills the remaining width.
    int InsertColumn(int nCol, const QString& strCaption, int nWidth);
    bool SetColumnWidth(int nCol, int cx);
    int GetColumnWidth(int nCol) const;
    // The width rows can use (the client area).
    int ClientWidth() const;

    // A row with its cells and item data; returns its index.
    int InsertItem(int nItem, const QStringList& cells, qintptr data);
    bool SetItemText(int nItem, int nSubItem, const QString& strText);
    QString GetItemText(int nItem, int nSubItem) const;
    qintptr GetItemData(int nItem) const;
    bool DeleteItem(int nItem);
    int GetItemCount() const { return topLevelItemCount(); }

    // The selected row, -1 when none.
    int GetFirstSelectedItem() const;
    // Selects and focuses a row and scrolls it into view; false outside the list.
    bool SelectItem(int nItem);
    // Sizes the last column to the rest of the width.
    void SizeLastColumn();

signals:
    void DblClk(int nItem);
};
