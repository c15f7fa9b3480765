#pragma once
// Shared helpers of the tree grid tests: counted items, a text picture of the rows, a check of
// the row bookkeeping, and a small image strip drawn in code.
#include "controls/DiarGridItem.h"
#include "controls/TreeGridModel.h"
#include "controls/TreeGridNode.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

// An item that counts how many of its kind are alive, so that tests see leaks and deletions.
class CCountedItem : public CDiarGridItem
{
public:
    static inline int s_nLive = 0;
    explicit CCountedItem(const QString& strText, const QStringList& texts = {}, bool bCheck = false)
    {
        m_strText = strText;
        m_arrTexts = texts;
        m_bCheck = bCheck;
        ++s_nLive;
    }
    CCountedItem(const CCountedItem& other) : CDiarGridItem(other) { ++s_nLive; }
    ~CCountedItem() override { --s_nLive; }
};

// Copies of counted items, as a derived grid's clone would make them.
inline CDiarGridItem* CloneCounted(const CDiarGridItem* pItem)
{
    const auto* pCounted = dynamic_cast<const CCountedItem*>(pItem);
    return pCounted ? new CCountedItem(*pCounted) : nullptr;
}

// The rows as text: one entry per row, a dash per level below the roots, the item's text, and
// "+" for a collapsed node with children; "|" between rows.
inline QString DumpRows(const CTreeGridModel& model)
{
    QStringList rows;
    for (int i = 0; i < model.GetItemCount(); ++i) {
        const CTreeGridNode* pNode = model.GetRowNode(i);
        QString s = QString(pNode->m_nLevel - 1, QLatin1Char('-')) + model.GetItemText(i, 0);
        if (model.HasChildren(pNode) && model.IsCollapsed(pNode))
            s += QLatin1Char('+');
        rows << s;
    }
    return rows.join(QLatin1Char('|'));
}

// Every shown node has the row the depth-first walk gives it and that row points back at it;
// hidden nodes have -1, hidden nodes with children are collapsed; rows show their items.
inline testing::AssertionResult RowsConsistent(const CTreeGridModel& model)
{
    int nShown = 0;
    QString strError;
    auto walk = [&](auto&& self, const QList<CTreeGridNode*>& nodes, bool bShown, int nLevel,
                    const CTreeGridNode* pParent) -> void {
        for (const CTreeGridNode* p : nodes) {
            const QString name = p->m_pItem ? p->m_pItem->m_strText : QStringLiteral("?");
            if (p->m_nLevel != nLevel || p->m_pParent != pParent)
                strError += QStringLiteral(" %1: level or parent wrong;").arg(name);
            if (bShown) {
                if (p->m_nRow != nShown || model.GetRowNode(nShown) != p)
                    strError +=
                        QStringLiteral(" %1: row %2, expected %3;").arg(name).arg(p->m_nRow).arg(nShown);
                else if (model.GetItemText(nShown, 0) != p->m_pItem->m_strText ||
                         model.GetItemIndent(nShown) != p->m_nLevel)
                    strError += QStringLiteral(" %1: row text or indent wrong;").arg(name);
                ++nShown;
            } else if (p->m_nRow != -1) {
                strError += QStringLiteral(" %1: hidden with row %2;").arg(name).arg(p->m_nRow);
            }
            if (!bShown && !p->m_listChildren.isEmpty() && !p->m_bCollapsed)
                strError += QStringLiteral(" %1: hidden and expanded;").arg(name);
            self(self, p->m_listChildren, bShown && !p->m_bCollapsed, nLevel + 1, p);
        }
    };
    walk(walk, model.GetRoots(), true, 1, nullptr);
    if (nShown != model.GetItemCount())
        strError += QStringLiteral(" %1 rows for %2 shown nodes;").arg(model.GetItemCount()).arg(nShown);
    if (strError.isEmpty())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << strError.toStdString();
}

// Three 16 x 16 images: open folder, closed folder, note; magenta is transparent.
inline QImage MakeTestStrip()
{
    QImage strip(48, 16, QImage::Format_RGB32);
    strip.fill(qRgb(255, 0, 255));
    QPainter p(&strip);
    for (int i = 0; i < 2; ++i) {
        const int x = i * 16;
        p.setPen(QColor(128, 96, 0));
        p.setBrush(QColor(255, 210, 80));
        p.drawRect(x + 1, 4, 13, 9);
        p.drawRect(x + 1, 2, 5, 2);
        if (i == 0) {
            p.setBrush(QColor(255, 235, 150));
            p.drawRect(x + 3, 7, 12, 6);
        }
    }
    p.setPen(QColor(80, 80, 80));
    p.setBrush(Qt::white);
    p.drawRect(32 + 3, 1, 10, 13);
    for (int y = 4; y <= 10; y += 3)
        p.drawLine(32 + 5, y, 32 + 11, y);
    return strip;
}
