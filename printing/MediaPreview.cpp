/*
 * Draws a scaled preview of a page and lets the mouse buttons change its zoom. On each paint the
 * base window computes a fresh CPreviewMapping from its size, the page size and the zoom, draws
 * the page with a shadow, and hands painter and mapping to the virtual PaintContents. The label
 * and envelope windows work out their rectangles in millimetres from their public fields and
 * convert them with ToDevice while drawing. Code that changes those fields must ask for a repaint
 * itself, since they are plain data.
 */
#include "printing/MediaPreview.h"

#include <QCursor>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

namespace {

const QColor kPatternBlue(0, 0, 255);
const QColor kPatternGrey(128, 128, 128);

// A small pattern of our own, row by row: '#' the colour, '.' white.
QBrush PatternBrush(const QStringList& rows, const QColor& colour)
{
    // The width is taken from the first row, so the list must not be empty and each row must be at
    // least that long.
    QImage image(static_cast<int>(rows.first().size()), static_cast<int>(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, rows[y][x] == '#' ? colour : QColor(Qt::white));
    return QBrush(QPixmap::fromImage(image));
}

// A magnifying glass, its hot spot in the middle of the lens.
QCursor MagnifierCursor()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // A wider white stroke goes under the black one, which leaves a light rim that keeps the
    // cursor visible on dark ground.
    p.setPen(QPen(Qt::white, 4));
    p.drawEllipse(QPointF(12, 12), 8, 8);
    p.drawLine(QPointF(18, 18), QPointF(28, 28));
    p.setPen(QPen(Qt::black, 2));
    p.drawEllipse(QPointF(12, 12), 8, 8);
    p.setPen(QPen(Qt::black, 3));
    p.drawLine(QPointF(18, 18), QPointF(28, 28));
    p.end();
    return QCursor(pixmap, 12, 12);
}

} // namespace

// An empty window or page gives the default mapping, which avoids a division by zero. Example: a
// 180 x 220 window and a 210 x 297 page at zoom 1 give scales 0.857 and 0.741; the smaller wins.
CPreviewMapping CPreviewMapping::Compute(QSize client, QSizeF page, int zoom)
{
    CPreviewMapping map;
    if (client.isEmpty() || page.isEmpty())
        return map;
    // Isotropic: the page's extent on the zoomed client, the smaller scale wins.
    map.scale = std::min(client.width() * zoom / page.width(), client.height() * zoom / page.height());
    // The window's size in millimetres. In the example 180 / 0.741 is 243 mm against a page of
    // 210, so origin.x is (210 - 243) / 2 = -16.5 and the page starts about 12 pixels in. When the
    // page is wider than the window, the min with 0 keeps its left edge in view.
    const double logicalWidth = client.width() / map.scale;
    const double logicalHeight = client.height() / map.scale;
    if (qFuzzyCompare(logicalWidth, page.width()))
        map.origin.setY((page.height() - logicalHeight) / 2);
    else
        map.origin.setX(std::min(0.0, (page.width() - logicalWidth) / 2));
    return map;
}

QRectF CPreviewMapping::ToDevice(const QRectF& mm) const
{
    return QRectF((mm.left() - origin.x()) * scale, (mm.top() - origin.y()) * scale, mm.width() * scale,
                  mm.height() * scale);
}

CMediaPreviewWnd::CMediaPreviewWnd(QWidget* parent) : QWidget(parent)
{
    setCursor(MagnifierCursor());
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
}

void CMediaPreviewWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setClipRect(rect());
    const CPreviewMapping map = CPreviewMapping::Compute(size(), PageSize(), m_nZoom);
    const QRectF page = map.ToDevice(QRectF(QPointF(0, 0), PageSize()));
    painter.setPen(Qt::black);
    painter.setBrush(Qt::gray);
    // The shadow is drawn before the page, which then covers all but a strip of it at the top and
    // right.
    painter.drawRect(page.translated(2, -2));
    painter.setBrush(m_brushPage);
    painter.drawRect(page);
    PaintContents(painter, map);
}

void CMediaPreviewWnd::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_nZoom = std::min(m_nZoom + 1, kMaxZoom);
    else if (event->button() == Qt::RightButton)
        m_nZoom = std::max(m_nZoom - 1, kMinZoom);
    // The mapping is computed in paintEvent, so a repaint is enough to show the new zoom.
    update();
    QWidget::mouseReleaseEvent(event);
}

// Rows and columns count from 0, and the pitch runs from one label's edge to the same edge of the
// next. With the defaults, row 2 and column 1 start at (75, 85).
QRect CLabelPreviewWnd::Label(int row, int column) const
{
    return QRect(m_nLeftOffset + column * m_nPitchHorz, m_nTopOffset + row * m_nPitchVert, m_nWidth,
                 m_nHeight);
}

