/*
 * Cuts a bitmap strip into equal images with the mask colour made transparent, and loads bitmaps
 * from the resources by number.
 */
#include "platform/ui/ImageList.h"

#include <QPixmap>

bool CImageList::Create(const QImage& strip, QSize size, QRgb maskColour)
{
    if (strip.isNull() || size.width() <= 0 || size.height() <= 0)
        return false;
    m_size = size;
    m_icons.clear();
    m_pixmaps.clear();
    QImage img = strip.convertToFormat(QImage::Format_ARGB32);
    // Alpha is forced to opaque on both sides, so only the colour is compared.
    const QRgb mask = maskColour | 0xFF000000u;
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if ((line[x] | 0xFF000000u) == mask)
                line[x] = 0;
    }
    // Columns left over are dropped: a strip 70 wide cut at 16 gives 4 images and ignores the last
    // 6.
    for (int x = 0; x + size.width() <= img.width(); x += size.width()) {
        QPixmap pm = QPixmap::fromImage(img.copy(x, 0, size.width(), qMin(size.height(), img.height())));
        m_pixmaps << pm;
        m_icons << QIcon(pm);
    }
    return true;
}

QPixmap CImageList::Pixmap(int index) const
{
    return index >= 0 && index < m_pixmaps.size() ? m_pixmaps[index] : QPixmap();
}

QImage LoadAppBitmap(unsigned id)
{
    return QImage(QStringLiteral(":/bitmaps/%1.png").arg(id));
}
