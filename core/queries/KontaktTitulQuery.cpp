/*
 * Reads contact persons with title and salutation, binding the select list to the members by
 * position.
 */
#include "core/queries/KontaktTitulQuery.h"

// Titul.Nazov and Oslovenie.Nazov share a column name, so swapping their two calls would swap the
// texts.
void CKontaktTitulAccessor::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::C, true);
    map.Column(m_ID);
    map.Column(m_Priezvisko, 51);
    map.Column(m_Meno, 51);
    map.Column(m_TitulNazov, 51);
    map.Column(m_OslovenieNazov, 51);
    map.Column(m_Ulica, 51);
    map.Column(m_Mesto, 51);
    map.Column(m_PSC, 51);
    map.Column(m_Okres, 51);
    map.Column(m_Stat, 51);
}

// Left joins keep contacts lacking either one.
CKontaktTitulQuery::CKontaktTitulQuery()
{
    m_strSQL = QStringLiteral(
        "SELECT Kontakt.ID, Kontakt.Priezvisko, Kontakt.Meno, Titul.Nazov, Oslovenie.Nazov, Kontakt.Ulica, "
        "Kontakt.Mesto, Kontakt.PSC, Kontakt.Okres, Kontakt.Stat "
        "FROM (Kontakt LEFT JOIN Titul ON Kontakt.ID_Titul = Titul.ID) "
        "LEFT JOIN Oslovenie ON Kontakt.ID_Oslovenie = Oslovenie.ID");
}
