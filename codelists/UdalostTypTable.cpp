/*
 * Supplies the event types' query and binds its columns in SELECT order: ID, Nazov, then System.
 */
#include "codelists/UdalostTypTable.h"

QString CUdalostTypAccessor::GetDefaultCommand()
{
    return QStringLiteral("SELECT ID, Nazov, System FROM Udalost_Typ");
}

void CUdalostTypAccessor::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::C, true);
    map.Column(nID);
    map.Column(strNazov, 51);
    map.Column(nSystem);
}
