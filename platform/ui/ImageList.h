#pragma once
#include <QIcon>
#include <QImage>
#include <QList>
#include <QSize>
#include <memory>

// A strip of equally sized images, cut from one bitmap with a transparent mask colour.
class CImageList
{
public:
    bool Create(const QImage& strip, QSize size, QRgb maskColour);
    int Count() const { return m_icons.size(); }
    QIcon Icon(int index) const { return index >= 0 && index < m_icons.size() ? m_icons[index] : QIcon(); }
    QPixmap Pixmap(int index) const;
    QSize Size() const { return m_size; }

private:
    QList<QIcon> m_icons;
    QList<QPixmap> m_pixmaps;
    QSize m_size;
};

// A control that shows images of an image list (lists, trees, tabs).
class IImageListHost
{
public:
    enum Kind { Normal = 0, Small = 1, State = 2 };
    virtual ~IImageListHost() = default;
    virtual void SetImageList(std::shared_ptr<CImageList> images, int kind) = 0;
};

// A bitmap of the resources by its numeric id (":/bitmaps/<id>.png"); null when missing.
QImage LoadAppBitmap(unsigned id);
