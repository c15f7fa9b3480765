#pragma once
#include "clients/AdresaColumnsRecord.h"
#include "core/DbQuery.h"

// A client's postal address: Partner.Nazov, the legal form, Ulica, Mesto,
// PSC and Stat (columns 1 to 6) of the client whose ID is the parameter.
class CPartnerAdresaQuery : public CDbQuery<CAdresaColumnsRecord<6>>
{
public:
    explicit CPartnerAdresaQuery(long partnerId);
};
