#pragma once
// The fill of a word-processor document with the clients of the client list.
#include <QString>

#include <array>
#include <atomic>
#include <vector>

class CDocumentFile;
class CTessaroDoc;
class QWidget;

// A listed client's texts, by the client query's column: column n (1 to 12)
// at [n - 1].
using ClientTexts = std::array<QString, 12>;

// Fills the bookmarks of a word-processor file, a copy of the template
// `madeFrom` (named when its content is too large; empty: the file is), with
// the clients the client list shows, in its order, one copy of the body each,
// and opens it. More than a few clients are filled under the progress window.
// False when it has nothing to fill; the caller then opens the file as it
// is. True when filled and opened, and also when the fill did not end with
// its file written: stopped by the user, refused (the file or the template
// too large, too little memory) or failed (the file not read as a document,
// the filled file not written, the client list not read). Then the file
// stays as the template made it and nothing is opened (reported, with what
// is left).
bool FillClientBookmarks(CTessaroDoc& doc, QWidget* owner, const QString& path,
                         const QString& madeFrom = QString());

// The clients the client list shows, in its order (its clients-only
// condition left out). Raises CAppError.
std::vector<ClientTexts> ListedClients(CTessaroDoc& doc);

// Gives the current copy of the file (its body before the first call) the
// first client's texts, then appends one copy of the taken pattern per further
// client and fills it; each copy's bookmarks are found within that copy and
// removed once filled. `filled` counts the clients done; false when `stop` was
// set before the last one. Raises CAppError and std::bad_alloc.
bool FillClientCopies(CDocumentFile& file, const std::vector<ClientTexts>& clients,
                      std::atomic<qsizetype>& filled, const std::atomic<bool>& stop);
