#pragma once
#include "clients/TextColumnsRecord.h"
#include "core/DbQuery.h"

// The contact export, ungrouped: a row per combination of phone numbers,
// case-party rows and attribute values. The ID, then (ordinals 2 to 31) the
// surname, first name, title, the author's surname and first name,
// salutation, street, town, postcode, work phone, the employer's name, form,
// street, town, postcode and phone, the work e-mail, function, department,
// www, contact kind, specialisation, trait, the employer's mobile, the work
// mobile, the employer's fax, the work fax, the employer's switchboard, the
// work switchboard and the note. Callers set WHERE.
class CKontaktExportQuery : public CDbQuery<CTextColumnsRecord<30>>
{
public:
    CKontaktExportQuery();

protected:
    int TextBytes(int ordinal) const override;
};
