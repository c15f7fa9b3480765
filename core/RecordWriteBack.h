#pragma once
// Writing records edited in memory back to their table, record by record by state:
// a new record is inserted, a changed one updated, a deleted one removed
// unless a row of another table still names it. A record added and deleted
// again in the same run (ID 0) never reached the table and is skipped.
// An editor writes its records whole (WriteRecordsWhole: one transaction,
// every record or none); a record page writes them inside its owner's save
// (WriteBackRecords), whose transaction decides.
#include "core/DbQuery.h"
#include "core/DbTable.h"
#include "core/RecordFields.h"
#include "core/RecordState.h"
#include "core/WholeWrite.h"
#include "platform/db/Command.h"
#include "platform/db/DbError.h"
#include "platform/db/Session.h"
#include "platform/db/Transaction.h"
#include "platform/sys/AppError.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <utility>
#include <vector>

class CDbPropSet;

// Where a write-back failed.
enum class WriteBackStep
{
    Read,
    OpenUpdate,
    NoRow,
    Update,
    OpenInsert,
    Insert,
    Count,
    Delete,
    BlankFile
};

struct WriteBackFailure
{
    WriteBackStep step;
    QString description; // the error's own text
    QString detail;      // the record's name (Count) or the target path (BlankFile)
    long hr = 0;         // the error's result code (CAppError::kDbLocked: another workstation's write)
};

// How a table's records word their failures; the texts name the table.
struct WriteBackErrors
{
    enum class Style
    {
        Steps,        // one description per step ("Problém s otvorením tabuľky "T"." ...)
        ErrorText,    // the error's own text; "Problém s ID v tabuľke "T"." for a missing row
        Named,        // "Problém s tabuľkou "T"."; "Problém s ID v tabuľke "T"." for a missing row
        TextWithTable // "Problém s tabuľkou "T": <error>" and "Problém s ID v tabuľke "<noRowTable>"." boxes
    };
    Style style = Style::Steps;
    QString table;
    // The table as the boxes of reading, inserting and deleting name it, when
    // they name another one.
    QString readInsertDeleteTable;
    // TextWithTable: the table its missing-row box names.
    QString noRowTable;
    // BlankFile: the description, %s the target path.
    QString blankText;
    // Steps: the Delete step's description, for lists that word it their own way.
    QString deleteText;
    // The source the boxes name: the code-list commands are the document's.
    QString source = QStringLiteral("TessaroDoc");
};

// Shows the error box of a failure.
void ReportWriteBackFailure(const WriteBackErrors& errors, const WriteBackFailure& failure);

// How one kind of record reaches its table.
template <class TRecord> struct RecordWriter
{
    QString table;
    // Reference counts, summed ('?' = the record's ID); none = deleted unchecked.
    QStringList counts;
    // The refusal shown for a record still in use.
    std::function<QString(const TRecord&)> refusal;
    // Writes a changed record into its row, or inserts a new one and returns
    // its ID. Raises WriteBackFailure.
    std::function<long(const TRecord&, bool insert)> write;
    // The columns a record edits, over its members. A changed record whose
    // row was taken at the load (its `snapshot`) writes through them just the
    // fields the user changed, and a row deleted meanwhile is reported.
    std::function<RecordRow(TRecord&)> row;
    // After a row was deleted (the files that belong to it go now); in a
    // whole write once the transaction has committed.
    std::function<void(const TRecord&)> afterDelete;
    // After a row was inserted, with its new ID. Raises WriteBackFailure.
    std::function<void(TRecord&, long id)> afterInsert;
    // A whole write that did not commit: undoes what afterInsert placed for
    // the record (as afterInsert left it).
    std::function<void(const TRecord&)> undoInsert;
    // A whole write that committed: the inserted record as it was typed (its
    // temporary file goes).
    std::function<void(const TRecord&)> committedInsert;
    // A record added and deleted again in this run.
    std::function<void(const TRecord&)> dropped;
    WriteBackErrors errors;
};

// Counts the rows that name `id` (the sum of the statements). Raises CAppError.
long CountReferences(CSession& session, const QStringList& counts, long id);

