#include "communication/PostaOutlookDlg.h"

#include "communication/PostaAddressee.h"
#include "communication/PostaMail.h"
#include "communication/PostaRecord.h"
#include "core/ClientLinks.h"
#include "core/SqlHelpers.h"
#include "core/TessaroDoc.h"
#include "documents/DokumentFiles.h"
#include "documents/DokumentRecord.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/MailMessage.h"
#include "platform/automation/MailSession.h"
#include "platform/db/Command.h"
#include "platform/db/Transaction.h"
#include "platform/sys/AppError.h"
#include "platform/sys/Format.h"
#include "platform/sys/OleDate.h"
#include "platform/sys/TextUtil.h"
#include "platform/ui/MessageService.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

namespace {

constexpr const char* kSource = "PostaOutlookDlg";

QVariant Id(long id)
{
    return QVariant::fromValue<qlonglong>(id);
}

// A single valid address, nothing else.
bool IsMailAddress(const QString& text)
{
    std::vector<CMailRecipient> parsed;
    return !text.isEmpty() && !text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char(',')) &&
           ParseMailRecipients(text, &parsed) && parsed.size() == 1 && parsed.front().strName.isEmpty();
}

// The extension a stored attachment keeps: 1 to 20 letters or digits after
// the last dot, else none.
QString AttachmentExt(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return QString();
    const QString ext = name.mid(dot + 1);
    return !ext.isEmpty() && IsValidDokumentExt(ext) ? ext : QString();
}

// The calendar day of a mail's time, as the data file keeps a date.
double MailDay(const QDateTime& when)
{
    const QDate day = when.isValid() ? when.toLocalTime().date() : QDate::currentDate();
    return COleDate::FromDate(day).m_dt;
}

bool IsMailError(const CAppError& e)
{
    return AutomationError::IsAutomation(e.Result());
}

enum class KeptMessage
{
    None, // blank text, or all of it is in the attachments kept
    Text, // the text, without the attachments kept beside it
    Raw,  // the mail as it came: nothing of it could be read otherwise
};

// What of a mail is kept as its message document. A mail read only in part,
// or one with no readable text and no attachment, is kept exactly as it
// came, so its content is never lost.
KeptMessage MessageToKeep(const CMailItem& item)
{
    if (item.IsPartial())
        return KeptMessage::Raw;
    if (!TrimRight(item.Body()).isEmpty())
        return KeptMessage::Text;
    if (!item.HasText() && CMailMessage::Parse(item.RawBytes()).AttachmentCount() == 0)
        return KeptMessage::Raw;
    return KeptMessage::None;
}

// A file written under a temporary name, renamed when its row is committed.
struct PendingFile
{
    QString temp;
    QString path;
};

void RemoveFiles(const std::vector<PendingFile>& files)
{
    for (const PendingFile& f : files) {
        QFile::remove(f.temp);
        QFile::remove(f.path);
    }
}

// The name of the document file whose temporary copy `name` is: "<file>.tmp"
// as the storing writes it, or "<file>.tmp.XXXXXX" as the writing of that
// copy leaves it when cut short; empty for any other name.
QString TemporaryOf(const QString& name)
{
    static const QString kTmp = QStringLiteral(".tmp");
    qsizetype end = name.size();
    if (!name.endsWith(kTmp)) {
        end = name.lastIndexOf(QLatin1Char('.'));
        if (end < 0 || name.size() - end != 7 || !name.mid(0, end).endsWith(kTmp))
            return QString();
    }
    const QString file = name.left(end - kTmp.size());
    return ParseDokumentFileName(file) ? file : QString();
}

// The temporary copies of documents that an import (or the keeping of a sent
// mail) cut short left in dokumenty/. Those files exist only inside the
// transaction that inserts their rows, so while this program holds the data
// file's write lock no other workstation has any open: whatever is left then
// is nobody's. Their age or size says nothing; the lock does. A copy of a
// name a document has (one whose extension is "tmp") and a link stay. Done
// again at the next import when the lock is not free at once.
void RemoveImportLeftovers(CTessaroDoc& doc)
{
    const QDir dir(DokumentyDir(doc.m_strAppDir));
    QStringList leftovers;
    for (const QString& name : dir.entryList({QStringLiteral("*.tmp"), QStringLiteral("*.tmp.??????")},
                                             QDir::Files | QDir::NoSymLinks))
        if (!TemporaryOf(name).isEmpty())
            leftovers << name;
    if (leftovers.isEmpty())
        return;
    try {
        CTransaction lock(doc.m_session, CTransaction::LockWait::Brief);
        for (const QString& name : std::as_const(leftovers)) {
            const QString path = dir.filePath(name);
            if (!QFileInfo(path).isSymLink() &&
                !IsDokumentFileNamed(doc.m_session, TemporaryOf(name) + QStringLiteral(".tmp")))
                QFile::remove(path);
        }
    } catch (const CAppError&) {
        // Another workstation is storing: its files stay.
    }
}

} // namespace

