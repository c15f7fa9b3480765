#pragma once
// A communication item sent as a mail from its dialog, and the sent mail kept
// among the documents. The composer is modal: a mail counts as sent when the
// server accepted it; nothing is kept as a draft.
#include "communication/PostaRecord.h"

#include <QString>

class CAppError;
class CMailDraft;
class CMailItem;
class CTessaroDoc;
class QWidget;

// What goes between the communication dialog and the mail.
struct CPostaMailInfo
{
    QString strTo; // the recipients' addresses joined by "; "
    QString strSubject;
    QString strBody;
    QString strEntryID;

    void ReadFromItem(const CMailItem& item);
};

// A mail failure in the user's words: the mail layer that cannot start, or
// what went wrong.
void ReportPostaMailError(QWidget* parent, const CAppError& e);

// A mail of `info` (To, Subject; EntryID of a mail sent before) with the
// entries' documents attached, in the composer. 1 when it was sent (or the
// stored mail of EntryID was shown again), with the mail read back into
// `info`; 0 when it was not sent or the mail failed (reported).
int SendPostaMail(CTessaroDoc& doc, CPostaMailInfo& info, const CPostaPolozkaArray& entries, QWidget* parent);
// The files of the entries' documents (not free text, not deleted), named
// "<entry name>.<Ext>" (the entry name alone when it ends with ".<Ext>",
// letter case ignored); a document that is gone is reported and left out.
void AddMailAttachments(CTessaroDoc& doc, CMailDraft& draft, const CPostaPolozkaArray& entries,
                        QWidget* parent);
// The mail of info.strEntryID, without its attachments, as a new document
// ("eml", numbered from the Doklad series) of the current client and contact
// person, written whole or not at all; another workstation's write is asked
// about again. Its ID, or 0 when nothing was stored (told, naming the mail's
// subject and addressee; nothing left).
long StoreSentMail(CTessaroDoc& doc, const CPostaMailInfo& info, const QString& subject, QWidget* parent);
