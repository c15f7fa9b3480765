#include "clients/Spisy2KlientTable.h"

void CSpisy2KlientRecord::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::B);
    map.Column(m_ID);
    map.Column(m_ID_Klient);
    map.Column(m_ID_Spis);
    map.Column(m_ID_Vztah);
    map.Column(m_Klient, DbType::Bool);
    map.Column(m_Typ);
}

CSpisy2KlientTable::CSpisy2KlientTable()
{
    m_strSQL = QStringLiteral("SELECT ID, ID_Klient, ID_Spis, ID_Vztah, Klient, Typ FROM Spisy2Klient");
    SetAllStatus(DBSTATUS_S_ISNULL);
}

void CSpisy2KlientTable::SetId(int status, long& column, long id)
{
    column = id;
    SetStatus(status, id == 0 ? DBSTATUS_S_ISNULL : DBSTATUS_S_OK);
}

void CSpisy2KlientTable::SetTyp(int typ)
{
    m_Typ = static_cast<unsigned char>(typ);
    SetStatus(StatusTyp, DBSTATUS_S_OK);
}

void CSpisy2KlientTable::SetKlient(bool klient)
{
    m_Klient = klient ? -1 : 0;
    SetStatus(StatusKlient, DBSTATUS_S_OK);
}
