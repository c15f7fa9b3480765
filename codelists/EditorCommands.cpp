// The external editors and the document templates: code lists whose rows own
// a file in vzory/. A new row's file is copied in under its ID inside the
// write's transaction, before the commit: it is there once the row is, and
// goes again when the transaction does not commit (the temporary file stays
// for the next try and goes after the commit). A deleted row's file goes once
// its DELETE has committed.
#include "codelists/CodeListCommands.h"
#include "codelists/CodeListRows.h"
#include "codelists/EditorDlg.h"
#include "codelists/EditorFiles.h"
#include "core/Accessors.h"
#include "core/RecordWriteBack.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "platform/sys/AppError.h"
#include "platform/sys/Format.h"
#include "platform/ui/MessageService.h"

#include "core/SubsystemRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A registered runner without a function counts as none, so callers need only test for null.
const VzorDialogRunner* VzorRunner()
{
    const VzorDialogRunner* runner = CSubsystemRegistry::Instance().Extension<VzorDialogRunner>();
    return runner && runner->run ? runner : nullptr;
}

// Removes a temporary document made for a row that was never stored; only
// files in the program's own temporary folder are touched.
void RemoveTempFile(const QString& path)
{
    if (path.isEmpty())
        return;
    QString folder;
    try {
        // Both folders are compared in canonical form, so links or another spelling of the same
        // folder do not matter. If the temporary folder can't be had, nothing is removed.
        folder = QDir(AppTempFolder()).canonicalPath();
    } catch (const CAppError&) {
        return;
    }
    const QFileInfo file(path);
    // A folder that does not exist has an empty canonical path, so without the first test two
    // missing folders would compare equal. The file must lie directly in the folder, not in a
    // subfolder.
    if (!folder.isEmpty() && QFileInfo(file.absolutePath()).canonicalFilePath() == folder)
        QFile::remove(path);
}

// An empty name, or one for which VzoryPath gives no path, removes nothing.
void RemoveVzoryFile(const QString& appDir, const QString& fileName)
{
    const QString path = fileName.isEmpty() ? QString() : VzoryPath(appDir, fileName);
    if (!path.isEmpty())
        QFile::remove(path);
}

QString EditoryWhat()
{
    return CodeListWhat(QStringLiteral("Editory"));
}

QString VzoryWhat()
{
    return CodeListWhat(QStringLiteral("Vzory"));
}

// The %s in blankText stands for the detail of a file that could not be copied.
WriteBackErrors EditorErrors()
{
    WriteBackErrors errors;
    errors.style = WriteBackErrors::Style::Steps;
    errors.table = QStringLiteral("Editor");
    errors.blankText = QStringLiteral("Problém s vytvorením prazdneho vzoru  \r\n\r\n%s");
    return errors;
}

WriteBackErrors VzorErrors()
{
    WriteBackErrors errors;
    errors.style = WriteBackErrors::Style::Steps;
    errors.table = QStringLiteral("Vzor");
    errors.blankText = QStringLiteral("Problém s vytvorením vzoru dokumentu  \r\n\r\n%s");
    return errors;
}

} // namespace

// Reads the editors and takes the snapshots against which OK later looks for changes from other
// workstations. A failure is already reported when this returns false, so the caller just stops.
bool LoadEditory(CTessaroDoc& doc, std::vector<EditorRecord>& records)
{
    try {
        CDbTable<CEditorAccessor> t;
        RecordRows::ReadAll<CDbTable<CEditorAccessor>, EditorRecord>(
            t, doc.m_session, &doc.m_propsRowset, records, [](CDbTable<CEditorAccessor>& row) {
                // For a stored editor the file is a bare name within vzory/, built from its ID and
                // extension; for a new one it is the path of a temporary file. The callbacks in
                // WriteEditory rely on this difference.
                return EditorRecord{row.m_ID,  RecordState::Loaded, row.m_Nazov,
                                    QString(), row.m_Ext,           EditorBlankName(row.m_ID, row.m_Ext)};
            });
        TakeSnapshots<EditorRecord>(doc.m_session, records, &EditorRow);
    } catch (const WriteBackFailure& failure) {
        ReportWriteBackFailure(EditorErrors(), failure);
        return false;
    }
    return true;
}

