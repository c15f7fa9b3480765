#pragma once
#include "core/BufferText.h"
// The Dokument row: its number series and the operations the document dialog,
// the lists, the communication items and the mail import build on. Every
// operation runs on the document's session; those that say "inside the
// caller's transaction" raise CAppError and leave the ending to the caller.
#include "core/RecordFields.h"
#include "platform/sys/OleDate.h"

#include <QString>
#include <functional>
#include <vector>

class CSession;
struct DeleteCascade;
class CTessaroDoc;

struct DokumentOwners
{
    long nPartner = 0;
    long nKontakt = 0;
    long nProjekt = 0;
};

// What the document dialog edits.
struct DokumentValues
{
    QString strNazov;
    long nAutor = 0;
    long nSanon = 0;
    long nVzor = 0;
    long nEditor = 0;
    QString strPoznamka;
    COleDate datum; // not valid: Datum is stored NULL
    bool bDolezity = false;
    bool bTajny = false;
    bool bJeSubor = true;
    QString strExt;
};

// A number of a binder's series: the counter value and its text (empty and
// 0 when the binder does not number).
struct SanonNumber
{
    long nCislo = 0;
    QString strText;
};

// The number the binder would give now; nothing is written. Raises CAppError.
SanonNumber PreviewSanonNumber(CSession& session, long sanonId);
// Takes the binder's number and advances its counter, inside the caller's
// write transaction. Raises CAppError.
SanonNumber TakeSanonNumber(CSession& session, long sanonId);
// Takes the number of the Doklad series (row 1) and advances it, inside the
// caller's write transaction. False after the box of a missing row; raises
// CAppError on a database error.
bool TakeDokladNumber(CSession& session, QString& number);

// Inserts the row of a new document at once (FID = ID, Druh 0) and makes it
// the current document; `mark` runs inside the insert's transaction with the
// new ID (may raise CAppError). Its ID, or 0 after a reported failure.
long InsertPendingDokument(CTessaroDoc& doc, const std::function<void(long id)>& mark);
// Writes a new document's values with its binder number taken now, inside
// the caller's write transaction. Raises CAppError.
SanonNumber ConfirmDokument(CSession& session, long id, const DokumentValues& values,
                            const DokumentOwners& owners);
// Removes a new document that was cancelled: its expenses, its row and the
// file made for it (`path`, empty: none). False after a reported failure.
bool DiscardDokument(CTessaroDoc& doc, long id, const QString& path);
// One more row with the values of a document and its file (`fid`), for other
// owners, with the next number of its binder and the logged-in user as
// author, in a transaction of its own that waits for another workstation as
// a save does. Owners who have a row of that file already (the document, or
// a copy made before) get no second. Raises CAppError (nothing written, no
// number used).
void InsertDokumentCopy(CTessaroDoc& doc, long fid, const DokumentOwners& owners,
                        const DokumentValues& values);
// The columns the document dialog edits, bound to the members of `values`
// and the note's text (the dialog edits it on its page).
std::vector<RecordField> DokumentFields(DokumentValues& values, QString& note);
// Moves a stored document and its expenses to other owners, inside the
// caller's transaction. False after a reported failure.
bool MoveDokument(CSession& session, long id, const DokumentOwners& owners);
// A new document whose dialog never ended, inside the caller's transaction:
// its expenses, its row and the files it may have made in dokumenty/ under
// its own number ("<ID>" or "<ID>.<any extension>": the row holds no
// extension yet). A file another row still names and a link in a file's place
// stay. False after a reported failure (nothing deleted).
bool RemoveAbandonedDokument(CTessaroDoc& doc, long id);
// Whether a Dokument row other than `exceptId` has the file `name` of
// dokumenty/. Raises CAppError.
bool IsDokumentFileNamed(CSession& session, const QString& name, long exceptId = 0);
// The document's delete: its expenses and its row; the file stays, other
// rows may share it.
const DeleteCascade& DokumentCascade();
// Deletes the document's expenses and its row together (a savepoint inside
// a caller's transaction). 0, or a negative result after a reported failure
// (nothing deleted).
long DeleteDokument(CTessaroDoc& doc, long id);
