// Drawing of the tree grid's rows.
#include "controls/DiarGridItem.h"
#include "controls/TreeGridBox.h"
#include "controls/TreeGridCtrl.h"
#include "controls/TreeGridNode.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

// Paints the rows of the tree grid from the top index down and lays the picture of a dragged row
// over them. Within a row the image and connector lines come first, then the backgrounds, the
// state image, the label and the further cells, so a later step covers an earlier one. The current
// column and the drag position are read from fields that the mouse and key handlers set. The
// default picture for dragging a row is also made here, from the row's image and its first text.
constexpr Qt::Alignment kTextFlags = Qt::AlignVCenter;

// The first y below the rectangle. QRect::bottom() is one less: top 20 and height 16 give 36 here
// but 35 there.
int Bottom(const QRect& r)
{
    return r.top() + r.height();
}
// The first x past the rectangle, which is also where the next column starts.
int Right(const QRect& r)
{
    return r.left() + r.width();
}

// A line without its end point, so that lines meeting in a corner do not overlap.
void LineTo(QPainter& p, int x1, int y1, int x2, int y2)
{
    // From (5,0) to (5,10) this paints y 0 to 9. Two equal points or a slanted line draw nothing.
    if (x1 == x2 && y1 != y2)
        p.drawLine(x1, y1, x2, y2 > y1 ? y2 - 1 : y2 + 1);
    else if (y1 == y2 && x1 != x2)
        p.drawLine(x1, y1, x2 > x1 ? x2 - 1 : x2 + 1, y2);
}

} // namespace

void CTreeGridCtrl::paintEvent(QPaintEvent* e)
{
    QPainter painter(viewport());
    painter.setFont(font());
    const QRect rcClip = e->rect();
    // Rows run downwards, so the first one that starts below the dirty area ends the loop.
    for (int nRow = GetTopIndex(); nRow < GetItemCount(); ++nRow) {
        const QRect rcItem = GetItemRect(nRow);
        if (rcItem.top() > rcClip.bottom())
            break;
        // Bottom() is exclusive: a row ending at 40 does not touch a dirty area that starts at 40.
        if (Bottom(rcItem) <= rcClip.top())
            continue;
        // DrawItem changes the pen, and the saved state keeps that from reaching the next row.
        painter.save();
        DrawItem(painter, nRow, rcItem, rcClip);
        painter.restore();
    }
    // Drawn after the rows so that it lies on top, with its top left corner at the last drag
    // point.
    if (m_bDragging && !m_pixDrag.isNull()) {
        painter.setOpacity(0.6);
        painter.drawPixmap(m_ptDrag, m_pixDrag);
    }
}

// Returns the text unchanged if it fits, else cuts it from the end and adds dots. nOffset is the
// part of nWidth already taken by padding. At least one character stays in front of the dots, even
// where that is too wide.
QString CTreeGridCtrl::MakeShortString(const QFontMetrics& fm, const QString& strText, int nWidth,
                                       int nOffset) const
{
    if (strText.isEmpty() || fm.horizontalAdvance(strText) + nOffset <= nWidth)
        return strText;
    static const QString kDots = QStringLiteral("...");
    const int d = fm.horizontalAdvance(kDots);
    QString strShort = strText;
    for (int n = strText.length() - 1; n > 0; --n) {
        strShort.chop(1);
        // With dots 9 wide, an offset of 2 and a width of 50, the remaining text must be narrower
        // than 39.
        if (d + nOffset + fm.horizontalAdvance(strShort) < nWidth)
            break;
    }
    return strShort + kDots;
}

