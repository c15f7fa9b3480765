/*
 * Maps the rows of the document lists and supplies the SELECT that fills them. Columns are matched
 * by position, so the Column calls, the SELECT list and the Col enum must keep one order and
 * change together.
 */
#include "documents/DokumentListQuery.h"

void CDokumentListRecord::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::C, true);
    map.Column(m_ID);
    map.Column(m_Cislo, 51);
    map.Column(m_Nazov, 151);
    map.Column(m_SanonNazov, 51);
    map.Column(m_AutorPriezvisko, 51);
    map.Column(m_AutorMeno, 51);
    map.Column(m_Datum, DbType::Date);
    map.Column(m_Druh);
    map.Column(m_JeSubor, DbType::Bool);
    map.Column(m_PartnerNazov, 51);
    map.Column(m_FormaNazov, 51);
    map.Column(m_KontaktPriezvisko, 51);
    map.Column(m_KontaktMeno, 51);
    map.Column(m_TitulNazov, 51);
    map.Column(m_SpisyZnacka, 51);
    // Comes last, away from the author's names, as in the SELECT list; moving it would shift every
    // column after its new place.
    map.Column(m_ID_Autor);
}

CDokumentListQuery::CDokumentListQuery()
{
    // The LEFT JOINs keep a document that has no client, contact, case file or binder. Forma is
    // reached through Partner and Titul through Kontakt, so those two joins must follow the tables
    // they depend on.
    m_strSQL = QStringLiteral(
        " \t\t\tSELECT  \t\t\t\tDokument.ID, \t\t\t\tDokument.Cislo, \t\t\t\tDokument.Nazov, "
        "\t\t\t\tSanon.Nazov, "
        "\t\t\t\tAutor.Priezvisko, \t\t\t\tAutor.Meno, \t\t\t\tDokument.Datum, \t\t\t\tDokument.Druh, "
        "\t\t\t\tDokument.JeSubor, \t\t\t\tPartner.Nazov, \t\t\t\tForma.Nazov, \t\t\t\tKontakt.Priezvisko, "
        "\t\t\t\tKontakt.Meno, \t\t\t\tTitul.Nazov, \t\t\t\tSpisy.Znacka, \t\t\t\tDokument.ID_Autor  "
        "\t\t\tFROM    "
        "\t\t\t\t((((((Dokument LEFT JOIN Partner ON Dokument.ID_Partner = Partner.ID) \t\t\t\tLEFT JOIN "
        "Kontakt ON "
        "Dokument.ID_Kontakt = Kontakt.ID) \t\t\t\tLEFT JOIN Spisy ON Dokument.ID_Projekt = Spisy.ID) "
        "\t\t\t\tLEFT "
        "JOIN Uzivatel AS Autor ON Dokument.ID_Autor = Autor.ID) \t\t\t\tLEFT JOIN Sanon ON "
        "Dokument.ID_Sanon = "
        "Sanon.ID) \t\t\t\tLEFT JOIN Forma ON Partner.ID_Forma = Forma.ID) \t\t\t\tLEFT JOIN Titul ON "
        "Kontakt.ID_Titul = Titul.ID");
}
