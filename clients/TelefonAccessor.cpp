/*
 * Maps the row's members by position, so their order must match the table's columns.
 */
#include "clients/TelefonAccessor.h"

void CTelefonAccessor::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::A);
    map.Column(m_ID);
    map.Column(m_ID_Typ);
    map.Column(m_ID_Subjekt);
    map.Column(m_Subjekt);
    map.Column(m_Cislo, 51);
    map.Column(m_Klapka, 51);
}
