#pragma once
#include "cases/CaseReport.h"

// The case report of one case file: the template cut at eight markers into
// head, act rows, act totals, VAT expense rows and totals, plain expense rows
// and totals, advance invoice rows and tail; the head filled with the case,
// its client, its agenda's detail row and party lists (agenda 1 to 4), the
// four blocks with the case's rows in the date window and their sums. A
// database error: the error box, no report.
void BuildCaseReport(CTessaroDoc& doc, QWidget* owner, int agenda, const QString& strSubor,
                     const CaseReportData& data);
