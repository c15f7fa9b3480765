// The tree grid's mouse, keyboard, in-place editing and drag and drop.
#include "controls/DiarGridItem.h"
#include "controls/InPlaceEdit.h"
#include "controls/TreeGridBox.h"
#include "controls/TreeGridCtrl.h"
#include "controls/TreeGridNode.h"
#include "controls/WaitCursor.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

// Turns mouse and key events into selection, expanding, checking, in-place edits and moves of a
// row by dragging. The Qt handlers sort the events and pass them to the methods that act, which
// ask the overridable hooks before most changes. A left press is remembered in m_nPressRow,
// becomes a drag once the mouse has moved far enough, and ends in a drop or a cancel that resets
// the drag fields. Edits report back through a signal, and their text is stored in both the item
// and the row. The current column is kept as a display position and translated to a column index
// wherever a cell is addressed.
constexpr unsigned kSelFocus = CTreeGridModel::kSelected | CTreeGridModel::kFocused;

} // namespace

// ---- expanding and collapsing -----------------------------------------------------------------

// Expands a collapsed node or collapses an expanded one, as its hooks allow. pnShowRow gets the
// row to bring into view: the last child shown, or the node's own row. 1 when it changed.
int CTreeGridCtrl::ToggleNode(CTreeGridNode* pNode, int nRow, int* pnShowRow)
{
    if (pNode->m_bCollapsed) {
        // A refusal leaves pnShowRow untouched, so callers set it to the node's row beforehand.
        if (!CanExpand(pNode, nRow))
            return 0;
        *pnShowRow = ExpandNode(pNode, nRow);
        OnExpanded(pNode, nRow);
        return 1;
    }
    if (!CanCollapse(pNode))
        return 0;
    Collapse(pNode);
    OnCollapsed(pNode);
    *pnShowRow = pNode->m_nRow;
    return 1;
}

// Handles the parts of a row that react to a click by themselves. Returns 0 if the +/- box changed
// the node, which uses up the click, and 1 in all other cases: a flipped check box, a refusing
// hook or no row at all. Callers therefore go on to select after a check, and must test for a
// missing row themselves.
int CTreeGridCtrl::HitToggle(const QPoint& pt, const TreeGridHitInfo& hit)
{
    const int nRow = hit.nItem;
    if (nRow < 0)
        return 1;
    CTreeGridNode* pNode = GetRowNode(nRow);
    // The state-image slot, between its left edge and the label. Testing x is enough, as the hit
    // already names the row.
    if (HasCheckBoxes() && pt.x() > GetIconRect(nRow).left() && pt.x() < GetLabelRect(nRow).left()) {
        const bool bCheck = !GetCheck(nRow);
        SetCheck(nRow, bCheck);
        // The check is held twice, in the row and in the item, and both must change together.
        if (pNode && pNode->m_pItem)
            pNode->m_pItem->m_bCheck = bCheck;
    }
    if (!HasChildren(pNode))
        return 1;
    const CTreeGridBox box(m_cxImage, m_cyImage, pNode->m_nLevel, GetItemRect(nRow));
    if (!box.Contains(pt))
        return 1;
    int nShowRow = nRow;
    if (!ToggleNode(pNode, nRow, &nShowRow))
        return 1;
    RedrawRow(nRow);
    // After expanding, this brings the last child shown into view; after collapsing, the node's
    // own row.
    EnsureVisible(nShowRow, false);
    return 0;
}

// ---- mouse ------------------------------------------------------------------------------------

void CTreeGridCtrl::mousePressEvent(QMouseEvent* e)
{
    e->accept();
    if (e->button() == Qt::LeftButton) {
        OnLButtonDown(e);
        return;
    }
    // Another button only selects, as in any list.
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    const TreeGridHitInfo hit = HitTest(e->position().toPoint());
    if (hit.nItem >= 0 && AcceptClick(hit))
        SetItemState(hit.nItem, kSelFocus, kSelFocus);
}

