#pragma once
#include <QString>

class CTessaroDoc;

// "&Spoločný dokument..." (32801): one document filled in for the first
// client (or contact person) the client (contact) list shows, then a copy of
// it, numbered on, for every further one in name order. The rows are those
// of the list's own condition, read through the list's joins. Needs the add
// right of the documents.
void InstallCommonDocumentCommand(CTessaroDoc& doc);

// The statement that reads the owners for the list of `viewKind` (client or
// contact list) under the list's condition `where` (empty: every row).
QString CommonDocumentSql(int viewKind, const QString& where);
