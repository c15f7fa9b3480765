/*
 * Keeps a tree of nodes and a flat vector of rows in step: each row points at the node it shows,
 * and that node's m_nRow gives the way back. Structural calls change the tree and the rows, then
 * RenumberRows rewrites m_nRow and reports through OnRowsChanged. The place of a new child row
 * comes from FindNodeRow, which counts shown nodes in the tree itself and so works before the row
 * exists. Rows hold raw pointers, so they have to go before their nodes are deleted. Collapsing
 * deletes the child rows, and expanding builds them anew from the items.
 */
#include "controls/TreeGridModel.h"

#include "controls/DiarGridItem.h"
#include "controls/TreeGridNode.h"

// No hook is called here: the derived part is already destroyed, and a virtual call would reach
// only the base version.
CTreeGridModel::~CTreeGridModel()
{
    m_rows.clear();
    while (!m_listRoots.isEmpty())
        delete m_listRoots.takeFirst();
}

// ---- rows -------------------------------------------------------------------------------------

void CTreeGridModel::InsertRow(int nIndex, CTreeGridNode* pNode, bool bCheck)
{
    // nIndex may equal the row count, which appends, but must not exceed it. The node's m_nRow is
    // left to the caller, which sets it first or runs RenumberRows afterwards.
    Row row;
    row.pNode = pNode;
    row.nIndent = pNode->m_nLevel;
    // A list with check boxes gives every new row the unchecked box.
    row.nStateImage = bCheck ? 2 : (m_bCheckBoxes ? 1 : 0);
    m_rows.insert(m_rows.begin() + nIndex, std::move(row));
    SetRowTexts(nIndex, pNode->m_pItem);
}

// Erases without renumbering or calling a hook, so that several rows can go before one
// RenumberRows. Until then the m_nRow of the nodes further down is stale.
void CTreeGridModel::DeleteRow(int nIndex)
{
    if (IsRow(nIndex))
        m_rows.erase(m_rows.begin() + nIndex);
}

// Column 0 takes m_strText and column i + 1 takes m_arrTexts[i]. Columns past the item's last text
// keep what they had, and a null item changes nothing.
void CTreeGridModel::SetRowTexts(int nRow, const CDiarGridItem* pItem)
{
    if (!IsRow(nRow) || !pItem)
        return;
    SetItemText(nRow, 0, pItem->m_strText);
    for (int i = 0; i < pItem->m_arrTexts.size(); ++i)
        SetItemText(nRow, i + 1, pItem->m_arrTexts[i]);
}

QString CTreeGridModel::GetItemText(int nRow, int nColumn) const
{
    if (!IsRow(nRow) || nColumn < 0)
        return QString();
    return m_rows[nRow].texts.value(nColumn);
}

void CTreeGridModel::SetItemText(int nRow, int nColumn, const QString& strText)
{
    if (!IsRow(nRow) || nColumn < 0)
        return;
    QStringList& texts = m_rows[nRow].texts;
    // Pads with empty texts: setting column 3 on a row with one text adds three entries first.
    while (texts.size() <= nColumn)
        texts.append(QString());
    texts[nColumn] = strText;
    OnRowChanged(nRow);
}

int CTreeGridModel::GetItemImage(int nRow) const
{
    return IsRow(nRow) ? m_rows[nRow].nImage : -1;
}

void CTreeGridModel::SetItemImage(int nRow, int nImage)
{
    if (IsRow(nRow))
        m_rows[nRow].nImage = nImage;
}

int CTreeGridModel::GetItemIndent(int nRow) const
{
    return IsRow(nRow) ? m_rows[nRow].nIndent : 0;
}

unsigned CTreeGridModel::GetItemState(int nRow, unsigned nMask) const
{
    return IsRow(nRow) ? (m_rows[nRow].nState & nMask) : 0;
}

