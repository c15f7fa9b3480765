/*
 * Reads clients for picking, folding the rows that the join to contacts multiplies back into one
 * per client.
 */
#include "core/queries/PartnerPickQuery.h"

void CPartnerPickAccessor::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::C, true);
    map.Column(m_ID);
    map.Column(m_Nazov, 51);
    map.Column(m_ID_Forma);
    map.Column(m_ICO, 51);
    map.Column(m_DIC, 51);
    map.Column(m_FormaNazov, 51);
    map.Column(m_Ulica, 51);
    map.Column(m_Mesto, 51);
    map.Column(m_Priezvisko, 51);
    map.Column(m_Meno, 51);
    map.Column(m_TitulNazov, 51);
}

// A client with three contacts joins to three rows; grouping makes them one, so the columns other
// than the ID go through First().
CPartnerPickQuery::CPartnerPickQuery()
{
    m_strSQL = QStringLiteral(
        "SELECT Partner.ID, First(Partner.Nazov), First(Partner.ID_Forma), First(Partner.ICO), "
        "First(Partner.DIC), First(Forma.Nazov), First(Partner.Ulica), First(Partner.Mesto), "
        "First(Kontakt.Priezvisko), First(Kontakt.Meno), First(Titul.Nazov) "
        "FROM (Forma RIGHT JOIN Partner ON Forma.ID = Partner.ID_Forma) "
        "LEFT JOIN (Kontakt LEFT JOIN Titul ON Kontakt.ID_Titul = Titul.ID) ON Partner.ID = "
        "Kontakt.ID_Partner");
    // Held apart from the select because WHERE must come before GROUP BY in SQL.
    m_strGroupBy = QStringLiteral("Partner.ID");
}