// Shows a refusal (the code is still in use).
void ShowRefusal(const QString& text);

// The name a refusal or a failed count names; records without one name nothing.
template <class TRecord> QString RecordName(const TRecord& record)
{
    if constexpr (requires { record.strNazov; })
        return record.strNazov;
    else
        return QString();
}

// After the owner's save has committed: the inserted records (by index) take
// their new IDs, the deleted ones leave, and every other record is stored.
// Pages call it only then, so a rolled-back save can be repeated as it was.
template <class TRecord>
void MarkStored(std::vector<TRecord>& records, const std::vector<std::pair<size_t, long>>& inserted)
{
    for (const auto& [index, id] : inserted)
        records[index].nID = id;
    std::erase_if(records, [](const TRecord& r) { return r.nState == RecordState::Deleted; });
    for (TRecord& record : records)
        record.nState = RecordState::Loaded;
}

// Raised by an editor's whole write when a field it asked about
// (CheckChangedRecords) was changed elsewhere once more meanwhile: nothing of
// the write stays, and the field is asked about again.
struct FieldChangedAgain
{
};

// A changed record's fields that the user changed, in a transaction of their
// own, asking nothing. A row gone meanwhile leaves the record unwritten.
// Raises WriteBackFailure, and FieldChangedAgain.
template <class TRecord> void WriteChangedFields(CSession& session, TRecord& record, const RecordRow& row)
{
    try {
        CTransaction transaction(session);
        const CRecordSnapshot::Result result = record.snapshot.Write(session, row, record.nID);
        if (result == CRecordSnapshot::Result::Again)
            throw FieldChangedAgain{};
        if (result == CRecordSnapshot::Result::Written)
            transaction.Commit();
    } catch (const CAppError& e) {
        throw WriteBackFailure{WriteBackStep::Update, e.Description(), QString(), e.Result()};
    }
}

// After a load: each record's row as it stands, the base of its save.
// Raises WriteBackFailure.
template <class TRecord>
void TakeSnapshots(CSession& session, std::vector<TRecord>& records,
                   const std::function<RecordRow(TRecord&)>& row)
{
    try {
        for (TRecord& record : records)
            record.snapshot.Take(session, row(record), record.nID);
    } catch (const CAppError& e) {
        throw WriteBackFailure{WriteBackStep::Read, e.Description(), QString(), e.Result()};
    }
}

// After the dialog's OK, before the write-back: where another workstation
// changed a field of a changed record that the user changed too, the user
// says which value stays. Written: go ahead; Back, or TookOther with the
// other's values in the records: the dialog runs again. A row deleted
// meanwhile is reported and its change dropped. Raises CAppError.
template <class TRecord>
CRecordSnapshot::Result CheckChangedRecords(CSession& session, std::vector<TRecord>& records,
                                            const std::function<RecordRow(TRecord&)>& row,
                                            QWidget* owner = nullptr)
{
    using Result = CRecordSnapshot::Result;
    Result outcome = Result::Written;
    for (TRecord& record : records) {
        if (record.nState != RecordState::Changed || !record.snapshot.IsTaken())
            continue;
        switch (record.snapshot.Check(session, row(record), record.nID, owner)) {
        case Result::Written:
            break;
        case Result::Deleted:
            record.nState = RecordState::Loaded;
            break;
        case Result::TookOther:
            outcome = Result::TookOther;
            break;
        case Result::Back:
            return Result::Back;
        }
    }
    return outcome;
}

// What a whole write keeps back until its transaction has committed: the
// refusals to show, the files to remove, the records inserted (by index).
struct WriteBackRun
{
    QStringList refusals;
    std::vector<std::pair<size_t, long>> inserted;
    std::vector<size_t> deleted;
    std::vector<size_t> dropped;
};

