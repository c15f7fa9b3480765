/*
 * Composes a mail through the mail session, or shows an earlier one again, and stores a copy of a
 * sent mail as a document. SendPostaMail fills the caller's CPostaMailInfo, and the entry id it
 * leaves there is what StoreSentMail needs to fetch the mail, so sending comes first. The
 * attachments of a new mail are read from the files of Dokument rows, and the stored copy becomes
 * such a row with its own file. Mail failures are shown to the user here and reach the caller only
 * as a result of 0.
 */
#include "communication/PostaMail.h"

#include "core/LockRetry.h"
#include "core/SqlHelpers.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "documents/DokumentFiles.h"
#include "documents/DokumentRecord.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/MailSession.h"
#include "platform/db/Command.h"
#include "platform/db/Transaction.h"
#include "platform/sys/AppError.h"
#include "platform/sys/Format.h"
#include "platform/sys/OleDate.h"
#include "platform/sys/TextUtil.h"
#include "platform/ui/MessageService.h"

#include <QFile>

#include <cmath>
#include <optional>

namespace {

constexpr const char* kSource = "PostaMail";

// The fixed 64-bit type gives the same variant whatever the width of long on the platform.
QVariant Id(long id)
{
    return QVariant::fromValue<qlonglong>(id);
}

} // namespace

// A mail failure in the user's words (the mail layer says what to set).
void ReportPostaMailError(QWidget* parent, const CAppError& e)
{
    Messages().Show(parent, e.Description(), AppTitle(), mb::OK | mb::ICONERROR);
}

// The fields are overwritten from the mail itself, so afterwards they hold what the mail says and
// not what the draft proposed.
void CPostaMailInfo::ReadFromItem(const CMailItem& item)
{
    strEntryID = item.EntryID();
    strTo = item.To();
    strSubject = item.Subject();
    strBody = item.Body();
}

// Appends to the draft. A missing document or an unreadable file costs only its own entry, while a
// database error ends the loop and leaves the attachments gathered so far.
void AddMailAttachments(CTessaroDoc& doc, CMailDraft& draft, const CPostaPolozkaArray& entries,
                        QWidget* parent)
{
    for (const CPostaPolozkaEntry& e : entries) {
        // The comparison relies on the order of RecordState: Deleted and whatever follows it are
        // left out.
        if (e.nID_Dokument == 0 || e.nState >= RecordState::Deleted)
            continue;
        long fid = 0;
        QString ext;
        bool found = false;
        try {
            CCommand cmd(doc.m_session);
            cmd.Prepare(QStringLiteral("SELECT FID, Ext FROM Dokument WHERE ID = ?"), CCommand::kReadOnly);
            cmd.Bind(1, Id(e.nID_Dokument));
            if (cmd.Step()) {
                found = true;
                fid = static_cast<long>(cmd.Value(0).toLongLong());
                ext = cmd.Value(1).toString();
            }
        } catch (const CAppError&) {
            ShowErrorBox(nullptr, QStringLiteral("Problém s tabuľkou \"Dokument\"."), kSource, __LINE__);
            return;
        }
        if (!found) {
            Messages().Show(parent,
                            FormatC(QStringLiteral("Dokument: \"%s\" nie je dostupný.  "), {e.strNazov}),
                            AppTitle(), mb::OK | mb::ICONWARNING);
            continue;
        }
        // An entry named after its file (an imported attachment) has its extension already.
        const QString dotExt = QLatin1Char('.') + ext;
        // With ext "pdf", "Zmluva" is attached as "Zmluva.pdf", while "scan.PDF" keeps its name
        // because case is ignored.
        const QString name = ext.isEmpty() || e.strNazov.endsWith(dotExt, Qt::CaseInsensitive)
                                 ? e.strNazov
                                 : e.strNazov + dotExt;
        const QString path = DokumentPath(doc.m_strAppDir, fid, ext);
        if (RefuseDokumentFile(parent, path))
            continue;
        try {
            draft.attachments.push_back(ReadOfficeMailAttachment(path, name));
        } catch (const CAppError& err) {
            ReportPostaMailError(parent, err);
        }
    }
}

// Returns 1 when a mail was shown again or composed, and 0 when composing gave no mail or failed.
// After a 0 the entry id may already be cleared, if its mail was no longer found.
int SendPostaMail(CTessaroDoc& doc, CPostaMailInfo& info, const CPostaPolozkaArray& entries, QWidget* parent)
{
    try {
        CMailSession session(parent);
        info.strEntryID = TrimRight(info.strEntryID);
        if (!info.strEntryID.isEmpty()) {
            try {
                const CMailItem item = session.GetItemFromID(info.strEntryID);
                // A mail sent before: shown again as it went out.
                session.Display(item, parent);
                info.ReadFromItem(item);
                return 1;
            } catch (const CAppError& e) {
                // Only a mail that no longer exists leads on to a new draft. Other errors go to
                // the outer handler, so a passing failure does not start a second mail or lose the
                // entry id.
                if (e.Result() != AutomationError::kMailNoItem)
                    throw;
                info.strEntryID.clear();
            }
        }
        CMailDraft draft;
        draft.strSubject = info.strSubject;
        ParseMailRecipients(info.strTo, &draft.to);
        AddMailAttachments(doc, draft, entries, parent);
        CMailItem sent;
        if (!session.Compose(draft, parent, &sent))
            return 0;
        info.ReadFromItem(sent);
        return 1;
    } catch (const CAppError& e) {
        ReportPostaMailError(parent, e);
        return 0;
    }
}

