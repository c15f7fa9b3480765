// The default overhead fees of the four agendas, and the event types.
#include "codelists/CodeListCommands.h"
#include "codelists/SpisyReziaDlg.h"
#include "codelists/SpisyReziaTrestneDlg.h"
#include "codelists/UdalostTypDlg.h"
#include "core/Queries.h"
#include "core/TessaroDoc.h"
#include "platform/sys/AppError.h"
#include "platform/sys/Format.h"
#include "platform/ui/MessageService.h"

namespace {

double FeeOf(const CSpisyReziaQuery& q, int status, double value)
{
    return q.GetStatus(status) == DBSTATUS_S_ISNULL ? 0.0 : value;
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
        const double fee = FeeOf(q, 1, q.m_Poplatok);
        const double fee2 = FeeOf(q, 2, q.m_Poplatok2);
        if (nAgenda == 1) {
            CSpisyReziaTrestneDlg dlg;
            dlg.m_dPoplatok = fee;
            dlg.m_dPoplatok2 = fee2;
            if (dlg.DoModal() != mb::IDOK) {
                q.Close();
                return;
            }
            q.m_Poplatok = dlg.m_dPoplatok;
            q.m_Poplatok2 = dlg.m_dPoplatok2;
        } else {
            CSpisyReziaDlg dlg;
            dlg.m_dPoplatok = fee;
            if (dlg.DoModal() != mb::IDOK) {
                q.Close();
                return;
            }
            // These agendas have one fee; the second is kept at 0.
            q.m_Poplatok = dlg.m_dPoplatok;
            q.m_Poplatok2 = 0.0;
        }
        q.SetStatus(1, DBSTATUS_S_OK);
        q.SetStatus(2, DBSTATUS_S_OK);
        if (Failed(q.SetData(1)))
            throw CAppError(CAppError::kDbError, q.LastError(), QStringLiteral("SQLite"));
        q.Close();
    } catch (const CAppError& e) {
        q.Close();
        const QString text = FormatC(
            QStringLiteral("Problém v tabuľke \"Spisy_rezia\".  \r\n\r\nChyba: %s  \r\nRiadok: (%s / %d)  "),
            {e.Description(), QStringLiteral("TessaroDoc"), __LINE__});
        ShowErrorBox(nullptr, text);
    }
}

void OnCiselnikTypyUdalosti(CTessaroDoc&)
{
    CUdalostTypDlg dlg;
    dlg.DoModal();
}