// Describes to a RecordWriter how editors are counted, stored and removed and what happens to
// their files, then has all records written. The callbacks take appDir by value and reach the
// records only through their parameters.
bool WriteEditory(CTessaroDoc& doc, std::vector<EditorRecord>& records, QWidget* owner)
{
    const QString appDir = doc.m_strAppDir;
    RecordWriter<EditorRecord> writer;
    writer.table = QStringLiteral("Editor");
    // An editor used by a template or by a document is not deleted; the user gets the refusal text
    // instead.
    writer.counts << QStringLiteral("SELECT COUNT(*) FROM Vzor WHERE ID_Editor = ?")
                  << QStringLiteral("SELECT COUNT(*) FROM Dokument WHERE ID_Editor = ?");
    writer.refusal = [](const EditorRecord& r) {
        return FormatC(QStringLiteral("Editor \"%s\" je použitý, nebude vymazaný.  "), {r.strNazov});
    };
    writer.write = [&doc](const EditorRecord& r, bool insert) {
        CDbTable<CEditorAccessor> t;
        t.m_strSQL = QStringLiteral("SELECT * FROM Editor");
        // An update writes back the stored Path as it was read; a new editor has none.
        return RecordRows::Write<CDbTable<CEditorAccessor>>(t, doc.m_session, &doc.m_propsRowset, r.nID,
                                                            insert, [&r](CDbTable<CEditorAccessor>& row) {
                                                                row.m_Nazov = r.strNazov;
                                                                row.m_Ext = r.strExt;
                                                            });
    };
    // The same columns as in LoadEditory's snapshots and in the check on OK; the three must stay
    // the same.
    writer.row = &EditorRow;
    writer.afterDelete = [appDir](const EditorRecord& r) { RemoveVzoryFile(appDir, r.strSubor); };
    writer.afterInsert = [appDir](EditorRecord& r, long id) {
        // A row without a file has nothing to copy.
        if (r.strSubor.isEmpty())
            return;
        // The name needs the row's ID, which exists only after the insert.
        const QString name = EditorBlankName(id, r.strExt);
        // The throw keeps the new row from being committed without its file, and carries the full
        // target path for the message.
        if (!CopyIntoVzory(appDir, r.strSubor, name))
            throw WriteBackFailure{WriteBackStep::BlankFile, QString(),
                                   QDir::toNativeSeparators(VzoryDir(appDir) + name)};
        // From here the record names the stored copy, as a loaded one does. That is the name
        // undoInsert removes from vzory/.
        r.strSubor = name;
    };
    writer.undoInsert = [appDir](const EditorRecord& placed) { RemoveVzoryFile(appDir, placed.strSubor); };
    // This record still has the temporary path, as typed. The file goes only now, because a write
    // that is tried again has to copy it once more.
    writer.committedInsert = [](const EditorRecord& typed) { RemoveTempFile(typed.strSubor); };
    writer.dropped = [](const EditorRecord& r) { RemoveTempFile(r.strSubor); };
    writer.errors = EditorErrors();
    return WRITE_RECORDS_WHOLE(owner, doc.m_session, records, writer, EditoryWhat());
}

// Clears up after Cancel. An ID of 0 marks a row that was never stored, including one added and
// deleted again in the same dialog; stored editors are passed over because their file is the one
// in use.
void DropNewEditorBlanks(const std::vector<EditorRecord>& records)
{
    for (const EditorRecord& r : records)
        if (r.nID == 0 && (r.nState == RecordState::New || r.nState == RecordState::Deleted))
            RemoveTempFile(r.strSubor);
}

void OnCiselnikEditory(CTessaroDoc& doc)
{
    std::vector<EditorRecord> records;
    if (!LoadEditory(doc, records))
        return;
    // Each run gets a new dialog, and the records are moved back out of it even after Cancel, so
    // the new rows are there for DropNewEditorBlanks. After a successful write the writer's
    // callbacks have dealt with the temporary files.
    if (!EditUntilResolved<CEditorDlg, EditorRecord>(
            doc, records, EditoryWhat(), &EditorRow, [] { return std::make_unique<CEditorDlg>(); },
            [&doc](std::vector<EditorRecord>& edited, QWidget* owner) {
                return WriteEditory(doc, edited, owner);
            }))
        DropNewEditorBlanks(records);
}

bool HasVzorDialog()
{
    return VzorRunner() != nullptr;
}

// Works like LoadEditory, but each record also carries the name, path and extension of its editor,
// and its file as a full path instead of a bare name.
bool LoadVzory(CTessaroDoc& doc, std::vector<VzorRecord>& records)
{
    try {
        CDbTable<CVzorEditorAccessor> t;
        RecordRows::ReadAll<CDbTable<CVzorEditorAccessor>, VzorRecord>(
            t, doc.m_session, &doc.m_propsRowset, records, [&doc](CDbTable<CVzorEditorAccessor>& row) {
                // Without a file name the path stays empty, so that it does not point at the
                // folder itself.
                const QString name = TemplateFileName(row.m_VzorID, row.m_Ext);
                return VzorRecord{row.m_VzorID,
                                  RecordState::Loaded,
                                  row.m_VzorNazov,
                                  row.m_ID_Sanon,
                                  row.m_ID_Editor,
                                  row.m_EditorNazov,
                                  row.m_Path,
                                  row.m_Ext,
                                  name.isEmpty() ? QString() : VzoryPath(doc.m_strAppDir, name)};
            });
        TakeSnapshots<VzorRecord>(doc.m_session, records, &VzorRow);
    } catch (const WriteBackFailure&) {
        // Every failure gets this one text, whichever step it came from.
        ShowErrorBox(nullptr, QStringLiteral("Problém s otvorením tabuľky \"Vzor, Edit\"."), "TessaroDoc",
                     __LINE__);
        return false;
    }
    return true;
}