void CTreeGridModel::SetItemState(int nRow, unsigned nState, unsigned nMask)
{
    if (!IsRow(nRow))
        return;
    // One selected row and one focused row at most.
    const unsigned nExclusive = nState & nMask & (kSelected | kFocused);
    // Only bits being switched on are taken from other rows; clearing a bit or setting
    // kDropHilited leaves them alone.
    if (nExclusive) {
        for (int i = 0; i < GetItemCount(); ++i) {
            if (i != nRow && (m_rows[i].nState & nExclusive)) {
                m_rows[i].nState &= ~nExclusive;
                OnRowChanged(i);
            }
        }
    }
    // Bits outside nMask stay: an old state 0x9 with nState and nMask 0x3 becomes 0x8 | 0x3 = 0xB.
    m_rows[nRow].nState = (m_rows[nRow].nState & ~nMask) | (nState & nMask);
    OnRowChanged(nRow);
}

int CTreeGridModel::GetStateImage(int nRow) const
{
    return IsRow(nRow) ? m_rows[nRow].nStateImage : 0;
}

// Changes the row only, not the item's m_bCheck, which decides the box when an expand builds a
// child row again.
void CTreeGridModel::SetCheck(int nRow, bool bCheck)
{
    if (!IsRow(nRow))
        return;
    m_rows[nRow].nStateImage = bCheck ? 2 : 1;
    OnRowChanged(nRow);
}

void CTreeGridModel::SetCheckBoxes(bool bOn)
{
    if (m_bCheckBoxes == bOn)
        return;
    m_bCheckBoxes = bOn;
    // Switching on lifts 0 to 1 and keeps a 2; switching off sets 0, so the checks are not
    // remembered.
    for (Row& row : m_rows)
        row.nStateImage = bOn ? qMax(row.nStateImage, 1) : 0;
    OnRowsChanged();
}

bool CTreeGridModel::SelectRow(int nRow)
{
    if (!IsRow(nRow))
        return false;
    SetItemState(nRow, kSelected | kFocused, kSelected | kFocused);
    return EnsureVisible(nRow, false);
}

bool CTreeGridModel::EnsureVisible(int nRow, bool bPartialOK)
{
    (void)bPartialOK;
    return IsRow(nRow);
}

int CTreeGridModel::GetSelectedRow() const
{
    for (int i = 0; i < GetItemCount(); ++i)
        if (m_rows[i].nState & kSelected)
            return i;
    return -1;
}

// ---- tree -------------------------------------------------------------------------------------

CDiarGridItem* CTreeGridModel::CloneItem(const CDiarGridItem* pItem)
{
    (void)pItem;
    return nullptr;
}

CTreeGridNode* CTreeGridModel::InsertRootItem(CDiarGridItem* pItem)
{
    auto* pNode = new CTreeGridNode;
    pNode->m_pItem = pItem ? pItem : new CDiarGridItem;
    pNode->m_nLevel = 1;
    // The shown subtree of the last root ends the list, so a new root goes after the last row. No
    // other row shifts, and renumbering is not needed.
    pNode->m_nRow = GetItemCount();
    // A new root row takes no check state from its item.
    InsertRow(pNode->m_nRow, pNode, false);
    m_listRoots.append(pNode);
    OnRowsChanged();
    return pNode;
}

// With a null parent nothing is inserted and pItem stays with the caller. Otherwise the new node
// is returned even when it got no row.
CTreeGridNode* CTreeGridModel::InsertItem(CTreeGridNode* pParent, CDiarGridItem* pItem, bool bShow)
{
    if (!pParent)
        return nullptr;
    // A hidden child marks its parent collapsed; children already shown must go with it, or
    // their rows would be shown a second time at the next expand.
    if (!bShow && !pParent->m_bCollapsed && HasChildren(pParent) && IsRow(pParent->m_nRow)) {
        HideChildRows(pParent, true, pParent->m_nRow + 1);
        RenumberRows();
    }
    auto* pNode = new CTreeGridNode;
    pNode->m_pItem = pItem ? pItem : new CDiarGridItem;
    pNode->m_nLevel = pParent->m_nLevel + 1;
    pNode->m_pParent = pParent;
    pParent->m_listChildren.append(pNode);

    // A shown child needs a shown, expanded parent; otherwise it waits, hidden, for an expand.
    const int nRow = bShow ? FindNodeRow(pNode) : -1;
    if (nRow < 0) {
        pParent->m_bCollapsed = true;
        if (pParent->m_nRow >= 0)
            OnRowChanged(pParent->m_nRow); // its box now shows +
        return pNode;
    }
    // The child is already in the tree, so nRow is its final place: a parent at row 2 with two
    // shown leaf children gives row 5.
    InsertRow(nRow, pNode, pNode->m_pItem->m_bCheck);
    RenumberRows();
    return pNode;
}