void CTreeGridCtrl::OnLButtonDown(QMouseEvent* e)
{
    // Cleared before any return below, so that a press which selects nothing cannot start a drag
    // from an earlier row.
    m_nPressRow = -1;
    // Taking the focus ends an open edit, so this comes before the hit test and any change to the
    // rows.
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    const QPoint pt = e->position().toPoint();
    const TreeGridHitInfo hit = HitTest(pt);
    if (!AcceptClick(hit))
        return;
    if (HitToggle(pt, hit) == 0 || hit.nItem < 0)
        return;
    // The hit gives a column index, while m_nCurColumn is a display position. If column 2 was
    // moved to the front, a click on it stores 0.
    m_nCurColumn = GetColumnPosition(hit.nSubItem);
    EnsureColumnVisible(hit.nSubItem);
    SetItemState(hit.nItem, kSelFocus, kSelFocus);
    EnsureVisible(hit.nItem, false);
    // Held and moved far enough, the press becomes a drag of this row.
    m_nPressRow = hit.nItem;
    m_ptPress = pt;
    // Runs after the row was selected and scrolled into view, because the default opens an edit
    // placed at the cell's position.
    OnClickCell(e->modifiers(), pt, hit);
    RedrawRow(hit.nItem);
}

void CTreeGridCtrl::mouseDoubleClickEvent(QMouseEvent* e)
{
    e->accept();
    if (e->button() == Qt::LeftButton)
        OnDblClk(e);
}

// Expands or collapses the selected node on a double click anywhere in its row. If the click hit
// the +/- box, HitToggle has already done it and returned 0; going on would undo the change.
void CTreeGridCtrl::OnDblClk(QMouseEvent* e)
{
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    const QPoint pt = e->position().toPoint();
    const TreeGridHitInfo hit = HitTest(pt);
    if (!AcceptClick(hit) || HitToggle(pt, hit) != 1 || hit.nItem < 0)
        return;
    // Uses the selection, which the first press of the double click normally set to this row.
    const int nRow = GetSelectedRow();
    CTreeGridNode* pNode = GetRowNode(nRow);
    if (!HasChildren(pNode))
        return;
    int nShowRow = nRow;
    if (ToggleNode(pNode, nRow, &nShowRow)) {
        RedrawRow(nRow);
        // Keeps the clicked row itself in view, not the last child as a click on the box does.
        EnsureVisible(nRow, false);
    }
}

void CTreeGridCtrl::OnClickCell(Qt::KeyboardModifiers nFlags, const QPoint& pt, const TreeGridHitInfo& hit)
{
    (void)nFlags;
    (void)pt;
    if (hit.nItem < 0)
        return;
    // Column 0 has its own editor because its text area starts after the indent and the images. A
    // column of -1 opens nothing.
    if (hit.nSubItem > 0)
        EditSubItem(hit.nItem, hit.nSubItem);
    else if (hit.nSubItem == 0)
        EditLabel(hit.nItem);
}

void CTreeGridCtrl::mouseMoveEvent(QMouseEvent* e)
{
    e->accept();
    if (m_bDragging) {
        OnMouseMove(e);
        return;
    }
    const QPoint pt = e->position().toPoint();
    // The distance is the sum of both directions: with a start distance of 10, moving 6 across and
    // 4 down is enough.
    if ((e->buttons() & Qt::LeftButton) && m_nPressRow >= 0 &&
        (pt - m_ptPress).manhattanLength() >= QApplication::startDragDistance()) {
        const int nRow = m_nPressRow;
        // Cleared first, so that a row without a drag image is not tried again on every further
        // move.
        m_nPressRow = -1;
        OnBeginDrag(nRow, m_ptPress);
    }
}

void CTreeGridCtrl::mouseReleaseEvent(QMouseEvent* e)
{
    e->accept();
    m_nPressRow = -1;
    if (e->button() == Qt::LeftButton)
        OnLButtonUp(e);
}

// ---- drag and drop ----------------------------------------------------------------------------

void CTreeGridCtrl::OnBeginDrag(int nRow, const QPoint& pt)
{
    if (nRow == -1)
        return;
    m_nDragRow = nRow;
    const std::unique_ptr<CImageList> pImage = CreateDragImage(nRow);
    if (!pImage)
        return;
    // An edit opened by the click would point at a row that the drop may move.
    if (m_pEdit)
        setFocus(Qt::OtherFocusReason);
    // The picture starts at the point of the press and follows the mouse from the next move on.
    m_pixDrag = pImage->Pixmap(0);
    m_ptDrag = pt;
    m_bEscDown = false;
    // With the grab, moves outside the viewport still arrive here. OnMouseMove takes its loss as a
    // cancel, so it must be in place before the drag counts as running.
    viewport()->grabMouse();
    m_bDragging = true;
    viewport()->update();
}

