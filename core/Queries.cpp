#include "core/Queries.h"

#include <iterator>

CVydavkyDruhQuery::CVydavkyDruhQuery()
{
    m_strSQL = kVydavkyDruhTable.SelectText(kEveryColumnB);
}

CMenaQuery::CMenaQuery()
{
    m_strSQL = kMenaTable.SelectText(kEveryColumnB);
}

CPostaDruhQuery::CPostaDruhQuery()
{
    m_strSQL = CPostaDruhRecord::GetDefaultCommand();
    m_strOrderBy = QStringLiteral("Nazov");
}

CPostaRozlQuery::CPostaRozlQuery()
{
    m_strSQL = kPostaRozlTable.SelectText(kEveryColumnB);
    m_strOrderBy = QStringLiteral("Nazov");
}

CPostaDorucQuery::CPostaDorucQuery()
{
    m_strSQL = kPostaDorucTable.SelectText(kEveryColumnB);
    m_strOrderBy = QStringLiteral("Nazov");
}

CSanonNumberingQuery::CSanonNumberingQuery()
{
    m_strSQL = CSanonNumberingRecord::GetDefaultCommand();
    m_strOrderBy = QStringLiteral("Nazov");
}

CDokladQuery::CDokladQuery()
{
    m_strSQL = CDokladRecord::GetDefaultCommand();
}

CDphQuery::CDphQuery()
{
    m_strSQL = CDphRecord::GetDefaultCommand();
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

CSpisyReziaQuery::CSpisyReziaQuery()
{
    m_strSQL = CSpisyReziaRecord::GetDefaultCommand();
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