void CTreeGridModel::DeleteAllItems()
{
    m_rows.clear();
    while (!m_listRoots.isEmpty())
        delete m_listRoots.takeFirst();
    OnRowsChanged();
}

int CTreeGridModel::Expand(CTreeGridNode* pNode)
{
    if (!pNode || pNode->m_nRow < 0)
        return 0;
    return ExpandNode(pNode, pNode->m_nRow);
}

// Gives rows to the direct children only, which relies on hidden nodes with children being marked
// collapsed. Returns the row of the last child inserted, or nRow if there was none: a collapsed
// node at row 4 with three children fills rows 5 to 7 and returns 7.
int CTreeGridModel::ExpandNode(CTreeGridNode* pNode, int nRow)
{
    if (!pNode || !IsRow(nRow))
        return nRow;
    int nInserted = 0;
    if (HasChildren(pNode) && pNode->m_bCollapsed) {
        m_rows[nRow].nIndent = pNode->m_nLevel;
        pNode->m_bCollapsed = false;
        for (CTreeGridNode* pChild : pNode->m_listChildren) {
            ++nInserted;
            InsertRow(nRow + nInserted, pChild, pChild->m_pItem && pChild->m_pItem->m_bCheck);
        }
    }
    RenumberRows();
    return nRow + nInserted;
}

// nFirstRow is the row of the first child. The rows below a child go first, then its own, which
// moves the next sibling up to nFirstRow. With children at rows 3 and 5 and a grandchild at 4, row
// 4 is deleted, then row 3, and the second child now stands at 3. With bFlag true nested nodes
// collapse too. The caller has to renumber.
void CTreeGridModel::HideChildRows(CTreeGridNode* pNode, bool bFlag, int nFirstRow)
{
    if (!pNode || pNode->m_bCollapsed || !HasChildren(pNode))
        return;
    pNode->m_bCollapsed = bFlag;
    for (CTreeGridNode* pChild : pNode->m_listChildren) {
        pChild->m_nRow = -1;
        HideChildRows(pChild, bFlag, nFirstRow + 1);
        DeleteRow(nFirstRow);
    }
}

void CTreeGridModel::Collapse(CTreeGridNode* pNode)
{
    if (!HasChildren(pNode))
        return;
    const int nRow = FindNodeRow(pNode);
    if (nRow < 0) // a node without a row has no child rows to hide
        return;
    HideChildRows(pNode, true, nRow + 1);
    RenumberRows();
}

void CTreeGridModel::ExpandAll(CTreeGridNode* pNode, int& nLastRow)
{
    if (!HasChildren(pNode))
        return;
    // The row is looked up afresh for each node, because expanding an earlier sibling pushes the
    // later ones down. A leaf leaves nLastRow as it was.
    nLastRow = ExpandNode(pNode, FindNodeRow(pNode));
    for (CTreeGridNode* pChild : pNode->m_listChildren)
        ExpandAll(pChild, nLastRow);
}

void CTreeGridModel::DeleteNodeAtRow(CTreeGridNode* pNode, int nRow)
{
    if (!pNode || !IsRow(nRow) || GetRowNode(nRow) != pNode)
        return;
    DeleteRow(nRow);
    // The node's own row is gone, so its first child now stands at nRow, not nRow + 1.
    HideChildRows(pNode, true, nRow);
    if (pNode->m_pParent)
        RemoveNode(pNode, true);
    else
        DeleteRootNode(pNode);
    RenumberRows();
    // Selects the row that moved up, or the one before if none did: deleting row 4 of five selects
    // row 3. Deleting row 0 leaves the selection alone.
    if (nRow >= 1) {
        const int nSelect = IsRow(nRow) ? nRow : nRow - 1;
        SetItemState(nSelect, kSelected | kFocused, kSelected | kFocused);
    }
}

