#pragma once
#include "clients/TextColumnsRecord.h"
#include "core/DbQuery.h"

// The client export, ungrouped: a row per combination of contact person,
// bank account and attributes. The ID, then (ordinals 2 to 28) the name, the
// form, the internal number, Nazov1, ICO, DIC, the author's surname and first
// name, street, postcode, town, the contact's surname, first name and title,
// phone, mobile, fax, switchboard, e-mail, www, bank name and code, account,
// focus, relation, trait and note. Callers set WHERE.
class CPartnerExportQuery : public CDbQuery<CTextColumnsRecord<27>>
{
public:
    CPartnerExportQuery();

protected:
    int TextBytes(int ordinal) const override;
};