void CTreeGridCtrl::DrawItem(QPainter& p, int nRow, const QRect& rcItem, const QRect& rcClip)
{
    // The small image list is fetched once and kept. While there is none, rows are not drawn at
    // all, texts included.
    if (!m_hSmallImages)
        m_hSmallImages = GetImageList(Small);
    if (!m_hSmallImages)
        return;
    CTreeGridNode* pNode = GetRowNode(nRow);
    if (!pNode || !pNode->m_pItem)
        return;
    const CDiarGridItem* pItem = pNode->m_pItem;
    const unsigned nState = GetItemState(nRow, ~0u);
    const bool bSelected = nState & kSelected;
    const bool bFocus = hasFocus();
    const bool bDropHilited = nState & kDropHilited;
    const QPalette& pal = palette();

    QColor clrText = pal.color(QPalette::Text);
    QColor clrBack = pal.color(QPalette::Base);
    // A selected row keeps a visible mark without the focus, but in button colours instead of the
    // highlight.
    if (bSelected && bFocus) {
        clrText = pal.color(QPalette::HighlightedText);
        clrBack = pal.color(QPalette::Highlight);
    } else if (bSelected) {
        clrText = pal.color(QPalette::ButtonText);
        clrBack = pal.color(QPalette::Button);
    }

    // The row image follows the node's state.
    const int nImage = GetRowColor(pNode);
    // The image is stored in the row because the drawing below and CreateDragImage both ask
    // GetItemImage for it.
    if (nImage != -1 && nImage != GetItemImage(nRow))
        SetItemImage(nRow, nImage);

    const int cx = m_cxImage;
    const int cy = m_cyImage;
    const int L = pNode->m_nLevel;
    const QRect b = rcItem;
    // The first column's right edge; images and lines never cross it.
    const int nColRight = b.left() + GetColumnWidth(0);
    // Centres the image: a row from 100 to 120 with a 16 pixel image gives 102. An odd pixel of
    // spare height goes above the image.
    const int y = Bottom(rcItem) - cy - (rcItem.height() - cy) / 2;

    int nImageWidth = cx;
    // Cuts the image at the column edge. With 16 pixel images and a column 60 wide, level 3 leaves
    // 60 - 48 = 12 pixels. Level 4 gives -4, and then both the image and the tree lines are left
    // out.
    if (b.left() + (L + 1) * cx > nColRight - 2)
        nImageWidth = nColRight - b.left() - L * cx;
    if (nImageWidth >= 0) {
        const QPixmap pm = m_hSmallImages->Pixmap(GetItemImage(nRow));
        if (!pm.isNull() && nImageWidth > 0) {
            p.save();
            if (bDropHilited)
                p.setOpacity(0.5);
            p.drawPixmap(QPoint(b.left() + L * cx, y), pm, QRect(0, 0, nImageWidth, cy));
            p.restore();
        }
        DrawTreeLines(p, pNode, nRow, b);
    }

    // Background from behind the image to the end of the row.
    QRect r = rcItem;
    r.setTop(r.top() + 1);
    // Starts two pixels after the image, at 50 for level 2 with 16 pixel images, but not beyond
    // the first column, so that the other cells get their background however deep the node is.
    r.setLeft(qMin(rcItem.left() + (L + 1) * cx + 2, nColRight));
    p.fillRect(r, clrBack);

    const QRect rcLabel = GetLabelRect(nRow);
    // From here on r covers the first cell alone. The item's own colour goes over the row
    // background, and the current-cell colour goes over both.
    r.setRight(rcLabel.right());
    if (pItem->m_crBack.isValid())
        p.fillRect(r, pItem->m_crBack);
    if (bSelected && m_nCurColumn == 0)
        p.fillRect(r, bFocus ? GetSelectionColor() : pal.color(QPalette::Button));

    const std::shared_ptr<CImageList> pStates = GetImageList(State);
    const int k = GetStateImage(nRow);
    // State images count from 1 in the row but from 0 in the list, hence k - 1; 0 draws nothing.
    if (k >= 1 && pStates) {
        const int ws = pStates->Size().width();
        if (b.left() + (L + 1) * cx + ws < nColRight)
            p.drawPixmap(QPoint(b.left() + L * cx + ws, y), pStates->Pixmap(k - 1));
    }

    const QFontMetrics fm(font());
    p.setPen(clrText);
    // The offset of 2 is the left inset of the text rectangle below.
    const QString strLabel = MakeShortString(fm, pItem->m_strText, rcLabel.width(), 2);
    const QRect rcText = rcLabel.adjusted(2, 0, -2, 0);
    if (rcText.width() > 0)
        p.drawText(rcText, Qt::AlignLeft | kTextFlags | Qt::TextSingleLine, strLabel);

    // Further columns.
    int nLeft = Right(rcLabel);
    // The item's cell data starts with the second column, so column c is found at c - 1. nLeft
    // moves on for cells outside the dirty area too, since later cells are placed by it.
    for (int c = 1; c < GetColumnCount(); ++c) {
        const int nRight = nLeft + GetColumnWidth(c);
        const QRect rcCell(nLeft, rcLabel.top(), nRight - nLeft, rcLabel.height());
        if (nRight > rcClip.left() && nLeft <= rcClip.right() && !rcCell.isEmpty()) {
            const QColor clrCell = pItem->GetCellColor(c - 1);
            if (clrCell.isValid())
                p.fillRect(rcCell, clrCell);
            // Room taken by the cell image. With 16 pixel images o is 18, and the text starts 24
            // pixels into the cell.
            int o = 0;
            const int nCellImage = pItem->GetCellImage(c - 1);
            if (nCellImage != -1) {
                const QPixmap pm = m_imlCells.Pixmap(nCellImage);
                if (!pm.isNull()) {
                    p.save();
                    if (bDropHilited)
                        p.setOpacity(0.5);
                    p.drawPixmap(QPoint(nLeft, y), pm, QRect(0, 0, cx, cy));
                    p.restore();
                }
                o = cx + 2;
            }
            const QString strText = pItem->GetColumnText(c - 1);
            const QString strShown = MakeShortString(fm, strText, rcCell.width() - o, 6);
            // A cut text starts at the left so that its beginning stays readable.
            const Qt::Alignment align = strShown == strText ? GetColumnFormat(c) : Qt::AlignLeft;
            const QRect rcCellText(nLeft + o + 6, rcLabel.top(), nRight - 6 - (nLeft + o + 6),
                                   rcLabel.height());
            if (rcCellText.width() > 0)
                p.drawText(rcCellText, align | kTextFlags | Qt::TextSingleLine, strShown);
        }
        // Comes after the text, so that the button covers the cell's right end.
        if (bSelected)
            DrawDropDownMark(p, pNode, nRow, c);
        nLeft = nRight;
    }
}

