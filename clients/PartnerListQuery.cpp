/*
 * Assembles the SQL of the client list, collapsed to one row for each Partner.ID. The joins that
 * both the list and the export need live in Joins(), and each query appends its own before nesting
 * them around Partner. Changing a shared join therefore changes both results.
 */
#include "clients/PartnerListQuery.h"

#include "core/JoinText.h"

const char* const CPartnerListQuery::kSpisy2KlientJoin =
    "LEFT JOIN Spisy2Klient ON Partner.ID = Spisy2Klient.ID_Klient";

const std::vector<const char*>& CPartnerListQuery::Joins()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. Order matters: Titul is matched through Kontakt.ID_Titul and must follow
    // Kontakt.
    static const std::vector<const char*> joins = {
        "LEFT JOIN Forma ON Partner.ID_Forma = Forma.ID",
        "LEFT JOIN Uzivatel AS Autor ON Partner.ID_Autor = Autor.ID",
        "LEFT JOIN Kontakt ON Partner.ID = Kontakt.ID_Partner",
        "LEFT JOIN Titul ON Kontakt.ID_Titul = Titul.ID",
        "LEFT JOIN Telefon1 ON Partner.ID = Telefon1.ID_Subjekt",
        "LEFT JOIN Mail1 ON Partner.ID = Mail1.ID_Subjekt",
        "LEFT JOIN Mobil1 ON Partner.ID = Mobil1.ID_Subjekt",
        "LEFT JOIN Fax1 ON Partner.ID = Fax1.ID_Subjekt",
        "LEFT JOIN Ustredna1 ON Partner.ID = Ustredna1.ID_Subjekt",
    };
    return joins;
}

CPartnerListQuery::CPartnerListQuery()
{
    // Spisy2Klient comes last: the bar's and the searches' conditions name it.
    m_strSQL = QStringLiteral("SELECT Partner.ID, First(Partner.Nazov), First(Forma.Nazov), "
                              "First(Partner.Interne_cislo), First(Partner.Nazov1), First(Partner.ICO), "
                              "First(Partner.DIC), First(Autor.Priezvisko), First(Autor.Meno), "
                              "First(Partner.Ulica), First(Partner.PSC), First(Partner.Mesto), "
                              "First(Kontakt.Priezvisko), First(Kontakt.Meno), First(Titul.Nazov), "
                              "First(Telefon1.Cislo), First(Mobil1.Cislo), First(Fax1.Cislo), "
                              "First(Ustredna1.Cislo), First(Mail1.email) FROM ") +
               NestedJoins("Partner", ConcatJoins(Joins(), {kSpisy2KlientJoin}));
    // The joins can give a client several rows, for example 6 for 2 contacts with 3 phones.
    // Grouping folds them into one, which is why every selected column but the ID needs First().
    m_strGroupBy = QStringLiteral("Partner.ID");
    m_strOrderBy = QStringLiteral("First(Partner.Nazov)");
}