void CTreeGridCtrl::OnMouseMove(QMouseEvent* e)
{
    const Qt::MouseButtons buttons = e->buttons();
    // The right or middle button cancels when it is the sole one held; pressed together with the
    // left button it does not match, and the drag goes on.
    const bool bCancel = QWidget::mouseGrabber() != viewport() || buttons == Qt::RightButton ||
                         buttons == Qt::MiddleButton || m_bEscDown;
    if (bCancel) {
        CancelDrag();
        return;
    }
    m_ptDrag = e->position().toPoint();
    m_nDropRow = HitTest(m_ptDrag).nItem;
    // Goes through all rows, so that no earlier target stays highlighted, but changes just those
    // that carry the mark.
    for (int i = 0; i < GetItemCount(); ++i)
        if (i != m_nDropRow && GetItemState(i, kDropHilited))
            SetItemState(i, 0, kDropHilited);
    if (m_nDropRow >= 0)
        SetItemState(m_nDropRow, kDropHilited, kDropHilited);
    viewport()->update();
}

void CTreeGridCtrl::CancelDrag()
{
    // The highlight must go while m_nDropRow still names the row; it is reset below.
    if (m_nDropRow >= 0)
        SetItemState(m_nDropRow, 0, kDropHilited);
    m_pixDrag = QPixmap();
    // Another widget may have taken the grab by now, which is one of the reasons for a cancel.
    if (QWidget::mouseGrabber() == viewport())
        viewport()->releaseMouse();
    m_bDragging = false;
    m_bEscDown = false;
    m_nDragRow = -1;
    m_nDropRow = -1;
    viewport()->update();
}

void CTreeGridCtrl::OnLButtonUp(QMouseEvent* e)
{
    (void)e;
    if (!m_bDragging)
        return;
    // The whole drag state is taken down before the drop. DropRow changes the rows, and by then
    // neither the grab nor a highlight may refer to them.
    m_pixDrag = QPixmap();
    if (QWidget::mouseGrabber() == viewport())
        viewport()->releaseMouse();
    m_bDragging = false;
    m_bEscDown = false;
    if (m_nDropRow >= 0)
        SetItemState(m_nDropRow, 0, kDropHilited);
    // Copied because the fields are reset before the drop uses the rows.
    const int nDragRow = m_nDragRow;
    const int nDropRow = m_nDropRow;
    m_nDragRow = -1;
    m_nDropRow = -1;
    // The drop row is -1 if the last move was over no row.
    if (!IsDropRefused(nDragRow, nDropRow)) {
        const CWaitCursor wait;
        DropRow(nDragRow, nDropRow);
    }
    viewport()->update();
}

// ---- keyboard ---------------------------------------------------------------------------------

void CTreeGridCtrl::keyPressEvent(QKeyEvent* e)
{
    // Escape pressed during a drag cancels it at the next mouse move.
    if (m_bDragging && e->key() == Qt::Key_Escape) {
        m_bEscDown = true;
        e->accept();
        return;
    }
    // Left, Right and Enter are used up here and do not reach the selection code below.
    if (PreTranslateMessage(e)) {
        e->accept();
        return;
    }
    // Comes before the row count is read, as Delete or the keypad keys can change the number of
    // rows.
    const bool bHandled = OnKeyDown(e);
    // What the list itself does with a key: move the selection.
    const int nCount = GetItemCount();
    // Movement starts from the focused row, and from the selected one if no row has the focus.
    int nCurrent = -1;
    for (int i = 0; i < nCount && nCurrent < 0; ++i)
        if (GetItemState(i, kFocused))
            nCurrent = i;
    if (nCurrent < 0)
        nCurrent = GetSelectedRow();
    // -2 marks a key that does not move the selection. It has to differ from -1, which Down, Page
    // Down and End give on an empty list; those keys are accepted without effect.
    int nTarget = -2;
    switch (e->key()) {
    case Qt::Key_Up:
        // With no current row, -1, both Up and Down lead to row 0.
        nTarget = qMax(0, nCurrent - 1);
        break;
    case Qt::Key_Down:
        nTarget = qMin(nCount - 1, nCurrent + 1);
        break;
    case Qt::Key_PageUp:
        nTarget = qMax(0, nCurrent - GetCountPerPage());
        break;
    case Qt::Key_PageDown:
        // With 50 rows, 10 to a page and row 45 current, this gives 49.
        nTarget = qMin(nCount - 1, qMax(0, nCurrent) + GetCountPerPage());
        break;
    case Qt::Key_Home:
        nTarget = 0;
        break;
    case Qt::Key_End:
        nTarget = nCount - 1;
        break;
    default:
        break;
    }
    if (nTarget >= 0 && nTarget < nCount) {
        SelectRow(nTarget);
        e->accept();
    } else if (nTarget == -2 && !bHandled) {
        // An ignored key goes on to the parent widget.
        e->ignore();
    } else {
        e->accept();
    }
}

