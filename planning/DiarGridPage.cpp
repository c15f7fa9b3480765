/*
 * Lists one handler's planning items of a week as a tree of day rows. Refresh empties the tree,
 * builds the columns on its first run and passes the week's Monday to the base grid's FillWeek,
 * along with a function that makes a day's caption from its item count. FillDay supplies one day:
 * it runs its own query, adds the rows and returns how many there were. The date and the handler
 * are read while filling, so a change to either shows only after the next Refresh.
 */
#include "planning/DiarGridPage.h"

#include "controls/TreeGridNode.h"
#include "core/CellFormat.h"
#include "core/TessaroDoc.h"
#include "planning/DiarListQuery.h"
#include "platform/sys/AppError.h"
#include "platform/ui/MessageService.h"

#include <QApplication>
#include <QCursor>

namespace {

constexpr const char* kSource = "DiarGridPage";

} // namespace

CDiarGridPage::CDiarGridPage(CTessaroDoc& doc, QWidget* parent)
    : CDiarWeekGrid(parent), m_date(QDate::currentDate()), m_doc(doc)
{
    setObjectName(QStringLiteral("4097"));
}

int CDiarGridPage::FillDay(CTreeGridNode* day, const QDate& date, long selectId, CTreeGridNode*& found)
{
    using R = CDiarListAccessor;
    int count = 0;
    // Both ends of the range are inclusive: 14 March 2024 runs from #03/14/2024 0:0:0# to
    // #03/14/2024 23:59:59#.
    CDiarListQuery q;
    // The day and the handler are a date and a number: nothing typed is pasted.
    q.m_strWhere = QStringLiteral("(%1 <= Diar.Zaciatok AND Diar.Zaciatok <= %2 AND Diar.ID_Vybavuje = %3)")
                       .arg(date.toString(QStringLiteral("'#'MM/dd/yyyy 0:0:0'#'")),
                            date.toString(QStringLiteral("'#'MM/dd/yyyy 23:59:59'#'")))
                       .arg(m_nVybavujeID);
    // Holds the line of the call about to run, for the error box; the offsets break if lines are
    // added between.
    int line = __LINE__ + 2;
    try {
        q.Open(m_doc.m_session, &m_doc.m_propsRowset);
        line = __LINE__ + 1;
        for (long hr = q.MoveFirst(); hr == S_OK; hr = q.MoveNext()) {
            CTreeGridNode* node = AddItemRow(
                day, q.m_ID, q.m_ID_UdalostTyp,
                {CellFormat::DateTimeWide(q.m_Zaciatok, q.IsNull(R::colZaciatok)),
                 CellFormat::DateTimeWide(q.m_Koniec, q.IsNull(R::colKoniec)), q.m_Nazov, q.m_Miesto});
            // Without a match `found` keeps the value it came in with.
            if (selectId != 0 && q.m_ID == selectId)
                found = node;
            ++count;
        }
    } catch (const CAppError& e) {
        ShowErrorBox(this, e.Description(), kSource, line);
    }
    // Reached after a reported error too; the count then covers the rows added before it.
    q.Close();
    return count;
}

void CDiarGridPage::resizeEvent(QResizeEvent* e)
{
    CDiarWeekGrid::resizeEvent(e);
    // The last column fills what the others leave.
    if (m_bColumnsBuilt)
        SetColumnWidth(3, kAutoSizeUseHeader);
}

void CDiarGridPage::Refresh(long selectId)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DeleteAllItems();
    const QDate monday = WeekMonday(m_date);
    // The flag also keeps resizeEvent from sizing column 3 before it exists.
    if (!m_bColumnsBuilt) {
        // Wide enough for a day row's caption beside the tree's indent.
        InsertColumn(0, QStringLiteral("Začiatok"), Qt::AlignLeft, 200);
        // Wider than the list's first sketch: the date and time must fit whole.
        InsertColumn(1, QStringLiteral("Koniec"), Qt::AlignLeft, 125);
        InsertColumn(2, QStringLiteral("Názov"), Qt::AlignLeft, 160);
        InsertColumn(3, QStringLiteral("Miesto"), Qt::AlignLeft, 100);
        m_bColumnsBuilt = true;
    }
    FillWeek(monday, selectId, [](int day, const QDate& date, int count) {
        return QStringLiteral("%1 %2 (%3)").arg(DayName(day), CellFormat::DateFourDigitYear(date)).arg(count);
    });
    SetColumnWidth(3, kAutoSizeUseHeader);
    QApplication::restoreOverrideCursor();
}
