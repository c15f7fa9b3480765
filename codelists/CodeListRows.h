#pragma once
// The columns each kind of code-list row edits, over the record's members,
// stored as the old whole-row write stored them: the base of the write-back
// that saves only what the user changed. And the run of a code-list dialog
// that may send the user back to it when another workstation changed a
// field the user changed too.
#include "codelists/CodeListRecords.h"
#include "core/RecordWriteBack.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "platform/sys/AppError.h"
#include "platform/ui/MessageService.h"

#include <functional>
#include <memory>
#include <vector>

struct PlainCodeListDef;

RecordRow PlainCodeListRow(const PlainCodeListDef& def, CodeListRecord& r);
RecordRow BankaRow(BankaRecord& r);
RecordRow DphRow(DphRecord& r);
RecordRow PostaDruhRow(PostaDruhRecord& r);
RecordRow SanonRow(SanonRecord& r);
RecordRow EditorRow(EditorRecord& r);
RecordRow VzorRow(VzorRecord& r);

// Runs the dialog (`run`: true after OK) over the records until OK finds nothing in the way of their
// write-back: a question about a field both sides changed may send the user back, with the other's value
// where the user took it. True after OK; false after Cancel or a check that
// failed (reported).
template <class TRecord>
bool EditUntilResolved(CTessaroDoc& doc, std::vector<TRecord>& records,
                       const std::function<RecordRow(TRecord&)>& row,
                       const std::function<bool(std::vector<TRecord>&)>& run)
{
    for (;;) {
        if (!run(records))
            return false;
        try {
            if (CheckChangedRecords(doc.m_session, records, row) == CRecordSnapshot::Result::Written)
                return true;
        } catch (const CAppError& e) {
            REPORT_COM_ERROR(e);
            return false;
        }
    }
}

// The same over a dialog made by `make` anew for each run.
template <class TDialog, class TRecord>
bool EditUntilResolved(CTessaroDoc& doc, std::vector<TRecord>& records,
                       const std::function<RecordRow(TRecord&)>& row,
                       const std::function<std::unique_ptr<TDialog>()>& make)
{
    return EditUntilResolved<TRecord>(doc, records, row, [&make](std::vector<TRecord>& edited) {
        std::unique_ptr<TDialog> dlg = make();
        dlg->m_aRecords = std::move(edited);
        const bool ok = dlg->DoModal() == mb::IDOK;
        edited = std::move(dlg->m_aRecords);
        return ok;
    });
}
