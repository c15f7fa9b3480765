/*
 * Reads one contact person with title, employer and the employer's legal form in a single row. The
 * LEFT JOINs keep that row when any of these is missing; its columns are then NULL.
 */
#include "clients/KontaktAdresaQuery.h"

CKontaktAdresaQuery::CKontaktAdresaQuery(long kontaktId)
{
    m_strSQL = QStringLiteral(
        "SELECT Kontakt.Priezvisko, Kontakt.Meno, Titul.Nazov, Kontakt.Ulica, Kontakt.Mesto, Kontakt.PSC, "
        "Kontakt.Stat, Partner.Nazov, Forma.Nazov, Partner.Ulica, Partner.Mesto, Partner.PSC, Partner.Stat "
        "FROM (Kontakt LEFT JOIN (Partner LEFT JOIN Forma ON Partner.ID_Forma = Forma.ID) "
        "ON Kontakt.ID_Partner = Partner.ID) LEFT JOIN Titul ON Kontakt.ID_Titul = Titul.ID");
    m_strWhere = QStringLiteral("(Kontakt.ID = ?)");
    SetParameters({QVariant::fromValue<qlonglong>(kontaktId)});
}
