#include "clients/KontaktTable.h"

void CKontaktTableRecord::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::A);
    map.Column(m_ID);
    map.Column(m_ID_Partner);
    map.Column(m_Priezvisko, 51);
    map.Column(m_Meno, 51);
    map.Column(m_ID_Titul);
    map.Column(m_ID_Oslovenie);
    map.Column(m_Datum, DbType::Date);
    map.Column(m_ID_Autor);
    map.Column(m_Ulica, 51);
    map.Column(m_Mesto, 51);
    map.Column(m_PSC, 51);
    map.Column(m_Okres, 51);
    map.Column(m_Stat, 51);
    map.Column(m_ID_Funkcia);
    map.Column(m_Oddelenie, 51);
    map.Column(m_Popis, 1024);
    map.Column(m_www, 251);
    map.Column(m_Ine, 1024);
}

CKontaktTable::CKontaktTable()
{
    m_strSQL =
        QStringLiteral("SELECT ID, ID_Partner, Priezvisko, Meno, ID_Titul, ID_Oslovenie, Datum, ID_Autor, "
                       "Ulica, Mesto, PSC, Okres, Stat, ID_Funkcia, Oddelenie, Popis, www, Ine FROM Kontakt");
}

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
