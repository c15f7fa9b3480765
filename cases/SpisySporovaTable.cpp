/*
 * Marks every column of a new table object as NULL.
 */
#include "cases/SpisySporovaTable.h"

CSpisySporovaTable::CSpisySporovaTable()
{
    SetAllStatus(DBSTATUS_S_ISNULL);
}
