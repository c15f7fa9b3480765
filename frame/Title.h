#pragma once
#include <QString>

// The last non-empty link text of one kind of record, and its ID.
struct TitleEntry
{
    long nId = 0;
    QString strText;
};

// The link-title cache: one entry per kind, so captions rebuilt with the same
// IDs read nothing. The client and contact dialogs write their entries while
// a name is edited; the record-dialog host saves the cache when a dialog
// opens and puts those entries back on Cancel.
struct CTitleContext
{
    TitleEntry partner, kontakt, spis, dokument, diar, posta;
};

// The link texts of records that belong to a client, a contact person and a
// case file (and a document, planning item and communication item): for
// captions, one-line "- ..." texts and tip lines. An ID of 0 means no link of
// that kind. UI thread only.
class CTitle
{
public:
    // "- " and the non-empty texts of client, contact and case file joined by ", ".
    static QString GetLinkText(long nPartnerId, long nKontaktId, long nSpisId);
    // GetLinkText, then the document, planning item and communication item texts.
    static QString GetLinkTextEx(long nPartnerId, long nKontaktId, long nSpisId, long nDokumentId,
                                 long nDiarId, long nPostaId);
    // "Partner: ", "Kontakt: ", "Projekt:  " lines, separated by CR LF.
    static QString GetLinkLines(long nPartnerId, long nKontaktId, long nSpisId);
    // GetLinkLines, then "Dokument: ", "Úkon/Plánovanie: ", "Komunikácia: " lines.
    static QString GetLinkLinesEx(long nPartnerId, long nKontaktId, long nSpisId, long nDokumentId,
                                  long nDiarId, long nPostaId);

    // The cache the texts go through.
    static CTitleContext& Context();
    // The cached text of record `id` of `table` ("Partner", "Spisy", ...),
    // read nothing: a record gone since keeps the name it was shown by.
    // Empty when the cache holds another one.
    static QString KnownText(const QString& table, long id);

private:
    // The text of one kind; raises CAppError on a read failure (the cache keeps what it had).
    static QString PartnerText(long id);
    static QString KontaktText(long id);
    static QString SpisText(long id);
    static QString DokumentText(long id);
    static QString DiarText(long id);
    static QString PostaText(long id);
};
