#include "cases/CaseCascade.h"

#include "cases/SpisDlg.h"
#include "core/NewRows.h"
#include "core/SqlHelpers.h"
#include "platform/db/Command.h"
#include "platform/ui/MessageService.h"

namespace {

// A case that an invoice names stays: its invoices would lose their case.
bool RefuseInvoicedCase(CSession& session, long id)
{
    if (!CaseHasInvoices(session, id))
        return true;
    CCommand number(session);
    number.Prepare(QStringLiteral("SELECT Prefix, Cislo, Postfix, Rok FROM Spisy WHERE ID = ?"),
                   CCommand::kReadOnly);
    number.Bind(1, IdParam(id));
    QString text;
    if (number.Step())
        text =
            CSpisDlg::CaseNumber(number.Value(0).toString(), static_cast<long>(number.Value(1).toLongLong()),
                                 number.Value(2).toString(), number.Value(3).toInt());
    ShowAppMessage(
        QStringLiteral("Spis %1 nie je možné vymazať, pretože sú k nemu vystavené faktúry.  ").arg(text),
        mb::OK | mb::ICONWARNING);
    return false;
}

} // namespace

const DeleteCascade& CaseCascade()
{
    using K = DeleteCascadeStep::Kind;
    // The data file's keys take the links to related cases in both
    // directions, the detail row and the items of the communication along.
    // Document files on disk stay.
    static const DeleteCascade cascade{
        {
            {.kind = K::Guard, .guard = &RefuseInvoicedCase},
            // Past the guard only unsaved new invoices are left.
            {.kind = K::Statement,
             .sql = "DELETE FROM Faktura_uhrada WHERE ID_Faktura "
                    "IN (SELECT ID FROM Faktura WHERE ID_Spis = ?)"},
            {.kind = K::Statement, .sql = "DELETE FROM Faktura WHERE ID_Spis = ?"},
            {.kind = K::Statement, .sql = "DELETE FROM Spisy2Klient WHERE ID_Spis = ?"},
            {.kind = K::Rows, .sql = "ID_Projekt = ?", .table = "Dokument"},
            {.kind = K::DiaryTree, .sql = "ID_Projekt = %1"},
            {.kind = K::Rows, .sql = "ID_Projekt = ?", .table = "Posta"},
            {.kind = K::Rows, .sql = "ID_Projekt = ?", .table = "Vydavky"},
            {.kind = K::Rows, .sql = "ID = ?", .table = "Spisy"},
        },
        "Problém pri mazaní spisu.",
        "Problém pri mazaní spisu.",
        "SpisDlg"};
    return cascade;
}

bool CaseHasInvoices(CSession& session, long id)
{
    // An invoice whose new dialog never saved it is no invoice of the case.
    long invoices = 0;
    QueryScalar(DbType::I4, &invoices, session,
                QStringLiteral("SELECT COUNT(*) FROM Faktura WHERE ID_Spis = ? AND ") +
                    UnmarkedRowsCondition(QStringLiteral("Faktura.ID")),
                {IdParam(id)});
    return invoices != 0;
}
