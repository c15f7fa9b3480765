#pragma once
#include "core/ReportTemplate.h"

// The client and contact lists' reports: their rows narrowed to the entry
// dates, in the list's order.
void PrintPartnerListReport(const ListReportScope& list, const QString& file, const COleDate& from,
                            const COleDate& to);
void PrintKontaktListReport(const ListReportScope& list, const QString& file, const COleDate& from,
                            const COleDate& to);
