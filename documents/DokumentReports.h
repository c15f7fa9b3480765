#pragma once
#include "core/ReportTemplate.h"

// The document list's report: its rows narrowed to the documents' dates, in
// the list's order.
void PrintDocumentListReport(const ListReportScope& list, const QString& file, const COleDate& from,
                             const COleDate& to);
