/*
 * Ties text n to status slot n + 1, slot 0 being the ID, so that NULL reads as an empty text and
 * an empty text is stored as NULL.
 */
#include "billing/FaktUdajeTable.h"

QString CFaktUdajeRecord::Text(int n) const
{
    return GetStatus(n + 1) == DBSTATUS_S_ISNULL ? QString() : m_Texts[n];
}

void CFaktUdajeRecord::SetText(int n, const QString& text)
{
    m_Texts[n] = text;
    SetStatus(n + 1, text.isEmpty() ? DBSTATUS_S_ISNULL : DBSTATUS_S_OK);
}

CFaktUdajeTable::CFaktUdajeTable()
{
    SetAllStatus(DBSTATUS_S_ISNULL);
}
