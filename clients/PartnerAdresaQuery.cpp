/*
 * Prepares the address query for one client, ready to be opened.
 */
#include "clients/PartnerAdresaQuery.h"

CPartnerAdresaQuery::CPartnerAdresaQuery(long partnerId)
{
    // LEFT JOIN keeps a client that has no legal form.
    m_strSQL = QStringLiteral("SELECT Partner.Nazov, Forma.Nazov, Partner.Ulica, Partner.Mesto, Partner.PSC, "
                              "Partner.Stat FROM Partner LEFT JOIN Forma ON Partner.ID_Forma = Forma.ID");
    m_strWhere = QStringLiteral("(Partner.ID = ?)");
    SetParameters({QVariant::fromValue<qlonglong>(partnerId)});
}
