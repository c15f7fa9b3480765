// The default overhead fees of the four agendas, and the event types.
#include "codelists/CodeListCommands.h"
#include "codelists/SpisyReziaDlg.h"
#include "codelists/SpisyReziaTrestneDlg.h"
#include "codelists/UdalostTypDlg.h"
#include "core/Queries.h"
#include "core/RecordFields.h"
#include "core/TessaroDoc.h"
#include "platform/db/Transaction.h"
#include "platform/sys/AppError.h"
#include "platform/sys/Format.h"
#include "platform/ui/MessageService.h"

namespace {

double FeeOf(const CSpisyReziaQuery& q, int status, double value)
{
    return q.GetStatus(status) == DBSTATUS_S_ISNULL ? 0.0 : value;
}

RecordRow ReziaRow(double& fee, double& fee2)
{
    return {QStringLiteral("Spisy_rezia"),
            {{.column = "Poplatok", .member = fee, .caption = "Poplatok"},
             {.column = "Poplatok2", .member = fee2, .caption = "Poplatok 2"}}};
}

// The agenda's dialog over the fees; false after Cancel.
bool EditFees(int nAgenda, double& fee, double& fee2)
{
    if (nAgenda == 1) {
        CSpisyReziaTrestneDlg dlg;
        dlg.m_dPoplatok = fee;
        dlg.m_dPoplatok2 = fee2;
        if (dlg.DoModal() != mb::IDOK)
            return false;
        fee = dlg.m_dPoplatok;
        fee2 = dlg.m_dPoplatok2;
        return true;
    }
    CSpisyReziaDlg dlg;
    dlg.m_dPoplatok = fee;
    if (dlg.DoModal() != mb::IDOK)
        return false;
    // These agendas have one fee; the second is kept at 0.
    fee = dlg.m_dPoplatok;
    fee2 = 0.0;
    return true;
}

} // namespace

void OnRezia(CTessaroDoc& doc, int nAgenda)
{
    CSpisyReziaQuery q;
    try {
        q.m_strWhere = QStringLiteral("ID = ?");
        q.SetParameters({nAgenda});
        q.Open(doc.m_session, doc.m_propsRowset);
        if (q.MoveFirst() != S_OK) {
            q.Close();
            return;
        }
        if (Failed(q.GetData(1)))
            throw CAppError(CAppError::kDbError, q.LastError(), QStringLiteral("SQLite"));
        double fee = FeeOf(q, 1, q.m_Poplatok);
        double fee2 = FeeOf(q, 2, q.m_Poplatok2);
        q.Close();
        // Only a fee changed here is written; one another workstation
        // changed too is asked about, and may bring the dialog back.
        CRecordSnapshot snapshot;
        snapshot.Take(doc.m_session, ReziaRow(fee, fee2), nAgenda);
        for (;;) {
            if (!EditFees(nAgenda, fee, fee2))
                return;
            CTransaction transaction(doc.m_session);
            const CRecordSnapshot::Result result =
                snapshot.Write(doc.m_session, ReziaRow(fee, fee2), nAgenda);
            if (result == CRecordSnapshot::Result::Written)
                transaction.Commit();
            if (result == CRecordSnapshot::Result::Written || result == CRecordSnapshot::Result::Deleted)
                return;
        }
    } catch (const CAppError& e) {
        q.Close();
        const QString text = FormatC(
            QStringLiteral("Problém v tabuľke \"Spisy_rezia\".  \r\n\r\nChyba: %s  \r\nRiadok: (%s / %d)  "),
            {e.Description(), QStringLiteral("TessaroDoc"), __LINE__});
        ShowErrorBox(nullptr, text);
    }
}

void OnCiselnikTypyUdalosti(CTessaroDoc& doc)
{
    CUdalostTypDlg dlg(doc);
    dlg.DoModal();
}
