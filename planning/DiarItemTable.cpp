/*
 * Creates, deletes and discards planning items, with the database work of each operation inside
 * one transaction. InsertDiarItem makes a first attempt at once and opens the wait box only if the
 * database is locked; the box then repeats the same attempt through RetryInsert, and an InsertTry
 * carries the input and the outcome between them. DeletePlanningItems first asks whether a delete
 * must be refused, while DiscardPlanningItem removes the item and what hangs on it without asking.
 */
#include "planning/DiarItemTable.h"

#include "controls/WaitDlg.h"
#include "core/GoneRows.h"
#include "core/SqlHelpers.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "frame/DeleteCascade.h"
#include "platform/db/OleDate.h"
#include "platform/db/Transaction.h"
#include "platform/sys/AppError.h"
#include "platform/sys/OleDate.h"
#include "platform/ui/MessageService.h"

#include <QDateTime>
#include <QStringList>
#include <cmath>

// The value and its status word are set together, so that they cannot disagree about NULL.
void CDiarItemAccessor::SetId(int col, long& member, long id)
{
    member = id;
    SetStatus(col, id == 0 ? DBSTATUS_S_ISNULL : DBSTATUS_S_OK);
}

// NaN is replaced by 0 in the member, and the status word alone marks the NULL.
void CDiarItemAccessor::SetDateTime(int col, double& member, double value)
{
    const bool null = std::isnan(value);
    member = null ? 0 : value;
    SetStatus(col, null ? DBSTATUS_S_ISNULL : DBSTATUS_S_OK);
}

namespace {

// The wait box's callback takes a single pointer, so all that a try needs and yields is gathered
// here. It holds references, so it must not outlive the InsertDiarItem call.
struct InsertTry
{
    CTessaroDoc& doc;
    const DiarNewItem& item;
    const std::function<void(long id)>& mark;
    long hr = 0;
    long id = 0;
    QString error{}; // the failure's description
};

// One try of the whole step (open and insert): 0, a failure, or
// CAppError::kDbLocked while another workstation writes.
long TryInsert(InsertTry& t)
{
    CTessaroDoc& doc = t.doc;
    t.id = 0;
    try {
        // A short wait: the wait box retries while another workstation writes.
        CTransaction transaction(doc.m_session, CTransaction::LockWait::Brief);
        CDiarItemTable table;
        // Only an insert follows, so the filter asks for the ID that stands for "none" in place of
        // loading existing rows.
        table.m_strFilter = QStringLiteral("ID = 0");
        const long hr = table.Open(doc.m_session, &doc.m_propsRowset);
        if (Failed(hr))
            return hr;
        table.ClearRecord();
        // The order matters: everything is set to NULL first, then the ID is left to the database,
        // and the loop below switches on the columns to be written. Those not assigned here, such
        // as Odmena, go in with what ClearRecord left.
        table.SetAllStatus(DBSTATUS_S_ISNULL);
        table.SetStatus(CDiarItemAccessor::colID, DBSTATUS_S_IGNORE);
        const QDateTime now = QDateTime::currentDateTime();
        table.m_Zaciatok = OleFromDateTime(now);
        // The key is the start's day without its time: 45000.75 becomes 45000.
        table.m_Kluc = DbDateFromOleDate(std::floor(table.m_Zaciatok));
        table.m_ID_UdalostTyp = DiarEventDefault;
        table.m_ID_Autor = t.item.nAutor;
        table.m_ID_Partner = t.item.nPartner;
        table.m_ID_Kontakt = t.item.nKontakt;
        table.m_ID_Projekt = t.item.nProjekt;
        using A = CDiarItemAccessor;
        // A sub-item names its parent from the start, as the owners: the
        // parent's delete elsewhere is refused while it is made.
        table.SetId(A::colID_Rodic, table.m_ID_Rodic, t.item.nRodic);
        for (int col : {A::colZaciatok, A::colKluc, A::colID_UdalostTyp, A::colID_Autor, A::colID_Partner,
                        A::colID_Kontakt, A::colID_Projekt, A::colOdmena, A::colRezia, A::colDPH,
                        A::colID_Mena, A::colFakturovat, A::colPodla})
            table.SetStatus(col, DBSTATUS_S_OK);
        const long inserted = table.Insert(1);
        if (Failed(inserted)) {
            t.error = table.LastError();
            return inserted;
        }
        t.id = table.m_ID;
        table.Close();
        // Runs before the commit, so that an exception from `mark` skips the commit and the
        // handler below resets the ID.
        t.mark(t.id);
        transaction.Commit();
        return 0;
    } catch (const CAppError& e) {
        t.id = 0;
        t.error = e.Description();
        // A result of 0 would read as success to the callers, so an exception without a code is
        // reported as a lock and leads to a retry.
        return e.Result() != 0 ? e.Result() : CAppError::kDbLocked;
    }
}

int RetryInsert(void* p)
{
    auto& t = *static_cast<InsertTry*>(p);
    const long hr = TryInsert(t);
    // -1 asks the wait box for another try and 0 ends the waiting; only a final outcome is stored
    // in t.hr.
    if (hr == CAppError::kDbLocked)
        return -1;
    t.hr = hr;
    return 0;
}

} // namespace

