/*
 * Works out once, in the constructor, the centre and edges of a node's +/- box, so that drawing
 * and click tests use the same numbers.
 */
#include "controls/TreeGridBox.h"

#include <QBrush>
#include <QPainter>
#include <QPen>

// Images of 16 by 16, level 1 and a row 20 high at (0, 0) give an 11 by 11 box centred on (8, 10),
// its top left corner at (3, 5).
CTreeGridBox::CTreeGridBox(int cx, int cy, int nLevel, const QRect& rcBounds)
{
    const int nBottom = rcBounds.top() + rcBounds.height();
    m_nWidth = cx / 2 + 3;
    m_nHeight = cy / 2 + 3;
    m_xCentre = nLevel * cx + rcBounds.left() - cx / 2;
    m_yCentre = rcBounds.top() + (nBottom - cy - rcBounds.top()) / 2 + cx / 2;
    m_nLeft = m_xCentre - m_nWidth / 2;
    m_nTop = m_yCentre - m_nHeight / 2;
}

void CTreeGridBox::Draw(QPainter& painter, const QPen& penBox, const QBrush& brushBox) const
{
    painter.fillRect(Rect(), brushBox);
    painter.setPen(penBox);
    painter.setBrush(Qt::NoBrush);
    // An aliased 1-pixel outline of w - 1 covers exactly w pixels.
    painter.drawRect(m_nLeft, m_nTop, m_nWidth - 1, m_nHeight - 1);
}

// Goes after Draw, whose fill would cover the bars.
void CTreeGridBox::DrawGlyph(QPainter& painter, const QPen& penGlyph, bool bPlus) const
{
    painter.setPen(penGlyph);
    // Bars from c - 2 to c + 3 with the end excluded: five pixels.
    painter.drawLine(m_xCentre - 2, m_yCentre, m_xCentre + 2, m_yCentre);
    if (bPlus)
        painter.drawLine(m_xCentre, m_yCentre - 2, m_xCentre, m_yCentre + 2);
}
