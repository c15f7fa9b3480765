#pragma once
#include "core/ReportTemplate.h"

// The communication list's report from template `file` of Sablony/, filled
// by the builder its type marker names (envelopes, labels, posting sheet,
// else the plain list) from the list's rows narrowed to the days from `from`
// to `to` (either may be null).
void PrintPostaReport(const ListReportScope& list, const QString& file, const COleDate& from,
                      const COleDate& to);
