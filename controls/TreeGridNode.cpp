/*
 * Frees a node's subtree and items, leaving its parent's child list untouched.
 */
#include "controls/TreeGridNode.h"

#include "controls/DiarGridItem.h"

CTreeGridNode::~CTreeGridNode()
{
    for (CTreeGridNode* pChild : m_listChildren)
        delete pChild;
    m_listChildren.clear();
    delete m_pItem;
    m_pItem = nullptr;
}
