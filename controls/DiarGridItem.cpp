/*
 * Lookups that answer a neutral value when a column has nothing stored; reading never adds entries
 * to the maps.
 */
#include "controls/DiarGridItem.h"

CDiarGridItem::~CDiarGridItem() = default;

QString CDiarGridItem::GetColumnText(int i) const
{
    return i >= 0 && i < m_arrTexts.size() ? m_arrTexts[i] : QString();
}

int CDiarGridItem::GetCellImage(int i) const
{
    return m_mapImages.value(i, -1);
}

QColor CDiarGridItem::GetCellColor(int i) const
{
    return m_mapColors.value(i, QColor());
}
