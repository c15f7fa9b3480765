/*
 * Gives the small query classes their select text and, for some, a default order, and reads
 * exchange rates from the daily sheet. A rate lookup goes from the currency ID to its code, from
 * the code to a column index, and from there to the value and status word of that column.
 * SheetRate opens a query of its own on each lookup and keeps nothing between calls.
 */
#include "core/Queries.h"

#include "platform/db/SqlLiteral.h"
#include "platform/sys/AppError.h"

#include <iterator>
#include <string_view>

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

CKurzovyListokQuery::CKurzovyListokQuery()
{
    m_strSQL = GetDefaultCommand();
    m_strOrderBy = QStringLiteral("Datum, ID");
    SetAllStatus(DBSTATUS_S_ISNULL);
}

namespace {
// Indexed by currency ID, with no entry at 0. The order differs from the sheet's columns, so the
// two are matched by code: ID 6 is "CAD", which is column 1.
const char* const kCurrencyById[] = {nullptr, "AUD", "CZK", "DKK", "EUR", "JPY", "CAD", "HUF",
                                     "NOK",   "PLN", "SIT", "CHF", "SEK", "USD", "GBP", "ZAR"};

// The currency of a sheet column: its rate column's name up to "_kurz".
std::string_view CodeOfColumn(int column)
{
    // A status word number is also the index into the column table: column 1 gives 2 + 2 * 1 = 4,
    // "CAD_kurz", cut to "CAD".
    const std::string_view name = kKurzovyListokColumns[CKurzovyListokRow::KurzStatus(column)].name;
    return name.substr(0, name.find('_'));
}
} // namespace

int CurrencyColumn(int nMena)
{
    // Keeps out ID 0, whose null entry must not reach the comparison below.
    if (nMena < 1 || nMena >= static_cast<int>(std::size(kCurrencyById)))
        return -1;
    for (int i = 0; i < CKurzovyListokRecord::kCurrencies; ++i)
        if (CodeOfColumn(i) == kCurrencyById[nMena])
            return i;
    return -1;
}

QString CurrencyCode(int nMena)
{
    const int column = CurrencyColumn(nMena);
    if (column < 0)
        return QString();
    // The view ends before the underscore without a terminating zero, so its length has to be
    // passed on.
    const std::string_view code = CodeOfColumn(column);
    return QString::fromLatin1(code.data(), static_cast<qsizetype>(code.size()));
}

double SheetRate(CSession& session, const QDate& date, int nMena, int* pMnozstvo)
{
    int units = 0;
    double rate = 0.0;
    // Tested before the date, so the home currency has its rate even on an invalid day.
    if (nMena == 0) {
        units = 1;
        rate = 1.0;
    } else if (date.isValid()) {
        CKurzovyListokQuery query;
        query.m_strWhere = QStringLiteral("Datum = ") + SqlDate(date);
        query.Open(session);
        if (query.MoveFirst() == S_OK) {
            const long hr = query.GetData(1);
            if (Failed(hr))
                throw CAppError(hr, query.LastError());
            const int column = CurrencyColumn(nMena);
            if (column >= 0) {
                // Rate and units are tested separately: a rate with NULL units comes back with 0
                // units, so check the units before dividing by them.
                if (query.GetStatus(CKurzovyListokRecord::KurzStatus(column)) != DBSTATUS_S_ISNULL)
                    rate = query.m_Kurz[column];
                if (query.GetStatus(CKurzovyListokRecord::MnozStatus(column)) != DBSTATUS_S_ISNULL)
                    units = query.m_Mnoz[column];
            }
        }
    }
    if (pMnozstvo)
        *pMnozstvo = units;
    return rate;
}

CSpisyReziaQuery::CSpisyReziaQuery()
{
    m_strSQL = CSpisyReziaRecord::GetDefaultCommand();
}

CSelectAllQuery::CSelectAllQuery()
{
    m_strSort = QStringLiteral("2");
}

// Built anew from the members on each call. Table, filter and sort go into the text as they are,
// and an empty filter or sort drops its clause.
QString CSelectAllQuery::GetSQL() const
{
    QString sql = QStringLiteral("SELECT * FROM ") + m_strTable;
    if (!m_strFilter.isEmpty())
        sql += QStringLiteral(" WHERE ") + m_strFilter;
    if (!m_strSort.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + m_strSort;
    return sql;
}
