#pragma once
#include "core/ReportTemplate.h"
#include "core/TessaroDoc.h"

#include <span>
#include <vector>

// A placeholder of the client or contact list report and the list query's
// column (ordinal) whose text takes its place.
struct ClientReportField
{
    const char* placeholder;
    int ordinal;
};

// The list report of a list query with text columns (CPartnerListQuery,
// CKontaktListQuery): a fresh query with the list's WHERE narrowed to the
// window on `dateColumn`, in the list's order.
template <class TQuery>
void PrintTextColumnReport(QWidget* owner, CTessaroDoc& doc, const QString& strSubor,
                           const QString& listWhere, const QString& orderBy, const QString& dateColumn,
                           const COleDate& dtOd, const COleDate& dtDo,
                           std::span<const ClientReportField> fields, const char* source)
{
    std::vector<ListReportField> placeholders;
    for (const ClientReportField& f : fields)
        placeholders.push_back({f.placeholder, true});
    const QString where = ReportWhere(listWhere, ReportDateWindow(dateColumn, dtOd, dtDo));
    RunListReport(
        owner, doc.m_strAppDir, strSubor, placeholders,
        [&](const std::function<void(const QStringList&)>& row) {
            TQuery query;
            query.m_strWhere = where;
            query.m_strOrderBy = orderBy;
            query.Open(doc.m_session, doc.m_propsRowset);
            long hr = query.MoveNext();
            for (; hr == S_OK; hr = query.MoveNext()) {
                QStringList values;
                for (const ClientReportField& f : fields)
                    values << query.Text(f.ordinal);
                row(values);
            }
            if (Failed(hr))
                throw CAppError(hr, query.LastError(), QStringLiteral("SQLite"));
        },
        source);
}
