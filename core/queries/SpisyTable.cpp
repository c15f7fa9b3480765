/*
 * Marks every column NULL, so writers set only their own columns.
 */
#include "core/queries/SpisyTable.h"

CSpisyTable::CSpisyTable()
{
    SetAllStatus(DBSTATUS_S_ISNULL);
}
