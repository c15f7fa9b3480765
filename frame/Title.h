#pragma once
#include <QString>

// The link texts of records that belong to a client, a contact person and a
// case file (and a document, planning item and communication item): for
// captions, one-line "- ..." texts and tip lines. Each kind remembers its
// last non-empty text, so captions rebuilt with the same IDs read nothing;
// the client and contact dialogs write their caches while a name is edited.
// An ID of 0 means no link of that kind. UI thread only.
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

    static long s_nPartnerId;
    static QString s_strPartner;
    static long s_nKontaktId;
    static QString s_strKontakt;
    static long s_nSpisId;
    static QString s_strSpis;
    static long s_nDokumentId;
    static QString s_strDokument;
    static long s_nDiarId;
    static QString s_strDiar;
    static long s_nPostaId;
    static QString s_strPosta;

private:
    // The text of one kind; raises CAppError on a read failure (the cache keeps what it had).
    static QString PartnerText(long id);
    static QString KontaktText(long id);
    static QString SpisText(long id);
    static QString DokumentText(long id);
    static QString DiarText(long id);
    static QString PostaText(long id);
};
