/*
 * Paints the small pictures of the planning views with QPainter and hands them out as shared image
 * lists. Strip lays one cell per requested picture side by side on the mask colour, lets Draw fill
 * each cell, and has CImageList cut the result up. The order in the two lists at the end decides
 * each image's index, so a picture inserted or moved there shifts what the views show.
 */
#include "planning/PlanningImages.h"

#include "platform/ui/ImageList.h"

#include <QImage>
#include <QPainter>

namespace {

// Background of each cell and the colour passed to the image list as its mask. No pen or brush in
// Draw may use it. QPainter's antialiasing stays off, its default, so no edge pixel blends with it
// either.
constexpr QRgb kMask = qRgb(255, 0, 255);
constexpr int kSize = 16;

enum class Pic
{
    FolderClosed,
    FolderOpen,
    Note,
    Blank,
    Day,
    Act,
    Appointment,
    Task,
    Other,
};

// Draws in cell coordinates 0 to 15; `x` is the cell's left edge in the strip. Save and restore
// undo the shift and the pen: without them, cells at 16 and 32 would add up to 48.
void Draw(QPainter& p, Pic pic, int x)
{
    p.save();
    p.translate(x, 0);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    switch (pic) {
    case Pic::FolderClosed:
    case Pic::FolderOpen:
        p.setBrush(QColor(236, 196, 80));
        p.drawRect(1, 4, 13, 9);
        p.drawRect(1, 2, 5, 2);
        // The open folder is the closed one with a lighter front flap painted over it.
        if (pic == Pic::FolderOpen) {
            p.setBrush(QColor(250, 222, 130));
            p.drawPolygon(QPolygon({QPoint(3, 7), QPoint(15, 7), QPoint(13, 13), QPoint(1, 13)}));
        }
        break;
    case Pic::Note:
        p.setBrush(QColor(255, 250, 170));
        p.drawRect(2, 2, 11, 12);
        p.drawLine(4, 6, 11, 6);
        p.drawLine(4, 9, 11, 9);
        break;
    case Pic::Blank:
        break;
    case Pic::Day:
        p.setBrush(Qt::white);
        p.drawRect(1, 2, 13, 12);
        p.fillRect(2, 3, 12, 3, QColor(190, 40, 40));
        p.drawPoint(5, 9);
        p.drawPoint(8, 9);
        p.drawPoint(11, 9);
        break;
    case Pic::Act:
        p.setBrush(QColor(70, 120, 200));
        p.drawEllipse(3, 3, 9, 9);
        break;
    case Pic::Appointment:
        p.setBrush(Qt::white);
        p.drawEllipse(1, 1, 13, 13);
        p.drawLine(7, 7, 7, 3);
        p.drawLine(7, 7, 11, 7);
        break;
    case Pic::Task:
        p.setBrush(Qt::white);
        p.drawRect(2, 2, 11, 11);
        p.setPen(QPen(QColor(30, 140, 40), 2));
        p.drawPolyline(QPolygon({QPoint(4, 8), QPoint(7, 11), QPoint(12, 4)}));
        break;
    case Pic::Other:
        p.setBrush(QColor(150, 150, 150));
        p.drawRect(4, 4, 7, 7);
        break;
    }
    p.restore();
}

std::shared_ptr<CImageList> Strip(std::initializer_list<Pic> pics)
{
    QImage strip(kSize * static_cast<int>(pics.size()), kSize, QImage::Format_RGB32);
    strip.fill(kMask);
    QPainter p(&strip);
    int x = 0;
    for (Pic pic : pics) {
        Draw(p, pic, x);
        x += kSize;
    }
    // Painting has to end before the image list reads the strip.
    p.end();
    auto list = std::make_shared<CImageList>();
    list->Create(strip, QSize(kSize, kSize), kMask);
    return list;
}

} // namespace

std::shared_ptr<CImageList> WeekListImages()
{
    // Built at the first call, then shared by all callers. Type t sits at index t + 5, so the
    // appointment, type 3, is image 8.
    static const std::shared_ptr<CImageList> list =
        Strip({Pic::FolderClosed, Pic::FolderOpen, Pic::Note, Pic::Blank, Pic::Blank, Pic::Day, Pic::Act,
               Pic::Note, Pic::Appointment, Pic::Task, Pic::Other});
    return list;
}

std::shared_ptr<CImageList> EventTypeImages()
{
    static const std::shared_ptr<CImageList> list =
        Strip({Pic::Act, Pic::Note, Pic::Appointment, Pic::Task, Pic::Other});
    return list;
}
