/*
 * Fills the columns of a Spisy2Klient row together with their status words, which decide whether a
 * value or NULL is stored.
 */
#include "clients/Spisy2KlientTable.h"

CSpisy2KlientTable::CSpisy2KlientTable()
{
    m_strSQL = CSpisy2KlientRecord::GetDefaultCommand();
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
    // True is held as -1, not 1.
    m_Klient = klient ? -1 : 0;
    SetStatus(StatusKlient, DBSTATUS_S_OK);
}
