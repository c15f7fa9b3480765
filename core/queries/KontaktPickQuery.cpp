/*
 * Reads contact persons with their title, employer and the employer's legal form in one joined
 * select, bound column by column to the accessor's members.
 */
#include "core/queries/KontaktPickQuery.h"

void CKontaktPickAccessor::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::C, true);
    map.Column(m_ID);
    map.Column(m_Priezvisko, 51);
    map.Column(m_Meno, 51);
    map.Column(m_TitulNazov, 51);
    map.Column(m_Ulica, 51);
    map.Column(m_Mesto, 51);
    map.Column(m_PSC, 51);
    map.Column(m_Okres, 51);
    map.Column(m_Stat, 51);
    map.Column(m_ID_Partner);
    map.Column(m_PartnerNazov, 51);
    map.Column(m_FormaNazov, 51);
    map.Column(m_PartnerUlica, 51);
    map.Column(m_PartnerMesto, 51);
}

// The left joins keep a contact who has no title or no employer.
CKontaktPickQuery::CKontaktPickQuery()
{
    m_strSQL = QStringLiteral(
        "SELECT Kontakt.ID, Kontakt.Priezvisko, Kontakt.Meno, Titul.Nazov, Kontakt.Ulica, Kontakt.Mesto, "
        "Kontakt.PSC, Kontakt.Okres, Kontakt.Stat, Kontakt.ID_Partner, Partner.Nazov, Forma.Nazov, "
        "Partner.Ulica, Partner.Mesto "
        "FROM (Kontakt LEFT JOIN Titul ON Kontakt.ID_Titul = Titul.ID) "
        "LEFT JOIN (Partner LEFT JOIN Forma ON Partner.ID_Forma = Forma.ID) ON Kontakt.ID_Partner = "
        "Partner.ID");
}
