/*
 * Reads the parties of cases with both possible name and address groups side by side. The
 * constructor sets the SELECT, and DescribeColumns binds its columns to the members by position.
 */
#include "cases/CasePartyQuery.h"

void CCasePartyAccessor::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::C, true);
    map.Column(m_Typ);
    // This order must match the SELECT list and the Col enum; a column added to one goes into all
    // three.
    for (QString* text :
         {&m_PartnerNazov, &m_FormaNazov, &m_Nazov1, &m_ICO, &m_DIC, &m_ICDPH, &m_PartnerUlica,
          &m_PartnerMesto, &m_PartnerPSC, &m_PartnerStat, &m_KontaktPriezvisko, &m_KontaktMeno, &m_TitulNazov,
          &m_KontaktUlica, &m_KontaktMesto, &m_KontaktPSC, &m_KontaktStat})
        map.Column(*text, 51);
}

CCasePartyQuery::CCasePartyQuery()
{
    // One ID_Klient, say 12, can match both Partner 12 and Kontakt 12, so a filled group alone
    // doesn't tell the party's kind; Typ does. The outer joins keep a party that matches only one
    // of them.
    m_strSQL = QStringLiteral(
        "SELECT Spisy2Klient.Typ, Partner.Nazov, Forma.Nazov, Partner.Nazov1, Partner.ICO, Partner.DIC, "
        "Partner.ICDPH, Partner.Ulica, Partner.Mesto, Partner.PSC, Partner.Stat, Kontakt.Priezvisko, "
        "Kontakt.Meno, Titul.Nazov, Kontakt.Ulica, Kontakt.Mesto, Kontakt.PSC, Kontakt.Stat "
        "FROM (Spisy2Klient LEFT JOIN (Partner LEFT JOIN Forma ON Partner.ID_Forma = Forma.ID) "
        "ON Spisy2Klient.ID_Klient = Partner.ID) "
        "LEFT JOIN (Kontakt LEFT JOIN Titul ON Kontakt.ID_Titul = Titul.ID) "
        "ON Spisy2Klient.ID_Klient = Kontakt.ID");
}
