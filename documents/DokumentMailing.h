#pragma once
// What the document lists and the documents tab page do with their selected
// documents besides opening them: send their files as attachments of a new
// mail, or start a communication item that carries them. The sent
// communication kinds choose between the two.
#include <QString>

#include <functional>
#include <vector>

class CTessaroDoc;
class QMenu;
class QWidget;

// A sent communication kind (Posta_druh with Typ 0) as the popup menus offer it.
struct DocumentKindEntry
{
    long nID = 0;
    int nAkcia = 0; // 1: sent through the mail client
    QString strNazov;
};

// The popup commands of the kinds: 101 + the kind's index, at most 101 kinds.
inline constexpr int kFirstKindCommand = 101;
inline constexpr int kLastKindCommand = 201;

// The sent kinds by name; raises CAppError.
std::vector<DocumentKindEntry> ReadSentKinds(CTessaroDoc& doc);

// Puts one item per kind (its name and a tab) before the menu's first item,
// then a separator; choosing one runs `run` with its command id.
void InsertKindItems(QMenu* menu, const std::vector<DocumentKindEntry>& kinds,
                     const std::function<void(int)>& run);

// A selected row of a document list: the document and its author as the row shows him.
struct SelectedDocument
{
    long nID = 0;
    QString strAutor;
};

// Runs the popup command `id` of a kind: `mail` for a kind sent through the
// mail client, else `newPosta` with the kind's ID; nothing for an id that
// names no kind.
void RunKindCommand(const std::vector<DocumentKindEntry>& kinds, int id, const std::function<void()>& mail,
                    const std::function<void(long druhId)>& newPosta);

// The IDs of the selected documents.
std::vector<long> DocumentIds(const std::vector<SelectedDocument>& rows);

// The selected documents' files as attachments of a new mail, addressed to
// `to` (addresses joined by ";", may be empty). Each file is copied under
// its document's name into a folder of its own in the program's temporary
// folder, so two documents of one name keep their own copies; the copies go
// when the mail is composed. A document that is gone or whose file cannot
// be copied is reported by name and the others are still attached.
void SendDocumentsByEmail(CTessaroDoc& doc, QWidget* parent, const std::vector<long>& ids, const QString& to);

// The name a document's copy gets: the last plain part of `nazov` (no folder
// and no parent folder left in it); the ID when nothing plain is left.
QString DocumentCopyName(const QString& nazov, long id);

// One document as an item of a new communication item.
struct DocumentPostaItem
{
    long nAutor = 0;
    QString strAutor;
    long nDokument = 0;
    QString strNazov;
};

// The communication dialog for a new item of kind `druhId` with these items,
// addressed to the document's current client and contact person; the
// communication folder provides it through the registry. True when saved.
struct DocumentPostaDialog
{
    std::function<bool(CTessaroDoc& doc, QWidget* parent, long druhId,
                       const std::vector<DocumentPostaItem>& items)>
        run;
};
const DocumentPostaDialog* FindDocumentPostaDialog();

// A new communication item of kind `druhId` carrying the selected documents:
// the first document's client and contact person become the current ones
// (and the item's addressee); the caller puts the context back afterwards.
// A document that is gone is reported and left out; a database error is
// reported and no dialog opens. True when the item was saved.
bool NewPostaWithDocuments(CTessaroDoc& doc, QWidget* parent, long druhId,
                           const std::vector<SelectedDocument>& rows);
