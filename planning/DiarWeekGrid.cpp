/*
 * Builds a week of planning items as a tree: seven day rows, each filled by the derived grid's
 * FillDay with rows from AddItemRow. A day is captioned after it is filled, because the caption
 * takes the count. Day rows are given no ID here, and SelectedItemNode tells item rows from them
 * by a nonzero ID.
 */
#include "planning/DiarWeekGrid.h"

#include "controls/DiarGridItem.h"
#include "controls/TreeGridNode.h"
#include "planning/PlanningImages.h"

#include <QPalette>

namespace {

const char* const kDays[] = {"Pondelok", "Utorok", "Streda", "Štvrtok", "Piatok", "Sobota", "Nedeľa"};

} // namespace

QDate WeekMonday(const QDate& date)
{
    // Qt numbers the days 1 (Monday) to 7 (Sunday), so a Monday moves by 0 and a Sunday by -6.
    return date.addDays(1 - date.dayOfWeek());
}

CDiarWeekGrid::CDiarWeekGrid(QWidget* parent) : CTreeGridCtrl(parent)
{
    SetImageList(WeekListImages(), Small);
    m_cxImage = WeekListImages()->Size().width();
    m_cyImage = WeekListImages()->Size().height();
}

QString CDiarWeekGrid::DayName(int day)
{
    return day >= 0 && day < 7 ? QString::fromUtf8(kDays[day]) : QString();
}

void CDiarWeekGrid::FillWeek(const QDate& monday, long selectId,
                             const std::function<QString(int, const QDate&, int)>& caption)
{
    const QDate today = QDate::currentDate();
    CTreeGridNode* todayNode = nullptr;
    CTreeGridNode* found = nullptr;
    for (int i = 0; i < 7; ++i) {
        const QDate date = monday.addDays(i);
        auto* item = new CDiarGridItem;
        item->m_nImage = 5;
        item->m_date = date;
        // A placeholder until FillDay has returned the count; the row is in the grid by then,
        // hence the RefreshNodeRow after the real caption.
        item->m_strText = QStringLiteral(" ");
        CTreeGridNode* day = InsertRootItem(item);
        if (date == today)
            todayNode = day;
        const int count = FillDay(day, date, selectId, found);
        item->m_strText = caption(i, date, count);
        RefreshNodeRow(day);
        Expand(day);
    }
    // In a week with neither the item nor today the selection is left alone.
    if (CTreeGridNode* select = found ? found : todayNode)
        SelectRow(GetNodeRow(select));
}

CTreeGridNode* CDiarWeekGrid::AddItemRow(CTreeGridNode* day, long id, long typ, const QStringList& texts)
{
    auto* item = new CDiarGridItem;
    // Image 5 is the day row's, so type 1 takes image 6 and type 2 image 7; -1 makes GetRowColor
    // fall back to the folder and note images.
    item->m_nImage = typ != 0 ? static_cast<int>(typ) + 5 : -1;
    item->m_nID = static_cast<int>(id);
    item->m_strText = texts.value(0);
    item->m_arrTexts = texts.mid(1);
    for (int i = 0; i < item->m_arrTexts.size(); ++i)
        item->m_mapImages[i] = -1;
    return InsertItem(day, item, false);
}

CTreeGridNode* CDiarWeekGrid::SelectedItemNode() const
{
    CTreeGridNode* node = GetRowNode(GetSelectedRow());
    return node && node->m_pItem && node->m_pItem->m_nID != 0 ? node : nullptr;
}

int CDiarWeekGrid::GetRowColor(CTreeGridNode* node)
{
    // A type past the strip's images names none, and the row shows none.
    if (node->m_pItem && node->m_pItem->m_nImage != -1)
        return node->m_pItem->m_nImage;
    if (node->m_listChildren.isEmpty())
        return 2;
    return IsCollapsed(node) ? 0 : 1;
}

QColor CDiarWeekGrid::GetSelectionColor()
{
    return palette().color(QPalette::Highlight);
}