struct CPostaOutlookDlg::StoreResult
{
    bool bStored = false;
    bool bMessageUnnumbered = false; // the Doklad row was missing for the message
};

CPostaOutlookDlg::CPostaOutlookDlg(CTessaroDoc& doc, QWidget* parent) : CDialog(parent), m_doc(doc)
{
    setObjectName(QStringLiteral("214"));
    setWindowTitle(QStringLiteral("Načítanie pošty z poštovej schránky"));
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Sunken);
    m_status = new QLabel(frame);
    m_status->setObjectName(QStringLiteral("1203"));
    m_progress = new QProgressBar(frame);
    m_progress->setObjectName(QStringLiteral("1359"));
    m_progress->setTextVisible(false);
    SetRange(0);
    m_progress->setValue(0);
    m_stop = new QPushButton(QStringLiteral("Prerušíť"), frame);
    m_stop->setObjectName(QStringLiteral("1366"));
    m_stop->setAutoDefault(false);
    connect(m_stop, &QPushButton::clicked, this, [this] { OnStop(); });

    auto* inner = new QVBoxLayout(frame);
    inner->setContentsMargins(16, 14, 16, 12);
    inner->setSpacing(10);
    inner->addWidget(m_status);
    inner->addWidget(m_progress);
    inner->addWidget(m_stop, 0, Qt::AlignHCenter);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addWidget(frame);
    setMinimumWidth(300);
}

CPostaOutlookDlg::~CPostaOutlookDlg() = default;

void CPostaOutlookDlg::OnCancel()
{
    hide();
}

void CPostaOutlookDlg::RunImport(CTessaroDoc& doc, QWidget* parent)
{
    RemoveImportLeftovers(doc);
    CPostaOutlookDlg dlg(doc, parent);
    // The passes keep dispatching events for the stop button; nothing else takes input meanwhile.
    dlg.setWindowModality(Qt::ApplicationModal);
    dlg.show();
    if (dlg.CollectNewMail())
        dlg.ImportMail();
}

QString CPostaOutlookDlg::StatusText() const
{
    return m_status->text();
}

int CPostaOutlookDlg::ProgressValue() const
{
    return m_progress->value();
}

int CPostaOutlookDlg::ProgressMaximum() const
{
    return m_progress->maximum();
}

void CPostaOutlookDlg::SetRange(size_t count)
{
    // An empty folder shows an empty bar, not the busy one of a range 0 to 0.
    m_progress->setRange(0, int(std::clamp<size_t>(count, 1, INT_MAX)));
    m_progress->setValue(0);
}

void CPostaOutlookDlg::SetStatus(const QString& text)
{
    m_status->setText(text);
}

void CPostaOutlookDlg::Step(int value)
{
    m_progress->setValue(value);
    QCoreApplication::processEvents();
}

bool CPostaOutlookDlg::OpenSession()
{
    try {
        m_session = std::make_unique<CMailSession>(this, CMailSession::Use::Read);
    } catch (const CAppError& e) {
        MailFailed(e);
        return false;
    }
    return true;
}

void CPostaOutlookDlg::CloseSession()
{
    m_session.reset();
}

void CPostaOutlookDlg::MailFailed(const CAppError& e)
{
    CloseSession();
    ReportPostaMailError(this, e);
}

QString CPostaOutlookDlg::GetSenderAddress(const CMailItem& item)
{
    return item.SenderAddress();
}

long CPostaOutlookDlg::GetKontaktPartner(long kontaktId)
{
    return KontaktEmployer(m_doc.m_session, kontaktId);
}

