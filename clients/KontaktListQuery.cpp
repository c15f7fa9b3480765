/*
 * Builds the contact list's SELECT and holds the joins that the export query reuses. The joins fan
 * a person out into a row per matching phone, mail or case-party row; grouping by Kontakt.ID folds
 * them back into one, which is why the other selected columns are wrapped in First().
 */
#include "clients/KontaktListQuery.h"

#include "core/JoinText.h"

// The order counts: Forma, Telefon1, Mobil1, Fax1 and Ustredna1 hang on Partner, so its join has
// to stand before theirs. LEFT JOIN keeps a person who has no employer or phone.
const std::vector<const char*>& CKontaktListQuery::Joins()
{
    // Spisy2Klient without a condition on Typ: the bar's and the searches' conditions name it.
    static const std::vector<const char*> joins = {
        "LEFT JOIN Titul ON Kontakt.ID_Titul = Titul.ID",
        "LEFT JOIN Oslovenie ON Kontakt.ID_Oslovenie = Oslovenie.ID",
        "LEFT JOIN Uzivatel AS Autor ON Kontakt.ID_Autor = Autor.ID",
        "LEFT JOIN Telefon3 ON Kontakt.ID = Telefon3.ID_Subjekt",
        "LEFT JOIN Partner ON Kontakt.ID_Partner = Partner.ID",
        "LEFT JOIN Forma ON Partner.ID_Forma = Forma.ID",
        "LEFT JOIN Telefon1 ON Partner.ID = Telefon1.ID_Subjekt",
        "LEFT JOIN Mail3 ON Kontakt.ID = Mail3.ID_Subjekt",
        "LEFT JOIN Mobil1 ON Partner.ID = Mobil1.ID_Subjekt",
        "LEFT JOIN Fax1 ON Partner.ID = Fax1.ID_Subjekt",
        "LEFT JOIN Ustredna1 ON Partner.ID = Ustredna1.ID_Subjekt",
        "LEFT JOIN Mobil3 ON Kontakt.ID = Mobil3.ID_Subjekt",
        "LEFT JOIN Fax3 ON Kontakt.ID = Fax3.ID_Subjekt",
        "LEFT JOIN Ustredna3 ON Kontakt.ID = Ustredna3.ID_Subjekt",
        "LEFT JOIN Spisy2Klient ON Kontakt.ID = Spisy2Klient.ID_Klient",
    };
    return joins;
}

CKontaktListQuery::CKontaktListQuery()
{
    m_strSQL = QStringLiteral("SELECT Kontakt.ID, First(Kontakt.Priezvisko), First(Kontakt.Meno), "
                              "First(Titul.Nazov), First(Autor.Priezvisko), First(Autor.Meno), "
                              "First(Oslovenie.Nazov), First(Kontakt.Ulica), First(Kontakt.Mesto), "
                              "First(Kontakt.PSC), First(Telefon3.Cislo), First(Partner.Nazov), "
                              "First(Forma.Nazov), First(Partner.Ulica), First(Partner.Mesto), "
                              "First(Partner.PSC), First(Telefon1.Cislo), First(Mobil1.Cislo), "
                              "First(Mobil3.Cislo), First(Fax1.Cislo), First(Fax3.Cislo), "
                              "First(Ustredna1.Cislo), First(Ustredna3.Cislo), First(Mail3.email) FROM ") +
               NestedJoins("Kontakt", Joins());
    // Two Telefon3 rows and three Spisy2Klient rows make six joined rows for a person, and one
    // after grouping.
    m_strGroupBy = QStringLiteral("Kontakt.ID");
    // In a grouped query the sort key must be an aggregate as well.
    m_strOrderBy = QStringLiteral("First(Kontakt.Priezvisko)");
}
