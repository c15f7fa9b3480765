/*
 * Selects a template's four columns and binds them in the same order, the two texts with their
 * sizes.
 */
#include "billing/FaktVzorQuery.h"

QString CFaktVzorRecord::GetDefaultCommand()
{
    return QStringLiteral("SELECT ID, Nazov, Subor, Druh FROM Faktura_vzor");
}

void CFaktVzorRecord::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::B);
    map.Column(m_ID);
    map.Column(m_Nazov, 51);
    map.Column(m_Subor, 251);
    map.Column(m_Druh);
}
