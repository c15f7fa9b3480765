/*
 * Reads planning items together with their owner client: the constructor sets the select and
 * DescribeColumns binds its eleven columns by position, so both lists must change together.
 */
#include "frame/SuvisDiarQuery.h"

void CSuvisDiarAccessor::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::C, true);
    map.Column(m_ID);
    map.Column(m_ID_Partner);
    map.Column(m_ID_Kontakt);
    map.Column(m_ID_Projekt);
    map.Column(m_Nazov, 101);
    map.Column(m_PartnerNazov, 51);
    map.Column(m_FormaNazov, 51);
    map.Column(m_PartnerUlica, 51);
    map.Column(m_PartnerMesto, 51);
    map.Column(m_PartnerPSC, 51);
    map.Column(m_PartnerStat, 51);
}

CSuvisDiarQuery::CSuvisDiarQuery()
{
    // The left joins keep an item that has no client, or whose client has no Forma row.
    m_strSQL = QStringLiteral(
        "SELECT Diar.ID, Diar.ID_Partner, Diar.ID_Kontakt, Diar.ID_Projekt, Diar.Nazov, Partner.Nazov, "
        "Forma.Nazov, Partner.Ulica, Partner.Mesto, Partner.PSC, Partner.Stat "
        "FROM Diar LEFT JOIN (Partner LEFT JOIN Forma ON Partner.ID_Forma = Forma.ID) ON Diar.ID_Partner = "
        "Partner.ID");
}