bool CPostaOutlookDlg::FindEmailOwner(const QString& address, EmailOwner& owner)
{
    owner = EmailOwner();
    const QString wanted = address.trimmed();
    if (!IsMailAddress(wanted))
        return false;
    try {
        long idSubjekt = 0;
        int subjekt = 0;
        {
            CCommand cmd(m_doc.m_session);
            // The column keeps what was typed: compared trimmed and in any letter case.
            cmd.Prepare(
                QStringLiteral("SELECT ID_Subjekt, Subjekt FROM Email WHERE lower(trim(email)) = lower(?) "
                               "AND Subjekt IN (1, 2, 3) ORDER BY ID LIMIT 1"),
                CCommand::kReadOnly);
            cmd.Bind(1, wanted);
            if (!cmd.Step())
                return false;
            idSubjekt = static_cast<long>(cmd.Value(0).toLongLong());
            subjekt = cmd.Value(1).toInt();
        }
        if (subjekt == 1) {
            owner.nPartnerId = idSubjekt;
        } else {
            owner.nKontaktId = idSubjekt;
            owner.bPrivat = subjekt == 2;
            owner.nPartnerId = GetKontaktPartner(idSubjekt);
        }
        return true;
    } catch (const CAppError&) {
        owner = EmailOwner();
        ShowErrorBox(this, QStringLiteral("Problém s tabuľkou \"Email\"."), kSource, __LINE__);
        return false;
    }
}

bool CPostaOutlookDlg::FindKind(int typ, long& kindId)
{
    CCommand cmd(m_doc.m_session);
    cmd.Prepare(QStringLiteral("SELECT ID FROM Posta_druh WHERE Typ = ? AND Akcia = 1 ORDER BY Nazov, ID"),
                CCommand::kReadOnly);
    cmd.Bind(1, typ);
    if (!cmd.Step())
        return false;
    kindId = static_cast<long>(cmd.Value(0).toLongLong());
    return true;
}

bool CPostaOutlookDlg::IsRecorded(const CMailHeaderInfo& mail)
{
    long n = 0;
    // Under its former ID when an earlier version recorded it.
    const QString& former = mail.strFormerEntryID.isEmpty() ? mail.strEntryID : mail.strFormerEntryID;
    QueryScalar(DbType::I4, &n, m_doc.m_session,
                QStringLiteral("SELECT COUNT(*) FROM Posta WHERE EntryID = ? OR EntryID = ?"),
                {mail.strEntryID, former});
    return n > 0;
}

bool CPostaOutlookDlg::CollectNewMail()
{
    m_ReceivedIds.clear();
    m_SentIds.clear();
    struct Pass
    {
        int typ;
        MailFolder folder;
        const char* status;
        QStringList* ids;
        bool bKind = false;
    };
    Pass passes[] = {
        {PostaTyp::Prijata, MailFolder::Inbox, "           Zisťujem došlú poštu.", &m_ReceivedIds},
        {PostaTyp::Odoslana, MailFolder::Sent, "         Zisťujem odoslanú poštu.", &m_SentIds},
    };
    try {
        // Without a kind for it a folder is not read; without any, the mail is not opened.
        for (Pass& pass : passes) {
            long kindId = 0;
            pass.bKind = FindKind(pass.typ, kindId);
        }
    } catch (const CAppError&) {
        ShowErrorBox(this, QStringLiteral("Problém v tabuľke \"Posta_druh\""), kSource, __LINE__);
        return true;
    }
    if (!passes[0].bKind && !passes[1].bKind)
        return true;
    if (!OpenSession())
        return false;
    try {
        for (const Pass& pass : passes) {
            if (m_bStop || !pass.bKind)
                continue;
            SetStatus(QString::fromUtf8(pass.status));
            const std::vector<CMailHeaderInfo> items = m_session->Items(pass.folder);
            SetRange(items.size());
            // A mail the folder holds twice is one mail.
            QSet<QString> seen;
            for (size_t i = 0; i < items.size() && !m_bStop; ++i) {
                const CMailHeaderInfo& mail = items[i];
                const bool first = !seen.contains(mail.strEntryID);
                seen.insert(mail.strEntryID);
                if (first && !IsRecorded(mail)) {
                    EmailOwner owner;
                    if (pass.folder == MailFolder::Inbox) {
                        if (FindEmailOwner(mail.strSender, owner))
                            *pass.ids << mail.strEntryID;
                    } else {
                        // The first known recipient; a display name counts only when it is an address.
                        for (const CMailRecipient& to : mail.recipients) {
                            if (m_bStop)
                                break;
                            if (FindEmailOwner(to.strAddress.isEmpty() ? to.strName : to.strAddress, owner)) {
                                *pass.ids << mail.strEntryID;
                                break;
                            }
                        }
                    }
                }
                Step(int(std::min<size_t>(i + 1, size_t(INT_MAX))));
            }
        }
    } catch (const CAppError& e) {
        if (IsMailError(e)) {
            MailFailed(e);
            return false;
        }
        // What was collected so far is still stored.
        ShowErrorBox(this, QStringLiteral("Problém v tabuľke \"Posta_druh\""), kSource, __LINE__);
    }
    CloseSession();
    return true;
}

