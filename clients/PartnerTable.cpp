#include "clients/PartnerTable.h"

QString CPartnerRecord::GetDefaultCommand()
{
    return QStringLiteral(
        "SELECT ID, Nazov, ID_Forma, Nazov1, Interne_cislo, ICO, DIC, Datum, ID_Autor, Privat, "
        "Ulica, Mesto, PSC, Okres, Stat, www, ICDPH, Ine FROM Partner");
}

void CPartnerRecord::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::B);
    map.Column(m_ID);
    map.Column(m_Nazov, 51);
    map.Column(m_ID_Forma);
    map.Column(m_Nazov1, 51);
    map.Column(m_Interne_cislo, 51);
    map.Column(m_ICO, 51);
    map.Column(m_DIC, 51);
    map.Column(m_Datum, DbType::Date);
    map.Column(m_ID_Autor);
    map.Column(m_Privat);
    map.Column(m_Ulica, 51);
    map.Column(m_Mesto, 51);
    map.Column(m_PSC, 51);
    map.Column(m_Okres, 51);
    map.Column(m_Stat, 51);
    map.Column(m_www, 251);
    map.Column(m_ICDPH, 51);
    map.Column(m_Ine, 1024);
}

long CPartnerTable::OpenRow(CSession& session, const CDbPropSet* props, long id)
{
    m_strFilter = QStringLiteral("ID = ?");
    SetParameters({QVariant::fromValue<qlonglong>(id)});
    return Open(session, props);
}
