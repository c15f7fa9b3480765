#pragma once
// The previews of the label and envelope page setups: the page drawn to
// scale in the window, zoomed in by the left mouse button and out by the
// right one.
#include <QBrush>
#include <QPen>
#include <QPointF>
#include <QRect>
#include <QSizeF>
#include <QWidget>

// Millimetres of a page to pixels of a preview window: the page fits the
// window at zoom 1 and is centred; zoomed in, it is shown from its top-left corner.
struct CPreviewMapping
{
    double scale = 1; // pixels per millimetre
    QPointF origin;   // the page point (mm) at the window's top-left corner

    static CPreviewMapping Compute(QSize client, QSizeF page, int zoom);
    QRectF ToDevice(const QRectF& mm) const;
};

// The common part: zoom 1 to 5, the magnifier cursor, the page with its shadow.
class CMediaPreviewWnd : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMinZoom = 1;
    static constexpr int kMaxZoom = 5;

    explicit CMediaPreviewWnd(QWidget* parent = nullptr);

    int Zoom() const { return m_nZoom; }
    QSize sizeHint() const override { return {180, 220}; }

protected:
    // The page rectangle in millimetres.
    virtual QSizeF PageSize() const = 0;
    // Draws what lies on the page.
    virtual void PaintContents(QPainter& painter, const CPreviewMapping& map) = 0;

    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    QBrush m_brushPage{QColor(255, 255, 204)};
    QPen m_penDotted{QColor(192, 192, 192), 1, Qt::DotLine};

private:
    int m_nZoom = kMinZoom;
};

// A label sheet: the labels of the grid and, dotted, their printable areas.
class CLabelPreviewWnd : public CMediaPreviewWnd
{
    Q_OBJECT
public:
    explicit CLabelPreviewWnd(QWidget* parent = nullptr) : CMediaPreviewWnd(parent) {}

    int m_nLeftOffset = 5;
    int m_nTopOffset = 5;
    int m_nPitchHorz = 70;
    int m_nPitchVert = 40;
    int m_nWidth = 60;
    int m_nHeight = 30;
    int m_nCountHorz = 2;
    int m_nCountVert = 3;
    int m_nInnerLeft = 10;
    int m_nInnerTop = 10;
    int m_nInnerRight = 10;
    int m_nInnerBottom = 10;
    int m_nPageWidth = 210;
    int m_nPageHeight = 297;

    // The label of row r and column c, and its printable area, in millimetres.
    QRect Label(int row, int column) const;
    QRect PrintableArea(int row, int column) const;

protected:
    QSizeF PageSize() const override { return QSizeF(m_nPageWidth, m_nPageHeight); }
    void PaintContents(QPainter& painter, const CPreviewMapping& map) override;
};

// Where an envelope's parts lie on the page, in millimetres.
struct CEnvelopeGeometry
{
    QRect page;
    QRect envelope;
    QRect stamp;
    QRect address;
    QRect returnAddress; // empty while the return address is not shown
};

// An envelope on its page: the stamp, the address and the return address.
class CEnvelopePreviewWnd : public CMediaPreviewWnd
{
    Q_OBJECT
public:
    explicit CEnvelopePreviewWnd(QWidget* parent = nullptr);

    int m_nLeftOffset = 0;
    int m_nTopOffset = 0;
    int m_nAddressLeft = 80;
    int m_nAddressTop = 50;
    int m_nRetAddressLeft = 5;
    int m_nRetAddressTop = 5;
    int m_nWidth = 162;
    int m_nHeight = 114;
    int m_nPageWidth = 210;
    int m_nPageHeight = 297;
    int m_nOrientation = 2; // 1 portrait, 2 landscape
    bool m_bReturnAddress = true;
    bool m_bRotated = false;

    CEnvelopeGeometry Geometry() const;

protected:
    QSizeF PageSize() const override;
    void PaintContents(QPainter& painter, const CPreviewMapping& map) override;

private:
    QBrush m_brushAddressSmall; // zoom 1 and 2
    QBrush m_brushAddressLarge; // zoom 3 to 5
    QBrush m_brushStamp;
};
