/*
 * Sets up the users' query: the constructor asks for all rows sorted by name, and OpenUser narrows
 * it to one ID before opening.
 */
#include "core/UzivatelTable.h"

CUzivatelTable::CUzivatelTable()
{
    m_strSQL = QStringLiteral("SELECT ID, Priezvisko, Meno, Heslo, Blokuj, ID_Skupina FROM Uzivatel");
    m_strSort = QStringLiteral("Priezvisko, Meno");
}

long CUzivatelTable::OpenUser(CSession& session, const CDbPropSet& props, long id)
{
    m_strFilter = QStringLiteral("ID = ?");
    m_strSort.clear();
    SetParameters({static_cast<qlonglong>(id)});
    return Open(session, props);
}

