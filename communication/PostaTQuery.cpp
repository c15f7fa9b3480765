/*
 * Supplies the rows of a communication list, each joined with the names its IDs point to. The
 * constructor builds the SELECT, and DescribeColumns binds the result to the members by position.
 * Conditions and parameters are left to the user of the query.
 */
#include "communication/PostaTQuery.h"

#include "core/JoinText.h"

// The 25 columns must stand in the order of the SELECT list below. A column added to or moved in
// one place only would shift the values after it into the wrong members.
void CPostaTRecord::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::C, true);
    map.Column(m_ID);
    map.Column(m_Cislo, 51);
    map.Column(m_RozlNazov, 51);
    map.Column(m_Nazov, 151);
    map.Column(m_Datum);
    map.Column(m_PartnerNazov, 51);
    map.Column(m_FormaNazov, 51);
    map.Column(m_PartnerMesto, 51);
    map.Column(m_KontaktPriezvisko, 51);
    map.Column(m_KontaktMeno, 51);
    map.Column(m_TitulNazov, 51);
    map.Column(m_SpisZnacka, 51);
    map.Column(m_DruhNazov, 51);
    map.Column(m_AutorPriezvisko, 51);
    map.Column(m_AutorMeno, 51);
    map.Column(m_DorucNazov, 51);
    map.Column(m_Dorucene);
    map.Column(m_Postovne, DbType::R4);
    map.Column(m_Nova);
    map.Column(m_VybavujePriezvisko, 51);
    map.Column(m_VybavujeMeno, 51);
    map.Column(m_ID_AdrPartner);
    map.Column(m_ID_AdrKontakt);
    map.Column(m_Privat);
    map.Column(m_Adresa, 1024);
}

CPostaTQuery::CPostaTQuery()
{
    // The LEFT JOINs keep records that have no contact, case file or other partner row. The order
    // matters: Forma is reached through Partner and Titul through Kontakt, so they follow them.
    // Uzivatel is joined twice and needs the aliases Autor and Vybavuje to tell the two users
    // apart.
    static const std::vector<const char*> joins = {
        "LEFT JOIN Partner ON Posta.ID_Partner = Partner.ID",
        "LEFT JOIN Forma ON Partner.ID_Forma = Forma.ID",
        "LEFT JOIN Kontakt ON Posta.ID_Kontakt = Kontakt.ID",
        "LEFT JOIN Titul ON Kontakt.ID_Titul = Titul.ID",
        "LEFT JOIN Posta_rozl ON Posta.ID_Rozl = Posta_rozl.ID",
        "LEFT JOIN Posta_druh ON Posta.ID_Druh = Posta_druh.ID",
        "LEFT JOIN Uzivatel AS Autor ON Posta.ID_Autor = Autor.ID",
        "LEFT JOIN Posta_doruc ON Posta.ID_Doruc = Posta_doruc.ID",
        "LEFT JOIN Spisy ON Posta.ID_Projekt = Spisy.ID",
        "LEFT JOIN Uzivatel AS Vybavuje ON Posta.ID_Vybavuje = Vybavuje.ID",
    };
    m_strSQL = QStringLiteral("SELECT Posta.ID, Posta.Cislo, Posta_rozl.Nazov, Posta.Nazov, Posta.Datum, "
                              "Partner.Nazov, Forma.Nazov, Partner.Mesto, Kontakt.Priezvisko, Kontakt.Meno, "
                              "Titul.Nazov, Spisy.Znacka, Posta_druh.Nazov, Autor.Priezvisko, Autor.Meno, "
                              "Posta_doruc.Nazov, Posta.Dorucene, Posta.Postovne, Posta.Nova, "
                              "Vybavuje.Priezvisko, Vybavuje.Meno, Posta.ID_AdrPartner, Posta.ID_AdrKontakt, "
                              "Posta.Privat, Posta.Adresa FROM ") +
               NestedJoins("Posta", joins);
    // Only a default, valid until the user of the query sets another order before opening it, as
    // CPostaTDlg does.
    m_strOrderBy = QStringLiteral("Posta.Cislo");
}
