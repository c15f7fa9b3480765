#pragma once
#include "frame/PageDlg.h"

class CDiarGridPage;
class CTessaroDoc;

// "Stav ": the week of the item's handler around its start, so whoever plans
// the item sees what else the handler has that week.
class CDiarStavPage : public CPageDlg
{
    Q_OBJECT
public:
    CDiarStavPage(CTessaroDoc& doc, QWidget* parent = nullptr);

    // The week of `date` for handler `handlerId` (0: none chosen).
    void ShowWeek(const QDate& date, long handlerId);
    CDiarGridPage* WeekList() const { return m_pWeek; }

private:
    CDiarGridPage* m_pWeek;
};