// Walks the records, raising WriteBackFailure at the first failure. Without
// `run` refusals show and files go at once.
template <class TRecord>
void WalkRecords(CSession& session, std::vector<TRecord>& records, const RecordWriter<TRecord>& writer,
                 WriteBackRun* run)
{
    // The size is read afresh at every step, as the list may not change meanwhile anyway.
    for (size_t i = 0; i < records.size(); ++i) {
        TRecord& record = records[i];
        switch (record.nState) {
        case RecordState::Deleted: {
            if (record.nID == 0) {
                if (run)
                    run->dropped.push_back(i);
                else if (writer.dropped)
                    writer.dropped(record);
                break;
            }
            long used = 0;
            try {
                used = CountReferences(session, writer.counts, record.nID);
            } catch (const CAppError& e) {
                // A count that cannot be made keeps the row.
                throw WriteBackFailure{WriteBackStep::Count, e.Description(), RecordName(record), e.Result()};
            }
            if (used > 0) {
                if (run)
                    run->refusals << writer.refusal(record);
                else
                    ShowRefusal(writer.refusal(record));
                break;
            }
            try {
                CCommand del(session);
                del.Prepare(QStringLiteral("DELETE FROM ") + writer.table + QStringLiteral(" WHERE ID = ?"));
                del.Bind(1, QVariant::fromValue<qlonglong>(record.nID));
                del.Execute();
            } catch (const CAppError& e) {
                throw WriteBackFailure{WriteBackStep::Delete, e.Description(), QString(), e.Result()};
            }
            if (run)
                run->deleted.push_back(i);
            else if (writer.afterDelete)
                writer.afterDelete(record);
            break;
        }
        case RecordState::Changed:
            if constexpr (requires { record.snapshot; }) {
                if (writer.row && record.snapshot.IsTaken()) {
                    WriteChangedFields(session, record, writer.row(record));
                    break;
                }
            }
            writer.write(record, false);
            break;
        case RecordState::New: {
            const long id = writer.write(record, true);
            if (writer.afterInsert)
                writer.afterInsert(record, id);
            if (run)
                run->inserted.emplace_back(i, id);
            break;
        }
        default:
            break;
        }
    }
}

// Walks the records inside the caller's transaction; returns false when a
// failure ended the walk (after its box).
template <class TRecord>
bool WriteBackRecords(CSession& session, std::vector<TRecord>& records, const RecordWriter<TRecord>& writer)
{
    try {
        WalkRecords(session, records, writer, nullptr);
    } catch (const WriteBackFailure& failure) {
        ReportWriteBackFailure(writer.errors, failure);
        return false;
    }
    return true;
}

// The entries a failed write leaves unsaved, named for the user.
template <class TRecord> QStringList UnsavedRecords(const std::vector<TRecord>& records)
{
    QStringList names;
    for (const TRecord& r : records) {
        const QString name = QStringLiteral("\"%1\"").arg(RecordName(r));
        if (r.nState == RecordState::New || r.nState == RecordState::Changed)
            names << name;
        else if (r.nState == RecordState::Deleted && r.nID != 0)
            names << name + QStringLiteral(" (vymazanie)");
    }
    return names;
}

// An editor's records, written in one transaction: every record or none.
// Another workstation's long write is asked about (`what` names the list);
// a failure is shown with the table's own words. The refusals show, and the
// files of deleted rows go, once it has committed; a file afterInsert placed
// goes again when it did not. True once written (the records then are as
// written); false with the records as typed, after a box naming them.
template <class TRecord>
bool WriteRecordsWhole(QWidget* owner, CSession& session, std::vector<TRecord>& records,
                       const RecordWriter<TRecord>& writer, const QString& what, const char* file, int line)
{
    std::vector<TRecord> attempt;
    WriteBackRun run;
    const auto undo = [&] {
        if (writer.undoInsert)
            for (const auto& [index, id] : run.inserted)
                writer.undoInsert(attempt[index]);
        run.inserted.clear();
    };
    const auto work = [&] {
        attempt = records;
        run = WriteBackRun{};
        try {
            CTransaction transaction(session);
            WalkRecords(session, attempt, writer, &run);
            transaction.Commit();
        } catch (const WriteBackFailure& failure) {
            undo();
            if (failure.hr == CAppError::kDbLocked)
                throw CAppError(failure.hr, failure.description);
            ReportWriteBackFailure(writer.errors, failure);
            throw WriteAlreadyReported{};
        } catch (...) {
            undo();
            throw;
        }
    };
    if (!WriteWhole(owner, what, work, UnsavedRecords(records), file, line))
        return false;
    for (const size_t index : run.deleted)
        if (writer.afterDelete)
            writer.afterDelete(attempt[index]);
    for (const size_t index : run.dropped)
        if (writer.dropped)
            writer.dropped(attempt[index]);
    for (const auto& [index, id] : run.inserted)
        if (writer.committedInsert)
            writer.committedInsert(records[index]);
    for (const QString& refusal : run.refusals)
        ShowRefusal(refusal);
    records = std::move(attempt);
    return true;
}

