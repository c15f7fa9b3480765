/*
 * Reads documents with their binder and owner client in one row each. The constructor's select and
 * the bindings in DescribeColumns pair up by position, thirteen on each side, so a column is added
 * to both at the same place.
 */
#include "frame/SuvisDokumentQuery.h"

void CSuvisDokumentAccessor::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::C, true);
    map.Column(m_ID);
    map.Column(m_Cislo, 51);
    map.Column(m_ID_Partner);
    map.Column(m_ID_Kontakt);
    map.Column(m_ID_Projekt);
    map.Column(m_Nazov, 151);
    map.Column(m_SanonNazov, 51);
    map.Column(m_PartnerNazov, 51);
    map.Column(m_FormaNazov, 51);
    map.Column(m_PartnerUlica, 51);
    map.Column(m_PartnerMesto, 51);
    map.Column(m_PartnerPSC, 51);
    map.Column(m_PartnerStat, 51);
}

CSuvisDokumentQuery::CSuvisDokumentQuery()
{
    // Left joins keep documents without a binder or client in the list.
    m_strSQL = QStringLiteral(
        "SELECT Dokument.ID, Dokument.Cislo, Dokument.ID_Partner, Dokument.ID_Kontakt, Dokument.ID_Projekt, "
        "Dokument.Nazov, Sanon.Nazov, Partner.Nazov, Forma.Nazov, Partner.Ulica, Partner.Mesto, Partner.PSC, "
        "Partner.Stat FROM (Dokument LEFT JOIN Sanon ON Dokument.ID_Sanon = Sanon.ID) "
        "LEFT JOIN (Partner LEFT JOIN Forma ON Partner.ID_Forma = Forma.ID) ON Dokument.ID_Partner = "
        "Partner.ID");
}