void CTreeGridModel::SetNodeItem(CTreeGridNode* pNode, CDiarGridItem* pItem, bool bRefresh)
{
    if (!pNode)
        return;
    if (pNode->m_pItem != pItem) {
        delete pNode->m_pItem;
        pNode->m_pItem = pItem;
    }
    if (bRefresh)
        RefreshNodeRow(pNode);
}

// A hidden node needs no refresh, since InsertRow reads its item when an expand builds the row.
void CTreeGridModel::RefreshNodeRow(CTreeGridNode* pNode)
{
    if (!pNode || !IsRow(pNode->m_nRow))
        return;
    SetRowTexts(pNode->m_nRow, pNode->m_pItem);
}

CTreeGridNode* CTreeGridModel::GetRowNode(int nRow) const
{
    return IsRow(nRow) ? m_rows[nRow].pNode : nullptr;
}

int CTreeGridModel::GetNodeRow(const CTreeGridNode* pNode) const
{
    return pNode ? pNode->m_nRow : -1;
}

CDiarGridItem* CTreeGridModel::GetNodeItem(const CTreeGridNode* pNode) const
{
    return pNode ? pNode->m_pItem : nullptr;
}

bool CTreeGridModel::IsCollapsed(const CTreeGridNode* pNode) const
{
    return pNode && pNode->m_bCollapsed;
}

bool CTreeGridModel::HasChildren(const CTreeGridNode* pNode) const
{
    return pNode && !pNode->m_listChildren.isEmpty();
}

int CTreeGridModel::FindNodeRow(const CTreeGridNode* pNode) const
{
    int nCount = 0;
    // Depth-first over what is shown: the subtrees of collapsed nodes are skipped.
    auto walk = [&](auto&& self, const QList<CTreeGridNode*>& nodes) -> bool {
        for (const CTreeGridNode* p : nodes) {
            if (p == pNode)
                return true;
            ++nCount;
            if (!p->m_bCollapsed && self(self, p->m_listChildren))
                return true;
        }
        return false;
    };
    // The count of shown nodes before pNode is its row. A null, hidden or foreign node gives -1.
    return pNode && walk(walk, m_listRoots) ? nCount : -1;
}

int CTreeGridModel::GetRootIndex(const CTreeGridNode* pNode) const
{
    return m_listRoots.indexOf(const_cast<CTreeGridNode*>(pNode));
}

bool CTreeGridModel::IsInSubtree(const CTreeGridNode* pNode, const CTreeGridNode* pOther) const
{
    for (const CTreeGridNode* p = pOther; p; p = p->m_pParent)
        if (p == pNode)
            return true;
    return false;
}

// Searches below the roots, so a root itself is not found; DeleteRootNode takes those. With
// bDelete false the node is only detached, and the caller has to own it from then on.
bool CTreeGridModel::RemoveNode(CTreeGridNode* pNode, bool bDelete)
{
    for (CTreeGridNode* pRoot : m_listRoots)
        if (RemoveChildNode(pRoot, pNode, bDelete))
            return true;
    return false;
}

bool CTreeGridModel::RemoveChildNode(CTreeGridNode* pParent, CTreeGridNode* pNode, bool bDelete)
{
    if (!pParent || !pNode)
        return false;
    const qsizetype nIndex = pParent->m_listChildren.indexOf(pNode);
    if (nIndex >= 0) {
        RemoveRowsOf(pNode);
        pParent->m_listChildren.removeAt(nIndex);
        if (bDelete)
            delete pNode;
        else
            pNode->m_pParent = nullptr;
        return true;
    }
    for (CTreeGridNode* pChild : pParent->m_listChildren)
        if (RemoveChildNode(pChild, pNode, bDelete))
            return true;
    return false;
}

