#include "core/Queries.h"

#include <iterator>

void CPlatnostRecord::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::B);
    map.Column(m_ID);
    map.Column(m_Nazov, 51);
    map.Column(m_Platnost_do, DbType::Date);
}

CVydavkyDruhQuery::CVydavkyDruhQuery()
{
    m_strSQL = QStringLiteral("SELECT ID, Nazov, Platnost_do FROM Vydavky_druh");
}

CMenaQuery::CMenaQuery()
{
    m_strSQL = QStringLiteral("SELECT ID, Nazov, Platnost_do FROM Mena");
}

CPostaDruhQuery::CPostaDruhQuery()
{
    m_strSQL = CPostaDruhRecord::GetDefaultCommand();
    m_strOrderBy = QStringLiteral("Nazov");
}

CPostaRozlQuery::CPostaRozlQuery()
{
    m_strSQL = QStringLiteral("SELECT ID, Nazov FROM Posta_rozl");
    m_strOrderBy = QStringLiteral("Nazov");
}

CPostaDorucQuery::CPostaDorucQuery()
{
    m_strSQL = QStringLiteral("SELECT ID, Nazov FROM Posta_doruc");
    m_strOrderBy = QStringLiteral("Nazov");
}

void CSanonNumberingRecord::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::B);
    map.Column(m_ID);
    map.Column(m_Nazov, 51);
    map.Column(m_Cislovat);
    map.Column(m_Prefix, 31);
    map.Column(m_Cislo);
    map.Column(m_Postfix, 31);
}

CSanonNumberingQuery::CSanonNumberingQuery()
{
    m_strSQL = QStringLiteral("SELECT ID, Nazov, Cislovat, Prefix, Cislo, Postfix FROM Sanon");
    m_strOrderBy = QStringLiteral("Nazov");
}

void CDokladRecord::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::B);
    map.Column(m_ID);
    map.Column(m_Prefix, 31);
    map.Column(m_Cislo);
    map.Column(m_Postfix, 31);
    map.Column(m_Rok);
}

CDokladQuery::CDokladQuery()
{
    m_strSQL = QStringLiteral("SELECT ID, Prefix, Cislo, Postfix, Rok FROM Doklad");
}

void CDphRecord::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::B);
    map.Column(m_ID);
    map.Column(m_Nazov, 51);
    map.Column(m_Sadzba, DbType::R4);
}

CDphQuery::CDphQuery()
{
    m_strSQL = QStringLiteral("SELECT ID, Nazov, Sadzba FROM DPH");
}

const char* const CKurzovyListokRecord::kCurrencyCodes[kCurrencies] = {
    "AUD", "CAD", "CZK", "DKK", "EUR", "GBP", "HUF", "CHF", "JPY", "NOK", "PLN", "SEK", "SIT", "USD", "ZAR",
};

void CKurzovyListokRecord::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::B);
    map.Column(m_ID);
    map.Column(m_Datum, DbType::Date);
    for (int i = 0; i < kCurrencies; ++i) {
        map.Column(m_Kurz[i]);
        map.Column(m_Mnoz[i]);
    }
}

QString CKurzovyListokRecord::GetDefaultCommand()
{
    QString sql = QStringLiteral("SELECT ID, Datum");
    for (const char* code : kCurrencyCodes)
        sql += QStringLiteral(", %1_kurz, %1_mnoz").arg(QLatin1String(code));
    return sql + QStringLiteral(" FROM Kurzovy_listok");
}

CKurzovyListokQuery::CKurzovyListokQuery()
{
    m_strSQL = GetDefaultCommand();
    m_strOrderBy = QStringLiteral("Datum, ID");
    SetAllStatus(DBSTATUS_S_ISNULL);
}

namespace {
const char* const kCurrencyById[] = {nullptr, "AUD", "CZK", "DKK", "EUR", "JPY", "CAD", "HUF",
                                     "NOK",   "PLN", "SIT", "CHF", "SEK", "USD", "GBP", "ZAR"};
} // namespace

int CurrencyColumn(int nMena)
{
    if (nMena < 1 || nMena >= static_cast<int>(std::size(kCurrencyById)))
        return -1;
    for (int i = 0; i < CKurzovyListokRecord::kCurrencies; ++i)
        if (qstrcmp(CKurzovyListokRecord::kCurrencyCodes[i], kCurrencyById[nMena]) == 0)
            return i;
    return -1;
}

QString CurrencyCode(int nMena)
{
    const int column = CurrencyColumn(nMena);
    return column < 0 ? QString() : QString::fromLatin1(CKurzovyListokRecord::kCurrencyCodes[column]);
}

void CSpisyReziaRecord::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::B);
    map.Column(m_ID);
    map.Column(m_Poplatok);
    map.Column(m_Poplatok2);
}

CSpisyReziaQuery::CSpisyReziaQuery()
{
    m_strSQL = QStringLiteral("SELECT ID, Poplatok, Poplatok2 FROM Spisy_rezia");
}

CSelectAllQuery::CSelectAllQuery()
{
    m_strSort = QStringLiteral("2");
}

QString CSelectAllQuery::GetSQL() const
{
    QString sql = QStringLiteral("SELECT * FROM ") + m_strTable;
    if (!m_strFilter.isEmpty())
        sql += QStringLiteral(" WHERE ") + m_strFilter;
    if (!m_strSort.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + m_strSort;
    return sql;
}
