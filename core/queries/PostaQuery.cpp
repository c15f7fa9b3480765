#include "core/queries/PostaQuery.h"

void CPostaAccessor::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::B);
    map.Column(m_ID);
    map.Column(m_Cislo, 51);
    map.Column(m_EntryID, 256);
    map.Column(m_Nazov, 151);
    map.Column(m_Datum, DbType::Date);
    map.Column(m_ID_Partner);
    map.Column(m_ID_Kontakt);
    map.Column(m_ID_Projekt);
    map.Column(m_ID_Rozl);
    map.Column(m_ID_Druh);
    map.Column(m_ID_Autor);
    map.Column(m_ID_AdrPartner);
    map.Column(m_ID_AdrKontakt);
    map.Column(m_Privat, DbType::Bool);
    map.Column(m_ID_Doruc);
    map.Column(m_Dorucene, DbType::Date);
    map.Column(m_Postovne, DbType::R4);
    map.Column(m_SID, 51);
    map.Column(m_Poznamka, 1024);
    map.Column(m_Nova, DbType::Bool);
    map.Column(m_ID_Vybavuje);
    map.Column(m_Adresa, 1024);
}

CPostaQuery::CPostaQuery()
{
    m_strSQL = QStringLiteral(
        "SELECT ID, Cislo, EntryID, Nazov, Datum, ID_Partner, ID_Kontakt, ID_Projekt, ID_Rozl, ID_Druh, "
        "ID_Autor, ID_AdrPartner, ID_AdrKontakt, Privat, ID_Doruc, Dorucene, Postovne, SID, Poznamka, Nova, "
        "ID_Vybavuje, Adresa FROM Posta");
}

void CPostaQuery::Fail(long hr)
{
    const QString text = LastError();
    Close();
    throw CAppError(hr, text, QStringLiteral("SQLite"));
}

void CPostaQuery::GetDataAccessor(int accessor)
{
    const long hr = GetData(accessor);
    if (Failed(hr))
        Fail(hr);
}

void CPostaQuery::SetDataAccessor(int accessor)
{
    const long hr = SetData(accessor);
    if (Failed(hr))
        Fail(hr);
}

void CPostaQuery::Insert(int accessor, bool reread)
{
    const long hr = CRowset::Insert(accessor, reread);
    if (Failed(hr))
        Fail(hr);
}
