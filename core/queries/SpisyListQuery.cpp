/*
 * Builds the wide select behind the case-file list and binds its columns to the accessor. The
 * select list, the DescribeColumns calls and the Col enum run in the same order and have to change
 * together. The FROM clause stands apart so that other code can see which tables and aliases a
 * search condition may name.
 */
#include "core/queries/SpisyListQuery.h"

// Binding is by position, so related members are not always adjacent: colKontaktMeno is 11 but
// colKontaktPriezvisko is 20.
void CSpisyListAccessor::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::C, true);
    map.Column(m_ID);
    map.Column(m_Cislo);
    map.Column(m_FormaNazov, 51);
    map.Column(m_PartnerICO, 51);
    map.Column(m_ID_Vztah);
    // The type is given because a short member alone does not tell a Bool from a number; m_Rok,
    // also a short, is bound without one.
    map.Column(m_Klient, DbType::Bool);
    map.Column(m_VztahNazov, 51);
    map.Column(m_KontaktMesto, 51);
    map.Column(m_KontaktPSC, 51);
    map.Column(m_KontaktStat, 51);
    map.Column(m_KontaktUlica, 51);
    map.Column(m_KontaktMeno, 51);
    map.Column(m_PartnerMesto, 51);
    map.Column(m_PartnerNazov, 51);
    map.Column(m_PartnerPSC, 51);
    map.Column(m_PartnerStat, 51);
    map.Column(m_PartnerUlica, 51);
    map.Column(m_Postfix, 31);
    map.Column(m_Prefix, 31);
    // A double likewise needs its Date type stated.
    map.Column(m_Prevzate, DbType::Date);
    map.Column(m_KontaktPriezvisko, 51);
    map.Column(m_Rok);
    map.Column(m_DruhNazov, 51);
    map.Column(m_TitulNazov, 51);
    map.Column(m_Ukoncene, DbType::Date);
    map.Column(m_Vec, 101);
    map.Column(m_Znacka, 51);
    map.Column(m_Typ);
    map.Column(m_Spisy2KlientID);
    map.Column(m_ID_Klient);
    map.Column(m_UzivatelPriezvisko, 51);
    map.Column(m_UzivatelMeno, 51);
    map.Column(m_FirstOfTyp);
    map.Column(m_Partner2Nazov, 51);
    map.Column(m_Forma2Nazov, 51);
    map.Column(m_Partner2Ulica, 51);
    map.Column(m_Partner2Mesto, 51);
    map.Column(m_Partner2PSC, 51);
    map.Column(m_Partner2Stat, 51);
    map.Column(m_Kontakt2Priezvisko, 51);
    map.Column(m_Kontakt2Meno, 51);
    map.Column(m_Titul2Nazov, 51);
    map.Column(m_Kontakt2Ulica, 51);
    map.Column(m_Kontakt2Mesto, 51);
    map.Column(m_Kontakt2PSC, 51);
    map.Column(m_Kontakt2Stat, 51);
}

// ID_Klient is matched against both Partner and Kontakt. An ID_Klient of 12 can find a row in
// each, so Typ has to decide which set of columns to use. A case with three parties gives three
// rows, and one without a party still gives one. The aliases Partner2, Forma2, Kontakt2 and Titul2
// keep the further party's tables apart from the first's.
const QString& CSpisyListQuery::FromClause()
{
    static const QString text = QStringLiteral(
        "((((((((((((Spisy LEFT JOIN Spisy2Klient ON Spisy.ID = Spisy2Klient.ID_Spis) "
        "LEFT JOIN Partner ON Spisy2Klient.ID_Klient = Partner.ID) "
        "LEFT JOIN Kontakt ON Spisy2Klient.ID_Klient = Kontakt.ID) "
        "LEFT JOIN Klient_vztah ON Spisy2Klient.ID_Vztah = Klient_vztah.ID) "
        "LEFT JOIN Spisy_druh ON Spisy.ID_Druh = Spisy_druh.ID) "
        "LEFT JOIN Forma ON Partner.ID_Forma = Forma.ID) "
        "LEFT JOIN Titul ON Kontakt.ID_Titul = Titul.ID) "
        "LEFT JOIN Spisy_trestne ON Spisy.ID = Spisy_trestne.ID_Spis) "
        "LEFT JOIN Spisy_sporova ON Spisy.ID = Spisy_sporova.ID_Spis) "
        "LEFT JOIN Uzivatel ON Spisy.ID_Vybavuje = Uzivatel.ID) "
        "LEFT JOIN Spis2Klient2 ON Spisy.ID = Spis2Klient2.ID_Spis) "
        "LEFT JOIN (Partner AS Partner2 LEFT JOIN Forma AS Forma2 ON Partner2.ID_Forma = Forma2.ID) "
        "ON Spis2Klient2.FirstOfID_Klient = Partner2.ID) "
        "LEFT JOIN (Kontakt AS Kontakt2 LEFT JOIN Titul AS Titul2 ON Kontakt2.ID_Titul = Titul2.ID) "
        "ON Spis2Klient2.FirstOfID_Klient = Kontakt2.ID");
    // The static string is built on the first call and outlives every caller, so returning a
    // reference is sound.
    return text;
}

// The select ends in "FROM " with its trailing space, and the shared clause is appended directly.
CSpisyListQuery::CSpisyListQuery()
{
    m_strSQL =
        QStringLiteral(
            "SELECT Spisy.ID, Spisy.Cislo, Forma.Nazov, Partner.ICO, Spisy2Klient.ID_Vztah, "
            "Spisy2Klient.Klient, Klient_vztah.Nazov, Kontakt.Mesto, Kontakt.PSC, Kontakt.Stat, "
            "Kontakt.Ulica, Kontakt.Meno, Partner.Mesto, Partner.Nazov, Partner.PSC, Partner.Stat, "
            "Partner.Ulica, Spisy.Postfix, Spisy.Prefix, Spisy.Prevzate, Kontakt.Priezvisko, Spisy.Rok, "
            "Spisy_druh.Nazov, Titul.Nazov, Spisy.Ukoncene, Spisy.Vec, Spisy.Znacka, Spisy2Klient.Typ, "
            "Spisy2Klient.ID, Spisy2Klient.ID_Klient, Uzivatel.Priezvisko, Uzivatel.Meno, "
            "Spis2Klient2.FirstOfTyp, Partner2.Nazov, Forma2.Nazov, Partner2.Ulica, Partner2.Mesto, "
            "Partner2.PSC, Partner2.Stat, Kontakt2.Priezvisko, Kontakt2.Meno, Titul2.Nazov, "
            "Kontakt2.Ulica, Kontakt2.Mesto, Kontakt2.PSC, Kontakt2.Stat FROM ") +
        FromClause();
}
