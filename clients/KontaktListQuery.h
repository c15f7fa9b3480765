#pragma once
#include "clients/TextColumnsRecord.h"
#include "core/DbQuery.h"

#include <vector>

// One row per contact person: the ID, then First() of the surname, first
// name, title, the author's surname and first name, salutation, street, town,
// postcode, the work phone, the employer's name, form, street, town and
// postcode, the employer's phone, mobile, the work mobile, the employer's fax,
// the work fax, the employer's switchboard, the work switchboard and the work
// e-mail (ordinals 2 to 24). Grouped by Kontakt.ID; callers set WHERE and ORDER BY.
class CKontaktListQuery : public CDbQuery<CTextColumnsRecord<23>>
{
public:
    CKontaktListQuery();
    // The list's joins, Spisy2Klient last (the export adds its own after them).
    static const std::vector<const char*>& Joins();
};
