#include "clients/EmailTable.h"

void CEmailRecord::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::B);
    map.Column(m_ID);
    map.Column(m_ID_Subjekt);
    map.Column(m_Subjekt);
    map.Column(m_email, 51);
}

CEmailTable::CEmailTable()
{
    m_strSQL = QStringLiteral("SELECT ID, ID_Subjekt, Subjekt, email FROM Email");
}
