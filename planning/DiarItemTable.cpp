#include "planning/DiarItemTable.h"

#include <cmath>

void CDiarItemAccessor::SetId(int col, long& member, long id)
{
    member = id;
    SetStatus(col, id == 0 ? DBSTATUS_S_ISNULL : DBSTATUS_S_OK);
}

void CDiarItemAccessor::SetDateTime(int col, double& member, double value)
{
    const bool null = std::isnan(value);
    member = null ? 0 : value;
    SetStatus(col, null ? DBSTATUS_S_ISNULL : DBSTATUS_S_OK);
}
