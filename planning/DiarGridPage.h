#pragma once
#include "planning/DiarWeekGrid.h"

class CTessaroDoc;

// The handler's week: seven day rows, Monday to Sunday, each followed by that
// day's items of the handler. Read-only; the owner sets the date and the
// handler and refreshes.
class CDiarGridPage : public CDiarWeekGrid
{
    Q_OBJECT
public:
    CDiarGridPage(CTessaroDoc& doc, QWidget* parent = nullptr);

    // Rebuilds the list; selects the item `selectId` when a day holds it, else
    // today's row when the week holds today.
    void Refresh(long selectId = 0);
    int FillDay(CTreeGridNode* day, const QDate& date, long selectId, CTreeGridNode*& found) override;

    QDate m_date;
    long m_nVybavujeID = 0;
    bool m_bColumnsBuilt = false;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    CTessaroDoc& m_doc;
};
