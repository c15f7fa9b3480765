#include "core/UzivatelTable.h"

#include "core/PasswordHash.h"
#include "platform/db/Command.h"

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

void CUzivatelTable::WriteUser(CSession& session, long id, const QString& priezvisko, const QString& meno,
                               const QString& newPassword, long group)
{
    QString sql = QStringLiteral("UPDATE Uzivatel SET Priezvisko = ?, Meno = ?");
    QList<QVariant> values{priezvisko, meno};
    if (!newPassword.isEmpty()) {
        sql += QStringLiteral(", Heslo = ?");
        values << HashPassword(newPassword);
    }
    if (group >= 0) {
        sql += QStringLiteral(", ID_Skupina = ?");
        values << static_cast<qlonglong>(group);
    }
    sql += QStringLiteral(" WHERE ID = ?");
    values << static_cast<qlonglong>(id);
    CCommand cmd(session);
    cmd.Prepare(sql);
    for (int i = 0; i < values.size(); ++i)
        cmd.Bind(i + 1, values[i]);
    cmd.Execute();
}
