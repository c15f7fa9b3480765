// The categories of planning items: added rows are written one by one through
// one rowset, changed ones by their ID, the deleted ones together in one
// statement at the end, and every failure is gathered into one report instead
// of ending the run. All of it is one transaction, run by the dialog's OK;
// another workstation's hold is asked about and nothing of it stays.
#include "codelists/CiselnikDlg.h"
#include "codelists/CodeListCommands.h"
#include "codelists/CodeListRows.h"
#include "core/Queries.h"
#include "core/TessaroDoc.h"
#include "platform/db/Command.h"
#include "platform/db/Transaction.h"
#include "platform/sys/AppError.h"
#include "platform/sys/Format.h"
#include "platform/ui/MessageService.h"

namespace {

// Kategoria.Nazov holds at most this many characters.
constexpr int kNazovLength = 50;

// The categories by name, every column read.
void OpenCategories(CTessaroDoc& doc, CSelectAllQuery& q)
{
    q.m_strTable = QStringLiteral("Kategoria");
    q.m_strSort = QStringLiteral("2");
    const long hr = q.Open(doc.m_session, doc.m_propsRowset);
    if (Failed(hr))
        throw CAppError(hr, q.OpenError(), QStringLiteral("SQLite"));
}

QString KategorieWhat()
{
    return CodeListWhat(QStringLiteral("Kategórie"));
}

RecordRow KategoriaRow(CodeListRecord& r)
{
    return {QStringLiteral("Kategoria"),
            {{.column = "Nazov",
              .member = r.strNazov,
              .store = FieldStore::Left<kNazovLength>,
              .caption = "Názov"}}};
}

// Another workstation's hold ends the whole write (to be asked about); any
// other failure is gathered.
void RaiseIfLocked(const CAppError& e)
{
    if (e.IsLockConflict())
        throw e;
}

} // namespace

QString WriteKategorie(CTessaroDoc& doc, std::vector<CodeListRecord>& records)
{
    CSelectAllQuery q;
    try {
        OpenCategories(doc, q);
    } catch (const CAppError& e) {
        RaiseIfLocked(e);
        return QStringLiteral("\t- ") + e.Description() + QLatin1Char('\n');
    }
    QString errors;
    QList<QVariant> ids;
    const size_t n = records.size();
    for (size_t i = 0; i < n; ++i) {
        CodeListRecord& r = records[i];
        switch (r.nState) {
        case RecordState::New:
            q.ClearRecord();
            q.SetStatus(0, DBSTATUS_S_IGNORE);
            if (r.strNazov.isEmpty())
                break;
            q.m_Nazov = r.strNazov;
            q.SetStatus(1, DBSTATUS_S_OK);
            if (const long hr = q.Insert(0); Failed(hr)) {
                RaiseIfLocked(CAppError(hr, q.LastError()));
                errors +=
                    QStringLiteral("\t- položku '") + r.strNazov + QStringLiteral("' sa nepodarilo pridať\n");
            }
            break;
        case RecordState::Changed:
            // By its ID: a position in the list stops naming the row once a
            // row is added before it, by this walk or by another workstation.
            if (r.strNazov.isEmpty())
                break;
            try {
                // A row read at the load writes its name only when the user
                // changed it, and a row removed meanwhile is reported.
                if (r.snapshot.IsTaken()) {
                    WriteChangedFields(doc.m_session, r, KategoriaRow(r));
                    break;
                }
                // A row removed meanwhile updates nothing and is skipped.
                CCommand update(doc.m_session);
                update.Prepare(QStringLiteral("UPDATE Kategoria SET Nazov = ? WHERE ID = ?"));
                update.Bind(1, r.strNazov.left(kNazovLength));
                update.Bind(2, QVariant::fromValue<qlonglong>(r.nID));
                update.Execute();
            } catch (const CAppError& e) {
                RaiseIfLocked(e);
                errors +=
                    QStringLiteral("\t- položku '") + r.strNazov + QStringLiteral("' sa nepodarilo zmeniť\n");
            } catch (const WriteBackFailure& failure) {
                RaiseIfLocked(CAppError(failure.hr, failure.description));
                errors +=
                    QStringLiteral("\t- položku '") + r.strNazov + QStringLiteral("' sa nepodarilo zmeniť\n");
            }
            break;
        case RecordState::Deleted:
            // One added and deleted again in this run never reached the table.
            if (r.nID != 0)
                ids << QVariant::fromValue<qlonglong>(r.nID);
            break;
        default:
            break;
        }
    }
    q.Close();
    if (!ids.isEmpty()) {
        QStringList marks;
        for (int i = 0; i < ids.size(); ++i)
            marks << QStringLiteral("?");
        long affected = 0;
        try {
            CCommand del(doc.m_session);
            del.Prepare(QStringLiteral("DELETE * FROM Kategoria WHERE ID IN(") +
                        marks.join(QLatin1Char(',')) + QLatin1Char(')'));
            for (int i = 0; i < ids.size(); ++i)
                del.Bind(i + 1, ids[i]);
            affected = del.Execute();
        } catch (const CAppError& e) {
            RaiseIfLocked(e);
            // A category still named by planning items is refused by the data
            // file; the statement then deletes nothing.
            errors += FormatC(
                QStringLiteral("\t- mazanie položiek bolo neúspešné.\n\tBolo zmazaných %ld z %ld položiek"),
                {qlonglong(affected), qlonglong(ids.size())});
        }
    }
    return errors;
}

void OnCiselnikKategorie(CTessaroDoc& doc)
{
    std::vector<CodeListRecord> records;
    {
        CSelectAllQuery q;
        try {
            OpenCategories(doc, q);
            while (q.MoveNext() == S_OK)
                records.push_back({.nID = q.m_ID, .strNazov = q.m_Nazov});
            q.Close();
            for (CodeListRecord& r : records)
                r.snapshot.Take(doc.m_session, KategoriaRow(r), r.nID);
        } catch (const CAppError&) {
            ShowErrorBox(nullptr, QStringLiteral("Problém s otvorením tabuľky \"Kategoria\"."), "TessaroDoc",
                         __LINE__);
            return;
        }
    }
    EditUntilResolved<CCiselnikDlg, CodeListRecord>(
        doc, records, KategorieWhat(), &KategoriaRow,
        [] { return std::make_unique<CCiselnikDlg>(QStringLiteral("Kategoria"), 50); },
        [&doc](std::vector<CodeListRecord>& edited, QWidget* owner) {
            return SaveKategorie(doc, edited, owner);
        });
}

bool SaveKategorie(CTessaroDoc& doc, std::vector<CodeListRecord>& records, QWidget* owner)
{
    QString errors;
    const bool written = WRITE_WHOLE(
        owner, KategorieWhat(),
        [&] {
            CTransaction transaction(doc.m_session);
            errors = WriteKategorie(doc, records);
            transaction.Commit();
        },
        UnsavedRecords(records));
    if (written && !errors.isEmpty())
        Messages().Show(owner,
                        QStringLiteral("Pri zmene v číselníku sa vyskytli nasledovné chyby:\n") + errors,
                        AppTitle(), mb::OK | mb::ICONERROR);
    return written;
}