// Draws the connectors of one row: its own branch, the lines of its ancestors passing through, and
// the box with the line down to its children. Each row draws just its own piece, and the pieces
// join because they run to the row's edges.
void CTreeGridCtrl::DrawTreeLines(QPainter& p, CTreeGridNode* pNode, int nRow, const QRect& b)
{
    const int cx = m_cxImage;
    const int cy = m_cyImage;
    const int nTop = b.top();
    const int nBottom = Bottom(b);
    const int yc = nTop + (nBottom - nTop - cy) / 2 + cx / 2;
    const int nColRight = b.left() + GetColumnWidth(0);
    // Middle of the slot left of a level's image: with 16 pixel images, level 1 gives 8 and level
    // 2 gives 24.
    auto xLevel = [&](int k) { return k * cx - cx / 2 + b.left(); };

    p.save();
    // LineTo counts whole pixels, which smoothing would blur.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(m_penLines);
    if (const CTreeGridNode* pParent = pNode->m_pParent) {
        // Own level: a later shown sibling continues the line (T), else it ends here (L).
        const int x = xLevel(pNode->m_nLevel);
        const int nStubEnd = qMin(nColRight, x + cx / 2);
        // Searches from the last child back. Reaching the node itself first means that no later
        // sibling is shown; siblings whose row number is not greater than nRow are passed over.
        for (qsizetype i = pParent->m_listChildren.size() - 1; i >= 0; --i) {
            const CTreeGridNode* pSibling = pParent->m_listChildren[i];
            if (pSibling == pNode) {
                LineTo(p, x, nTop, x, yc);
                LineTo(p, x, yc, nStubEnd, yc);
                break;
            }
            if (pSibling->m_nRow > nRow) {
                LineTo(p, x, nTop, x, nBottom);
                LineTo(p, x, yc, nStubEnd, yc);
                break;
            }
        }
        // Each ancestor with a later sibling runs a line through the rows of its subtree.
        for (const CTreeGridNode* pAncestor = pParent; pAncestor->m_pParent;
             pAncestor = pAncestor->m_pParent) {
            const QList<CTreeGridNode*>& siblings = pAncestor->m_pParent->m_listChildren;
            // Testing the last child is enough. If the ancestor is itself the last child, its row
            // lies above this one and no line is drawn.
            if (!siblings.isEmpty() && siblings.last()->m_nRow > nRow) {
                const int xa = xLevel(pAncestor->m_nLevel);
                LineTo(p, xa, nTop, xa, nBottom);
            }
        }
    }
    if (HasChildren(pNode)) {
        const CTreeGridBox box(cx, cy, pNode->m_nLevel, b);
        box.Draw(p, m_penBox, m_brushBox);
        box.DrawGlyph(p, m_penGlyph, pNode->m_bCollapsed);
        if (!pNode->m_bCollapsed) {
            // Down from the image to the children.
            p.setPen(m_penLines);
            const int x = box.Centre().x() + cx;
            // Fills the gap under the image: a row from 100 to 120 with a 16 pixel image gets y
            // 118 and 119.
            LineTo(p, x, nTop + (nBottom - nTop - cy) / 2 + cy, x, nBottom);
        }
    }
    p.restore();
}

