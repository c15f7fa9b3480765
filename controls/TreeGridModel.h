#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

class CDiarGridItem;
class CTreeGridNode;

// The bookkeeping of a tree grid without its window: the tree of nodes and the list rows that
// show them (one row per shown node, depth-first, children of expanded nodes only). Every
// structural operation keeps each shown node's m_nRow equal to its row; hidden nodes have -1.
// The window (CTreeGridCtrl) derives from it and is told about row changes by the hooks below.
class CTreeGridModel
{
public:
    // Row state bits, as the list states of a report list.
    enum RowState : unsigned
    {
        kFocused = 0x1,
        kSelected = 0x2,
        kDropHilited = 0x8
    };

    CTreeGridModel() = default;
    CTreeGridModel(const CTreeGridModel&) = delete;
    CTreeGridModel& operator=(const CTreeGridModel&) = delete;
    virtual ~CTreeGridModel();

    // Tree operations. Items passed in become owned by the tree; null means a new empty item.
    CTreeGridNode* InsertRootItem(CDiarGridItem* pItem);
    CTreeGridNode* InsertItem(CTreeGridNode* pParent, CDiarGridItem* pItem, bool bShow);
    void DeleteAllItems();
    int Expand(CTreeGridNode* pNode);
    int ExpandNode(CTreeGridNode* pNode, int nRow);
    void Collapse(CTreeGridNode* pNode);
    void HideChildRows(CTreeGridNode* pNode, bool bFlag, int nFirstRow);
    void ExpandAll(CTreeGridNode* pNode, int& nLastRow);
    void DeleteNodeAtRow(CTreeGridNode* pNode, int nRow);
    // The node's item becomes pItem; a different previous item is deleted.
    void SetNodeItem(CTreeGridNode* pNode, CDiarGridItem* pItem, bool bRefresh);
    void RefreshNodeRow(CTreeGridNode* pNode);

    CTreeGridNode* GetRowNode(int nRow) const;
    int GetNodeRow(const CTreeGridNode* pNode) const;
    CDiarGridItem* GetNodeItem(const CTreeGridNode* pNode) const;
    bool IsCollapsed(const CTreeGridNode* pNode) const;
    bool HasChildren(const CTreeGridNode* pNode) const;
    int GetSelectedRow() const;
    int FindNodeRow(const CTreeGridNode* pNode) const;
    int GetRootIndex(const CTreeGridNode* pNode) const;
    bool IsInSubtree(const CTreeGridNode* pNode, const CTreeGridNode* pOther) const;
    const QList<CTreeGridNode*>& GetRoots() const { return m_listRoots; }

    bool RemoveNode(CTreeGridNode* pNode, bool bDelete);
    bool RemoveChildNode(CTreeGridNode* pParent, CTreeGridNode* pNode, bool bDelete);
    void DeleteRootNode(CTreeGridNode* pNode);
    void DeleteChildren(CTreeGridNode* pNode);

    bool CopySubtree(CTreeGridNode* pTarget, CTreeGridNode* pSource);
    void CopyChildren(CTreeGridNode* pNewParent, CTreeGridNode* pSource);
    void RenumberRows();

    // Drop of a dragged row onto another row: the dragged node moves with its subtree to the
    // end of the target's children and the target row is selected. Roots, drops onto the own
    // parent and drops into the own subtree are refused. True when something moved.
    bool IsDropRefused(int nDragRow, int nDropRow) const;
    bool DropRow(int nDragRow, int nDropRow);

    // Copy of an item for a node copied by a drop; null gives the copy a new empty item.
    virtual CDiarGridItem* CloneItem(const CDiarGridItem* pItem);

    // The list rows.
    int GetItemCount() const { return static_cast<int>(m_rows.size()); }
    QString GetItemText(int nRow, int nColumn) const;
    void SetItemText(int nRow, int nColumn, const QString& strText);
    int GetItemImage(int nRow) const;
    void SetItemImage(int nRow, int nImage);
    int GetItemIndent(int nRow) const;
    unsigned GetItemState(int nRow, unsigned nMask) const;
    void SetItemState(int nRow, unsigned nState, unsigned nMask);
    // State image of the row: 0 none, 1 unchecked, 2 checked.
    int GetStateImage(int nRow) const;
    bool GetCheck(int nRow) const { return GetStateImage(nRow) == 2; }
    void SetCheck(int nRow, bool bCheck);
    bool HasCheckBoxes() const { return m_bCheckBoxes; }
    virtual void SetCheckBoxes(bool bOn);
    // Selects and focuses the row (the others lose both) and brings it into view.
    bool SelectRow(int nRow);

protected:
    // Told after rows were inserted or deleted, and after one row changed.
    virtual void OnRowsChanged() {}
    virtual void OnRowChanged(int nRow) { (void)nRow; }
    virtual bool EnsureVisible(int nRow, bool bPartialOK);

    QList<CTreeGridNode*> m_listRoots;

private:
    struct Row
    {
        CTreeGridNode* pNode = nullptr;
        int nImage = 0;
        int nIndent = 0;
        int nStateImage = 0;
        unsigned nState = 0;
        QStringList texts;
    };

    bool IsRow(int nRow) const { return nRow >= 0 && nRow < GetItemCount(); }
    void InsertRow(int nIndex, CTreeGridNode* pNode, bool bCheck);
    void DeleteRow(int nIndex);
    void SetRowTexts(int nRow, const CDiarGridItem* pItem);
    void RemoveRowsOf(CTreeGridNode* pNode);

    std::vector<Row> m_rows;
    bool m_bCheckBoxes = false;
};
