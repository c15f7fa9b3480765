#pragma once
#include <QPoint>
#include <QRect>

class QPainter;
class QPen;
class QBrush;

// The +/- box of a node: where it is drawn and where a click toggles the node. Its place
// follows from the image size (the indent unit), the node's level and the row's bounds.
class CTreeGridBox
{
public:
    CTreeGridBox(int cxImage, int cyImage, int nLevel, const QRect& rcBounds);

    // The box, right and bottom edges excluded.
    QRect Rect() const { return QRect(m_nLeft, m_nTop, m_nWidth, m_nHeight); }
    QPoint Centre() const { return QPoint(m_xCentre, m_yCentre); }
    bool Contains(const QPoint& pt) const { return Rect().contains(pt); }

    void Draw(QPainter& painter, const QPen& penBox, const QBrush& brushBox) const;
    // The minus bar; with bPlus also the vertical bar that makes the plus.
    void DrawGlyph(QPainter& painter, const QPen& penGlyph, bool bPlus) const;

private:
    int m_nWidth;
    int m_nHeight;
    int m_xCentre;
    int m_yCentre;
    int m_nLeft;
    int m_nTop;
};
