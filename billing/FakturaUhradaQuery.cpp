/*
 * Reads, stores and deletes single rows of Faktura_uhrada with prepared statements on the caller's
 * session. The dialog's struct uses 0, an empty text or a flag where the table has NULL, and the
 * translation between the two happens here in both directions. Storing picks an update or an
 * insert by the row's ID and runs it inside a transaction.
 */
#include "billing/FakturaUhradaQuery.h"

#include "platform/db/Command.h"
#include "platform/db/Session.h"
#include "platform/db/Transaction.h"

namespace {

// An ID of 0 becomes an invalid QVariant, bound as NULL. In a WHERE clause that matches nothing,
// so reading or deleting ID 0 finds no row.
QVariant Id(long id)
{
    return id != 0 ? QVariant::fromValue<qlonglong>(id) : QVariant();
}

} // namespace

bool ReadPayment(CSession& session, long id, UhradaRow& row)
{
    CCommand read(session);
    read.Prepare(QStringLiteral("SELECT ID_Faktura, Typ, ID_Sposob, Datum, Doklad, Ciastka, ID_Zaloha "
                                "FROM Faktura_uhrada WHERE ID = ?"),
                 CCommand::kReadOnly);
    read.Bind(1, Id(id));
    if (!read.Step())
        return false;
    row.nID = id;
    row.nIdFaktura = static_cast<long>(read.Value(0).toLongLong());
    row.nTyp = read.Value(1).toInt();
    row.nSposob = read.Value(2).toInt();
    // Only this flag tells a missing date from day 0, since a NULL converts to 0.0 on the next
    // line.
    row.bDatumValid = !read.IsNull(3);
    row.dtDatum = read.Value(3).toDouble();
    row.strDoklad = read.Value(4).toString();
    row.dCiastka = read.Value(5).toDouble();
    row.nIdZaloha = static_cast<long>(read.Value(6).toLongLong());
    return true;
}

namespace {

// Both statements name the seven values in the same order, so one set of binds serves them; the
// update takes the ID as an eighth.
long WriteRow(CSession& session, const UhradaRow& row)
{
    CCommand write(session);
    if (row.nID != 0)
        write.Prepare(QStringLiteral("UPDATE Faktura_uhrada SET ID_Faktura = ?, Typ = ?, ID_Sposob = ?, "
                                     "Datum = ?, Doklad = ?, Ciastka = ?, ID_Zaloha = ? WHERE ID = ?"),
                      CCommand::kNative);
    else
        write.Prepare(QStringLiteral("INSERT INTO Faktura_uhrada (ID_Faktura, Typ, ID_Sposob, Datum, Doklad, "
                                     "Ciastka, ID_Zaloha) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      CCommand::kNative);
    write.Bind(1, Id(row.nIdFaktura));
    write.Bind(2, row.nTyp);
    write.Bind(3, Id(row.nSposob));
    write.Bind(4, row.bDatumValid ? QVariant(row.dtDatum) : QVariant());
    // A voucher of 60 characters is stored as its first 50.
    write.Bind(5, row.strDoklad.isEmpty() ? QVariant() : QVariant(row.strDoklad.left(50)));
    write.Bind(6, row.dCiastka);
    write.Bind(7, Id(row.nIdZaloha));
    if (row.nID != 0) {
        write.Bind(8, Id(row.nID));
        write.Execute();
        return row.nID;
    }
    write.Execute();
    CCommand id(session);
    // The function answers for its own connection, so it is asked on the same session and straight
    // after the insert; another insert in between would change the result.
    id.Prepare(QStringLiteral("SELECT last_insert_rowid()"), CCommand::kNative | CCommand::kReadOnly);
    return id.Step() ? static_cast<long>(id.Value(0).toLongLong()) : 0;
}

} // namespace

long WritePayment(CSession& session, const UhradaRow& row)
{
    // The data file refuses the row when the invoice paid or the advance
    // deducted went meanwhile.
    CTransaction transaction(session);
    const long id = WriteRow(session, row);
    transaction.Commit();
    return id;
}

void DeletePayment(CSession& session, long id)
{
    CCommand command(session);
    command.Prepare(QStringLiteral("DELETE FROM Faktura_uhrada WHERE ID = ?"), CCommand::kNative);
    command.Bind(1, Id(id));
    command.Execute();
}
