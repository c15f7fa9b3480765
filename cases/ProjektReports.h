#pragma once
// The texts the case report engine fills in: the parties and the client of a case file.
#include <QString>

class CTessaroDoc;

// The parties the case-party query gives for `strWhere`, a line each ending
// in "\r\n"; raises CAppError.
QString FormatCasePartyList(CTessaroDoc& doc, const QString& strWhere);
// The client of case file `nID` as a block of lines; empty without one. Raises CAppError.
QString FormatCaseClientBlock(CTessaroDoc& doc, long nID);
