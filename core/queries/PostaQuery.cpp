/*
 * Wraps the rowset calls on Posta so that a failed result code becomes a CAppError.
 */
#include "core/queries/PostaQuery.h"

CPostaQuery::CPostaQuery()
{
    m_strSQL = CPostaAccessor::GetDefaultCommand();
}

void CPostaQuery::Fail(long hr)
{
    // The text is taken before Close so that it still describes the failed call.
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

// Qualified, since this method hides the base Insert.
void CPostaQuery::Insert(int accessor, bool reread)
{
    const long hr = CRowset::Insert(accessor, reread);
    if (Failed(hr))
        Fail(hr);
}
