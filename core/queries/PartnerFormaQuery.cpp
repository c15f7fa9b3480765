/*
 * Reads each client with the name of its legal form; the left join keeps a client that has none.
 */
#include "core/queries/PartnerFormaQuery.h"

// Same order as the select list.
void CPartnerFormaAccessor::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::C, true);
    map.Column(m_ID);
    map.Column(m_Nazov, 51);
    map.Column(m_FormaNazov, 51);
}

CPartnerFormaQuery::CPartnerFormaQuery()
{
    m_strSQL = QStringLiteral("SELECT Partner.ID, Partner.Nazov, Forma.Nazov FROM Partner LEFT JOIN Forma ON "
                              "Partner.ID_Forma = Forma.ID");
}