// Returns the ID of the new Dokument row, or 0 when nothing was stored. A missing entry id and a
// blank body give 0 without a message.
long StoreSentMail(CTessaroDoc& doc, const CPostaMailInfo& info, const QString& subject, QWidget* parent)
{
    const QString entryId = TrimRight(info.strEntryID);
    if (entryId.isEmpty())
        return 0;
    CMailItem item;
    try {
        CMailSession session(parent);
        item = session.GetItemFromID(entryId);
    } catch (const CAppError& e) {
        ReportPostaMailError(parent, e);
        return 0;
    }
    // Runs from the last to the first, so a removal does not shift the indexes still to be
    // visited.
    for (int i = item.AttachmentCount() - 1; i >= 0; --i)
        item.DeleteAttachment(i);
    if (TrimRight(item.Body()).isEmpty())
        return 0;

    CSession& db = doc.m_session;
    const QString to = TrimRight(info.strTo);
    const QString mail = QStringLiteral("odoslaného e-mailu „%1“").arg(subject.trimmed()) +
                         (to.isEmpty() ? QString() : QStringLiteral(" pre ") + to);
    long id = 0;
    bool numbered = true;
    // Carried out of the lambda so that the message box opens after the transaction has ended, not
    // while it holds the database.
    std::optional<CAppError> mailFailure;
    // The mail stays in hand while another workstation writes: each try
    // writes the row and its file whole, or nothing.
    const bool done = RETRY_LOCKED_WRITE(parent, QStringLiteral("kópia ") + mail, [&] {
        id = 0;
        CTransaction transaction(db);
        QString cislo;
        numbered = TakeDokladNumber(db, cislo);
        if (!numbered)
            return;
        // Filed under the partner and contact current at the time of storing, with the current
        // user as author. The floor keeps the whole day without a time.
        ExecuteSql(db,
                   QStringLiteral(
                       "INSERT INTO Dokument (Cislo, ID_Partner, ID_Kontakt, ID_Projekt, ID_Autor, Nazov, "
                       "Datum, JeSubor, Ext, Druh) VALUES (?, ?, ?, 0, ?, ?, ?, -1, 'eml', 0)"),
                   {cislo.left(50), Id(doc.m_Context[OwnerLinkIds::CurrentPartnerId]),
                    Id(doc.m_Context[OwnerLinkIds::CurrentKontaktId]), Id(doc.m_nUserID), subject.left(150),
                    std::floor(COleDate::Today().m_dt)});
        long inserted = 0;
        QueryScalar(DbType::I4, &inserted, db, QStringLiteral("SELECT last_insert_rowid()"));
        // The file number is the row's own ID, known only after the insert. AddMailAttachments
        // later finds the file through this FID.
        ExecuteSql(db, QStringLiteral("UPDATE Dokument SET FID = ID WHERE ID = ?"), {Id(inserted)});
        const QString path = DokumentPath(doc.m_strAppDir, inserted, QStringLiteral("eml"));
        // Written aside first: a file of the final name exists only for a committed row.
        const QString temp = path + QStringLiteral(".tmp");
        try {
            item.SaveAs(temp);
        } catch (const CAppError& e) {
            QFile::remove(temp);
            mailFailure = e;
            return;
        }
        // QFile::rename does not overwrite, so a leftover file of that name has to go first.
        QFile::remove(path);
        if (!QFile::rename(temp, path)) {
            QFile::remove(temp);
            throw CAppError(CAppError::kDbError,
                            QStringLiteral("Súbor \"%1\" sa nepodarilo zapísať.").arg(path),
                            QString::fromLatin1(kSource));
        }
        // The file already has its final name here, so a failed commit must remove it before the
        // error travels on.
        try {
            transaction.Commit();
        } catch (...) {
            QFile::remove(path);
            throw;
        }
        // Set only after the commit, so a nonzero id means that both the row and its file exist.
        id = inserted;
    });
    if (mailFailure)
        ReportPostaMailError(parent, *mailFailure);
    // Without the series row its own box has said why.
    if (id == 0 && numbered)
        Messages().Show(parent,
                        QStringLiteral("Kópia %1 nebola uložená.  \r\n\r\nE-mail je odoslaný: „Odoslať“ ho "
                                       "ukáže znova a jeho kópiu uloží.  ")
                            .arg(mail),
                        AppTitle(), mb::OK | mb::ICONWARNING);
    return done ? id : 0;
}
