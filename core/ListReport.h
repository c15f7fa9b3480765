#pragma once
#include "core/ReportTemplate.h"
#include "core/TessaroDoc.h"
#include "platform/db/DbError.h"
#include "platform/sys/AppError.h"

#include <utility>

// Every row of a fresh `TQuery` with the scope's WHERE and order on the
// document's session, in turn; raises CAppError on a database error.
template <class TQuery, class Each> void ForEachReportRow(const ListReportScope& scope, Each&& each)
{
    TQuery query;
    query.m_strWhere = scope.where;
    query.m_strOrderBy = scope.orderBy;
    query.Open(scope.doc->m_session, scope.doc->m_propsRowset);
    long hr = query.MoveNext();
    for (; hr == S_OK; hr = query.MoveNext())
        each(std::as_const(query));
    if (Failed(hr))
        throw CAppError(hr, query.LastError(), QStringLiteral("SQLite"));
}

// A plain list report (RunListReport) over the rows of a fresh `TQuery`:
// `values` gives the texts of a row in the order of `fields`.
template <class TQuery, class Values>
void RunQueryListReport(const ListReportScope& scope, const QString& file, std::span<const ListReportField> fields,
                        Values&& values)
{
    RunListReport(
        scope.owner, scope.doc->m_strAppDir, file, fields,
        [&](const std::function<void(const QStringList&)>& row) {
            ForEachReportRow<TQuery>(scope, [&](const TQuery& q) { row(values(q)); });
        },
        scope.source);
}
