#pragma once
// The case lists' reports, and the texts the case report engine fills in:
// the parties and the client of a case file.
#include "core/ReportTemplate.h"

#include <QString>

class CTessaroDoc;
class QWidget;

// The plain case list: the list's rows narrowed to the take-over dates.
void PrintCaseListReport(const ListReportScope& list, const QString& file, const COleDate& from,
                         const COleDate& to);
// The report of case file `nID` by its agenda; nothing with an agenda not 1 to 4.
void PrintCaseFileReport(QWidget* owner, CTessaroDoc& doc, long nID, const QString& file, const COleDate& from,
                         const COleDate& to);

// The parties the case-party query gives for `strWhere`, a line each ending
// in "\r\n"; raises CAppError.
QString FormatCasePartyList(CTessaroDoc& doc, const QString& strWhere);
// The client of case file `nID` as a block of lines; empty without one. Raises CAppError.
QString FormatCaseClientBlock(CTessaroDoc& doc, long nID);
