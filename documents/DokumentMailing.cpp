/*
 * Sends stored documents by e-mail or hands them to the dialog for a new communication item. The
 * kinds read from the database become menu commands whose ids are positions in the list, and
 * RunKindCommand turns an id back into a kind and picks one of the two ways. For e-mail, each file
 * is copied under a readable name into a temporary folder and attached to a draft, which the mail
 * session then shows. For a communication item, the rows are read again and passed to a dialog
 * found through the subsystem registry.
 */
#include "documents/DokumentMailing.h"

#include "core/SubsystemRegistry.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "documents/DokumentFiles.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/MailMessage.h"
#include "platform/automation/MailSession.h"
#include "platform/db/Command.h"
#include "platform/sys/AppError.h"
#include "platform/sys/Format.h"
#include "platform/ui/MessageService.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QTemporaryDir>

#include <optional>

namespace {

constexpr const char* kSource = "DokumentMailing";

QVariant Id(long id)
{
    return QVariant::fromValue<qlonglong>(id);
}

// What the two operations read of a document.
struct DocumentFileRow
{
    long nFID = 0;
    QString strExt;
    QString strNazov;
    long nAutor = 0;
    long nPartner = 0;
    long nKontakt = 0;
};

// The document of `id`; nothing when it is gone. Raises CAppError.
std::optional<DocumentFileRow> ReadDocumentRow(CTessaroDoc& doc, long id)
{
    CCommand cmd(doc.m_session);
    cmd.Prepare(
        QStringLiteral("SELECT FID, Ext, Nazov, ID_Autor, ID_Partner, ID_Kontakt FROM Dokument WHERE ID = ?"),
        CCommand::kReadOnly);
    cmd.Bind(1, Id(id));
    if (!cmd.Step())
        return std::nullopt;
    DocumentFileRow row;
    row.nFID = static_cast<long>(cmd.Value(0).toLongLong());
    // Trimmed because IsValidDokumentExt rejects spaces, so a padded extension would leave the
    // document without a path.
    row.strExt = cmd.Value(1).toString().trimmed();
    row.strNazov = cmd.Value(2).toString();
    row.nAutor = static_cast<long>(cmd.Value(3).toLongLong());
    row.nPartner = static_cast<long>(cmd.Value(4).toLongLong());
    row.nKontakt = static_cast<long>(cmd.Value(5).toLongLong());
    return row;
}

void PlainBox(QWidget* parent, const QString& text, unsigned icon)
{
    Messages().Show(parent, text, AppTitle(), mb::OK | icon);
}

// The mail layer's own text says what is missing and where to set it.
void ReportMailError(QWidget* parent, const CAppError& e)
{
    PlainBox(parent, e.Description(), mb::ICONERROR);
}

// The copy of one document's file in its own folder under `dir`; the
// attachment it makes is added to the draft. False after a reported failure.
bool AttachDocument(CTessaroDoc& doc, QWidget* parent, const QString& dir, int index, long id,
                    CMailDraft& draft)
{
    const std::optional<DocumentFileRow> row = ReadDocumentRow(doc, id);
    if (!row) {
        PlainBox(parent, FormatC(QStringLiteral("Dokument s ID = %ld nie je dostupný.  "), {qint64(id)}),
                 mb::ICONWARNING);
        return false;
    }
    const QString name = DocumentCopyName(row->strNazov, id);
    const QString fileName = row->strExt.isEmpty() ? name : name + QLatin1Char('.') + row->strExt;
    const QString source = DokumentPath(doc.m_strAppDir, row->nFID, row->strExt);
    // A folder for each index lets two documents with the same name keep it: two files
    // "Zmluva.odt" go to 0/ and 1/ instead of one replacing the other.
    const QString folder = QDir(dir).filePath(QString::number(index));
    const QString copy = QDir(folder).filePath(fileName);
    if (RefuseDokumentFile(parent, source))
        return false;
    QString why;
    // An empty source means that the number or extension cannot name a file; the test stops there,
    // before a folder is made.
    if (source.isEmpty() || !QDir().mkpath(folder) || !CopyDocumentFile(source, copy, true, &why)) {
        PlainBox(parent, CopyFailedText(FormatC(QStringLiteral("Súbor dokumentu \"%s\""), {fileName}), why),
                 mb::ICONWARNING);
        return false;
    }
    try {
        draft.attachments.push_back(ReadMailAttachment(copy, fileName));
    } catch (const CAppError& e) {
        ReportMailError(parent, e);
        return false;
    }
    return true;
}

} // namespace

std::vector<DocumentKindEntry> ReadSentKinds(CTessaroDoc& doc)
{
    std::vector<DocumentKindEntry> kinds;
    CCommand cmd(doc.m_session);
    // The sorted order matters beyond display: a kind's position in this list becomes its command
    // id.
    cmd.Prepare(QStringLiteral("SELECT ID, Akcia, Nazov FROM Posta_druh WHERE Typ = 0 ORDER BY Nazov"),
                CCommand::kReadOnly);
    while (cmd.Step())
        kinds.push_back(
            {static_cast<long>(cmd.Value(0).toLongLong()), cmd.Value(1).toInt(), cmd.Value(2).toString()});
    return kinds;
}

