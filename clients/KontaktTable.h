#pragma once
#include "core/DbTable.h"
#include "core/KontaktRow.h"

// One contact person's row as the contact dialog loads and saves it: every
// column of Kontakt but Autor (accessor 0 every column, accessor 1 all but
// the ID). A new row is inserted through CKontaktAccessor.
inline constexpr CColumnSet kKontaktDialogColumns{.except = "Autor"};
using CKontaktTableRecord = CTableAccessor<CKontaktRow, kKontaktTable, kKontaktDialogColumns>;

class CKontaktTable : public CDbTable<CKontaktTableRecord>
{
public:
    // Opens the row of `id`; 0 or the failure code (OpenError() describes it).
    long OpenRow(CSession& session, const CDbPropSet* props, long id);
    // Turns the NULL columns of the row read into 0 and empty texts.
    void ClearNulls();
};
