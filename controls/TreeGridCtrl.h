#pragma once
#include "controls/InPlaceEdit.h"
#include "controls/TreeGridModel.h"
#include "platform/ui/ImageList.h"

#include <QAbstractScrollArea>
#include <QBrush>
#include <QPen>
#include <QPointer>

#include <memory>

class QHeaderView;
class QStandardItemModel;

// Where a point of the list lies: the row and the column under it, -1 for none.
struct TreeGridHitInfo
{
    QPoint pt;
    int nItem = -1;
    int nSubItem = -1;
};

// A report list that shows a tree: one row per shown node, indented by depth, with a +/- box,
// connector lines, a row image, an optional check box and texts in further columns. It draws
// its rows itself. Derived controls supply the row images and decide through the hooks below
// what the user may do (expand, collapse, delete, edit in place, drag a subtree elsewhere).
class CTreeGridCtrl : public QAbstractScrollArea, public CTreeGridModel, public IImageListHost
{
    Q_OBJECT
public:
    // Control ids of the in-place edits of the first column and of the other columns.
    static constexpr int kLabelEditId = 4659;
    static constexpr int kCellEditId = 4660;
    // Column width that fills the rest of the list (for the last column).
    static constexpr int kAutoSizeUseHeader = -2;

    explicit CTreeGridCtrl(QWidget* pParent = nullptr);
    ~CTreeGridCtrl() override;

    // Columns. Display positions follow the header; indices are the order of insertion.
    int InsertColumn(int nColumn, const QString& strCaption, Qt::Alignment alignment = Qt::AlignLeft,
                     int nWidth = 100);
    bool DeleteColumn(int nColumn);
    int GetColumnCount() const;
    int GetColumnWidth(int nColumn) const;
    void SetColumnWidth(int nColumn, int nWidth);
    Qt::Alignment GetColumnFormat(int nColumn) const;
    QHeaderView* GetHeaderCtrl() const { return m_pHeader; }
    // Puts another header (a sort header, say) in place of the list's own; takes ownership.
    void SetHeaderCtrl(QHeaderView* pHeader);

    // Image lists: Small gives the row images, State is managed by SetCheckBoxes.
    void SetImageList(std::shared_ptr<CImageList> images, int nKind) override;
    std::shared_ptr<CImageList> GetImageList(int nKind) const;
    void SetCheckBoxes(bool bOn) override;

    // Geometry in the coordinates of the viewport (the client area under the header).
    int GetRowHeight() const { return m_nRowHeight; }
    int GetTopIndex() const;
    int GetCountPerPage() const;
    QRect GetItemRect(int nRow) const;  // the whole row, all columns
    QRect GetIconRect(int nRow) const;  // the state-image slot before the label
    QRect GetLabelRect(int nRow) const; // the first column's text area
    QRect GetSubItemRect(int nRow, int nColumn) const;
    TreeGridHitInfo HitTest(const QPoint& pt) const;
    bool EnsureVisible(int nRow, bool bPartialOK) override;
    void RedrawRow(int nRow);

    // Editing, columns and the tree box.
    CInPlaceEdit* EditSubItem(int nRow, int nColumn);
    CInPlaceEdit* EditLabel(int nRow);
    void EnsureColumnVisible(int nColumn);
    int GetColumnPosition(int nColumn) const;
    int HitToggle(const QPoint& pt, const TreeGridHitInfo& hit);
    CInPlaceEdit* GetInPlaceEdit() const { return m_pEdit; }

    // Drawing helpers, public so that derived controls and reports can use them.
    QString MakeShortString(const QFontMetrics& fm, const QString& strText, int nWidth, int nOffset) const;
    void DrawItem(QPainter& painter, int nRow, const QRect& rcItem, const QRect& rcClip);

