#include "core/queries/SpisyTable.h"

QString CSpisyAccessor::GetDefaultCommand()
{
    static const QString text = QStringLiteral(
        "SELECT ID, Cislo, ID_Druh, ID_Autor, ID_Vybavuje, Postfix, Poznamka, Prefix, Prevzate, Rok, "
        "Ukoncene, "
        "Vec, Znacka, Odmena_druh, Odmena_tarifna, Odmena_zmluvna, Text_tarif, Text_tarif2, ID_Mena, Rezia, "
        "Delenie_hodiny, Ine FROM Spisy");
    return text;
}

void CSpisyAccessor::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::B);
    map.Column(m_ID);
    map.Column(m_Cislo);
    map.Column(m_ID_Druh);
    map.Column(m_ID_Autor);
    map.Column(m_ID_Vybavuje);
    map.Column(m_Postfix, 31);
    map.Column(m_Poznamka, 251);
    map.Column(m_Prefix, 31);
    map.Column(m_Prevzate, DbType::Date);
    map.Column(m_Rok);
    map.Column(m_Ukoncene, DbType::Date);
    map.Column(m_Vec, 101);
    map.Column(m_Znacka, 51);
    map.Column(m_Odmena_druh);
    map.Column(m_Odmena_tarifna);
    map.Column(m_Odmena_zmluvna);
    map.Column(m_Text_tarif, 51);
    map.Column(m_Text_tarif2, 51);
    map.Column(m_ID_Mena);
    map.Column(m_Rezia);
    map.Column(m_Delenie_hodiny);
    map.Column(m_Ine, 1024);
}

CSpisyTable::CSpisyTable()
{
    SetAllStatus(DBSTATUS_S_ISNULL);
}
