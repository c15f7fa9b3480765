#include "platform/db/OleDate.h"

DBDATE DbDateFromOleDate(double value)
{
    const QDate d = DateFromOle(value);
    if (!d.isValid())
        return {};
    return {static_cast<short>(d.year()), static_cast<unsigned short>(d.month()),
            static_cast<unsigned short>(d.day())};
}

double OleDateFromDbDate(const DBDATE& d)
{
    return OleFromDate(QDate(d.year, d.month, d.day));
}
