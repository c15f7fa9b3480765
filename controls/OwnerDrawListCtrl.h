#pragma once
#include "controls/ListModel.h"
#include "platform/ui/ImageList.h"

#include <QPen>
#include <QTableView>

#include <memory>

class CInPlaceEdit;
class CSortHeaderCtrl;

// How one row is drawn; a derived list may change it per row (OnCustomDraw).
struct CListRowStyle
{
    QColor clrText; // invalid: m_clrText
    bool bBold = false;
    int nImage = 0; // in the small image list; -1 none
};

// A report list that draws its rows itself: full-row selection in the
// highlight colours (the button-face colours while the list has no focus),
// light grey grid lines, the row's image in the first column and each cell's
// text cut with an ellipsis. Its rows are either inserted with their cells
// and item data, or, in owner-data mode (SetOwnerData), asked for as they are
// painted. The header is a CSortHeaderCtrl, so a list view can mark its sort
// column on it.
class COwnerDrawListCtrl : public QTableView, public IImageListHost
{
    Q_OBJECT
public:
    // Control id of the in-place edit over a cell.
    static constexpr int kInPlaceEditId = 4660;

    explicit COwnerDrawListCtrl(QWidget* pParent = nullptr);
    ~COwnerDrawListCtrl() override;

    // Styles. Without show-selection-always a list without focus shows no selection.
    void SetSingleSelection(bool bSingle);
    bool IsSingleSelection() const;
    void SetShowSelAlways(bool bShow);
    bool GetShowSelAlways() const { return m_bShowSelAlways; }
    // Owner data: pOwner is asked for each row as it is painted; null returns to
    // rows inserted with their cells. The list is emptied either way.
    void SetOwnerData(IListDispInfo* pOwner);
    bool IsOwnerData() const { return m_pModel->IsOwnerData(); }

    // Columns (nFormat LVCFMT_LEFT, LVCFMT_RIGHT or LVCFMT_CENTER; nWidth -1 fits the caption).
    int InsertColumn(int nCol, const QString& strCaption, int nFormat = LVCFMT_LEFT, int nWidth = -1);
    bool DeleteColumn(int nCol);
    int GetColumnCount() const { return m_pModel->GetColumnCount(); }
    int GetColumnWidth(int nCol) const;
    bool SetColumnWidth(int nCol, int cx);
    int GetColumnFormat(int nCol) const { return m_pModel->GetColumnFormat(nCol); }
    CSortHeaderCtrl* GetHeaderCtrl() const;

    // Rows of item mode.
    int InsertItem(int nItem, const QString& strText, int nImage = -1);
    // A row with its cells in column order and its item data; returns its index, -1 on failure.
    int InsertItem(int nItem, const QStringList& cells, qintptr data = 0, int nImage = -1);
    bool SetItemText(int nItem, int nSubItem, const QString& strText);
    bool SetItemData(int nItem, qintptr data) { return m_pModel->SetItemData(nItem, data); }
    bool SetItemImage(int nItem, int nImage) { return m_pModel->SetItemImage(nItem, nImage); }
    bool DeleteItem(int nItem) { return m_pModel->DeleteItem(nItem); }
    // Both modes.
    bool DeleteAllItems();
    QString GetItemText(int nItem, int nSubItem) const { return m_pModel->GetItemText(nItem, nSubItem); }
    qintptr GetItemData(int nItem) const { return m_pModel->GetItemData(nItem); }
    int GetItemCount() const { return m_pModel->GetItemCount(); }
    // Owner data: the number of rows (rows kept keep their selection).
    void SetItemCount(int nItems) { m_pModel->SetItemCount(nItems); }

    // States (LVIS_SELECTED, LVIS_FOCUSED). Selecting a row of a single-selection
    // list deselects the others.
    bool SetItemState(int nItem, unsigned nState, unsigned nMask);
    unsigned GetItemState(int nItem, unsigned nMask) const;
    // The next row after nItem (-1: from the start) with the flags
    // (LVNI_SELECTED, LVNI_FOCUSED, LVNI_ALL); -1 when there is none.
    int GetNextItem(int nItem, unsigned nFlags) const;
    int GetSelectedCount() const;
    bool EnsureVisible(int nItem, bool bPartialOK);
    int GetTopIndex() const;
    int GetCountPerPage() const;
    // Repaints rows; an owner-data list asks for them again.
    bool RedrawItems(int nFirst, int nLast);
    bool RedrawVisibleItems();

    // The selection walk: the first selected row (-1 none), then each next one
    // (-1 at the end). Deselecting or deleting the row just returned keeps it valid.
    int GetFirstSelectedItem();
    int GetNextSelectedItem();

    // Edits a cell in place; the end is reported by EndLabelEdit. Null for a cell outside the list.
    CInPlaceEdit* EditSubItem(int nItem, int nSubItem);

    void SetImageList(std::shared_ptr<CImageList> images, int nKind) override;
    std::shared_ptr<CImageList> GetImageList(int nKind) const;

    CListModel* ListModel() const { return m_pModel; }
    // The row height the list gives its rows (font and images).
    int GetRowHeight() const;

    // Colours, read once at construction.
    QColor m_clrText;
    QColor m_clrTextBk;
    QColor m_clrHighlightText;
    QColor m_clrHighlight;
    QColor m_clrInactiveText; // selected row while the list has no focus
    QColor m_clrInactiveBk;
    QPen m_pGridPen;
    bool m_bFullRowSel = true;
    bool m_bHighlightFromLabel = false;
    bool m_bVertGrid = true;
    bool m_bHorzGrid = true;
    int m_nNextSel = 0; // the selection walk: next selected row + 1; 0 none

signals:
    void DblClk(int nItem);                         // -1: not on a row
    void RClick(int nItem, const QPoint& ptGlobal); // -1: not on a row
    void KeyDown(int nKey);
    void ColumnClick(int nCol);
    void ColumnWidthChanged(int nCol, int cx); // the user dragged a border
    void ItemChanged();                        // selection or focus
    void EndLabelEdit(int nItem, int nSubItem, const QString& strText, bool bCancelled);

protected:
    friend class CListItemDelegate;
    // Before a row is drawn; the default keeps what the row's owner gave.
    virtual void OnCustomDraw(int nItem, CListRowStyle& style);
    // Draws one cell of a row (the row is drawn cell by cell, left to right).
    virtual void DrawSubItem(QPainter& painter, const QRect& rcCell, const QModelIndex& index);

    void keyPressEvent(QKeyEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;
    // Type-ahead: an owner-data list would have to read every row for it.
    void keyboardSearch(const QString& strSearch) override;

    CListModel* m_pModel;

private:
    void UpdateRowHeight();
    void OnRowsRemoved(int nFirst, int nLast);
    void OnRowsInserted(int nFirst, int nLast);

    bool m_bShowSelAlways = false;
    bool m_bSettingWidth = false; // widths set by the program are no user change
    std::shared_ptr<CImageList> m_pImagesSmall;
};

// Selects and focuses a row (other rows keep their state) and scrolls it fully
// into view; false for a row outside the list.
bool SelectListItem(COwnerDrawListCtrl& list, int nItem);
