#pragma once
// The fill of a word-processor document with the clients of the client list.
class CTessaroDoc;
class QString;
class QWidget;

// Fills the bookmarks of a word-processor file with the clients the client
// list shows, in its order, one copy of the body each, and opens it. False
// when it has nothing to fill or failed (reported); the caller then opens
// the file as it is.
bool FillClientBookmarks(CTessaroDoc& doc, QWidget* owner, const QString& path);
