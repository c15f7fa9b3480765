#pragma once
#include <QList>

class CDiarGridItem;

// One node of a tree grid: its row's item and its children, both owned.
class CTreeGridNode
{
public:
    CTreeGridNode() = default;
    CTreeGridNode(const CTreeGridNode&) = delete;
    CTreeGridNode& operator=(const CTreeGridNode&) = delete;
    // Deletes the whole subtree with every item in it, this node's own item included.
    virtual ~CTreeGridNode();

    QList<CTreeGridNode*> m_listChildren;
    CTreeGridNode* m_pParent = nullptr;
    CDiarGridItem* m_pItem = nullptr;
    bool m_bCollapsed = false;
    int m_nRow = -1;  // -1 while the node has no row
    int m_nLevel = 1; // 1 for a root
};