void CPostaOutlookDlg::ImportMail()
{
    if (m_bStop || (m_ReceivedIds.isEmpty() && m_SentIds.isEmpty()))
        return;
    if (!OpenSession())
        return;
    const qsizetype total = m_ReceivedIds.size() + m_SentIds.size();
    SetRange(size_t(total));
    int n = 0;
    auto counted = [&] {
        ++n;
        SetStatus(FormatC(QStringLiteral("Prebieha načítanie správy %d z %d"), {n, qlonglong(total)}));
    };
    SetStatus(FormatC(QStringLiteral("Prebieha načítanie správy 1 z %d"), {qlonglong(total)}));

    // The mail of an entry ID; false when no mail has it any more.
    auto fetch = [this](const QString& entryId, CMailItem& item) {
        try {
            item = m_session->GetItemFromID(entryId);
        } catch (const CAppError& e) {
            if (e.Result() == AutomationError::kMailNoItem)
                return false;
            throw;
        }
        return true;
    };

    try {
        long kind = 0;
        if (FindKind(PostaTyp::Prijata, kind)) {
            for (const QString& entryId : std::as_const(m_ReceivedIds)) {
                if (m_bStop)
                    break;
                CMailItem item;
                if (!fetch(entryId, item))
                    continue;
                const QString sender = GetSenderAddress(item);
                EmailOwner owner;
                if (!FindEmailOwner(sender, owner))
                    continue;
                counted();
                const StoreResult r = StoreItem(item, kind, owner, sender, true, true);
                if (!r.bStored) {
                    CloseSession();
                    return;
                }
                Step(n);
                if (r.bMessageUnnumbered)
                    break;
            }
        }
        if (FindKind(PostaTyp::Odoslana, kind)) {
            for (const QString& entryId : std::as_const(m_SentIds)) {
                if (m_bStop)
                    break;
                CMailItem item;
                if (!fetch(entryId, item))
                    continue;
                counted();
                bool first = true;
                for (const CMailRecipient& to : item.Recipients()) {
                    if (m_bStop)
                        break;
                    const QString address = to.strAddress.isEmpty() ? to.strName : to.strAddress;
                    EmailOwner owner;
                    if (!FindEmailOwner(address, owner))
                        continue;
                    const StoreResult r = StoreItem(item, kind, owner, address.trimmed(), false, first);
                    if (!r.bStored) {
                        CloseSession();
                        return;
                    }
                    first = false;
                    Step(n);
                    if (r.bMessageUnnumbered)
                        break;
                }
            }
        }
    } catch (const CAppError& e) {
        if (IsMailError(e)) {
            MailFailed(e);
            return;
        }
        ShowErrorBox(this,
                     QStringLiteral("Problém pri zapisovaní do databázy došlej pošty z poštovej schránky"),
                     kSource, __LINE__);
    }
    CloseSession();
}

