/*
 * Creates, completes, copies, moves and deletes Dokument rows along with their Vydavky rows, and
 * takes numbers from the Sanon and Doklad counters. A new document has two stages:
 * InsertPendingDokument commits a nearly empty row so that an ID exists, then ConfirmDokument
 * fills that row or DiscardDokument removes it. FID ties rows to a file: a document carries its
 * own ID there, a copy the FID it was given, so several rows can share one file. Functions that
 * take a bare CSession open no transaction themselves; the caller's has to span both a taken
 * number and the row that carries it.
 */
#include "documents/DokumentRecord.h"

#include "core/GoneRows.h"
#include "core/Queries.h"
#include "core/SqlHelpers.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "documents/DokumentFiles.h"
#include "frame/DeleteCascade.h"
#include "platform/db/AccessorRecord.h"
#include "platform/db/Command.h"
#include "platform/db/Transaction.h"
#include "platform/sys/AppError.h"
#include "platform/ui/MessageService.h"

#include <QDir>
#include <QFile>

#include <cmath>

namespace {

constexpr const char* kSource = "DokumentDlg";

// The caller passes its own __LINE__, so the box points at the failing place and not at this
// helper.
void Error(const char* text, int line)
{
    ShowErrorBox(nullptr, QString::fromUtf8(text), kSource, line);
}

// Widens to 64 bits because long differs in size between platforms.
QVariant Id(long id)
{
    return QVariant::fromValue<qlonglong>(id);
}

// Only the day is stored; an empty date stays NULL.
QVariant DayOf(const COleDate& date)
{
    // The fraction of an OLE date is the time of day: 45000.75 is stored as 45000.0.
    return date.IsValid() ? QVariant(std::floor(date.m_dt)) : QVariant();
}

// Joins without padding or separators: "D-", 7 and "/A" give "D-7/A".
QString NumberText(const QString& prefix, long cislo, const QString& postfix)
{
    return prefix + QString::number(cislo) + postfix;
}

// The binder row, when it numbers; false otherwise.
bool ReadSanon(CSession& session, long sanonId, CSanonNumberingQuery& q)
{
    // ID 0 stands for no binder, so no query is run. A binder whose row is missing ends the same
    // way further down: MoveNext then gives neither S_OK nor a failure, and the result is false
    // without an exception.
    if (sanonId == 0)
        return false;
    q.m_strWhere = QStringLiteral("ID = ?");
    q.SetParameters({Id(sanonId)});
    q.Open(session);
    long hr = q.MoveNext();
    if (hr == S_OK)
        hr = q.GetData(1);
    if (Failed(hr))
        throw CAppError(hr, q.LastError(), QStringLiteral("SQLite"));
    return hr == S_OK && q.m_Cislovat != 0;
}

} // namespace

std::vector<RecordField> DokumentFields(DokumentValues& v, QString& note)
{
    // The fields refer to v and note instead of holding copies, so both must outlive the returned
    // list. Ext, Cislo and the owner columns are not among them; whoever inserts or confirms a row
    // writes those with SQL of its own.
    return {
        {.column = "ID_Autor", .member = v.nAutor, .caption = "Autor"},
        {.column = "Nazov", .member = BufferText(v.strNazov, 151), .caption = "Názov"},
        {.column = "ID_Sanon", .member = v.nSanon, .caption = "Šanón"},
        {.column = "ID_Vzor", .member = v.nVzor, .caption = "Vzor"},
        {.column = "ID_Editor", .member = v.nEditor, .caption = "Editor"},
        {.column = "Poznamka", .member = BufferText(note, 1024), .caption = "Poznámka"},
        {.column = "Datum",
         .member = CFieldRef([&v] { return DayOf(v.datum); },
                             [&v](const QVariant& d) { v.datum = d.isNull() ? COleDate() : COleDate(d.toDouble()); }),
         .caption = "Dátum"},
        {.column = "Dolezity", .member = v.bDolezity, .caption = "Dôležitý"},
        {.column = "Tajny", .member = v.bTajny, .caption = "Tajný"},
        {.column = "JeSubor", .member = v.bJeSubor},
    };
}