// Takes the keys that concern the current column: Left and Right move it, Enter edits its cell in
// the selected row. Returns true if the key is used up.
bool CTreeGridCtrl::PreTranslateMessage(QKeyEvent* e)
{
    const int nLast = GetColumnCount() - 1;
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const int nStep = e->key() == Qt::Key_Left ? -1 : 1;
        const int nNew = m_nCurColumn + nStep;
        if (nNew < 0) {
            m_nCurColumn = 0;
        } else if (nNew > nLast) {
            // Without columns nLast is -1, and the position is held at 0.
            m_nCurColumn = qMax(0, nLast);
        } else {
            m_nCurColumn = nNew;
            // Columns can be reordered in the header, so the position is turned into an index
            // before the column is looked up.
            EnsureColumnVisible(m_pHeader->logicalIndex(m_nCurColumn));
            // DrawItem colours the first cell according to m_nCurColumn.
            RedrawRow(GetSelectedRow());
        }
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        const int nRow = GetSelectedRow();
        // Returning false lets Enter pass through keyPressEvent to the window.
        if (IsReadOnly() || nRow < 0 || m_nCurColumn == -1)
            return false;
        const int nColumn = m_pHeader->logicalIndex(m_nCurColumn);
        if (nColumn > 0)
            EditSubItem(nRow, nColumn);
        else if (nColumn == 0)
            EditLabel(nRow);
        return true;
    }
    default:
        return false;
    }
}

// Acts on the selected node. True means that the key belongs to the list, even if a hook refused
// or no node is selected.
bool CTreeGridCtrl::OnKeyDown(QKeyEvent* e)
{
    const int nRow = GetSelectedRow();
    CTreeGridNode* pNode = GetRowNode(nRow);
    // Tells *, + and - on the keypad from the same characters typed on the main keys, which are
    // left alone.
    const bool bKeypad = e->modifiers() & Qt::KeypadModifier;
    switch (e->key()) {
    case Qt::Key_Space:
        if (HasCheckBoxes() && pNode) {
            const bool bCheck = !GetCheck(nRow);
            SetCheck(nRow, bCheck);
            if (pNode->m_pItem)
                pNode->m_pItem->m_bCheck = bCheck;
        }
        return true;
    case Qt::Key_Delete:
        if (pNode && CanDeleteNode(pNode, nRow)) {
            DeleteNodeAtRow(pNode, nRow);
            // The selection is asked again, since nRow may name another row, or none, after the
            // deletion.
            EnsureVisible(GetSelectedRow(), false);
        }
        return true;
    case Qt::Key_Asterisk:
        if (!bKeypad)
            return false;
        if (pNode) {
            const CWaitCursor wait;
            // Starts as the node's own row, so that a refusal still brings that row into view.
            int nLast = nRow;
            if (CanExpandAll(pNode, nRow))
                ExpandAll(pNode, nLast);
            viewport()->update();
            EnsureVisible(nLast, false);
        }
        return true;
    case Qt::Key_Plus:
        if (!bKeypad)
            return false;
        if (pNode) {
            const CWaitCursor wait;
            // The keypad keys have their own hooks and call the bookkeeping directly instead of
            // going through ToggleNode.
            if (CanExpandKey(pNode, nRow))
                ExpandNode(pNode, nRow);
            RedrawRow(nRow);
            EnsureVisible(nRow, false);
        }
        return true;
    case Qt::Key_Minus:
        if (!bKeypad)
            return false;
        if (pNode) {
            const CWaitCursor wait;
            if (CanCollapseKey(pNode, nRow))
                Collapse(pNode);
            RedrawRow(nRow);
        }
        return true;
    default:
        return false;
    }
}

void CTreeGridCtrl::OnScroll()
{
    // Taking the focus ends an open edit before its cell moves away.
    if (!hasFocus())
        setFocus(Qt::OtherFocusReason);
}

