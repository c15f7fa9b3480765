#pragma once
#include <QColor>
#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>

// What one row of a tree grid shows: the planning grids make one per day row and per item row.
// Maps of cells are keyed by the column index - 1 (the first column has no cell attributes).
class CDiarGridItem
{
public:
    CDiarGridItem() = default;
    CDiarGridItem(const CDiarGridItem&) = default;
    CDiarGridItem& operator=(const CDiarGridItem&) = default;
    virtual ~CDiarGridItem();

    // Text of column i + 1; empty past the stored texts.
    QString GetColumnText(int i) const;
    // Cell image of column i + 1, -1 when none.
    int GetCellImage(int i) const;
    // Cell background of column i + 1, an invalid colour when none.
    QColor GetCellColor(int i) const;
    // The cell of column i + 1 shows a drop-down mark while its row is selected.
    bool HasDropDown(int i) const { return m_mapDropDown.value(i, 0) == 1; }

    QString m_strText;      // first column
    QStringList m_arrTexts; // further columns in order
    QMap<int, int> m_mapImages;
    int m_nImage = -1; // row image; -1 lets the grid choose
    QColor m_crBack;   // row background; invalid = none
    QDate m_date;      // the day of a day row; null otherwise
    int m_nID = 0;     // Diar.ID of an item row; 0 for a day row
    QMap<int, int> m_mapDropDown;
    QMap<int, QColor> m_mapColors;
    QMap<int, QStringList> m_mapLists; // choices of a cell's drop-down
    bool m_bCheck = false;
};
