/*
 * Selects communication items together with the name, form and address of their client, and binds
 * the result columns to the record's fields.
 */
#include "frame/SuvisPostaQuery.h"

void CSuvisPostaAccessor::DescribeColumns(CColumnMap& map)
{
    // Binding goes by position, so these calls must keep the order of the SELECT list and of the
    // Col enum.
    map.SetPattern(AccessorPattern::C, true);
    map.Column(m_ID);
    map.Column(m_Nazov, 151);
    map.Column(m_ID_Partner);
    map.Column(m_ID_Kontakt);
    map.Column(m_ID_Projekt);
    map.Column(m_PartnerNazov, 51);
    map.Column(m_FormaNazov, 51);
    map.Column(m_PartnerUlica, 51);
    map.Column(m_PartnerMesto, 51);
    map.Column(m_PartnerPSC, 51);
    map.Column(m_PartnerStat, 51);
}

CSuvisPostaQuery::CSuvisPostaQuery()
{
    // The LEFT JOINs keep items without a client; their Partner and Forma columns are then NULL.
    m_strSQL = QStringLiteral(
        "SELECT Posta.ID, Posta.Nazov, Posta.ID_Partner, Posta.ID_Kontakt, Posta.ID_Projekt, Partner.Nazov, "
        "Forma.Nazov, Partner.Ulica, Partner.Mesto, Partner.PSC, Partner.Stat "
        "FROM Posta LEFT JOIN (Partner LEFT JOIN Forma ON Partner.ID_Forma = Forma.ID) ON Posta.ID_Partner = "
        "Partner.ID");
}