QRect CLabelPreviewWnd::PrintableArea(int row, int column) const
{
    const QRect label = Label(row, column);
    // The inner margins come off both sides: a 60 x 30 label with margins of 10 leaves 40 x 10.
    return QRect(QPoint(label.left() + m_nInnerLeft, label.top() + m_nInnerTop),
                 QSize(m_nWidth - m_nInnerLeft - m_nInnerRight, m_nHeight - m_nInnerTop - m_nInnerBottom));
}

void CLabelPreviewWnd::PaintContents(QPainter& painter, const CPreviewMapping& map)
{
    // A count is one byte: a larger one is out of rule and not drawn further.
    for (int r = 0; r < std::min(m_nCountVert, 255); ++r) {
        for (int c = 0; c < std::min(m_nCountHorz, 255); ++c) {
            painter.setPen(Qt::black);
            painter.setBrush(Qt::white);
            painter.drawRect(map.ToDevice(Label(r, c)));
            painter.setPen(m_penDotted);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(map.ToDevice(PrintableArea(r, c)));
        }
    }
}

CEnvelopePreviewWnd::CEnvelopePreviewWnd(QWidget* parent) : CMediaPreviewWnd(parent)
{
    // Blue lines for the address blocks: one pixel in two for small zooms, two in eight for larger
    // ones.
    m_brushAddressSmall = PatternBrush({".", "#"}, kPatternBlue);
    m_brushAddressLarge = PatternBrush({"..", "..", "..", "##", "##", "..", "..", ".."}, kPatternBlue);
    m_brushStamp = PatternBrush(
        {"##..##..", "##..##..", "..##..##", "..##..##", "##..##..", "##..##..", "..##..##", "..##..##"},
        kPatternGrey);
}

QSizeF CEnvelopePreviewWnd::PageSize() const
{
    // Width and height are stored for portrait; another orientation swaps them, so 210 x 297
    // becomes 297 x 210.
    return m_nOrientation == 1 ? QSizeF(m_nPageWidth, m_nPageHeight) : QSizeF(m_nPageHeight, m_nPageWidth);
}

CEnvelopeGeometry CEnvelopePreviewWnd::Geometry() const
{
    CEnvelopeGeometry g;
    g.page = QRect(QPoint(0, 0), PageSize().toSize());
    g.envelope = QRect(m_nLeftOffset, m_nTopOffset, m_nWidth, m_nHeight);
    const int left = m_nLeftOffset;
    const int top = m_nTopOffset;
    const int right = left + m_nWidth;
    const int bottom = top + m_nHeight;
    // Corners as the old rectangles give them: (left, top) to (right, bottom).
    const auto corners = [](int l, int t, int r, int b) { return QRect(QPoint(l, t), QSize(r - l, b - t)); };
    // The stamp is 15 x 20 mm, 10 mm from the top right corner, or from the bottom left one when
    // turned. A 162 x 114 envelope at (0, 0) has it at (137, 10), turned at (10, 84).
    g.stamp = m_bRotated ? corners(left + 10, bottom - 30, left + 25, bottom - 10)
                         : corners(right - 25, top + 10, right - 10, top + 30);
    // A block at (x, y); turned by 180 degrees it is mirrored from the opposite corner.
    const auto block = [&](int x, int y, int w, int h) {
        if (!m_bRotated)
            return QRect(left + x, top + y, w, h);
        // With the defaults the 54 x 38 address at (80, 50) moves to (162 - 80 - 54, 114 - 50 -
        // 38) = (28, 26).
        return corners(right - x - w, bottom - y - h, right - x, bottom - y);
    };
    g.address = block(m_nAddressLeft, m_nAddressTop, m_nWidth / 3, m_nHeight / 3);
    // When switched off, the rectangle stays null, which PaintContents takes as the sign to skip
    // it.
    if (m_bReturnAddress)
        g.returnAddress = block(m_nRetAddressLeft, m_nRetAddressTop, m_nWidth / 4, m_nHeight / 5);
    return g;
}

void CEnvelopePreviewWnd::PaintContents(QPainter& painter, const CPreviewMapping& map)
{
    const CEnvelopeGeometry g = Geometry();
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(map.ToDevice(g.envelope));
    painter.setBrush(m_brushStamp);
    painter.drawRect(map.ToDevice(g.stamp));
    painter.setPen(m_penDotted);
    painter.setBrush(Zoom() <= 2 ? m_brushAddressSmall : m_brushAddressLarge);
    painter.drawRect(map.ToDevice(g.address));
    if (!g.returnAddress.isNull())
        painter.drawRect(map.ToDevice(g.returnAddress));
}