void CTreeGridCtrl::DrawDropDownMark(QPainter& p, CTreeGridNode* pNode, int nRow, int nColumn)
{
    if (!pNode || !pNode->m_pItem || !pNode->m_pItem->HasDropDown(nColumn - 1))
        return;
    QRect r = GetSubItemRect(nRow, nColumn);
    if (r.isEmpty())
        return;
    const int nArrow = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // The button is as wide as a scroll bar and sits at the cell's right end: a cell from 100 to
    // 180 with an extent of 17 gives 163 to 180.
    r.setLeft(Right(r) - nArrow);
    QStyleOptionButton opt;
    opt.initFrom(this);
    opt.rect = r;
    opt.state |= QStyle::State_Enabled | QStyle::State_Raised;
    p.save();
    style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &opt, &p, this);
    opt.rect = r.adjusted(3, 3, -3, -3);
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &opt, &p, this);
    p.restore();
}

// Renders the first cell into a list holding one picture, which OnBeginDrag takes as number 0. A
// null result, from a bad row, an empty size or a failed Create, means that no drag starts.
std::unique_ptr<CImageList> CTreeGridCtrl::CreateDragImage(int nRow)
{
    const int nWidth = GetColumnWidth(0);
    const int nHeight = GetItemRect(nRow).height();
    if (nRow < 0 || nRow >= GetItemCount() || nWidth <= 0 || nHeight <= 0)
        return nullptr;
    QImage image(nWidth, nHeight, QImage::Format_RGB32);
    image.fill(palette().color(QPalette::Base));
    QPainter p(&image);
    p.setFont(font());
    if (const std::shared_ptr<CImageList> pImages = GetImageList(Small))
        p.drawPixmap(0, 0, pImages->Pixmap(GetItemImage(nRow)));
    p.setPen(palette().color(QPalette::Text));
    // This drawText takes the baseline, so the font's ascent puts the top of the text at the top
    // of the picture.
    p.drawText(QPoint(m_cxImage + 4, QFontMetrics(font()).ascent()), GetItemText(nRow, 0));
    p.end();
    auto pList = std::make_unique<CImageList>();
    if (!pList->Create(image, QSize(nWidth, nHeight), qRgb(255, 255, 255)))
        return nullptr;
    return pList;
}
