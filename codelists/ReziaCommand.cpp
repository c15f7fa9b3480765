// The default overhead fees of the four agendas, and the event types.
#include "codelists/CodeListCommands.h"
#include "codelists/SpisyReziaDlg.h"
#include "codelists/SpisyReziaTrestneDlg.h"
#include "codelists/UdalostTypDlg.h"
#include "core/Queries.h"
#include "core/RecordFields.h"
#include "core/TessaroDoc.h"
#include "core/WholeWrite.h"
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

// The agenda's dialog over the fees, its OK running `write` with the fees as
// typed (true lets it close); false after Cancel.
bool EditFees(int nAgenda, double& fee, double& fee2, const std::function<bool(QWidget*)>& write)
{
    if (nAgenda == 1) {
        CSpisyReziaTrestneDlg dlg;
        dlg.m_dPoplatok = fee;
        dlg.m_dPoplatok2 = fee2;
        dlg.SetOkWrite([&] {
            fee = dlg.m_dPoplatok;
            fee2 = dlg.m_dPoplatok2;
            return write(&dlg);
        });
        return dlg.DoModal() == mb::IDOK;
    }
    CSpisyReziaDlg dlg;
    dlg.m_dPoplatok = fee;
    dlg.SetOkWrite([&] {
        // These agendas have one fee; the second is kept at 0.
        fee = dlg.m_dPoplatok;
        fee2 = 0.0;
        return write(&dlg);
    });
    return dlg.DoModal() == mb::IDOK;
}

void ReziaError(const CAppError& e, int line)
{
    ShowErrorBox(
        nullptr,
        FormatC(
            QStringLiteral("Problém v tabuľke \"Spisy_rezia\".  \r\n\r\nChyba: %s  \r\nRiadok: (%s / %d)  "),
            {e.Description(), QStringLiteral("TessaroDoc"), line}));
}

QString ReziaWhat(int nAgenda)
{
    static const char* const kAgendas[] = {"Trestné veci", "Sporová agenda", "Nesporová obchodná agenda",
                                           "Nesporová agenda - občania"};
    const char* agenda = nAgenda >= 1 && nAgenda <= 4 ? kAgendas[nAgenda - 1] : "";
    return QStringLiteral("režijný poplatok \"%1\"").arg(QString::fromUtf8(agenda));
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
        const QString what = ReziaWhat(nAgenda);
        for (;;) {
            auto result = CRecordSnapshot::Result::Written;
            const auto write = [&](QWidget* owner) {
                return WRITE_WHOLE(
                    owner, what,
                    [&] {
                        try {
                            result = snapshot.Save(doc.m_session, ReziaRow(fee, fee2), nAgenda, owner);
                        } catch (const CAppError& e) {
                            ReportUnlessLocked(e, [&] { ReziaError(e, __LINE__); });
                        }
                    },
                    QStringList(what));
            };
            if (!EditFees(nAgenda, fee, fee2, write))
                return;
            // The other's fee taken: the dialog comes again with it.
            if (result == CRecordSnapshot::Result::Written || result == CRecordSnapshot::Result::Deleted)
                return;
        }
    } catch (const CAppError& e) {
        q.Close();
        ReziaError(e, __LINE__);
    }
}

void OnCiselnikTypyUdalosti(CTessaroDoc& doc)
{
    CUdalostTypDlg dlg(doc);
    dlg.DoModal();
}
