#pragma once
#include "clients/AdresaColumnsRecord.h"
#include "core/DbQuery.h"

// A contact person's postal addresses: the person's Priezvisko, Meno, title,
// Ulica, Mesto, PSC and Stat (columns 1 to 7), then the employer's Nazov,
// legal form, Ulica, Mesto, PSC and Stat (8 to 13), of the contact whose ID
// is the parameter.
class CKontaktAdresaQuery : public CDbQuery<CAdresaColumnsRecord<13>>
{
public:
    explicit CKontaktAdresaQuery(long kontaktId);
};
