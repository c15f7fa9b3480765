#include "cases/SpisySporovaTable.h"

QString CSpisySporovaAccessor::GetDefaultCommand()
{
    static const QString text = QStringLiteral(
        "SELECT ID, CK1, CK2, CK3, CK4, E, ID_Spis, Pravoplat1, Pravoplat2, Pravoplat3, Pravoplat4, "
        "Pravoplat5, "
        "Rozhod1, Rozhod2, Rozhod3, Rozhod4, Rozhod5, Sud1, Sud2, Sud3, Sud4, Sud5, Vykon1, Vykon2, Vykon3, "
        "Vykon4, Vykon5 FROM Spisy_sporova");
    return text;
}

void CSpisySporovaAccessor::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::B);
    map.Column(m_ID);
    for (QString& ck : m_CK)
        map.Column(ck, 51);
    map.Column(m_E, 51);
    map.Column(m_ID_Spis);
    for (double& d : m_Pravoplat)
        map.Column(d, DbType::Date);
    for (double& d : m_Rozhod)
        map.Column(d, DbType::Date);
    for (QString& sud : m_Sud)
        map.Column(sud, 51);
    for (double& d : m_Vykon)
        map.Column(d, DbType::Date);
}

CSpisySporovaTable::CSpisySporovaTable()
{
    SetAllStatus(DBSTATUS_S_ISNULL);
}
