#pragma once
#include "core/Accessors.h"
#include "core/DbTable.h"

#include <QString>

// The identity columns of the users: all of them sorted by name, or one user by ID.
class CUzivatelTable : public CDbTable<CUzivatelAccessor>
{
public:
    // Every user, sorted by surname and first name.
    CUzivatelTable();

    // Opens the row of user `id`; 0 or the failure code of the open.
    long OpenUser(CSession& session, const CDbPropSet& props, long id);
};