void InsertKindItems(QMenu* menu, const std::vector<DocumentKindEntry>& kinds,
                     const std::function<void(int)>& run)
{
    if (!menu || kinds.empty())
        return;
    // Each item is inserted before this same action, so the kinds keep their order above the
    // existing entries. In an empty menu it is null and the items are appended.
    QAction* before = menu->actions().isEmpty() ? nullptr : menu->actions().first();
    // Both ends of the command range are usable, hence the + 1. Kinds beyond the range get no menu
    // item.
    const int count = std::min<int>(static_cast<int>(kinds.size()), kLastKindCommand - kFirstKindCommand + 1);
    for (int i = 0; i < count; ++i) {
        auto* action = new QAction(kinds[static_cast<size_t>(i)].strNazov + QLatin1Char('\t'), menu);
        const int id = kFirstKindCommand + i;
        action->setData(id);
        // The id is captured by value, as the action fires long after the loop has ended. With the
        // menu as context, the connection ends when the menu is destroyed.
        QObject::connect(action, &QAction::triggered, menu, [run, id] { run(id); });
        menu->insertAction(before, action);
    }
    if (before)
        menu->insertSeparator(before);
}

void RunKindCommand(const std::vector<DocumentKindEntry>& kinds, int id, const std::function<void()>& mail,
                    const std::function<void(long druhId)>& newPosta)
{
    // Reverses the numbering of InsertKindItems, so `kinds` must be the same list in the same
    // order; kFirstKindCommand + 2 gives the third kind. An id outside the list does nothing.
    const int index = id - kFirstKindCommand;
    if (index < 0 || index >= static_cast<int>(kinds.size()))
        return;
    const DocumentKindEntry& kind = kinds[static_cast<size_t>(index)];
    if (kind.nAkcia == 1)
        mail();
    else
        newPosta(kind.nID);
}

std::vector<long> DocumentIds(const std::vector<SelectedDocument>& rows)
{
    std::vector<long> ids;
    ids.reserve(rows.size());
    for (const SelectedDocument& d : rows)
        ids.push_back(d.nID);
    return ids;
}

// Takes the last usable part of a name that may look like a path, so that the copy stays in its
// folder: "a\b/.." splits into "a", "b" and "..", the ".." is skipped and "b" is returned. When no
// part is usable, as for an empty name, the document's id is the name.
QString DocumentCopyName(const QString& nazov, long id)
{
    const QStringList parts =
        QString(nazov).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    for (auto it = parts.crbegin(); it != parts.crend(); ++it) {
        const QString part = it->trimmed();
        if (!part.isEmpty() && part != QLatin1String(".") && part != QLatin1String(".."))
            return part;
    }
    return QString::number(id);
}

void SendDocumentsByEmail(CTessaroDoc& doc, QWidget* parent, const std::vector<long>& ids, const QString& to)
{
    // QTemporaryDir does not create missing parent folders, so the program's temporary folder must
    // exist first.
    QDir().mkpath(AppTempFolder());
    // Declared outside the try block so that the copies exist until Compose has returned; the
    // folder and its contents are removed when the function ends.
    QTemporaryDir dir(QDir(AppTempFolder()).filePath(QStringLiteral("dokumenty-XXXXXX")));
    if (!dir.isValid()) {
        PlainBox(parent, QStringLiteral("Dočasný priečinok pre prílohy sa nepodarilo vytvoriť.  "),
                 mb::ICONERROR);
        return;
    }
    try {
        CMailSession session(parent);
        CMailDraft draft;
        ParseMailRecipients(to, &draft.to);
        try {
            int index = 0;
            // The result is ignored on purpose of the loop: a document that could not be attached
            // was already reported, and the others still follow. A database error, in contrast,
            // ends the loop through the inner catch.
            for (const long id : ids)
                AttachDocument(doc, parent, dir.path(), index++, id, draft);
        } catch (const CAppError&) {
            // The mail is still shown with what was attached.
            ShowErrorBox(parent, QStringLiteral("Problém s tabuľkou \"Dokument\"."), kSource, __LINE__);
        }
        CMailItem sent;
        session.Compose(draft, parent, &sent);
    } catch (const CAppError& e) {
        ReportMailError(parent, e);
    }
}

const DocumentPostaDialog* FindDocumentPostaDialog()
{
    const DocumentPostaDialog* d = CSubsystemRegistry::Instance().Extension<DocumentPostaDialog>();
    // A registered entry without a `run` function counts as no dialog, so callers may call `run`
    // on any non-null result.
    return d && d->run ? d : nullptr;
}

bool NewPostaWithDocuments(CTessaroDoc& doc, QWidget* parent, long druhId,
                           const std::vector<SelectedDocument>& rows)
{
    const DocumentPostaDialog* dialog = FindDocumentPostaDialog();
    if (!dialog)
        return false;
    std::vector<DocumentPostaItem> items;
    bool first = true;
    try {
        for (const SelectedDocument& selected : rows) {
            const std::optional<DocumentFileRow> row = ReadDocumentRow(doc, selected.nID);
            // A document deleted since it was selected is reported and left out, and the rest go
            // on.
            if (!row) {
                Messages().Show(parent,
                                FormatC(QStringLiteral("Problém s nájdením dokumentu ID = %ld.  "),
                                        {qint64(selected.nID)}),
                                AppTitle(), mb::OK | mb::ICONERROR);
                continue;
            }
            // The owners come from the first document found, not the first selected: if the first
            // row is gone, the second one sets the current client and contact.
            if (first) {
                doc.m_Context[OwnerLinkIds::CurrentPartnerId] = static_cast<int>(row->nPartner);
                doc.m_Context[OwnerLinkIds::CurrentKontaktId] = static_cast<int>(row->nKontakt);
                first = false;
            }
            // The document's name is the one just read from the database, while the author's text
            // comes from the selection.
            items.push_back({row->nAutor, selected.strAutor, selected.nID, row->strNazov});
        }
    } catch (const CAppError&) {
        // A database error gives up the whole operation: the items collected so far are dropped
        // and the dialog is not run.
        Messages().Show(parent, QStringLiteral("Problém s tabuľkou \"Dokument\".  "), AppTitle(),
                        mb::OK | mb::ICONERROR);
        return false;
    }
    return dialog->run(doc, parent, druhId, items);
}