// Follows the same plan as WriteEditory; the differences lie in the file names, which come from
// the ID and the editor's extension, and in the full paths.
bool WriteVzory(CTessaroDoc& doc, std::vector<VzorRecord>& records, QWidget* owner)
{
    const QString appDir = doc.m_strAppDir;
    RecordWriter<VzorRecord> writer;
    writer.table = QStringLiteral("Vzor");
    // Only documents refer to a template, so one count is enough here.
    writer.counts << QStringLiteral("SELECT COUNT(*) FROM Dokument WHERE ID_Vzor = ?");
    writer.refusal = [](const VzorRecord& r) {
        return FormatC(QStringLiteral("Vzor \"%s\" je použitý, nebude vymazaný.  "), {r.strNazov});
    };
    writer.write = [&doc](const VzorRecord& r, bool insert) {
        CDbTable<CVzorAccessor> t;
        t.m_strSQL = QStringLiteral("SELECT * FROM Vzor");
        // Only these three columns are set; the editor's name, path and extension are in the
        // record for show and for the file name.
        return RecordRows::Write<CDbTable<CVzorAccessor>>(t, doc.m_session, &doc.m_propsRowset, r.nID, insert,
                                                          [&r](CDbTable<CVzorAccessor>& row) {
                                                              row.m_Nazov = r.strNazov;
                                                              row.m_ID_Sanon = r.nID_Sanon;
                                                              row.m_ID_Editor = r.nID_Editor;
                                                          });
    };
    writer.row = &VzorRow;
    writer.afterDelete = [appDir](const VzorRecord& r) {
        // Built from the ID and extension instead of strSubor, as RemoveVzoryFile takes a bare
        // name and strSubor is a full path.
        RemoveVzoryFile(appDir, TemplateFileName(r.nID, r.strEditorExt));
    };
    writer.afterInsert = [appDir](VzorRecord& r, long id) {
        if (r.strSubor.isEmpty())
            return;
        const QString name = TemplateFileName(id, r.strEditorExt);
        if (!CopyIntoVzory(appDir, r.strSubor, name))
            throw WriteBackFailure{WriteBackStep::BlankFile, QString(),
                                   QDir::toNativeSeparators(VzoryDir(appDir) + name)};
        // The full path, as LoadVzory gives it; undoInsert cuts it back to the file name.
        r.strSubor = VzoryPath(appDir, name);
    };
    writer.undoInsert = [appDir](const VzorRecord& placed) {
        if (!placed.strSubor.isEmpty())
            RemoveVzoryFile(appDir, QFileInfo(placed.strSubor).fileName());
    };
    writer.committedInsert = [](const VzorRecord& typed) { RemoveTempFile(typed.strSubor); };
    writer.dropped = [](const VzorRecord& r) { RemoveTempFile(r.strSubor); };
    writer.errors = VzorErrors();
    return WRITE_RECORDS_WHOLE(owner, doc.m_session, records, writer, VzoryWhat());
}

// Does nothing when no template dialog is registered, the case HasVzorDialog tells beforehand.
void OnCiselnikVzory(CTessaroDoc& doc)
{
    const VzorDialogRunner* runner = VzorRunner();
    if (!runner)
        return;
    std::vector<VzorRecord> records;
    if (!LoadVzory(doc, records))
        return;
    // The runner works directly on this function's records, so OK checks and writes what the user
    // sees, and rows added before a Cancel are still in the list afterwards.
    const bool written = EditUntilResolved<VzorRecord>(
        doc, records, VzoryWhat(), &VzorRow,
        [runner, &doc](std::vector<VzorRecord>& edited, const CodeListOkWrite<VzorRecord>& onOk) {
            // The dialog edits the records in place.
            return runner->run(doc, edited,
                               [&edited, &onOk](QWidget* owner) { return onOk(edited, owner); }) == mb::IDOK;
        },
        [&doc](std::vector<VzorRecord>& edited, QWidget* owner) { return WriteVzory(doc, edited, owner); });
    // After Cancel only rows with ID 0 lose their file, whatever their state; the others point at
    // stored templates.
    if (!written)
        for (const VzorRecord& r : records)
            if (r.nID == 0)
                RemoveTempFile(r.strSubor);
}