// Reserves nothing: another workstation can take the same number before this document is saved, so
// the text is good for display only.
SanonNumber PreviewSanonNumber(CSession& session, long sanonId)
{
    CSanonNumberingQuery q;
    if (!ReadSanon(session, sanonId, q))
        return {};
    return {q.m_Cislo, NumberText(q.m_Prefix, q.m_Cislo, q.m_Postfix)};
}

SanonNumber TakeSanonNumber(CSession& session, long sanonId)
{
    CSanonNumberingQuery q;
    if (!ReadSanon(session, sanonId, q))
        return {};
    // The counter holds the next free number: with Cislo at 12 the caller gets 12 and the row is
    // left at 13. The values are copied out before Close, and the read ends before the same row is
    // updated.
    const SanonNumber taken{q.m_Cislo, NumberText(q.m_Prefix, q.m_Cislo, q.m_Postfix)};
    q.Close();
    ExecuteSql(session, QStringLiteral("UPDATE Sanon SET Cislo = ? WHERE ID = ?"),
               {Id(taken.nCislo + 1), Id(sanonId)});
    return taken;
}

bool TakeDokladNumber(CSession& session, QString& number)
{
    CDokladQuery q;
    q.m_strWhere = QStringLiteral("ID = 1");
    q.Open(session);
    long hr = q.MoveNext();
    if (hr == S_OK)
        hr = q.GetData(1);
    if (Failed(hr))
        throw CAppError(hr, q.LastError(), QStringLiteral("SQLite"));
    // A missing row is no database error: it is reported here, and number keeps what the caller
    // had in it.
    if (hr != S_OK) {
        Error("V tabuľke \"Doklad\" sa nenašla veta pre ID = 1", __LINE__);
        return false;
    }
    const long cislo = q.m_Cislo;
    number = NumberText(q.m_Prefix, cislo, q.m_Postfix);
    q.Close();
    ExecuteSql(session, QStringLiteral("UPDATE Doklad SET Cislo = ? WHERE ID = 1"), {Id(cislo + 1)});
    return true;
}

long InsertPendingDokument(CTessaroDoc& doc, const std::function<void(long id)>& mark)
{
    try {
        CTransaction transaction(doc.m_session);
        ExecuteSql(
            doc.m_session,
            QStringLiteral(
                "INSERT INTO Dokument (ID_Partner, ID_Kontakt, ID_Projekt, Druh) VALUES (0, 0, 0, 0)"));
        long id = 0;
        // Read inside the transaction: after the INSERT SQLite holds the write lock, so no other
        // connection can add a row in between.
        QueryScalar(DbType::I4, &id, doc.m_session, QStringLiteral("SELECT MAX(ID) FROM Dokument"));
        // FID needs a second statement because the ID is not known until the row exists.
        ExecuteSql(doc.m_session, QStringLiteral("UPDATE Dokument SET FID = ID WHERE ID = ?"), {Id(id)});
        // A CAppError raised by mark skips the commit and is reported below like a failure of the
        // insert itself.
        mark(id);
        transaction.Commit();
        // Set after the commit, so a failed insert leaves the previous current document in place.
        doc.m_Context[OwnerLinkIds::CurrentDokumentId] = static_cast<int>(id);
        return id;
    } catch (const CAppError& e) {
        ShowErrorBox(nullptr, e.Description(), kSource, __LINE__);
        return 0;
    }
}

SanonNumber ConfirmDokument(CSession& session, long id, const DokumentValues& values,
                            const DokumentOwners& owners)
{
    // Taken at confirmation and not when the pending row is made, so a cancelled document uses up
    // no number.
    const SanonNumber taken = TakeSanonNumber(session, values.nSanon);
    ExecuteSql(session,
               QStringLiteral("UPDATE Dokument SET FID = ID, Cislo = ?, ID_Partner = ?, ID_Kontakt = ?, "
                              "ID_Projekt = ?, Ext = ?, Druh = 0 WHERE ID = ?"),
               {taken.strText, Id(owners.nPartner), Id(owners.nKontakt), Id(owners.nProjekt), values.strExt, Id(id)});
    // A new row: every value is written.
    DokumentValues written = values;
    // The fields bind to non-const members, hence the local copy of the const values; the note is
    // bound to that copy's own strPoznamka.
    CRecordSnapshot().Write(session, {QStringLiteral("Dokument"), DokumentFields(written, written.strPoznamka)}, id);
    return taken;
}

