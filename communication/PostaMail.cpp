#include "communication/PostaMail.h"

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

namespace {

constexpr const char* kSource = "PostaMail";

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

void CPostaMailInfo::ReadFromItem(const CMailItem& item)
{
    strEntryID = item.EntryID();
    strTo = item.To();
    strSubject = item.Subject();
    strBody = item.Body();
}

void AddMailAttachments(CTessaroDoc& doc, CMailDraft& draft, const CPostaPolozkaArray& entries,
                        QWidget* parent)
{
    for (const CPostaPolozkaEntry& e : entries) {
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
    for (int i = item.AttachmentCount() - 1; i >= 0; --i)
        item.DeleteAttachment(i);
    if (TrimRight(item.Body()).isEmpty())
        return 0;

    CSession& db = doc.m_session;
    QString path, temp;
    long id = 0;
    try {
        CTransaction transaction(db);
        QString cislo;
        if (!TakeDokladNumber(db, cislo))
            return 0;
        ExecuteSql(db,
                   QStringLiteral(
                       "INSERT INTO Dokument (Cislo, ID_Partner, ID_Kontakt, ID_Projekt, ID_Autor, Nazov, "
                       "Datum, JeSubor, Ext, Druh) VALUES (?, ?, ?, 0, ?, ?, ?, -1, 'eml', 0)"),
                   {cislo.left(50), Id(doc.m_Context[OwnerLinkIds::CurrentPartnerId]),
                    Id(doc.m_Context[OwnerLinkIds::CurrentKontaktId]), Id(doc.m_nUserID), subject.left(150),
                    std::floor(COleDate::Today().m_dt)});
        QueryScalar(DbType::I4, &id, db, QStringLiteral("SELECT last_insert_rowid()"));
        ExecuteSql(db, QStringLiteral("UPDATE Dokument SET FID = ID WHERE ID = ?"), {Id(id)});
        path = DokumentPath(doc.m_strAppDir, id, QStringLiteral("eml"));
        // Written aside first: a file of the final name exists only for a committed row.
        temp = path + QStringLiteral(".tmp");
        try {
            item.SaveAs(temp);
        } catch (const CAppError& e) {
            QFile::remove(temp);
            ReportPostaMailError(parent, e);
            return 0;
        }
        QFile::remove(path);
        if (!QFile::rename(temp, path)) {
            QFile::remove(temp);
            throw CAppError(CAppError::kDbError,
                            QStringLiteral("Súbor \"%1\" sa nepodarilo zapísať.").arg(path),
                            QString::fromLatin1(kSource));
        }
        try {
            transaction.Commit();
        } catch (...) {
            QFile::remove(path);
            throw;
        }
    } catch (const CAppError&) {
        ShowErrorBox(nullptr, QStringLiteral("Problém s tabuľkou \"Dokument\"."), kSource, __LINE__);
        return 0;
    }
    return id;
}
