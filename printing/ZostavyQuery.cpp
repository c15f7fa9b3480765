/*
 * Gives the report catalogue's query its SELECT and binds the result's columns to the row's
 * members.
 */
#include "printing/ZostavyQuery.h"

QString CZostavyAccessor::GetDefaultCommand()
{
    return QStringLiteral("SELECT ID, Druh, Nazov, Register, Subor FROM Zostavy");
}

void CZostavyAccessor::DescribeColumns(CColumnMap& map)
{
    // The columns carry no names here, so these calls must keep the order of the SELECT above.
    map.SetPattern(AccessorPattern::B);
    map.Column(m_ID);
    map.Column(m_Druh);
    map.Column(m_Nazov, 256);
    map.Column(m_Register);
    map.Column(m_Subor, 256);
}
