/*
 * Builds the SELECT behind the contact export, which is the contact list's joins extended with
 * function, specialisation, contact kind and trait, and sets a buffer size for each text column.
 * The constructor only composes SQL text and opens nothing. The order of the selected columns is a
 * contract, because TextBytes and the view's column table address them by position.
 */
#include "clients/KontaktExportQuery.h"

#include "core/JoinText.h"
#include "clients/KontaktListQuery.h"

CKontaktExportQuery::CKontaktExportQuery()
{
    // The attribute joins multiply rows: a person with two Odbornost and three Styky rows gives
    // six export rows even before several phone numbers are counted.
    m_strSQL =
        QStringLiteral(
            "SELECT Kontakt.ID, Kontakt.Priezvisko, Kontakt.Meno, Titul.Nazov, Autor.Priezvisko, "
            "Autor.Meno, Oslovenie.Nazov, Kontakt.Ulica, Kontakt.Mesto, Kontakt.PSC, Telefon3.Cislo, "
            "Partner.Nazov, Forma.Nazov, Partner.Ulica, Partner.Mesto, Partner.PSC, Telefon1.Cislo, "
            "Mail3.email, Funkcia.Nazov, Kontakt.Oddelenie, Kontakt.www, Styky_ciselnik.Nazov, "
            "Odbornost_ciselnik.Nazov, Zvlastnosti_kontaktu_ciselnik.Nazov, Mobil1.Cislo, "
            "Mobil3.Cislo, Fax1.Cislo, Fax3.Cislo, Ustredna1.Cislo, Ustredna3.Cislo, Kontakt.Ine "
            "FROM ") +
        NestedJoins(
            "Kontakt",
            ConcatJoins(CKontaktListQuery::Joins(), {
                    "LEFT JOIN Funkcia ON Kontakt.ID_Funkcia = Funkcia.ID",
                    "LEFT JOIN (Odbornost LEFT JOIN Odbornost_ciselnik ON Odbornost.ID_OdborCis = "
                    "Odbornost_ciselnik.ID) ON Kontakt.ID = Odbornost.ID_Kontakt",
                    "LEFT JOIN (Styky LEFT JOIN Styky_ciselnik ON Styky.ID_StykyCis = Styky_ciselnik.ID) "
                    "ON Kontakt.ID = Styky.ID_Kontakt",
                    "LEFT JOIN (Zvlastnosti_kontaktu LEFT JOIN Zvlastnosti_kontaktu_ciselnik ON "
                    "Zvlastnosti_kontaktu.ID_ZvlKonCis = Zvlastnosti_kontaktu_ciselnik.ID) ON Kontakt.ID = "
                    "Zvlastnosti_kontaktu.ID_Kontakt",
                }));
    m_strOrderBy = QStringLiteral("Telefon3.Cislo, Partner.Nazov, Telefon1.Cislo, Mail3.email, Mobil1.Cislo, "
                                  "Mobil3.Cislo, Fax1.Cislo, Fax3.Cislo, Ustredna1.Cislo, Ustredna3.Cislo");
}

int CKontaktExportQuery::TextBytes(int ordinal) const
{
    // Ordinals count from 1 with the ID first, so Kontakt.www is 21 and the closing Kontakt.Ine is
    // 31. Inserting a column before them moves these cases.
    switch (ordinal) {
    case 21: // www
        return 251;
    case 31: // note
        return 1024;
    default:
        return 51;
    }
}
