/*
 * Supplies the joined SELECT behind the expense lists and the binding its rows are read through.
 * Binding goes by position, so the SELECT list, the Column calls and the Col enum in the header
 * form one contract: the same field has to stand at the same place in all three. A column added to
 * only one of them shifts every later value and its status onto the wrong member.
 */
#include "billing/VydavkyListQuery.h"

// Partner has to be joined before Forma and Kontakt before Titul, because the later ON clauses use
// their columns. Nazov, Priezvisko and Meno exist in more than one table, so a WHERE or order
// added to this text must name the table too, as in Vydavky.Zapisane.
QString CVydavkyListAccessor::GetDefaultCommand()
{
    // Each join wraps everything before it; the case file's agenda joins
    // inside its own parentheses, so a missing case file leaves both NULL.
    static const QString text = QStringLiteral(
        "SELECT Vydavky.ID, Vydavky.Zapisane, Vydavky.Uhradene, Vydavky.Nazov, Vydavky.Suma, Vydavky.DPH, "
        "Mena.Nazov, Vydavky.Kurz, Uzivatel.Priezvisko, Uzivatel.Meno, Vydavky_druh.Nazov, "
        "Vydavky.ID_Partner, Partner.Nazov, Forma.Nazov, Vydavky.ID_Kontakt, Kontakt.Priezvisko, "
        "Kontakt.Meno, Titul.Nazov, Vydavky.ID_Projekt, Spisy.Prefix, Spisy.Cislo, Spisy.Postfix, "
        "Spisy.Rok, Spisy_druh.Nazov, Spisy.Znacka, Spisy.Vec, Vydavky.Poznamka "
        "FROM (((((((Vydavky LEFT JOIN Uzivatel ON Vydavky.ID_Autor = Uzivatel.ID) "
        "LEFT JOIN Mena ON Vydavky.ID_Mena = Mena.ID) "
        "LEFT JOIN Vydavky_druh ON Vydavky.ID_Druh = Vydavky_druh.ID) "
        "LEFT JOIN Partner ON Vydavky.ID_Partner = Partner.ID) "
        "LEFT JOIN Kontakt ON Vydavky.ID_Kontakt = Kontakt.ID) "
        "LEFT JOIN Forma ON Partner.ID_Forma = Forma.ID) "
        "LEFT JOIN Titul ON Kontakt.ID_Titul = Titul.ID) "
        "LEFT JOIN (Spisy LEFT JOIN Spisy_druh ON Spisy.ID_Druh = Spisy_druh.ID) "
        "ON Vydavky.ID_Projekt = Spisy.ID");
    return text;
}

void CVydavkyListAccessor::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::C, true);
    map.Column(m_ID);
    map.Column(m_Zapisane);
    map.Column(m_Uhradene);
    map.Column(m_Nazov, 1024);
    map.Column(m_Suma);
    // DPH and Kurz travel in single precision although the members are double, so about seven
    // significant digits survive.
    map.Column(m_DPH, DbType::R4);
    map.Column(m_MenaNazov, 51);
    map.Column(m_Kurz, DbType::R4);
    map.Column(m_AutorPriezvisko, 51);
    map.Column(m_AutorMeno, 51);
    map.Column(m_DruhNazov, 51);
    map.Column(m_ID_Partner);
    map.Column(m_PartnerNazov, 51);
    map.Column(m_FormaNazov, 51);
    map.Column(m_ID_Kontakt);
    map.Column(m_KontaktPriezvisko, 51);
    map.Column(m_KontaktMeno, 51);
    map.Column(m_TitulNazov, 51);
    map.Column(m_ID_Projekt);
    map.Column(m_SpisPrefix, 31);
    map.Column(m_SpisCislo);
    map.Column(m_SpisPostfix, 31);
    map.Column(m_SpisRok);
    map.Column(m_SpisDruhNazov, 51);
    map.Column(m_SpisZnacka, 51);
    map.Column(m_SpisVec, 101);
    map.Column(m_Poznamka, 1024);
}
