#pragma once
#include "clients/TextColumnsRecord.h"
#include "core/DbQuery.h"

#include <vector>

// One row per client: the ID, then First() of the name, the form, the internal
// number, Nazov1, ICO, DIC, the author's surname and first name, the street,
// postcode and town, a contact person's surname, first name and title, one
// phone, mobile, fax and switchboard number and one e-mail address (ordinals
// 2 to 20). Grouped by Partner.ID; callers set WHERE and ORDER BY.
class CPartnerListQuery : public CDbQuery<CTextColumnsRecord<19>>
{
public:
    CPartnerListQuery();
    // The list's joins before Spisy2Klient (the export adds its own there).
    static const std::vector<const char*>& Joins();
    static const char* const kSpisy2KlientJoin;
};
