#include "planning/DiarGridPage.h"

#include "controls/DiarGridItem.h"
#include "controls/TreeGridNode.h"
#include "core/TessaroDoc.h"
#include "planning/DiarListQuery.h"
#include "planning/PlanningImages.h"
#include "platform/sys/AppError.h"
#include "platform/sys/OleDate.h"
#include "platform/ui/MessageService.h"

#include <QApplication>
#include <QCursor>

namespace {

constexpr const char* kSource = "DiarGridPage";
const char* const kDays[] = {"Pondelok", "Utorok", "Streda", "Štvrtok", "Piatok", "Sobota", "Nedeľa"};

QString DateTimeText(const CDiarListAccessor& r, int col, double value)
{
    if (r.IsNull(col))
        return QString();
    return DateTimeFromOle(value).toString(QStringLiteral("d.M.yyyy  HH:mm"));
}

} // namespace

QDate WeekMonday(const QDate& date)
{
    return date.addDays(1 - date.dayOfWeek());
}

CDiarGridPage::CDiarGridPage(CTessaroDoc& doc, QWidget* parent)
    : CTreeGridCtrl(parent), m_date(QDate::currentDate()), m_doc(doc)
{
    setObjectName(QStringLiteral("4097"));
    SetImageList(WeekListImages(), Small);
    m_cxImage = WeekListImages()->Size().width();
    m_cyImage = WeekListImages()->Size().height();
}

int CDiarGridPage::FillDay(CTreeGridNode* day, const QDate& date, long selectId, CTreeGridNode*& found)
{
    int count = 0;
    CDiarListQuery q;
    // The day and the handler are a date and a number: nothing typed is pasted.
    q.m_strWhere = QStringLiteral("(%1 <= Diar.Zaciatok AND Diar.Zaciatok <= %2 AND Diar.ID_Vybavuje = %3)")
                       .arg(date.toString(QStringLiteral("'#'MM/dd/yyyy 0:0:0'#'")),
                            date.toString(QStringLiteral("'#'MM/dd/yyyy 23:59:59'#'")))
                       .arg(m_nVybavujeID);
    int line = __LINE__ + 2;
    try {
        q.Open(m_doc.m_session, &m_doc.m_propsRowset);
        line = __LINE__ + 1;
        for (long hr = q.MoveFirst(); hr == S_OK; hr = q.MoveNext()) {
            auto* item = new CDiarGridItem;
            item->m_nImage = q.m_ID_UdalostTyp != 0 ? static_cast<int>(q.m_ID_UdalostTyp) + 5 : -1;
            item->m_nID = static_cast<int>(q.m_ID);
            item->m_strText = DateTimeText(q, CDiarListAccessor::colZaciatok, q.m_Zaciatok);
            item->m_arrTexts = {DateTimeText(q, CDiarListAccessor::colKoniec, q.m_Koniec), q.m_Nazov,
                                q.m_Miesto};
            for (int i = 0; i < 3; ++i)
                item->m_mapImages[i] = -1;
            CTreeGridNode* node = InsertItem(day, item, false);
            if (selectId != 0 && q.m_ID == selectId)
                found = node;
            ++count;
        }
    } catch (const CAppError& e) {
        ShowErrorBox(this, e.Description(), kSource, line);
    }
    q.Close();
    return count;
}

int CDiarGridPage::GetRowColor(CTreeGridNode* node)
{
    if (node->m_pItem && node->m_pItem->m_nImage != -1)
        return node->m_pItem->m_nImage;
    if (node->m_listChildren.isEmpty())
        return 2;
    return IsCollapsed(node) ? 0 : 1;
}

void CDiarGridPage::resizeEvent(QResizeEvent* e)
{
    CTreeGridCtrl::resizeEvent(e);
    // The last column fills what the others leave.
    if (m_bColumnsBuilt)
        SetColumnWidth(3, kAutoSizeUseHeader);
}

void CDiarGridPage::Refresh(long selectId)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DeleteAllItems();
    const QDate monday = WeekMonday(m_date);
    if (!m_bColumnsBuilt) {
        // Wide enough for a day row's caption beside the tree's indent.
        InsertColumn(0, QStringLiteral("Začiatok"), Qt::AlignLeft, 200);
        // Wider than the list's first sketch: the date and time must fit whole.
        InsertColumn(1, QStringLiteral("Koniec"), Qt::AlignLeft, 125);
        InsertColumn(2, QStringLiteral("Názov"), Qt::AlignLeft, 160);
        InsertColumn(3, QStringLiteral("Miesto"), Qt::AlignLeft, 100);
        m_bColumnsBuilt = true;
    }
    const QDate today = QDate::currentDate();
    CTreeGridNode* todayNode = nullptr;
    CTreeGridNode* found = nullptr;
    for (int i = 0; i < 7; ++i) {
        const QDate date = monday.addDays(i);
        auto* item = new CDiarGridItem;
        item->m_nImage = 5;
        item->m_date = date;
        item->m_strText = QStringLiteral(" ");
        CTreeGridNode* day = InsertRootItem(item);
        if (date == today)
            todayNode = day;
        const int count = FillDay(day, date, selectId, found);
        item->m_strText = QStringLiteral("%1 %2 (%3)")
                              .arg(QString::fromUtf8(kDays[i]), date.toString(QStringLiteral("d.M.yyyy")))
                              .arg(count);
        RefreshNodeRow(day);
        Expand(day);
    }
    if (CTreeGridNode* select = found ? found : todayNode)
        SelectRow(GetNodeRow(select));
    SetColumnWidth(3, kAutoSizeUseHeader);
    QApplication::restoreOverrideCursor();
}
