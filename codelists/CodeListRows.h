#pragma once
// The columns each kind of code-list row edits, over the record's members,
// stored as the old whole-row write stored them: the base of the write-back
// that saves only what the user changed. And the run of a code-list dialog
// that may send the user back to it when another workstation changed a
// field the user changed too.
#include "codelists/CodeListRecords.h"
#include "core/LockRetry.h"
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

// What a code-list dialog's OK runs while the dialog is still open, over the
// records it holds (`owner` the dialog): true lets it close.
template <class TRecord>
using CodeListOkWrite = std::function<bool(std::vector<TRecord>& edited, QWidget* owner)>;

// Runs the dialog (`run`: true after OK, the dialog's OK running the OK write
// it is given) over the records until they are written. OK first checks the
// rows another workstation changed meanwhile: a question about a field both
// sides changed may send the user back, the dialog coming again with the
// other's value where the user took it. Then `write` writes the records whole
// while the dialog is still open, checking those fields again (one changed
// once more meanwhile is asked about again); when it cannot, the dialog stays
// open as typed. True once written; false after Cancel.
template <class TRecord>
bool EditUntilResolved(CTessaroDoc& doc, std::vector<TRecord>& records, const QString& what,
                       const std::function<RecordRow(TRecord&)>& row,
                       const std::function<bool(std::vector<TRecord>&, const CodeListOkWrite<TRecord>&)>& run,
                       const CodeListOkWrite<TRecord>& write)
{
    for (;;) {
        bool again = false;
        const CodeListOkWrite<TRecord> onOk = [&](std::vector<TRecord>& edited, QWidget* owner) {
            for (;;) {
                auto checked = CRecordSnapshot::Result::Written;
                // The save's own reading: another workstation's long write is asked about as its write.
                if (!RETRY_LOCKED_WRITE(owner, what, [&] {
                        checked = CheckChangedRecords(doc.m_session, edited, row, owner);
                    }))
                    return false;
                if (checked != CRecordSnapshot::Result::Written) {
                    again = true;
                    return true;
                }
                try {
                    return write(edited, owner);
                } catch (const FieldChangedAgain&) {
                    // Changed once more while the write waited: asked about again.
                }
            }
        };
        if (!run(records, onOk))
            return false;
        if (!again)
            return true;
    }
}

// The same over a dialog made by `make` anew for each run.
template <class TDialog, class TRecord>
bool EditUntilResolved(CTessaroDoc& doc, std::vector<TRecord>& records, const QString& what,
                       const std::function<RecordRow(TRecord&)>& row,
                       const std::function<std::unique_ptr<TDialog>()>& make,
                       const CodeListOkWrite<TRecord>& write)
{
    return EditUntilResolved<TRecord>(
        doc, records, what, row,
        [&make](std::vector<TRecord>& edited, const CodeListOkWrite<TRecord>& onOk) {
            std::unique_ptr<TDialog> dlg = make();
            dlg->m_aRecords = std::move(edited);
            TDialog* shown = dlg.get();
            dlg->SetOkWrite([shown, &onOk] { return onOk(shown->m_aRecords, shown); });
            const bool ok = dlg->DoModal() == mb::IDOK;
            edited = std::move(dlg->m_aRecords);
            return ok;
        },
        write);
}

// "položky číselníka Tituly": the list a question or a box names.
inline QString CodeListWhat(const QString& list)
{
    return QStringLiteral("položky číselníka ") + list;
}
