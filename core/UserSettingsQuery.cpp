/*
 * Builds the settings SELECT and converts single columns between their stored form, where NULL has
 * its own status, and plain values with a default.
 */
#include "core/UserSettingsQuery.h"

CUserSettingsQuery::CUserSettingsQuery()
{
    m_strSQL = CUserSettingsRecord::GetDefaultCommand();
}

bool UserSettingIsNull(const CUserSettingsRecord& row, int column)
{
    return row.GetStatus(column) == DBSTATUS_S_ISNULL;
}

int UserSettingValue(const CUserSettingsRecord& row, int column, int value, int def)
{
    return UserSettingIsNull(row, column) ? def : value;
}

QString UserSettingText(const CUserSettingsRecord& row, int column, const QString& value, const QString& def)
{
    return UserSettingIsNull(row, column) ? def : value;
}

// `column` and `buffer` must name the same column; nothing here checks the pair.
void PutUserSettingText(CUserSettingsRecord& row, int column, QString& buffer, const QString& text)
{
    buffer = text;
    row.SetStatus(column, text.isEmpty() ? DBSTATUS_S_ISNULL : DBSTATUS_S_OK);
}
