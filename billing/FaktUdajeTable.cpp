#include "billing/FaktUdajeTable.h"

const CFaktUdajeRecord::Column CFaktUdajeRecord::kColumns[kTexts] = {
    {"Banka", 50},   {"DIC", 20}, {"ICO", 20},  {"Mesto", 50}, {"Nazov", 250}, {"Profil", 50},
    {"Pobocka", 50}, {"PSC", 10}, {"Ucet", 50}, {"ICDPH", 20}, {"Ulica", 50},
};

QString CFaktUdajeRecord::GetDefaultCommand()
{
    QString sql = QStringLiteral("SELECT ID");
    for (const Column& c : kColumns)
        sql += QStringLiteral(", ") + QLatin1String(c.name);
    return sql + QStringLiteral(" FROM Fakturacne_udaje");
}

QString CFaktUdajeRecord::Text(int n) const
{
    return GetStatus(n + 1) == DBSTATUS_S_ISNULL ? QString() : m_Texts[n];
}

void CFaktUdajeRecord::SetText(int n, const QString& text)
{
    m_Texts[n] = text;
    SetStatus(n + 1, text.isEmpty() ? DBSTATUS_S_ISNULL : DBSTATUS_S_OK);
}

void CFaktUdajeRecord::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::B);
    map.Column(m_ID);
    for (int i = 0; i < kTexts; ++i)
        map.Column(m_Texts[i], kColumns[i].limit + 1);
}

CFaktUdajeTable::CFaktUdajeTable()
{
    SetAllStatus(DBSTATUS_S_ISNULL);
}
