/*
 * Builds a flat client export: the list's joins plus bank accounts and three attribute tables,
 * read as plain columns without grouping. One-to-many links therefore multiply rows: a client with
 * 2 contacts and 3 accounts, and at most one match in each other join, comes out as 6 rows. The
 * order of the SELECT columns fixes the ordinals that TextBytes switches on, so the two have to
 * change together.
 */
#include "clients/PartnerExportQuery.h"

#include "core/JoinText.h"
#include "clients/PartnerListQuery.h"

CPartnerExportQuery::CPartnerExportQuery()
{
    // Each bracketed pair, such as Bank_ucet with Banka, is joined first and then attached to
    // Partner, so an account without a bank still appears and a client without an account keeps
    // its row.
    m_strSQL =
        QStringLiteral("SELECT Partner.ID, Partner.Nazov, Forma.Nazov, Partner.Interne_cislo, "
                       "Partner.Nazov1, Partner.ICO, Partner.DIC, Autor.Priezvisko, Autor.Meno, "
                       "Partner.Ulica, Partner.PSC, Partner.Mesto, Kontakt.Priezvisko, Kontakt.Meno, "
                       "Titul.Nazov, Telefon1.Cislo, Mobil1.Cislo, Fax1.Cislo, Ustredna1.Cislo, "
                       "Mail1.email, Partner.www, Banka.Nazov, Banka.Kod, Bank_ucet.Ucet, "
                       "Zameranie_ciselnik.Nazov, Vztah_ciselnik.Nazov, "
                       "Zvlastnosti_partnera_ciselnik.Nazov, Partner.Ine FROM ") +
        NestedJoins("Partner",
                    ConcatJoins(CPartnerListQuery::Joins(), {
                            "LEFT JOIN (Bank_ucet LEFT JOIN Banka ON Bank_ucet.ID_Banka = Banka.ID) "
                            "ON Partner.ID = Bank_ucet.ID_Partner",
                            "LEFT JOIN (Vztah LEFT JOIN Vztah_ciselnik ON Vztah.ID_VztahCis = "
                            "Vztah_ciselnik.ID) ON Partner.ID = Vztah.ID_Partner",
                            "LEFT JOIN (Zameranie LEFT JOIN Zameranie_ciselnik ON Zameranie.ID_ZamCis = "
                            "Zameranie_ciselnik.ID) ON Partner.ID = Zameranie.ID_Partner",
                            "LEFT JOIN (Zvlastnosti_partnera LEFT JOIN Zvlastnosti_partnera_ciselnik ON "
                            "Zvlastnosti_partnera.ID_ZvlParCis = Zvlastnosti_partnera_ciselnik.ID) ON "
                            "Partner.ID = Zvlastnosti_partnera.ID_Partner",
                            CPartnerListQuery::kSpisy2KlientJoin,
                        }));
    // Plain columns are enough here because nothing is grouped; the list query has to sort by
    // First().
    m_strOrderBy =
        QStringLiteral("Kontakt.Priezvisko, Kontakt.Meno, Titul.Nazov, Telefon1.Cislo, Mobil1.Cislo, "
                       "Fax1.Cislo, Ustredna1.Cislo, Mail1.email, Banka.Nazov, Banka.Kod, "
                       "Bank_ucet.Ucet, Zameranie_ciselnik.Nazov, Vztah_ciselnik.Nazov, "
                       "Zvlastnosti_partnera_ciselnik.Nazov");
}

int CPartnerExportQuery::TextBytes(int ordinal) const
{
    // Ordinals count from 1 at Partner.ID, which makes 21 Partner.www, 23 Banka.Kod and 28
    // Partner.Ine. A column inserted ahead of one of these shifts its case label.
    switch (ordinal) {
    case 21: // www
        return 251;
    case 23: // bank code
        return 11;
    case 28: // note
        return 1024;
    default:
        return 51;
    }
}
