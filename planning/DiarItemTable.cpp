#include "planning/DiarItemTable.h"

#include <cmath>

QString CDiarItemAccessor::GetDefaultCommand()
{
    static const QString text = QStringLiteral(
        "SELECT ID, ID_UdalostTyp, ID_Partner, ID_Projekt, ID_Kontakt, ID_Autor, ID_Vybavuje, ID_Rodic, "
        "ID_Kategoria, ID_Outlook, Zaciatok, Koniec, Upozornenie, Vybavene, Popis, Nazov, Miesto, Privatna, "
        "ID_Posta, Odmena, Podla, Rezia, DPH, ID_Mena, Fakturovat, Kluc FROM Diar");
    return text;
}

void CDiarItemAccessor::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::B);
    for (long* id : {&m_ID, &m_ID_UdalostTyp, &m_ID_Partner, &m_ID_Projekt, &m_ID_Kontakt, &m_ID_Autor,
                     &m_ID_Vybavuje, &m_ID_Rodic, &m_ID_Kategoria})
        map.Column(*id);
    map.Column(m_ID_Outlook, 256);
    for (double* d : {&m_Zaciatok, &m_Koniec, &m_Upozornenie, &m_Vybavene})
        map.Column(*d, DbType::Date);
    map.Column(m_Popis, 1024);
    map.Column(m_Nazov, 101);
    map.Column(m_Miesto, 101);
    map.Column(m_Privatna, DbType::Bool);
    map.Column(m_ID_Posta);
    map.Column(m_Odmena);
    map.Column(m_Podla, 51);
    map.Column(m_Rezia);
    map.Column(m_DPH, DbType::R4);
    map.Column(m_ID_Mena);
    map.Column(m_Fakturovat, DbType::Bool);
    map.Column(m_Kluc);
}

void CDiarItemAccessor::SetId(int col, long& member, long id)
{
    member = id;
    SetStatus(col, id == 0 ? DBSTATUS_S_ISNULL : DBSTATUS_S_OK);
}

void CDiarItemAccessor::SetDateTime(int col, double& member, double value)
{
    const bool null = std::isnan(value);
    member = null ? 0 : value;
    SetStatus(col, null ? DBSTATUS_S_ISNULL : DBSTATUS_S_OK);
}