// ---- in-place editing -------------------------------------------------------------------------

void CTreeGridCtrl::EnsureColumnVisible(int nColumn)
{
    if (nColumn < 0 || nColumn >= GetColumnCount())
        return;
    const int x = m_pHeader->sectionPosition(nColumn);
    const int w = GetColumnWidth(nColumn);
    const int s = -horizontalScrollBar()->value();
    // x + s is the column's left edge in the viewport. The column counts as hidden if either of
    // its edges lies outside.
    if (x + s < 0 || viewport()->width() < w + s + x) {
        // Puts the column's left edge at the viewport's, as far as the scroll range allows: with a
        // value of 100 and a column at 60, x + s is -40 and the new value 60.
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + x + s);
        viewport()->update();
    }
}

CInPlaceEdit* CTreeGridCtrl::EditLabel(int nRow)
{
    if (nRow < 0 || nRow >= GetItemCount())
        return nullptr;
    auto* pEdit = new CInPlaceEdit(nRow, 0, GetItemText(nRow, 0));
    // Connected before Create, so that no end of the edit can be missed. m_pEdit is a QPointer and
    // becomes null when the edit is destroyed.
    connect(pEdit, &CInPlaceEdit::EditEnded, this, &CTreeGridCtrl::OnEndLabelEditNotify);
    m_pEdit = pEdit;
    pEdit->Create(this, GetLabelRect(nRow), Qt::AlignLeft, kLabelEditId);
    return pEdit;
}

CInPlaceEdit* CTreeGridCtrl::EditSubItem(int nRow, int nColumn)
{
    // The row is brought into view first, because the cell's rectangle read next depends on the
    // scroll position. Column 0 is left to EditLabel.
    if (nColumn < 1 || nColumn >= GetColumnCount() || !EnsureVisible(nRow, false))
        return nullptr;
    QRect r = GetSubItemRect(nRow, nColumn);
    const int nClientRight = viewport()->width();
    if (r.left() < 0 || r.left() > nClientRight) {
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + r.left());
        // Scrolling has moved the cell, so its old rectangle no longer holds.
        r = GetSubItemRect(nRow, nColumn);
    }
    // Keeps the edit inside the viewport: a column 100 wide that starts at 240 in a view of 300
    // gets 60.
    r.setWidth(qMin(GetColumnWidth(nColumn), nClientRight - r.left()));
    const CDiarGridItem* pItem = GetNodeItem(GetRowNode(nRow));
    // Leaves the cell image uncovered. Moving the left edge keeps the right one, so the edit gets
    // narrower.
    if (pItem && pItem->GetCellImage(nColumn - 1) != -1)
        r.setLeft(r.left() + m_cxImage);
    auto* pEdit = new CInPlaceEdit(nRow, nColumn, GetItemText(nRow, nColumn));
    connect(pEdit, &CInPlaceEdit::EditEnded, this, &CTreeGridCtrl::OnEndLabelEditNotify);
    m_pEdit = pEdit;
    pEdit->Create(this, r, GetColumnFormat(nColumn), kCellEditId);
    return pEdit;
}

void CTreeGridCtrl::OnEndLabelEditNotify(int nItem, int nSubItem, const QString& strText, bool bCancelled)
{
    if (bCancelled || nItem == -1)
        return;
    // The node is looked up when the edit ends; if the row has none, the text is dropped.
    if (CTreeGridNode* pNode = GetRowNode(nItem))
        OnEndLabelEdit(pNode, nItem, nSubItem, strText);
}

void CTreeGridCtrl::OnEndLabelEdit(CTreeGridNode* pNode, int nItem, int nSubItem, const QString& strText)
{
    CDiarGridItem* pItem = GetNodeItem(pNode);
    if (!pItem || nSubItem < 0)
        return;
    if (nSubItem == 0) {
        pItem->m_strText = strText;
    } else {
        // The texts start with column 1 at index 0 and may be fewer than the columns. Storing
        // column 3 in an item with one text first grows the list to three, then sets index 2.
        while (pItem->m_arrTexts.size() < nSubItem)
            pItem->m_arrTexts.append(QString());
        pItem->m_arrTexts[nSubItem - 1] = strText;
    }
    // Drawing reads the item, but the next edit starts from the row's text, so both need the new
    // value.
    SetItemText(nItem, nSubItem, strText);
}