// The rows go first and the file after the commit, so a failed delete leaves the document with its
// file. The result speaks for the rows: true does not tell whether the file was removed.
bool DiscardDokument(CTessaroDoc& doc, long id, const QString& path)
{
    try {
        CTransaction transaction(doc.m_session);
        ExecuteSql(doc.m_session, QStringLiteral("DELETE FROM Vydavky WHERE ID_Dokument = ?"), {Id(id)});
        ExecuteSql(doc.m_session, QStringLiteral("DELETE FROM Dokument WHERE ID = ?"), {Id(id)});
        transaction.Commit();
    } catch (const CAppError& e) {
        ShowErrorBox(nullptr, e.Description(), kSource, __LINE__);
        return false;
    }
    // Only a file under the document's own name: a cancelled document shares none.
    if (!path.isEmpty() && path.startsWith(DokumentyDir(doc.m_strAppDir)))
        QFile::remove(path);
    return true;
}

void InsertDokumentCopy(CTessaroDoc& doc, long fid, const DokumentOwners& owners,
                        const DokumentValues& values)
{
    CTransaction transaction(doc.m_session);
    const QList<QVariant> ownerIds{Id(owners.nPartner), Id(owners.nKontakt), Id(owners.nProjekt)};
    long had = 0;
    // IFNULL makes an owner stored as NULL equal to the 0 of DokumentOwners: a row with partner 5
    // and two NULLs matches {5, 0, 0}. Without it such a row would be missed and the owners would
    // get a second copy.
    QueryScalar(
        DbType::I4, &had, doc.m_session,
        QStringLiteral("SELECT COUNT(*) FROM Dokument WHERE FID = ? AND IFNULL(ID_Partner, 0) = ? AND "
                       "IFNULL(ID_Kontakt, 0) = ? AND IFNULL(ID_Projekt, 0) = ?"),
        QList<QVariant>{Id(fid)} + ownerIds);
    // Leaves before a binder number is taken, so a repeated copy does not advance the counter.
    if (had > 0)
        return;
    const SanonNumber taken = TakeSanonNumber(doc.m_session, values.nSanon);
    ExecuteSql(
        doc.m_session,
        QStringLiteral("INSERT INTO Dokument (FID, Cislo, ID_Partner, ID_Kontakt, ID_Projekt, Ext, Druh) "
                       "VALUES (?, ?, ?, ?, ?, ?, 0)"),
        QList<QVariant>{Id(fid), taken.strText} + ownerIds + QList<QVariant>{values.strExt});
    long id = 0;
    // SQLite keeps this value per connection, so it has to be read before anything else is
    // inserted on the session.
    QueryScalar(DbType::I4, &id, doc.m_session, QStringLiteral("SELECT last_insert_rowid()"));
    // A new row: every value is written, the logged-in user its author.
    DokumentValues copy = values;
    // Must precede the write, since the field list reads the author from this copy; the source
    // document's author would be stored otherwise.
    copy.nAutor = doc.m_nUserID;
    CRecordSnapshot().Write(doc.m_session,
                            {QStringLiteral("Dokument"), DokumentFields(copy, copy.strPoznamka)}, id);
    transaction.Commit();
}

