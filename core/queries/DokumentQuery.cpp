/*
 * Takes the accessor's default command as the query's SQL text.
 */
#include "core/queries/DokumentQuery.h"

CDokumentQuery::CDokumentQuery()
{
    m_strSQL = CDokumentAccessor::GetDefaultCommand();
}