void CTreeGridModel::DeleteRootNode(CTreeGridNode* pNode)
{
    if (!m_listRoots.contains(pNode))
        return;
    RemoveRowsOf(pNode);
    m_listRoots.removeOne(pNode);
    delete pNode;
}

void CTreeGridModel::DeleteChildren(CTreeGridNode* pNode)
{
    if (!pNode)
        return;
    while (!pNode->m_listChildren.isEmpty()) {
        RemoveRowsOf(pNode->m_listChildren.first());
        delete pNode->m_listChildren.takeFirst();
    }
}

void CTreeGridModel::RemoveRowsOf(CTreeGridNode* pNode)
{
    // A node that leaves the tree takes its rows along; no row may point at a deleted node.
    const int nRow = pNode->m_nRow;
    // After DeleteNodeAtRow or DropRow has deleted the row, m_nRow is stale; comparing the row's
    // node keeps a row that moved up from being deleted instead.
    if (!IsRow(nRow) || GetRowNode(nRow) != pNode)
        return;
    DeleteRow(nRow);
    HideChildRows(pNode, true, nRow);
    pNode->m_nRow = -1;
    RenumberRows();
}

bool CTreeGridModel::CopySubtree(CTreeGridNode* pTarget, CTreeGridNode* pSource)
{
    if (!pTarget || !pSource)
        return false;
    // The copy is shown only under an expanded target. Its descendants are added hidden, so it
    // appears collapsed.
    CTreeGridNode* pNew = InsertItem(pTarget, CloneItem(pSource->m_pItem), !pTarget->m_bCollapsed);
    if (HasChildren(pSource))
        CopyChildren(pNew, pSource);
    return true;
}

void CTreeGridModel::CopyChildren(CTreeGridNode* pNewParent, CTreeGridNode* pSource)
{
    if (!pNewParent || !pSource)
        return;
    // Iterate over a snapshot: the source may be an ancestor of the new parent.
    const QList<CTreeGridNode*> children = pSource->m_listChildren;
    for (CTreeGridNode* pChild : children) {
        CTreeGridNode* pNew = InsertItem(pNewParent, CloneItem(pChild->m_pItem), false);
        CopyChildren(pNew, pChild);
    }
}

// Reaches shown nodes only; HideChildRows is what sets hidden ones to -1.
void CTreeGridModel::RenumberRows()
{
    for (int i = 0; i < GetItemCount(); ++i)
        m_rows[i].pNode->m_nRow = i;
    OnRowsChanged();
}

bool CTreeGridModel::IsDropRefused(int nDragRow, int nDropRow) const
{
    if (nDropRow == -1 || nDragRow == -1 || nDropRow == nDragRow)
        return true;
    const CTreeGridNode* pDragged = GetRowNode(nDragRow);
    const CTreeGridNode* pTarget = GetRowNode(nDropRow);
    if (!pDragged || !pTarget)
        return true;
    // DropRow copies first and deletes the source afterwards, so a copy made inside the dragged
    // subtree would be deleted with it.
    return !pDragged->m_pParent || pTarget == pDragged->m_pParent || IsInSubtree(pDragged, pTarget);
}

bool CTreeGridModel::DropRow(int nDragRow, int nDropRow)
{
    if (IsDropRefused(nDragRow, nDropRow))
        return false;
    CTreeGridNode* pDragged = GetRowNode(nDragRow);
    CTreeGridNode* pTarget = GetRowNode(nDropRow);
    CopySubtree(pTarget, pDragged);
    // The state is stored in the row, so the selection moves along when rows above it are deleted.
    SetItemState(pTarget->m_nRow, kSelected | kFocused, kSelected | kFocused);
    // nDragRow may be out of date: a copy shown at row 2 pushes a dragged row 5 down to 6.
    const int nRow = FindNodeRow(pDragged);
    if (nRow >= 0) {
        DeleteRow(nRow);
        HideChildRows(pDragged, true, nRow);
    }
    RemoveNode(pDragged, true);
    RenumberRows();
    return true;
}