CPostaOutlookDlg::StoreResult CPostaOutlookDlg::StoreItem(CMailItem& item, long kindId,
                                                          const EmailOwner& owner, const QString& sid,
                                                          bool received, bool withAttachments)
{
    CSession& db = m_doc.m_session;
    StoreResult result;
    std::vector<PendingFile> files;
    const double day = MailDay(item.ReceivedTime());
    QString subject = TrimRight(item.Subject());
    if (subject.trimmed().isEmpty())
        subject = received ? QStringLiteral("e-mail prijatý") : QStringLiteral("e-mail odoslaný");
    subject = subject.left(150);
    int removed = 0; // attachments taken off the mail, the last ones first

    // A document of the item: numbered from the Doklad series first, its row,
    // its file aside, and its line among the item's entries. False without
    // the series row (reported).
    auto addDocument = [&](long postaId, const QString& nazov, const QString& ext,
                           const std::function<void(const QString&)>& write) {
        QString cislo;
        if (!TakeDokladNumber(db, cislo))
            return false;
        ExecuteSql(
            db,
            QStringLiteral("INSERT INTO Dokument (Cislo, ID_Partner, ID_Kontakt, ID_Projekt, ID_Autor, "
                           "Nazov, ID_Sanon, ID_Vzor, ID_Editor, Poznamka, Datum, Druh, Dolezity, Tajny, "
                           "JeSubor, Ext) VALUES (?, ?, ?, 0, ?, ?, 0, 0, 0, '', ?, 0, 0, 0, -1, ?)"),
            {cislo.left(50), Id(owner.nPartnerId), Id(owner.nKontaktId), Id(m_doc.m_nUserID), nazov.left(150),
             day, ext});
        long docId = 0;
        QueryScalar(DbType::I4, &docId, db, QStringLiteral("SELECT last_insert_rowid()"));
        ExecuteSql(db, QStringLiteral("UPDATE Dokument SET FID = ID WHERE ID = ?"), {Id(docId)});
        const QString path = DokumentPath(m_doc.m_strAppDir, docId, ext);
        files.push_back({path + QStringLiteral(".tmp"), path});
        write(files.back().temp);
        ExecuteSql(db,
                   QStringLiteral("INSERT INTO Posta_polozky (ID_Posta, ID_Autor, ID_Dokument, Nazov) "
                                  "VALUES (?, ?, ?, ?)"),
                   {Id(postaId), Id(m_doc.m_nUserID), Id(docId), nazov.left(100)});
        return true;
    };

    try {
        CTransaction transaction(db);
        const PostaNumber number = TakePostaNumber(db, kindId);
        const QString cislo = number.bTaken ? number.strText.left(50) : QString();
        ExecuteSql(
            db,
            QStringLiteral("INSERT INTO Posta (Cislo, EntryID, Nazov, Datum, ID_Partner, ID_Kontakt, "
                           "ID_Projekt, ID_Rozl, ID_Druh, ID_Autor, ID_AdrPartner, ID_AdrKontakt, Privat, "
                           "ID_Doruc, Dorucene, Postovne, SID, Poznamka, Nova, ID_Vybavuje, Adresa) "
                           "VALUES (?, ?, ?, ?, ?, ?, 0, 0, ?, ?, ?, ?, ?, 0, NULL, 0, ?, '', -1, 0, '')"),
            {cislo, item.EntryID().left(255), subject, day, Id(owner.nPartnerId), Id(owner.nKontaktId),
             Id(kindId), Id(m_doc.m_nUserID), Id(owner.nPartnerId), Id(owner.nKontaktId),
             owner.bPrivat ? -1 : 0, sid.left(50)});
        long postaId = 0;
        QueryScalar(DbType::I4, &postaId, db, QStringLiteral("SELECT last_insert_rowid()"));

        if (withAttachments) {
            for (int k = item.AttachmentCount() - 1; k >= 0; --k) {
                const QString name = PlainAttachmentName(item.AttachmentName(k));
                if (!addDocument(postaId, name, AttachmentExt(name),
                                 [&](const QString& temp) { item.SaveAttachmentAs(k, temp); }))
                    break;
                ++removed;
            }
        }

        const QString nazov = cislo.trimmed().isEmpty() ? subject : TrimRight(cislo) + QLatin1Char(' ') + subject;
        switch (MessageToKeep(item)) {
        case KeptMessage::None:
            break;
        case KeptMessage::Text: {
            // The message file leaves out the attachments stored above (the last ones).
            CMailItem message(item.EntryID(), item.Bytes(), item.ReceivedTime());
            for (int i = 0; i < removed; ++i)
                message.DeleteAttachment(message.AttachmentCount() - 1);
            result.bMessageUnnumbered = !addDocument(postaId, nazov, QStringLiteral("eml"),
                                                     [&](const QString& temp) { message.SaveAs(temp); });
            break;
        }
        case KeptMessage::Raw:
            result.bMessageUnnumbered =
                !addDocument(postaId, nazov, QStringLiteral("eml"),
                             [&](const QString& temp) { WriteMailFile(temp, item.RawBytes()); });
            break;
        }

        for (const PendingFile& f : files) {
            QFile::remove(f.path);
            if (!QFile::rename(f.temp, f.path))
                throw CAppError(CAppError::kDbError,
                                QStringLiteral("Súbor \"%1\" sa nepodarilo zapísať.").arg(f.path),
                                QString::fromLatin1(kSource));
        }
        transaction.Commit();
    } catch (const CAppError& e) {
        RemoveFiles(files);
        if (IsMailError(e))
            throw;
        ShowErrorBox(this,
                     QStringLiteral("Problém pri zapisovaní do databázy došlej pošty z poštovej schránky"),
                     kSource, __LINE__);
        return result;
    }
    // The attachments now kept go with this item only.
    for (int i = 0; i < removed; ++i)
        item.DeleteAttachment(item.AttachmentCount() - 1);
    result.bStored = true;
    return result;
}
