#pragma once
#include "controls/TreeGridCtrl.h"

#include <QDate>

class CTessaroDoc;
class CTreeGridNode;

// The Monday of the week (Monday to Sunday) that holds `date`.
QDate WeekMonday(const QDate& date);

// The handler's week: seven day rows, Monday to Sunday, each followed by that
// day's items of the handler. Read-only; the owner sets the date and the
// handler and refreshes.
class CDiarGridPage : public CTreeGridCtrl
{
    Q_OBJECT
public:
    CDiarGridPage(CTessaroDoc& doc, QWidget* parent = nullptr);

    // Rebuilds the list; selects the item `selectId` when a day holds it, else
    // today's row when the week holds today.
    void Refresh(long selectId = 0);
    // Fills one day below `day`; the row of `selectId` goes to `found`. The count.
    int FillDay(CTreeGridNode* day, const QDate& date, long selectId, CTreeGridNode*& found);

    QDate m_date;
    long m_nVybavujeID = 0;
    bool m_bColumnsBuilt = false;

protected:
    bool IsReadOnly() override { return true; }
    // The row's own image, else a folder open or closed, or a note for a leaf.
    int GetRowColor(CTreeGridNode* node) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    CTessaroDoc& m_doc;
};
