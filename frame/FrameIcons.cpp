/*
 * Draws small icons in code at run time. Both public functions pick a paint routine by number and
 * hand it to Draw, which runs it on two pixmaps and returns them as one QIcon. The routines share
 * one 16 by 16 coordinate system and lean on a few helpers for shapes used more than once. Later
 * shapes cover earlier ones, so the order of the drawing calls is part of each picture. A number
 * without a picture gives a null QIcon.
 */
#include "frame/FrameIcons.h"

#include "resources/CommandIds.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace {

// Calls paint twice, for a 16 and a 32 pixel pixmap. The painter is scaled to match, so a callback
// works in units from 0 to 16 in both passes: x = 8 lands on pixel 8, then on pixel 16. QIcon
// picks the pixmap that suits the requested size.
QIcon Draw(const std::function<void(QPainter&)>& paint)
{
    QIcon icon;
    for (int scale : {1, 2}) {
        QPixmap pm(16 * scale, 16 * scale);
        // A new QPixmap holds undefined pixels, so it is cleared before anything is drawn.
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        paint(p);
        // Painting has to end before the pixmap is handed to the icon.
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

const QColor kInk(60, 60, 70);

// A sheet with a folded corner. An invalid colour for the lines, QColor(), leaves the sheet blank,
// which the callers use when they draw a sign or a letter on it.
void Page(QPainter& p, const QColor& fill = Qt::white, const QColor& lines = QColor(110, 130, 170))
{
    // Coordinates end in .5 because a pen of width 1 is centred on its path: a line at x = 3.5
    // fills 3 to 4, exactly one pixel at the small size, where x = 3 would smear over two under
    // antialiasing.
    QPainterPath path;
    path.moveTo(3.5, 1.5);
    path.lineTo(10.5, 1.5);
    path.lineTo(13.5, 4.5);
    path.lineTo(13.5, 14.5);
    path.lineTo(3.5, 14.5);
    path.closeSubpath();
    p.setPen(QPen(kInk, 1));
    p.setBrush(fill);
    p.drawPath(path);
    p.drawLine(QPointF(10.5, 1.5), QPointF(10.5, 4.5));
    p.drawLine(QPointF(10.5, 4.5), QPointF(13.5, 4.5));
    if (lines.isValid()) {
        p.setPen(QPen(lines, 1));
        for (double y : {6.5, 8.5, 10.5, 12.5})
            p.drawLine(QPointF(5.5, y), QPointF(11.5, y));
    }
}

// The tab goes first, in a darker shade. It spans y 3.5 to 6.5 and the body starts at 5.5, so the
// body hides the tab's lower edge and the two look joined.
void Folder(QPainter& p, const QColor& colour)
{
    p.setPen(QPen(colour.darker(160), 1));
    p.setBrush(colour.darker(110));
    p.drawRoundedRect(QRectF(1.5, 3.5, 6, 3), 1, 1);
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(1.5, 5.5, 13, 8), 1, 1);
}

// The text box covers the lower part of the sheet, below the fold that Page draws, so call it
// after Page.
void Letter(QPainter& p, const QString& letter, const QColor& colour)
{
    QFont f;
    // A pixel size is in painter units and grows with the scale in Draw; a point size would also
    // depend on the device's resolution.
    f.setPixelSize(8);
    f.setBold(true);
    p.setFont(f);
    p.setPen(colour);
    p.drawText(QRectF(3.5, 6, 10, 9), Qt::AlignCenter, letter);
}

void Magnifier(QPainter& p, const QRectF& glass)
{
    p.setPen(QPen(kInk, 1.6));
    p.setBrush(QColor(210, 230, 250));
    p.drawEllipse(glass);
    p.setPen(QPen(kInk, 2.4, Qt::SolidLine, Qt::RoundCap));
    const QPointF c = glass.center();
    const double r = glass.width() / 2;
    // The handle starts at the rim, at 45 degrees: 0.72 is just over the 0.707 of a point on the
    // circle. For the glass in CommandIcon, centre 6 and radius 4.5, it runs from 9.24 to 13.24 on
    // both axes.
    p.drawLine(c + QPointF(r * 0.72, r * 0.72), c + QPointF(r * 0.72 + 4, r * 0.72 + 4));
}

} // namespace

QIcon CommandIcon(unsigned id)
{
    switch (id) {
    case cmd::New:
        return Draw([](QPainter& p) {
            Page(p, Qt::white, QColor());
            p.setPen(QPen(QColor(30, 140, 50), 2.2));
            p.drawLine(QPointF(8.5, 6), QPointF(8.5, 13));
            p.drawLine(QPointF(5, 9.5), QPointF(12, 9.5));
        });
    case cmd::Show:
        return Draw([](QPainter& p) { Page(p); });
    case cmd::Delete:
        return Draw([](QPainter& p) {
            p.setPen(QPen(QColor(200, 30, 30), 2.6, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
            p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
        });
    case cmd::Find:
        return Draw([](QPainter& p) { Magnifier(p, QRectF(1.5, 1.5, 9, 9)); });
    case cmd::Filter:
        return Draw([](QPainter& p) {
            QPainterPath funnel;
            funnel.moveTo(1.5, 2.5);
            funnel.lineTo(14.5, 2.5);
            funnel.lineTo(9.5, 8.5);
            funnel.lineTo(9.5, 13.5);
            funnel.lineTo(6.5, 14.5);
            funnel.lineTo(6.5, 8.5);
            funnel.closeSubpath();
            p.setPen(QPen(kInk, 1));
            p.setBrush(QColor(90, 140, 210));
            p.drawPath(funnel);
        });
    case cmd::Print:
        return Draw([](QPainter& p) {
            p.setPen(QPen(kInk, 1));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(4.5, 1.5, 7, 5));
            p.setBrush(QColor(170, 175, 185));
            p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1.5, 1.5);
            p.setBrush(Qt::white);
            // The printed sheet is drawn after the body so that it overlaps the body's lower edge,
            // 10.5 to 12.5.
            p.drawRect(QRectF(4.5, 10.5, 7, 4));
            p.setPen(QPen(QColor(40, 170, 60), 1.5));
            // A point takes the size of its pen, here a dot of 1.5 units.
            p.drawPoint(QPointF(12.5, 8.5));
        });
    default:
        return {};
    }
}

