#include "clients/KontaktTable.h"

long CKontaktTable::OpenRow(CSession& session, const CDbPropSet* props, long id)
{
    m_strFilter = QStringLiteral("ID = ?");
    SetParameters({QVariant::fromValue<qlonglong>(id)});
    return Open(session, props);
}

void CKontaktTable::ClearNulls()
{
    // Reading a NULL already leaves the value 0 or empty; what stays is its status.
    for (int i = 0; i < StatusCount(); ++i)
        if (GetStatus(i) == DBSTATUS_S_ISNULL)
            SetStatus(i, DBSTATUS_S_OK);
}
