/*
 * Supplies the select statement of the planning list and binds its result columns to the record's
 * members. Binding goes by position, so the select list, the calls in DescribeColumns and the Col
 * enum must keep the same order; a new column needs its place in all three.
 */
#include "planning/DiarListQuery.h"

QString CDiarListAccessor::GetDefaultCommand()
{
    // Uzivatel is joined twice, as Autor and as Vybavuje, to name both users of an item. Forma,
    // Titul and Spisy_druh hang on Partner, Kontakt and Spisy, so their joins must come after
    // those. The ten opening brackets pair with the ten joins: adding a join needs one more of
    // each.
    static const QString text = QStringLiteral(
        "SELECT Diar.ID, Autor.Meno, Autor.Priezvisko, Diar.Nazov, Forma.Nazov, Diar.Hodiny, "
        "Diar.ID_Kategoria, "
        "Diar.ID_UdalostTyp, Kategoria.Nazov, Diar.Kluc, Diar.Koniec, Kontakt.Meno, Kontakt.Priezvisko, "
        "Partner.Mesto, Diar.Miesto, Partner.Nazov, Diar.Popis, Titul.Nazov, Udalost_Typ.Nazov, "
        "Diar.Upozornenie, Diar.Vybavene, Vybavuje.Meno, Vybavuje.Priezvisko, Diar.Zaciatok, Spisy.Prefix, "
        "Spisy.Cislo, Spisy.Rok, Spisy.Postfix, Spisy.Znacka, Spisy.Vec, Spisy_druh.Nazov, Diar.ID_Partner, "
        "Diar.ID_Kontakt, Diar.ID_Projekt "
        "FROM ((((((((((Diar LEFT JOIN Udalost_Typ ON Diar.ID_UdalostTyp = Udalost_Typ.ID) "
        "LEFT JOIN Uzivatel AS Autor ON Diar.ID_Autor = Autor.ID) "
        "LEFT JOIN Uzivatel AS Vybavuje ON Diar.ID_Vybavuje = Vybavuje.ID) "
        "LEFT JOIN Kategoria ON Diar.ID_Kategoria = Kategoria.ID) "
        "LEFT JOIN Partner ON Diar.ID_Partner = Partner.ID) "
        "LEFT JOIN Kontakt ON Diar.ID_Kontakt = Kontakt.ID) "
        "LEFT JOIN Forma ON Partner.ID_Forma = Forma.ID) "
        "LEFT JOIN Titul ON Kontakt.ID_Titul = Titul.ID) "
        "LEFT JOIN Spisy ON Diar.ID_Projekt = Spisy.ID) "
        "LEFT JOIN Spisy_druh ON Spisy.ID_Druh = Spisy_druh.ID)");
    return text;
}

void CDiarListAccessor::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::C, true);
    map.Column(m_ID);
    map.Column(m_AutorMeno, 51);
    map.Column(m_AutorPriezvisko, 51);
    map.Column(m_Nazov, 101);
    map.Column(m_FormaNazov, 51);
    // Date members are plain doubles, so the date type has to be named here.
    map.Column(m_Hodiny, DbType::Date);
    map.Column(m_ID_Kategoria);
    map.Column(m_ID_UdalostTyp);
    map.Column(m_KategoriaNazov, 101);
    map.Column(m_Kluc, DbType::Date);
    map.Column(m_Koniec, DbType::Date);
    map.Column(m_KontaktMeno, 51);
    map.Column(m_KontaktPriezvisko, 51);
    map.Column(m_PartnerMesto, 51);
    map.Column(m_Miesto, 101);
    map.Column(m_PartnerNazov, 51);
    map.Column(m_Popis, 8000);
    map.Column(m_TitulNazov, 51);
    map.Column(m_TypNazov, 51);
    map.Column(m_Upozornenie, DbType::Date);
    map.Column(m_Vybavene, DbType::Date);
    map.Column(m_VybavujeMeno, 51);
    map.Column(m_VybavujePriezvisko, 51);
    map.Column(m_Zaciatok, DbType::Date);
    map.Column(m_SpisPrefix, 31);
    map.Column(m_SpisCislo);
    map.Column(m_SpisRok);
    map.Column(m_SpisPostfix, 31);
    map.Column(m_SpisZnacka, 51);
    map.Column(m_SpisVec, 101);
    map.Column(m_DruhNazov, 51);
    // A missing link may be NULL; as FillDay does for dates, IsNull with the Col index tells that
    // from a real value.
    map.Column(m_ID_Partner);
    map.Column(m_ID_Kontakt);
    map.Column(m_ID_Projekt);
}
