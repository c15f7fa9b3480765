#include "core/queries/DokumentQuery.h"

void CDokumentAccessor::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::B);
    map.Column(m_ID);
    map.Column(m_FID);
    map.Column(m_Cislo, 51);
    map.Column(m_ID_Partner);
    map.Column(m_ID_Kontakt);
    map.Column(m_ID_Projekt);
    map.Column(m_ID_Autor);
    map.Column(m_Nazov, 151);
    map.Column(m_ID_Sanon);
    map.Column(m_ID_Vzor);
    map.Column(m_ID_Editor);
    map.Column(m_Poznamka, 1024);
    map.Column(m_Datum, DbType::Date);
    map.Column(m_Druh);
    map.Column(m_Dolezity, DbType::Bool);
    map.Column(m_Tajny, DbType::Bool);
    map.Column(m_JeSubor, DbType::Bool);
    map.Column(m_Ext, 21);
}

CDokumentQuery::CDokumentQuery()
{
    m_strSQL = QStringLiteral(
        "SELECT ID, FID, Cislo, ID_Partner, ID_Kontakt, ID_Projekt, ID_Autor, Nazov, ID_Sanon, ID_Vzor, "
        "ID_Editor, Poznamka, Datum, Druh, Dolezity, Tajny, JeSubor, Ext FROM Dokument");
}
