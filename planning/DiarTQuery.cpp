/*
 * Supplies the SELECT over Diar with its looked-up names and binds each result column to an
 * accessor member. The statement, the bindings and the Col enum describe the same 29 columns in
 * one order, so adding, removing or moving a column means changing all three.
 */
#include "planning/DiarTQuery.h"

QString CDiarTAccessor::GetDefaultCommand()
{
    // The left joins keep a Diar row whose type, user, category, client, contact or case is
    // missing; the joined columns then come back NULL. Forma, Titul and Projekt_rozl hang on
    // Partner, Kontakt and Projekt, so they must stay after those joins.
    static const QString text = QStringLiteral(
        "SELECT Diar.ID, Diar.ID_UdalostTyp, Diar.ID_Kategoria, Kategoria.Nazov, Diar.Zaciatok, Diar.Koniec, "
        "Diar.Vybavene, Diar.Nazov, Diar.Popis, Autor.Kod, Vybavuje.Kod, Diar.Miesto, Diar.Upozornenie, "
        "Udalost_Typ.Nazov, Vybavuje.Priezvisko, Vybavuje.Meno, Autor.Priezvisko, Autor.Meno, Partner.Nazov, "
        "Forma.Nazov, Partner.Mesto, Kontakt.Priezvisko, Kontakt.Meno, Titul.Nazov, Projekt.Cislo, "
        "Projekt_rozl.Nazov, Projekt.Nazov, Diar.Hodiny, Diar.Odmena "
        "FROM (((((((((Diar LEFT JOIN Udalost_Typ ON Diar.ID_UdalostTyp = Udalost_Typ.ID) "
        "LEFT JOIN Uzivatel AS Autor ON Diar.ID_Autor = Autor.ID) "
        "LEFT JOIN Uzivatel AS Vybavuje ON Diar.ID_Vybavuje = Vybavuje.ID) "
        "LEFT JOIN Kategoria ON Diar.ID_Kategoria = Kategoria.ID) "
        "LEFT JOIN Partner ON Diar.ID_Partner = Partner.ID) "
        "LEFT JOIN Projekt ON Diar.ID_Projekt = Projekt.ID) "
        "LEFT JOIN Kontakt ON Diar.ID_Kontakt = Kontakt.ID) "
        "LEFT JOIN Forma ON Partner.ID_Forma = Forma.ID) "
        "LEFT JOIN Titul ON Kontakt.ID_Titul = Titul.ID) "
        "LEFT JOIN Projekt_rozl ON Projekt.ID_Rozl = Projekt_rozl.ID");
    return text;
}

void CDiarTAccessor::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::C, true);
    map.Column(m_ID);
    map.Column(m_ID_UdalostTyp);
    map.Column(m_ID_Kategoria);
    map.Column(m_KategoriaNazov, 101);
    // Binding goes by position: the dates here take result columns 5 to 7, so the order inside the
    // braces counts too.
    for (double* d : {&m_Zaciatok, &m_Koniec, &m_Vybavene})
        map.Column(*d, DbType::Date);
    map.Column(m_Nazov, 101);
    map.Column(m_Popis, 1024);
    map.Column(m_AutorKod, 11);
    map.Column(m_VybavujeKod, 11);
    map.Column(m_Miesto, 101);
    map.Column(m_Upozornenie, DbType::Date);
    map.Column(m_TypNazov, 51);
    for (QString* t : {&m_VybavujePriezvisko, &m_VybavujeMeno, &m_AutorPriezvisko, &m_AutorMeno,
                       &m_PartnerNazov, &m_FormaNazov, &m_PartnerMesto, &m_KontaktPriezvisko, &m_KontaktMeno,
                       &m_TitulNazov, &m_ProjektCislo, &m_RozlNazov})
        map.Column(*t, 51);
    map.Column(m_ProjektNazov, 251);
    map.Column(m_Hodiny, DbType::Date);
    map.Column(m_Odmena);
}
