#include "cases/SpisyTrestneTable.h"

QString CSpisyTrestneAccessor::GetDefaultCommand()
{
    static const QString text = QStringLiteral(
        "SELECT ID, CK1, CK2, CK3, CK4, E, ID_Spis, Policia, Pravoplat1, Pravoplat2, Pravoplat3, "
        "Prokuratura, "
        "Rozhod1, Rozhod2, Rozhod3, Sud1, Sud2, Sud3, Text, UstPm, Vazba1, Vazba2, Vykon1, Vykon2, Vykon3 "
        "FROM Spisy_trestne");
    return text;
}

void CSpisyTrestneAccessor::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::B);
    map.Column(m_ID);
    for (QString& ck : m_CK)
        map.Column(ck, 51);
    map.Column(m_E, 51);
    map.Column(m_ID_Spis);
    map.Column(m_Policia, 51);
    for (double& d : m_Pravoplat)
        map.Column(d, DbType::Date);
    map.Column(m_Prokuratura, 51);
    for (double& d : m_Rozhod)
        map.Column(d, DbType::Date);
    for (QString& sud : m_Sud)
        map.Column(sud, 51);
    map.Column(m_Text, 101);
    map.Column(m_UstPm);
    for (double& d : m_Vazba)
        map.Column(d, DbType::Date);
    for (double& d : m_Vykon)
        map.Column(d, DbType::Date);
}

CSpisyTrestneTable::CSpisyTrestneTable()
{
    SetAllStatus(DBSTATUS_S_ISNULL);
}