bool MoveDokument(CSession& session, long id, const DokumentOwners& owners)
{
    try {
        // Both statements take the same four values in the same order, the document's ID last,
        // which is why one parameter list serves them.
        for (const char* sql : {"UPDATE Dokument SET ID_Partner = ?, ID_Kontakt = ?, ID_Projekt = ? WHERE ID = ?",
                                "UPDATE Vydavky SET ID_Partner = ?, ID_Kontakt = ?, ID_Projekt = ? WHERE ID_Dokument = ?"})
            ExecuteSql(session, QString::fromUtf8(sql),
                       {Id(owners.nPartner), Id(owners.nKontakt), Id(owners.nProjekt), Id(id)});
    } catch (const CAppError& e) {
        // An owner gone meanwhile: the dialog's save says so and stays open.
        if (IsGoneRowRefusal(e))
            throw;
        // Other database errors end here as false with a box already shown; the caller still has
        // to give up its transaction, as the first update may have succeeded.
        Error("Problém pri preraďovaní.", __LINE__);
        return false;
    }
    return true;
}

const DeleteCascade& DokumentCascade()
{
    using K = DeleteCascadeStep::Kind;
    // Built once on first use, so the returned reference stays valid for the rest of the run.
    static const DeleteCascade cascade{
        {
            {.kind = K::Statement,
             .sql = "DELETE FROM Vydavky WHERE ID_Dokument = ?",
             .message = "Problém pri mazaní záznamu v tabuľke \"Vydavky\"."},
            {.kind = K::Statement, .sql = "DELETE FROM Dokument WHERE ID = ?"},
        },
        "Problém pri mazaní záznamu v tabuľke \"Dokument\".",
        nullptr,
        kSource};
    return cascade;
}

long DeleteDokument(CTessaroDoc& doc, long id)
{
    // Turns the cascade's true into 0 and its false into -1; callers test for a nonzero result.
    return RunDeleteCascade(doc.m_session, &doc.m_propsRowset, DokumentCascade(), id) ? 0 : -1;
}

bool IsDokumentFileNamed(CSession& session, const QString& name, long exceptId)
{
    const auto parsed = ParseDokumentFileName(name);
    // A name that does not parse as a document file belongs to no row, and no query is run.
    if (!parsed)
        return false;
    CCommand cmd(session);
    cmd.Prepare(QStringLiteral("SELECT Ext FROM Dokument WHERE FID = ? AND ID <> ?"), CCommand::kReadOnly);
    cmd.Bind(1, Id(parsed->first));
    cmd.Bind(2, Id(exceptId));
    // A name is rebuilt from each row's Ext and compared whole, because rows with one FID may
    // differ in extension: a row with FID 57 and another Ext does not claim the file.
    while (cmd.Step())
        if (DokumentFileName(parsed->first, cmd.Value(0).toString()) == name)
            return true;
    return false;
}

bool RemoveAbandonedDokument(CTessaroDoc& doc, long id)
{
    long fid = 0;
    QStringList files;
    try {
        // The files are looked up before the delete, while the row can still tell its FID. In a
        // copy FID differs from the ID, so the file of the source is left alone.
        QueryScalar(DbType::I4, &fid, doc.m_session, QStringLiteral("SELECT FID FROM Dokument WHERE ID = ?"),
                    {Id(id)});
        // Its own files only: a new document's file is named by its own ID.
        // Links are left out (unlinked, they would stay where they lead, but
        // they are no file of this document).
        if (fid == id) {
            const QDir dir(DokumentyDir(doc.m_strAppDir));
            const QString number = QString::number(id);
            // For ID 57 the filters match "57" and "57.doc" but not "570.doc".
            for (const QString& name :
                 dir.entryList({number, number + QStringLiteral(".*")}, QDir::Files | QDir::NoSymLinks)) {
                // The pattern is a preselection; the parsed number must also be this ID, and a
                // file that another row names is kept.
                const auto parsed = ParseDokumentFileName(name);
                if (parsed && parsed->first == id && !IsDokumentFileNamed(doc.m_session, name, id))
                    files << dir.filePath(name);
            }
        }
    } catch (const CAppError&) {
        // The row was not read: it goes as it would, its files stay.
        files.clear();
    }
    // Files go after the rows, so a refused delete loses none of them.
    if (DeleteDokument(doc, id) != 0)
        return false;
    for (const QString& file : files)
        QFile::remove(file);
    return true;
}
