/*
 * Gives the query its default SELECT, which a caller may replace before opening.
 */
#include "clients/EmailTable.h"

CEmailTable::CEmailTable()
{
    m_strSQL = CEmailRecord::GetDefaultCommand();
}
