/*
 * Turns a failed accessor read into an exception, fetching the error text before closing.
 */
#include "planning/DiarQuery.h"

void CDiarQuery::GetDataAccessor(int n)
{
    const long hr = GetData(n);
    if (Failed(hr)) {
        const QString text = LastError();
        Close();
        throw CAppError(hr, text, QStringLiteral("SQLite"));
    }
}
