/*
 * Reads clients with their legal form, one row into an ID and twelve texts.
 */
#include "documents/WordPartnerQuery.h"

void CWordPartnerRecord::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::C);
    map.Column(m_ID);
    for (QString& text : m_texts)
        map.Column(text, 51);
}

CWordPartnerQuery::CWordPartnerQuery()
{
    // Order must match DescribeColumns: m_texts[0] takes Partner.Nazov, m_texts[3] Forma.Nazov.
    // The LEFT JOIN keeps clients without a form.
    m_strSQL = QStringLiteral(
        "SELECT Partner.ID, Partner.Nazov, Partner.Nazov1, Partner.Interne_cislo, Forma.Nazov, Partner.ICO, "
        "Partner.DIC, Partner.Ulica, Partner.Mesto, Partner.PSC, Partner.Okres, Partner.ICDPH, Partner.Stat "
        "FROM Partner LEFT JOIN Forma ON Partner.ID_Forma = Forma.ID");
}
