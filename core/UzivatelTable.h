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

    // Writes a user's names, his new password (hashed) when one was given, and
    // his group when `group` is not negative; the other columns stay as they
    // are, so a block set meanwhile is kept. Raises CAppError.
    static void WriteUser(CSession& session, long id, const QString& priezvisko, const QString& meno,
                          const QString& newPassword, long group);
};