long InsertDiarItem(CTessaroDoc& doc, QWidget* parent, const DiarNewItem& item,
                    const std::function<void(long id)>& mark)
{
    InsertTry t{doc, item, mark};
    t.hr = TryInsert(t);
    if (t.hr == CAppError::kDbLocked) {
        // The whole step (open and insert) is retried until it goes through.
        CWaitDlg wait(parent);
        wait.m_strText = QStringLiteral("Iný používateľ práve vytvára položku plánovania ...");
        // Giving up is the user's own choice, so it returns 0 without an error box.
        if (wait.Run(&RetryInsert, &t) != mb::IDOK)
            return 0;
    }
    // The record it is filed under went meanwhile: said as such.
    if (Failed(t.hr) && ShowIfGoneRow(CAppError(t.hr, t.error), parent))
        return 0;
    // An ID of 0 counts as a failure even with a good result, since callers take 0 to mean no
    // item.
    if (Failed(t.hr) || t.id == 0) {
        ShowErrorBox(nullptr, QStringLiteral("Problém s vložením záznamu do tabuľky \"Diar\"."), "DiaryDlg",
                     __LINE__);
        return 0;
    }
    return t.id;
}

bool DeletePlanningItems(CTessaroDoc& doc, const std::vector<long>& ids)
{
    // An empty list would also produce "ID IN()", which is not valid SQL.
    if (ids.empty())
        return true;
    QStringList list;
    for (long id : ids)
        list << QString::number(id);
    try {
        QString refusal;
        CTransaction transaction(doc.m_session);
        // The checks run in the same transaction as the delete and stop at the first refusal, so
        // one refused item keeps the whole list from being deleted.
        for (long id : ids)
            if (refusal = DeleteRefusal(doc.m_session, &doc.m_propsRowset, PlanningItemCascade(), id);
                !refusal.isEmpty())
                break;
        if (refusal.isEmpty()) {
            // The IDs are whole numbers the data file gave: nothing typed reaches the text.
            DeleteDiarTreeRows(doc.m_session, &doc.m_propsRowset,
                               QStringLiteral("ID IN(%1)").arg(list.join(QLatin1Char(','))));
            transaction.Commit();
            return true;
        }
        // Nothing is held while the user reads it.
        transaction.Rollback();
        ShowAppMessage(refusal, mb::OK | mb::ICONWARNING);
        return false;
    } catch (const CAppError& e) {
        REPORT_COM_ERROR(e);
        return false;
    }
}

// Built on the first call and kept for the program's life, so callers may hold the reference.
const DeleteCascade& PlanningItemCascade()
{
    static const DeleteCascade cascade{{{.kind = DeleteCascadeStep::Kind::DiaryTree, .sql = "ID = %1"}},
                                       "Problém pri mazaní záznamu v tabuľke \"Diar\".",
                                       "Problém pri mazaní záznamu v tabuľke \"Diar\".",
                                       "DiaryDlg"};
    return cascade;
}

bool DiscardPlanningItem(CTessaroDoc& doc, long id)
{
    try {
        CTransaction transaction(doc.m_session);
        QString ids = QString::number(id);
        // The IDs are collected before anything is deleted, since the tree cannot be followed once
        // its rows are gone. Item 12 with 15 and 18 below it gives "12,15,18", and both deletes
        // use that list.
        const QString below = CollectDiarDescendants(doc.m_session, &doc.m_propsRowset, ids);
        if (!below.isEmpty())
            ids += QLatin1Char(',') + below;
        // Unlike in DeletePlanningItems, the expenses are deleted and not merely unlinked.
        ExecuteSql(doc.m_session, QStringLiteral("DELETE FROM Vydavky WHERE ID_Diar IN (%1)").arg(ids));
        ExecuteSql(doc.m_session, QStringLiteral("DELETE FROM Diar WHERE ID IN (%1)").arg(ids));
        transaction.Commit();
        return true;
    } catch (const CAppError& e) {
        REPORT_COM_ERROR(e);
        return false;
    }
}
