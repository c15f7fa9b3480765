#pragma once
#include "core/DbTable.h"
#include "core/PartnerRow.h"

// The client record of the client dialog: every column of Partner but Autor.
// Accessor 0 holds the ID, accessor 1 every other column (inserts and
// updates), each with its status word (an empty VAT number is written as NULL).
inline constexpr CColumnSet kPartnerDialogColumns{.pattern = AccessorPattern::B, .except = "Autor"};

using CPartnerRecord = CTableAccessor<CPartnerRow, kPartnerTable, kPartnerDialogColumns>;

// One client row, opened by its ID ("ID = ?"), or the empty rowset an insert uses.
class CPartnerTable : public CDbTable<CPartnerRecord>
{
public:
    // 0 or the failure code of the open (OpenError() describes it).
    long OpenRow(CSession& session, const CDbPropSet* props, long id);
};
