/*
 * Finds one client by setting an ID filter and its bound parameter before the open.
 */
#include "clients/PartnerTable.h"

long CPartnerTable::OpenRow(CSession& session, const CDbPropSet* props, long id)
{
    m_strFilter = QStringLiteral("ID = ?");
    SetParameters({QVariant::fromValue<qlonglong>(id)});
    return Open(session, props);
}
