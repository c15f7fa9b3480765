#include "core/UserSettingsQuery.h"

CUserSettingsQuery::CUserSettingsQuery()
{
    m_strSQL = CUserSettingsRecord::GetDefaultCommand();
}
