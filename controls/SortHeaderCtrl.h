#pragma once
#include <QHeaderView>

// The header of a record list: it marks the column the list is sorted by with
// a small embossed triangle at the right end of its caption (up for
// ascending, down for descending). Only that column is drawn here; the others
// are drawn as every header draws them.
class CSortHeaderCtrl : public QHeaderView
{
    Q_OBJECT
public:
    explicit CSortHeaderCtrl(QWidget* pParent = nullptr);
    ~CSortHeaderCtrl() override;

    // Moves the mark to column nCol (-1: no column) with the direction;
    // returns the column marked before (-1 none).
    int SetSortColumn(int nCol, bool bAsc);
    // Whether the header draws the column itself (the marked column only).
    bool IsOwnerDrawn(int nCol) const { return nCol >= 0 && nCol == m_nSortCol; }
    // The width of a column whose width was never chosen: its caption, the
    // margins and the sort mark, cut to a third of a list `nListWidth` wide
    // or to 160 pixels, whichever is more.
    int HeadingWidth(const QString& strCaption, int nListWidth) const;

    int m_nSortCol = -1;
    bool m_bSortAsc = true;

protected:
    void paintSection(QPainter* pPainter, const QRect& rect, int nLogicalIndex) const override;
    // Draws the marked column's caption and triangle into rcItem.
    void DrawItem(QPainter& painter, const QRect& rcItem, int nCol) const;
};
