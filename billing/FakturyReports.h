#pragma once
#include "core/ReportTemplate.h"

// The invoice lists' report: their rows narrowed to the issue dates, in the
// list's order, with the dates in the template's head and the three sums
// (to pay, paid, balance) in its tail.
void PrintInvoiceListReport(const ListReportScope& list, const QString& file, const COleDate& from,
                            const COleDate& to);