    // Hooks (CloneItem of the bookkeeping is one too: the copy of an item moved by a drop).
    // Image of the node's row, asked on every draw; -1 keeps the row's image.
    virtual int GetRowColor(CTreeGridNode*) { return 0; }
    // Colour of the selected row's first cell while the list has the focus.
    virtual QColor GetSelectionColor() { return QColor(192, 0, 0); }
    // An in-place edit ended with a text; the default stores it in the item and the row.
    virtual void OnEndLabelEdit(CTreeGridNode* pNode, int nItem, int nSubItem, const QString& strText);
    // After a click on a cell was processed; the default edits the cell.
    virtual void OnClickCell(Qt::KeyboardModifiers nFlags, const QPoint& pt, const TreeGridHitInfo& hit);
    // The image dragged with a row; null: the row is not dragged.
    virtual std::unique_ptr<CImageList> CreateDragImage(int nRow);
    // Asked before, and told after, the box or a double click expands or collapses a node.
    virtual bool CanExpand(CTreeGridNode*, int) { return true; }
    virtual void OnExpanded(CTreeGridNode*, int) {}
    virtual bool CanCollapse(CTreeGridNode*) { return true; }
    virtual void OnCollapsed(CTreeGridNode*) {}
    // Asked by the keys: Delete, keypad *, keypad -, keypad +.
    virtual bool CanDeleteNode(CTreeGridNode*, int) { return true; }
    virtual bool CanExpandAll(CTreeGridNode*, int) { return true; }
    virtual bool CanCollapseKey(CTreeGridNode*, int) { return true; }
    virtual bool CanExpandKey(CTreeGridNode*, int) { return true; }
    // True: Enter opens no edit and goes on to the window.
    virtual bool IsReadOnly() { return false; }
    // False swallows a click or double click before anything else happens.
    virtual bool AcceptClick(const TreeGridHitInfo&) { return true; }

    // Image size of the row images, the indent unit; set by the derived control.
    int m_cxImage = 0;
    int m_cyImage = 0;
    CImageList m_imlCells;
    int m_nCurColumn = 0;
    int m_nDragRow = -1;
    int m_nDropRow = -1;
    bool m_bDragging = false;

protected:
    // The user's actions.
    void OnLButtonDown(QMouseEvent* e);
    void OnDblClk(QMouseEvent* e);
    bool OnKeyDown(QKeyEvent* e);
    bool PreTranslateMessage(QKeyEvent* e);
    void OnEndLabelEditNotify(int nItem, int nSubItem, const QString& strText, bool bCancelled);
    void OnBeginDrag(int nRow, const QPoint& pt);
    void OnMouseMove(QMouseEvent* e);
    void OnLButtonUp(QMouseEvent* e);
    void OnScroll();

    void DrawTreeLines(QPainter& painter, CTreeGridNode* pNode, int nRow, const QRect& rcBounds);
    void DrawDropDownMark(QPainter& painter, CTreeGridNode* pNode, int nRow, int nColumn);

    // Qt events.
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;

    // Row changes from the bookkeeping.
    void OnRowsChanged() override;
    void OnRowChanged(int nRow) override;

    QPen m_penLines;
    QPen m_penBox;
    QPen m_penGlyph;
    QBrush m_brushBox;
    std::shared_ptr<CImageList> m_hSmallImages; // taken on the first draw

private:
    void MeasureItem();
    void UpdateGeometries();
    void MoveSelection(int nRow);
    int ColumnsWidth() const;
    int ToggleNode(CTreeGridNode* pNode, int nRow, int* pnShowRow);
    void CancelDrag();

    QHeaderView* m_pHeader = nullptr;
    QStandardItemModel* m_pHeaderModel = nullptr;
    std::shared_ptr<CImageList> m_pImagesSmall;
    std::shared_ptr<CImageList> m_pImagesState;
    QPointer<CInPlaceEdit> m_pEdit;
    int m_nRowHeight = 0;
    // A press that may become a drag: the row and where the button went down.
    int m_nPressRow = -1;
    QPoint m_ptPress;
    bool m_bEscDown = false; // Escape was pressed while dragging
    QPixmap m_pixDrag;
    QPoint m_ptDrag;
};
