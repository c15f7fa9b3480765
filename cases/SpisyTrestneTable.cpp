/*
 * Starts each new criminal-case row with every column marked NULL.
 */
#include "cases/SpisyTrestneTable.h"

CSpisyTrestneTable::CSpisyTrestneTable()
{
    SetAllStatus(DBSTATUS_S_ISNULL);
}