// The index comes from the treeImage column of the list table, read in CLeftView::BuildTree. Cases
// run from 0 to 12; a new one also needs kNavigationImageCount raised.
QIcon NavigationImage(int index)
{
    switch (index) {
    case 0: // a group: the root, all case files, invoicing
        return Draw([](QPainter& p) { Folder(p, QColor(240, 200, 90)); });
    case 1: // clients: a building
        return Draw([](QPainter& p) {
            p.setPen(QPen(kInk, 1));
            p.setBrush(QColor(200, 170, 130));
            p.drawRect(QRectF(2.5, 3.5, 11, 11));
            p.setBrush(QColor(120, 170, 220));
            // Six windows of 1.5 units with gaps of 1.5 between the columns: 4.5 to 6, 7.5 to 9,
            // 10.5 to 12.
            for (double x : {4.5, 7.5, 10.5})
                for (double y : {5.5, 8.5})
                    p.drawRect(QRectF(x, y, 1.5, 1.5));
            p.setBrush(QColor(120, 80, 50));
            p.drawRect(QRectF(7, 11.5, 2, 3));
        });
    case 2: // contacts: a person
        return Draw([](QPainter& p) {
            p.setPen(QPen(kInk, 1));
            p.setBrush(QColor(245, 205, 170));
            p.drawEllipse(QRectF(5, 1.5, 6, 6));
            p.setBrush(QColor(70, 120, 190));
            QPainterPath body;
            body.moveTo(2.5, 14.5);
            // The control points at y 8.5 pull the curve up without being reached: its top is
            // (14.5 + 3 * 8.5 + 3 * 8.5 + 14.5) / 8 = 10, which leaves the shoulders below the
            // head, whose edge is at 7.5.
            body.cubicTo(2.5, 8.5, 13.5, 8.5, 13.5, 14.5);
            body.closeSubpath();
            p.drawPath(body);
        });
    case 3:
        return Draw([](QPainter& p) { Folder(p, QColor(200, 200, 200)); });
    case 4: // a case-file agenda
        return Draw([](QPainter& p) {
            Folder(p, QColor(120, 160, 220));
            p.setPen(QPen(Qt::white, 1));
            p.drawLine(QPointF(4.5, 9.5), QPointF(11.5, 9.5));
        });
    case 5: // documents
        return Draw([](QPainter& p) { Page(p); });
    case 6: // planning: a calendar sheet
        return Draw([](QPainter& p) {
            p.setPen(QPen(kInk, 1));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(1.5, 2.5, 13, 12));
            p.setBrush(QColor(210, 60, 50));
            p.drawRect(QRectF(1.5, 2.5, 13, 3));
            p.setPen(QPen(QColor(120, 120, 130), 1));
            for (double x : {4.5, 7.5, 10.5})
                for (double y : {8.0, 11.5})
                    p.drawPoint(QPointF(x, y));
        });
    case 7: // the planning list
        return Draw([](QPainter& p) {
            p.setPen(QPen(kInk, 1));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(1.5, 1.5, 13, 13));
            p.setPen(QPen(QColor(90, 120, 180), 1.4));
            for (double y : {4.5, 7.5, 10.5})
                p.drawLine(QPointF(4, y), QPointF(12, y));
        });
    case 8: // communication: an envelope
        return Draw([](QPainter& p) {
            p.setPen(QPen(kInk, 1));
            p.setBrush(QColor(250, 245, 225));
            p.drawRect(QRectF(1.5, 3.5, 13, 9));
            p.drawLine(QPointF(1.5, 3.5), QPointF(8, 9));
            p.drawLine(QPointF(14.5, 3.5), QPointF(8, 9));
        });
    case 9: // expenses: coins
        return Draw([](QPainter& p) {
            p.setPen(QPen(QColor(150, 110, 20), 1));
            p.setBrush(QColor(240, 200, 60));
            p.drawEllipse(QRectF(1.5, 6.5, 8, 8));
            // Overlaps the first coin between 6.5 and 9.5 on both axes and lies on top of it.
            p.drawEllipse(QRectF(6.5, 1.5, 8, 8));
        });
    case 10: // invoices
        return Draw([](QPainter& p) {
            Page(p, Qt::white, QColor());
            Letter(p, QStringLiteral("F"), QColor(30, 110, 60));
        });
    case 11: // advance invoices
        return Draw([](QPainter& p) {
            Page(p, Qt::white, QColor());
            Letter(p, QStringLiteral("Z"), QColor(40, 80, 170));
        });
    case 12: // cost statements
        return Draw([](QPainter& p) {
            Page(p, Qt::white, QColor());
            Letter(p, QStringLiteral("T"), QColor(160, 50, 40));
        });
    default:
        return {};
    }
}
