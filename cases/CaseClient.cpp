#include "cases/CaseClient.h"

#include "cases/SpisDlg.h"
#include "core/SqlHelpers.h"
#include "platform/db/Command.h"

namespace {

// The link column of each client type in the case's records.
const char* const kPropagate[][4] = {
    {},
    {"UPDATE Dokument SET ID_Partner = ? WHERE ID_Projekt = ?",
     "UPDATE Diar SET ID_Partner = ? WHERE ID_Projekt = ?",
     "UPDATE Posta SET ID_Partner = ? WHERE ID_Projekt = ?",
     "UPDATE Vydavky SET ID_Partner = ? WHERE ID_Projekt = ?"},
    {"UPDATE Dokument SET ID_Kontakt = ? WHERE ID_Projekt = ?",
     "UPDATE Diar SET ID_Kontakt = ? WHERE ID_Projekt = ?",
     "UPDATE Posta SET ID_Kontakt = ? WHERE ID_Projekt = ?",
     "UPDATE Vydavky SET ID_Kontakt = ? WHERE ID_Projekt = ?"},
};

} // namespace

void ReadCaseClient(CSession& session, long spisId, long& client, int& type)
{
    client = 0;
    type = 0;
    CCommand read(session);
    read.Prepare(
        QStringLiteral("SELECT ID_Klient, Typ FROM Spisy2Klient WHERE ID_Spis = ? AND Klient = True"),
        CCommand::kReadOnly);
    read.Bind(1, IdParam(spisId));
    if (!read.Step())
        return;
    client = static_cast<long>(read.Value(0).toLongLong());
    type = read.Value(1).toInt();
    read.Reset();
}

void PropagateCaseClient(CSession& session, long spisId, long client, int type)
{
    if (client == 0 || (type != KlientTypPartner && type != KlientTypKontakt))
        return;
    for (const char* sql : kPropagate[type])
        ExecuteSql(session, QString::fromUtf8(sql), {IdParam(client), IdParam(spisId)});
}
