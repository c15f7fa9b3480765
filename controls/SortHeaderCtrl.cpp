/*
 * Draws the column the list is sorted by and leaves the rest to QHeaderView. SetSortColumn stores
 * column and direction and asks for a repaint; paintSection then sends the marked column to
 * DrawItem, which draws the style's empty button, the caption and an embossed triangle in that
 * order. HeadingWidth leaves room for the triangle when it proposes a width.
 */
#include "controls/SortHeaderCtrl.h"

#include <QPainter>
#include <QStyleOptionHeader>

#include <algorithm>
#include <cstdlib>

CSortHeaderCtrl::CSortHeaderCtrl(QWidget* pParent) : QHeaderView(Qt::Horizontal, pParent)
{
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setHighlightSections(false);
    setSectionsClickable(true);
}

CSortHeaderCtrl::~CSortHeaderCtrl() = default;

int CSortHeaderCtrl::SetSortColumn(int nCol, bool bAsc)
{
    const int nPrevCol = m_nSortCol;
    m_nSortCol = nCol;
    m_bSortAsc = bAsc;
    // The whole header is repainted, because the column losing the mark changes as well as the one
    // gaining it.
    viewport()->update();
    return nPrevCol;
}

int CSortHeaderCtrl::HeadingWidth(const QString& strCaption, int nListWidth) const
{
    const QFontMetrics fm(font());
    const int nNeeded = fm.horizontalAdvance(strCaption) + 3 * fm.height();
    constexpr int kLeastCap = 160;
    // A caption 200 wide in a font 16 high needs 248; in a list 600 wide the cap is max(160, 200),
    // so the result is 200.
    return std::min(nNeeded, std::max(kLeastCap, nListWidth / 3));
}

void CSortHeaderCtrl::paintSection(QPainter* pPainter, const QRect& rect, int nLogicalIndex) const
{
    if (!IsOwnerDrawn(nLogicalIndex)) {
        QHeaderView::paintSection(pPainter, rect, nLogicalIndex);
        return;
    }
    DrawItem(*pPainter, rect, nLogicalIndex);
}

void CSortHeaderCtrl::DrawItem(QPainter& painter, const QRect& rcItem, int nCol) const
{
    painter.save();
    painter.setClipRect(rcItem);
    painter.setRenderHint(QPainter::Antialiasing, false);

    // The button itself as every other column has it, then the caption and the mark over it.
    QStyleOptionHeader opt;
    initStyleOptionForIndex(&opt, nCol);
    opt.rect = rcItem;
    opt.text.clear();
    opt.sortIndicator = QStyleOptionHeader::None;
    style()->drawControl(QStyle::CE_HeaderSection, &opt, &painter, this);

    const QString strText =
        model() ? model()->headerData(nCol, orientation(), Qt::DisplayRole).toString().left(255) : QString();
    Qt::Alignment align = Qt::AlignLeft;
    if (model()) {
        const auto a = Qt::Alignment(model()->headerData(nCol, orientation(), Qt::TextAlignmentRole).toInt());
        if (a & Qt::AlignHCenter)
            align = Qt::AlignHCenter;
        else if (a & Qt::AlignRight)
            align = Qt::AlignRight;
    }

    // Rectangle edges as the drawing rules count them: right and bottom just outside.
    const int L = rcItem.left(), T = rcItem.top();
    const int R = rcItem.left() + rcItem.width(), B = rcItem.top() + rcItem.height();
    int left = L, top = T, right = R;
    if (opt.state & QStyle::State_Sunken) {
        // A pressed button moves the caption, not the mark.
        left += 1;
        // The text is centred vertically, so lowering only the top edge by 2 moves it down by 1.
        top += 2;
        right += 1;
    }
    // A quarter of the height is the unit for margins and mark. In a section 20 high and 100 wide
    // it is 5: the caption runs from 5 to 80 and the ascending triangle covers x 80 to 92.
    const int o = (B - T) / 4;
    right -= 3 * o;
    left += o;
    right -= o;
    // In a column too narrow for both, the caption is left out and the triangle is still drawn.
    if (left < right) {
        const QRect rcLabel(left, top, right - left, B - top);
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.setFont(font());
        const QString strShown = painter.fontMetrics().elidedText(strText, Qt::ElideRight, rcLabel.width());
        painter.drawText(rcLabel, static_cast<int>(align | Qt::AlignVCenter | Qt::TextSingleLine), strShown);
    }

    // The embossed triangle; its top is measured from the header's top. On a
    // face as light as the light edge that edge would vanish: it takes a grey
    // between the face and the shadow then.
    QColor clrLight = palette().color(QPalette::Light);
    // Lightness runs from 0 to 255: a white edge on a face of 240 differs by 15, so Mid is used.
    if (std::abs(clrLight.lightness() - palette().color(QPalette::Button).lightness()) < 48)
        clrLight = palette().color(QPalette::Mid);
    const QPen penLight(clrLight, 1);
    const QPen penShadow(palette().color(QPalette::Dark), 1);
    if (m_bSortAsc) {
        const int r = R - 3, b = B - 1;
        painter.setPen(penLight);
        painter.drawLine(r - 2 * o, o, r - o, b - o - 1);
        painter.drawLine(r - o, b - o - 1, r - 3 * o - 2, b - o - 1);
        painter.setPen(penShadow);
        painter.drawLine(r - 3 * o - 1, b - o - 1, r - 2 * o, o - 1);
    } else {
        const int r = R - 2, b = B - 2;
        painter.setPen(penLight);
        painter.drawLine(r - o - 1, o, r - 2 * o - 1, b - o);
        painter.setPen(penShadow);
        painter.drawLine(r - 2 * o - 2, b - o, r - 3 * o - 1, o);
        painter.drawLine(r - 3 * o - 1, o, r - o - 1, o);
    }
    painter.restore();
}
