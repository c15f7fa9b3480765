#pragma once
#include "core/ReportTemplate.h"

// The expense list's report: its rows narrowed to the paid dates, in the list's order.
void PrintExpenseListReport(const ListReportScope& list, const QString& file, const COleDate& from,
                            const COleDate& to);
