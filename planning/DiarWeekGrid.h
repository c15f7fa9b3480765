#pragma once
#include "controls/TreeGridCtrl.h"

#include <QDate>
#include <QStringList>

#include <functional>

class CTreeGridNode;

// The Monday of the week (Monday to Sunday) that holds `date`.
QDate WeekMonday(const QDate& date);

// A read-only week of planning items: seven day rows, Monday to Sunday, each
// followed by that day's items. The derived grid fills a day; this base
// builds the days, draws the row images and keeps the user from editing,
// dragging or deleting rows through the keyboard.
class CDiarWeekGrid : public CTreeGridCtrl
{
    Q_OBJECT
public:
    explicit CDiarWeekGrid(QWidget* parent = nullptr);

    // Fills one day below `day`; the row of `selectId` goes to `found`. The count.
    virtual int FillDay(CTreeGridNode* day, const QDate& date, long selectId, CTreeGridNode*& found) = 0;

    // The day's name, Monday (0) to Sunday (6).
    static QString DayName(int day);

protected:
    // The seven day rows of the week from `monday`, each filled and captioned
    // by `caption(day index, date, count)`, expanded; then the row of
    // `selectId`, else today's day row, is selected.
    void FillWeek(const QDate& monday, long selectId,
                  const std::function<QString(int, const QDate&, int)>& caption);
    // An item row below `day`: the event type's image (none for type 0), the
    // first text in the tree column, the others after it.
    CTreeGridNode* AddItemRow(CTreeGridNode* day, long id, long typ, const QStringList& texts);
    // The node of the selected row's item; null for none or a day row.
    CTreeGridNode* SelectedItemNode() const;

    bool IsReadOnly() override { return true; }
    // The row's own image, else a folder open or closed, or a note for a leaf.
    int GetRowColor(CTreeGridNode* node) override;
    QColor GetSelectionColor() override;
    void OnClickCell(Qt::KeyboardModifiers, const QPoint&, const TreeGridHitInfo&) override {}
    std::unique_ptr<CImageList> CreateDragImage(int) override { return nullptr; }
    bool CanDeleteNode(CTreeGridNode*, int) override { return false; }
};