#define WRITE_RECORDS_WHOLE(owner, session, records, writer, what)                                           \
    WriteRecordsWhole((owner), (session), (records), (writer), (what), __FILE__, __LINE__)

namespace RecordRows {

template <class TQuery> void SetCondition(TQuery& q, const QString& condition)
{
    if constexpr (requires { q.m_strWhere; })
        q.m_strWhere = condition;
    else
        q.m_strFilter = condition;
}

// Opens a query or table object; raises CAppError.
template <class TQuery> void Open(TQuery& q, CSession& session, const CDbPropSet* props)
{
    if constexpr (requires { q.m_strWhere; }) {
        q.Open(session, props);
    } else {
        const long hr = q.Open(session, props);
        if (Failed(hr))
            throw CAppError(hr, q.OpenError(), QStringLiteral("SQLite"));
    }
}

// Reads every row of an opened object: read(q) makes a record of the current row.
template <class TQuery, class TRecord>
void ReadAll(TQuery& q, CSession& session, const CDbPropSet* props, std::vector<TRecord>& out,
             const std::function<TRecord(TQuery&)>& read)
{
    try {
        Open(q, session, props);
        long hr = S_OK;
        while ((hr = q.MoveNext()) == S_OK)
            out.push_back(read(q));
        if (Failed(hr))
            throw CAppError(hr, q.LastError(), QStringLiteral("SQLite"));
        q.Close();
    } catch (const CAppError& e) {
        q.Close();
        throw WriteBackFailure{WriteBackStep::Read, e.Description(), QString(), e.Result()};
    }
}

// Writes one record through a query or table object: an update opens the row
// of `id` and writes accessor 1 over it; an insert opens an empty rowset and
// inserts from accessor 1 (columns with status IGNORE left out). fill(q) puts
// the record's values into the object's buffer. Returns the row's ID.
template <class TQuery>
long Write(TQuery& q, CSession& session, const CDbPropSet* props, long id, bool insert,
           const std::function<void(TQuery&)>& fill)
{
    SetCondition(q, insert ? QStringLiteral("ID = 0") : QStringLiteral("ID = ?"));
    q.SetParameters(insert ? QList<QVariant>{} : QList<QVariant>{QVariant::fromValue<qlonglong>(id)});
    try {
        Open(q, session, props);
    } catch (const CAppError& e) {
        throw WriteBackFailure{insert ? WriteBackStep::OpenInsert : WriteBackStep::OpenUpdate,
                               e.Description(), QString(), e.Result()};
    }
    if (insert) {
        q.ClearRecord();
        fill(q);
        if (const long hr = q.Insert(1); Failed(hr)) {
            const QString text = q.LastError();
            q.Close();
            throw WriteBackFailure{WriteBackStep::Insert, text, QString(), hr};
        }
        const long newId = q.m_ID;
        q.Close();
        return newId;
    }
    const long moved = q.MoveFirst();
    if (moved != S_OK) {
        const QString text = Failed(moved) ? q.LastError() : QString();
        q.Close();
        throw WriteBackFailure{WriteBackStep::NoRow, text, QString(), Failed(moved) ? moved : 0};
    }
    // The row as stored: what the fill leaves alone is written back unchanged.
    q.GetData(1);
    fill(q);
    if (const long hr = q.SetData(1); Failed(hr)) {
        const QString text = q.LastError();
        q.Close();
        throw WriteBackFailure{WriteBackStep::Update, text, QString(), hr};
    }
    q.Close();
    return id;
}

} // namespace RecordRows
